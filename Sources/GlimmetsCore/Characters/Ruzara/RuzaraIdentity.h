/*
 * Fixed identifiers and display names for Ruzara's species, his bobblehead variant and his two
 * asset packs.
 */
#pragma once

#include <string_view>

namespace glimmets::RuzaraIdentity {

inline constexpr std::string_view speciesID = "ruzara";
inline constexpr std::string_view displayName = "Ruzara";
inline constexpr std::string_view bobbleheadSpeciesID = "ruzara-bobblehead";
inline constexpr std::string_view bobbleheadDisplayName = "Ruzara Bobblehead";
inline constexpr std::string_view packID = "ruzara";
inline constexpr std::string_view packDisplayName = "Ruzara";
// The window-peek pack has its own ID, separate from the main pack's.
inline constexpr std::string_view windowPeekPackID = "ruzara-window-peek";
inline constexpr std::string_view windowPeekPackDisplayName = "Ruzara Window Peek";

}  // namespace glimmets::RuzaraIdentity
