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

struct Member {
    std::string_view speciesID;
    std::string_view displayName;
};

// The starters, then the basic species: the order of the catalogue and the pack.
inline constexpr std::array<Member, 6> members = {{
    {"button", "Button"},
    {"crumbs", "Crumbs"},
    {"velvet", "Velvet"},
    {"bramble", "Bramble"},
    {"thimble", "Thimble"},
    {"taffy", "Taffy"},
}};

inline constexpr std::array<std::string_view, 3> starterSpeciesIDs = {
    members[0].speciesID, members[1].speciesID, members[2].speciesID};
inline constexpr std::array<std::string_view, 3> basicSpeciesIDs = {
    members[3].speciesID, members[4].speciesID, members[5].speciesID};
inline constexpr std::array<std::string_view, 6> speciesIDs = {
    members[0].speciesID, members[1].speciesID, members[2].speciesID,
    members[3].speciesID, members[4].speciesID, members[5].speciesID};

struct Duo {
    std::string_view displayName;
    std::array<std::string_view, 2> speciesIDs;
};

inline constexpr std::array<Duo, 3> duos = {{
    {"Cheek Puffs", {members[0].speciesID, members[1].speciesID}},
    {"Fluff & Quills", {members[2].speciesID, members[3].speciesID}},
    {"Pink Ears", {members[4].speciesID, members[5].speciesID}},
}};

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
