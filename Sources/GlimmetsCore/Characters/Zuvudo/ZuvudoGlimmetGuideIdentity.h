#pragma once

#include <string_view>

namespace glimmets {

// Species ids of the guide Zuvudo and the two creatures that come with it.
namespace ZuvudoGlimmetGuideIdentity {
// The guide pack.
inline constexpr std::string_view packID = "zuvudo-glimmet-guide";
inline constexpr std::string_view packDisplayName = "Zuvudo Glimmet Guide";
// The pack is also its own category.
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = "Zuvudo Guide";
inline constexpr std::string_view zuvudoSpeciesID = "zuvudo";
inline constexpr std::string_view zuvudoDisplayName = "Zuvudo";
inline constexpr std::string_view boneSpeciesID = "zuvudo-bone";
inline constexpr std::string_view boneDisplayName = "Guide Bone";
inline constexpr std::string_view zuvudoBobbleheadSpeciesID = "zuvudo-bobblehead";
inline constexpr std::string_view zuvudoBobbleheadDisplayName = "Zuvudo Bobblehead";
}  // namespace ZuvudoGlimmetGuideIdentity

}  // namespace glimmets
