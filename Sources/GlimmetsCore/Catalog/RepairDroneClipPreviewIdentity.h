#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

namespace RepairDroneClipPreviewIdentity {

inline constexpr std::string_view speciesId = "repair-drone";
inline constexpr std::string_view displayName = "Repair Drone";

// "repair-drone" for the names the repair drone answers to ("Repair Drone", "space_repair_drone",
// "repairdrone", ...), whatever the letter case and surrounding whitespace; none otherwise.
std::optional<std::string> resolve(std::string_view raw);

}  // namespace RepairDroneClipPreviewIdentity

}  // namespace glimmets
