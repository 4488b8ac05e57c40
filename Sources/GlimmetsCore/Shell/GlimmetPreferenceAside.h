#pragma once

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Keeps a stored preference that could not be read under "<key>.<tag>-<UTC timestamp>" beside it,
// so that the next write of the key does not lose it.
namespace GlimmetPreferenceAside {

// "20261213T133316Z"
std::string utcStamp(std::chrono::system_clock::time_point when);

// Copies `value` to "<key>.<tag>-<stamp>" (with "-2", "-3", … when that key is taken). The key it
// was kept under, or none when the suite refused the write.
std::optional<std::string> keep(PreferencesSuite& defaults, std::string_view key, std::string_view tag,
                                const PreferenceValue& value, std::chrono::system_clock::time_point when);

}  // namespace GlimmetPreferenceAside

}  // namespace glimmets
