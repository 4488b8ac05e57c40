#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Species whose saved position is read or restored in a way of their own.
namespace GlimmetPositionRules {

enum class RestoredOrigin {
    savedOrFloor,         // the saved origin while on screen, else the default floor spot
    rightWallOrSaved,     // a saved origin on screen against a side wall, else the right wall's foot
    leftWallTop,          // a saved origin on screen against a side wall, else high on the left wall
    savedOrTopOfScreen,   // the saved origin while on screen, else just below the top
};

RestoredOrigin restoredOrigin(std::string_view id);
// The default launch creature also reads the oldest position keys of all.
bool readsOldestKeys(std::string_view id);
// Earlier ids whose saved positions the species takes over, as its registration gave them.
std::vector<std::string> legacyIDs(std::string_view id);
// Records them for the species, once; a second call for an id is refused (false).
bool registerLegacyIDs(std::string id, std::vector<std::string> legacyIDs);

}  // namespace GlimmetPositionRules

}  // namespace glimmets
