/*
 * Resolves loosely typed names of the repair drone by normalizing the text and comparing it
 * exactly against a fixed alias list.
 */
#include "RepairDroneClipPreviewIdentity.h"

#include "Catalog/LooseSpeciesName.h"

#include <array>

namespace glimmets::RepairDroneClipPreviewIdentity {

std::optional<std::string> resolve(std::string_view raw) {
    const std::string_view trimmed = trimmedWhitespace(raw);
    if (trimmed.empty()) return std::nullopt;
    // Example: " Space_Repair Drone\n" trims to "Space_Repair Drone", lowers to "space_repair
    // drone", then becomes "space-repair-drone", which matches an alias.
    const std::string normalized = hyphenatedSeparators(asciiLowercased(trimmed));
    constexpr std::array<std::string_view, 4> aliases = {"repair-drone", "space-repair-drone", "repairdrone",
                                                         "space-repair-drone-arm-cycle"};
    for (auto alias : aliases) {
        if (normalized == alias) return "repair-drone";
    }
    return std::nullopt;
}

}  // namespace glimmets::RepairDroneClipPreviewIdentity
