#pragma once

#include <string_view>

namespace glimmets {

// Species ids of the guide Zuvudo and the two creatures that come with it.
namespace ZuvudoGlimmetGuideIdentity {
// The guide pack.
inline constexpr std::string_view packID = "zuvudo-glimmet-guide";
inline constexpr std::string_view packDisplayName = "Zuvudo Glimmet Guide";
inline constexpr std::string_view zuvudoSpeciesID = "zuvudo";
inline constexpr std::string_view boneSpeciesID = "zuvudo-bone";
inline constexpr std::string_view zuvudoBobbleheadSpeciesID = "zuvudo-bobblehead";
}  // namespace ZuvudoGlimmetGuideIdentity

}  // namespace glimmets
