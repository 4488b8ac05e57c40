#pragma once

#include <string_view>

namespace glimmets {

// Zuva is the one species of its own pack.
namespace ZuvaIdentity {

inline constexpr std::string_view speciesID = "zuva";
inline constexpr std::string_view displayName = "Zuva";
inline constexpr std::string_view packID = "zuva-glimmifier";
inline constexpr std::string_view packDisplayName = "Zuva the Glimmifier";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;

}  // namespace ZuvaIdentity

}  // namespace glimmets
