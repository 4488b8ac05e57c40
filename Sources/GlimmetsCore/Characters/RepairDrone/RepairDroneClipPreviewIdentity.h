#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The names of the Repair Drone clip preview.
namespace RepairDroneClipPreviewIdentity {

inline constexpr std::string_view speciesId = "repair-drone";
inline constexpr std::string_view displayName = "Repair Drone";

// The canonical id for any of the drone's accepted names, written loosely: surrounding white space
// is ignored, case does not matter, and blanks or underscores stand for hyphens
// ("Space Repair Drone", "repairdrone", "space_repair_drone_arm_cycle"). None for anything else.
std::optional<std::string> resolve(std::string_view name);

}  // namespace RepairDroneClipPreviewIdentity

}  // namespace glimmets
