/*
 * Answers name and duo questions for the six Tuckit Pudgies species by linear, exact-match scans
 * of the constexpr members and duos tables in the header. collectionSummary joins three of these
 * lookups into one sentence, falling back to generic wording when an id is outside the line.
 */
#include "TuckitPudgiesIdentity.h"

#include <stdexcept>

namespace glimmets::TuckitPudgiesIdentity {

namespace {

// Checks both slots of each duo; in the table every member sits in exactly one duo.
const Duo* duoContaining(std::string_view speciesID) {
    for (const auto& duo : duos) {
        if (duo.speciesIDs[0] == speciesID || duo.speciesIDs[1] == speciesID) return &duo;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string_view> displayName(std::string_view speciesID) {
    for (const auto& member : members) {
        if (member.speciesID == speciesID) return member.displayName;
    }
    return std::nullopt;
}

std::optional<std::string_view> duoDisplayName(std::string_view containing) {
    if (const Duo* duo = duoContaining(containing)) return duo->displayName;
    return std::nullopt;
}

std::optional<std::string_view> duoPartnerDisplayName(std::string_view speciesID) {
    const Duo* duo = duoContaining(speciesID);
    if (!duo) return std::nullopt;
    // Returns the other slot's name, so "button" gives "Crumbs"; a duo listing the same id twice
    // would give none.
    for (auto member : duo->speciesIDs) {
        if (member != speciesID) return displayName(member);
    }
    return std::nullopt;
}

std::string_view requireSpeciesID(std::string_view speciesID) {
    // Returns the table's own view, not the argument, so the result outlives the caller's buffer.
    for (std::string_view id : speciesIDs) {
        if (id == speciesID) return id;
    }
    throw std::invalid_argument("not a Tuckit Pudgies species: \"" + std::string(speciesID) + "\"");
}

std::string collectionSummary(std::string_view speciesID) {
    // For "velvet" this yields "Velvet — … Fluff & Quills duo with Bramble."; an unknown id keeps
    // its own text and gets "Tuckit Pudgies duo with pack mate."
    std::string summary(displayName(speciesID).value_or(speciesID));
    summary += " — Tuckit Pudgies static desk pet. Hold to squish; release to idle; grab/throw/land. ";
    summary += duoDisplayName(speciesID).value_or("Tuckit Pudgies");
    summary += " duo with ";
    summary += duoPartnerDisplayName(speciesID).value_or("pack mate");
    summary += ".";
    return summary;
}

}  // namespace glimmets::TuckitPudgiesIdentity
