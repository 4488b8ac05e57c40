#pragma once

#include <array>
#include <string_view>

namespace glimmets {

// The fixed strings of the Overly Grumpy Cats pack: pack, category, the six cats and the folder of the
// art they share.
namespace OverlyGrumpyCatsIdentity {

inline constexpr std::string_view packID = "overly-grumpy-cats";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view packDisplayName = "Overly Grumpy Cats";
inline constexpr std::string_view categoryDisplayName = packDisplayName;
// Content-pack relative folder of the art the six cats share.
inline constexpr std::string_view sharedResourceRelativePath = "overly-grumpy-cats/shared";

inline constexpr std::string_view sirHissingtonSpeciesID = "sir-hissington";
inline constexpr std::string_view sirHissingtonDisplayName = "Sir Hissington";
inline constexpr std::string_view princessDispleasureSpeciesID = "princess-displeasure";
inline constexpr std::string_view princessDispleasureDisplayName = "Princess Displeasure";
inline constexpr std::string_view grumbletonSpeciesID = "grumbleton";
inline constexpr std::string_view grumbletonDisplayName = "Grumbleton";
inline constexpr std::string_view cranklesSpeciesID = "crankles";
inline constexpr std::string_view cranklesDisplayName = "Crankles";
inline constexpr std::string_view lordVoidSpeciesID = "lord-void";
inline constexpr std::string_view lordVoidDisplayName = "Lord Void";
inline constexpr std::string_view tinyFurySpeciesID = "tiny-fury";
inline constexpr std::string_view tinyFuryDisplayName = "Tiny Fury";

inline constexpr std::array<std::string_view, 6> speciesIDs = {
    sirHissingtonSpeciesID, princessDispleasureSpeciesID, grumbletonSpeciesID, cranklesSpeciesID, lordVoidSpeciesID,
    tinyFurySpeciesID,
};

}  // namespace OverlyGrumpyCatsIdentity

}  // namespace glimmets
