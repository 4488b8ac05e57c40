/*
 * Identifiers and display names for the pack's six species. speciesIDs gathers the ids in one
 * fixed order.
 */
#pragma once

#include <array>
#include <string_view>

namespace glimmets::PawsUpIdentity {

inline constexpr std::string_view packID = "paws-up";

inline constexpr std::string_view marmaladeSpeciesID = "marmalade";
inline constexpr std::string_view marmaladeDisplayName = "Marmalade";
inline constexpr std::string_view bobaCorgiSpeciesID = "boba-corgi";
inline constexpr std::string_view bobaCorgiDisplayName = "Boba";
inline constexpr std::string_view mochiBunnySpeciesID = "mochi-bunny";
inline constexpr std::string_view mochiBunnyDisplayName = "Mochi";
inline constexpr std::string_view truffleHedgehogSpeciesID = "truffle-hedgehog";
inline constexpr std::string_view truffleHedgehogDisplayName = "Truffle";
inline constexpr std::string_view pipChinchillaSpeciesID = "pip-chinchilla";
inline constexpr std::string_view pipChinchillaDisplayName = "Pip";
inline constexpr std::string_view noodleFerretSpeciesID = "noodle-ferret";
inline constexpr std::string_view noodleFerretDisplayName = "Noodle";

// The array's declared size must match its entries, and a species added above is absent from this
// list until it is also added here.
inline constexpr std::array<std::string_view, 6> speciesIDs = {
    marmaladeSpeciesID,   bobaCorgiSpeciesID,    mochiBunnySpeciesID,
    truffleHedgehogSpeciesID, pipChinchillaSpeciesID, noodleFerretSpeciesID,
};

}  // namespace glimmets::PawsUpIdentity
