#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

// A goat as the group gags know it: the roster's participant id of its host, as text. Participant ids
// are never reused, so a goat that arrives after another has gone cannot inherit that goat's cooldown,
// its place in a chain or its faint. The rules only compare these strings.
using SillyBillyGoatID = std::string;

// What the three Silly Billy group gags (the hay-bale ensemble, the domino faint chain and the group
// stare) share.
namespace SillyBillyGroupGag {

// The goats that take part: the five Silly Billies and Biscuit.
inline constexpr std::array<std::string_view, 6> floorGoatSpeciesIDs = {
    "sb-biscuit", "sb-earl", "sb-nibbles", "sb-plonk", "sb-stumps", "sb-tippy",
};

inline constexpr std::string_view tippySpeciesID = "sb-tippy";

constexpr bool isFloorGoat(std::string_view speciesID) {
    return std::find(floorGoatSpeciesIDs.begin(), floorGoatSpeciesIDs.end(), speciesID) != floorGoatSpeciesIDs.end();
}

// The id under which a goat's host takes part in the gags.
inline SillyBillyGoatID goatID(std::uint64_t participantId) { return std::to_string(participantId); }

}  // namespace SillyBillyGroupGag

}  // namespace glimmets
