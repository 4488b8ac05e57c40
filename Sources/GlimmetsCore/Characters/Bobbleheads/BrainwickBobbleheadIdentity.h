#pragma once

#include <string_view>

namespace glimmets::BrainwickBobbleheadIdentity {

inline constexpr std::string_view speciesID = "brainwick-bobblehead";
inline constexpr std::string_view displayName = "Brainwick Bobblehead";
inline constexpr std::string_view resourceFolderName = "brainwick-bobblehead";

}  // namespace glimmets::BrainwickBobbleheadIdentity
