#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The Tuckit Pudgies line of static desk pets: ids, names and duos.
namespace TuckitPudgiesIdentity {

inline constexpr std::string_view packID = "tuckit-pudgies";
inline constexpr std::string_view packDisplayName = "Tuckit Pudgies";

inline constexpr std::string_view buttonSpeciesID = "button";
inline constexpr std::string_view buttonDisplayName = "Button";
inline constexpr std::string_view crumbsSpeciesID = "crumbs";
inline constexpr std::string_view crumbsDisplayName = "Crumbs";
inline constexpr std::string_view velvetSpeciesID = "velvet";
inline constexpr std::string_view velvetDisplayName = "Velvet";
inline constexpr std::string_view brambleSpeciesID = "bramble";
inline constexpr std::string_view brambleDisplayName = "Bramble";
inline constexpr std::string_view thimbleSpeciesID = "thimble";
inline constexpr std::string_view thimbleDisplayName = "Thimble";
inline constexpr std::string_view taffySpeciesID = "taffy";
inline constexpr std::string_view taffyDisplayName = "Taffy";

inline constexpr std::array<std::string_view, 3> starterSpeciesIDs = {buttonSpeciesID, crumbsSpeciesID, velvetSpeciesID};
inline constexpr std::array<std::string_view, 3> basicSpeciesIDs = {brambleSpeciesID, thimbleSpeciesID, taffySpeciesID};
// The starters, then the basic species: the order of the catalogue and the pack.
inline constexpr std::array<std::string_view, 6> speciesIDs = {starterSpeciesIDs[0], starterSpeciesIDs[1],
                                                               starterSpeciesIDs[2], basicSpeciesIDs[0],
                                                               basicSpeciesIDs[1], basicSpeciesIDs[2]};

inline constexpr std::string_view duoADisplayName = "Cheek Puffs";
inline constexpr std::array<std::string_view, 2> duoASpeciesIDs = {buttonSpeciesID, crumbsSpeciesID};
inline constexpr std::string_view duoBDisplayName = "Fluff & Quills";
inline constexpr std::array<std::string_view, 2> duoBSpeciesIDs = {velvetSpeciesID, brambleSpeciesID};
inline constexpr std::string_view duoCDisplayName = "Pink Ears";
inline constexpr std::array<std::string_view, 2> duoCSpeciesIDs = {thimbleSpeciesID, taffySpeciesID};

// Exact, case-sensitive lookups; none for an id outside the line.
std::optional<std::string_view> displayName(std::string_view speciesID);
std::optional<std::string_view> duoDisplayName(std::string_view containing);
std::optional<std::string_view> duoPartnerDisplayName(std::string_view speciesID);

// The line's own spelling of one of the six ids (text that lives as long as the program); any other
// id is a programming error and throws std::invalid_argument.
std::string_view requireSpeciesID(std::string_view speciesID);

// One-paragraph collection summary: name, line description, duo and partner.
std::string collectionSummary(std::string_view speciesID);

}  // namespace TuckitPudgiesIdentity

}  // namespace glimmets
