#pragma once

#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

using WindowInteractionProfileTable = std::map<std::string, WindowInteractionProfile, std::less<>>;

// The window interaction profiles authored per species.
namespace GlimmetWindowInteractionCatalog {

// Built once; never changes.
const WindowInteractionProfileTable& profiles();

// The authored profile, or `WindowInteractionProfile::disabled` for a species without one.
WindowInteractionProfile profile(std::string_view speciesID);

// The keys of `table` that are not species ids of the catalogue, in ascending order.
std::vector<std::string> invalidAssignmentKeys(const WindowInteractionProfileTable& table);

}  // namespace GlimmetWindowInteractionCatalog

}  // namespace glimmets
