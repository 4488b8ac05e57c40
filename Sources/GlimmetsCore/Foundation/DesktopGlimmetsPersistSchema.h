#pragma once

#include "PreferenceValue.h"
#include "PreferencesSuite.h"

#include <string_view>

namespace glimmets {

// Brings a preferences suite from the legacy "macgrommles." layout to the current one, once, recording
// how far it got under the version key. Copies never overwrite and never remove, so an interrupted run
// simply repeats.
namespace DesktopGlimmetsPersistSchema {

inline constexpr int currentVersion = 2;
inline constexpr std::string_view versionKey = "desktopglimmets.schema.version";

// Migrates a live suite in place; at the current version it is a single read.
void apply(PreferencesSuite& defaults);
// The same rules on a snapshot of keys and values; the input is left as it is.
PreferenceValue::Dictionary migrate(const PreferenceValue::Dictionary& values);

}  // namespace DesktopGlimmetsPersistSchema

}  // namespace glimmets
