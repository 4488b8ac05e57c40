#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetResizeProfile.h"

#include <string>
#include <string_view>

namespace glimmets {

// The user's display scale of each species: "glimmet.user-display-scale.<species id>" (no product
// prefix), one Double, shared by the host and the views that manage their own scale.
namespace GlimmetUserScaleStore {

inline constexpr std::string_view keyPrefix = "glimmet.user-display-scale.";
inline constexpr std::string_view migrationMarkerKey = "glimmet.size-ladder.one-two-x.v2-migrated";

std::string key(std::string_view speciesID);
// The stored scale clamped to the profile; the recommended scale when nothing is stored or the stored
// value is not a finite number. Runs the migration first.
double load(std::string_view speciesID, const GlimmetResizeProfile& profile, PreferencesSuite& defaults);
// Once per suite: a former named step of 1.15 (within 0.005) of a standard-profile species becomes 1.0.
void migrateFormerNamedStepsIfNeeded(PreferencesSuite& defaults);

}  // namespace GlimmetUserScaleStore

}  // namespace glimmets
