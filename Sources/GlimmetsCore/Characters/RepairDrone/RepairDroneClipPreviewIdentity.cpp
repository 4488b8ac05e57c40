/*
 * Maps a launch or preview name to the repair drone's species id. It trims ASCII white space,
 * lowers ASCII letters, turns spaces and underscores into hyphens, and then looks for an exact
 * match in a fixed alias list.
 */
#include "Characters/RepairDrone/RepairDroneClipPreviewIdentity.h"

#include <array>

namespace glimmets::RepairDroneClipPreviewIdentity {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Example: "  Space_Repair Drone " trims to "Space_Repair Drone" and folds to
// "space-repair-drone", which matches. Bytes other than A–Z, space and underscore pass through
// unchanged.
std::optional<std::string> resolve(std::string_view name) {
    while (!name.empty() && isWhiteSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && isWhiteSpace(name.back())) name.remove_suffix(1);
    // Empty or all-blank input resolves to nothing.
    if (name.empty()) return std::nullopt;

    std::string folded;
    folded.reserve(name.size());
    for (const char c : name) {
        if (c == ' ' || c == '_') {
            folded.push_back('-');
        } else if (c >= 'A' && c <= 'Z') {
            folded.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            folded.push_back(c);
        }
    }
    static constexpr std::array<std::string_view, 4> accepted{"repair-drone", "space-repair-drone", "repairdrone",
                                                              "space-repair-drone-arm-cycle"};
    for (const auto candidate : accepted) {
        if (folded == candidate) return std::string(speciesId);
    }
    return std::nullopt;
}

}  // namespace glimmets::RepairDroneClipPreviewIdentity
