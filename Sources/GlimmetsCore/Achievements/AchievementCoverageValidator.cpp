/*
 * Checks a hand-kept coverage table against the species catalogue, the authored definitions and
 * the set of produced event types, returning every disagreement as an AchievementCoverageIssue.
 * The factory functions fill only the fields their kind uses, built on the two local helpers
 * ofSpecies and ofAchievement. issues makes four passes in a fixed order: catalogue species, rows
 * unknown to the catalogue, implemented rows without a definition, then the definitions
 * themselves. It also maps the disposition enum to and from its snake-case raw strings.
 */
#include "Achievements/AchievementCoverageValidator.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace glimmets {

std::string_view toString(AchievementCoverageDisposition disposition) {
    // The names follow the enum's declaration order, so a new case needs its raw value inserted at
    // the same position.
    static constexpr RawValueNames<AchievementCoverageDisposition, 8> names{
        "implemented", "planned", "eligible_no_definition_yet", "not_suitable", "deferred_cross_glimmet",
        "blocked_missing_semantic_event", "blocked_behavior_not_shipped", "internal_or_non_customer_species"
    };
    return rawValueOf(names, disposition);
}

std::optional<AchievementCoverageDisposition> achievementCoverageDispositionFromString(std::string_view raw) {
    return enumFromRawValue(AchievementCoverageDispositions::allCases, raw);
}

namespace {
using Issue = AchievementCoverageIssue;
using Kind = AchievementCoverageIssue::Kind;

Issue ofSpecies(Kind kind, std::string speciesID) {
    Issue issue;
    issue.kind = kind;
    issue.speciesID = std::move(speciesID);
    return issue;
}

Issue ofAchievement(Kind kind, AchievementID id) {
    Issue issue;
    issue.kind = kind;
    issue.achievementID = std::move(id);
    return issue;
}
}  // namespace

Issue Issue::missingSpeciesRow(std::string speciesID) {
    return ofSpecies(Kind::missingSpeciesRow, std::move(speciesID));
}
Issue Issue::unknownSpeciesRow(std::string speciesID) {
    return ofSpecies(Kind::unknownSpeciesRow, std::move(speciesID));
}
Issue Issue::duplicateSpeciesRow(std::string speciesID) {
    return ofSpecies(Kind::duplicateSpeciesRow, std::move(speciesID));
}
Issue Issue::publicationMismatch(std::string speciesID, std::string catalog, std::string row) {
    Issue issue = ofSpecies(Kind::publicationMismatch, std::move(speciesID));
    issue.catalog = std::move(catalog);
    issue.row = std::move(row);
    return issue;
}
Issue Issue::implementedWithoutDefinition(std::string speciesID) {
    return ofSpecies(Kind::implementedWithoutDefinition, std::move(speciesID));
}
Issue Issue::definitionForMissingSpecies(AchievementID id, std::string speciesID) {
    Issue issue = ofAchievement(Kind::definitionForMissingSpecies, std::move(id));
    issue.speciesID = std::move(speciesID);
    return issue;
}
Issue Issue::duplicateAchievementID(AchievementID id) {
    return ofAchievement(Kind::duplicateAchievementID, std::move(id));
}
Issue Issue::crossGlimmetDefinition(AchievementID id) {
    return ofAchievement(Kind::crossGlimmetDefinition, std::move(id));
}
Issue Issue::eventProducerAbsent(AchievementID id, AchievementEventType type) {
    Issue issue = ofAchievement(Kind::eventProducerAbsent, std::move(id));
    issue.eventType = std::move(type);
    return issue;
}

namespace AchievementCoverageValidator {

std::vector<AchievementCoverageIssue> issues(const std::vector<GlimmetSpeciesListing>& catalog,
                                             const std::vector<AchievementCoverageRecord>& rows,
                                             const std::vector<AchievementDefinition>& definitions,
                                             const std::set<AchievementEventType>& producedEventTypes) {
    std::vector<Issue> found;

    // operator[] creates a zero count on first sight, so the post-increment returning 0 marks a
    // species' first row; for example, the rows a, b, a give the counts a=2, b=1 and the order a,
    // b.
    std::map<std::string, std::size_t, std::less<>> rowCounts;
    std::vector<std::string> rowSpeciesInOrder;  // each species once, as it first appears
    for (const auto& row : rows) {
        if (rowCounts[row.speciesID]++ == 0) rowSpeciesInOrder.push_back(row.speciesID);
    }
    std::unordered_set<std::string> catalogIDs;
    for (const auto& listing : catalog) catalogIDs.insert(listing.id);

    for (const auto& listing : catalog) {
        const auto counted = rowCounts.find(listing.id);
        const std::size_t count = counted == rowCounts.end() ? 0 : counted->second;
        // Publication is compared only when exactly one row exists; a missing or duplicated row is
        // reported instead.
        if (count == 0) {
            found.push_back(Issue::missingSpeciesRow(listing.id));
        } else if (count > 1) {
            found.push_back(Issue::duplicateSpeciesRow(listing.id));
        } else {
            // Exactly one row has this ID here, so the find cannot reach the end.
            const auto row = std::ranges::find(rows, listing.id, &AchievementCoverageRecord::speciesID);
            const std::string status(toString(listing.publication));
            if (row->publication != status) {
                found.push_back(Issue::publicationMismatch(listing.id, status, row->publication));
            }
        }
    }

    // Walks unique species in first-appearance order, so an unknown species gives one
    // unknownSpeciesRow, plus one duplicateSpeciesRow when it has more than one row; the key
    // already exists, so operator[] inserts nothing.
    for (const auto& speciesID : rowSpeciesInOrder) {
        if (catalogIDs.contains(speciesID)) continue;
        found.push_back(Issue::unknownSpeciesRow(speciesID));
        if (rowCounts[speciesID] > 1) found.push_back(Issue::duplicateSpeciesRow(speciesID));
    }

    std::unordered_set<std::string> definedSpecies;
    for (const auto& definition : definitions) {
        definedSpecies.insert(definition.speciesIDs.begin(), definition.speciesIDs.end());
    }
    std::unordered_set<std::string> reportedImplemented;
    for (const auto& row : rows) {
        if (row.disposition != AchievementCoverageDisposition::implemented) continue;
        // A species counts as defined if any definition lists it, whatever its category;
        // reportedImplemented keeps repeated implemented rows to one issue.
        if (definedSpecies.contains(row.speciesID) || !reportedImplemented.insert(row.speciesID).second) continue;
        found.push_back(Issue::implementedWithoutDefinition(row.speciesID));
    }

    std::unordered_set<AchievementID> seenIDs;
    for (const auto& definition : definitions) {
        // Empty IDs are skipped here; the catalogue check reports those.
        if (!definition.id.isEmpty() && !seenIDs.insert(definition.id).second) {
            found.push_back(Issue::duplicateAchievementID(definition.id));
        }
        // A definition for two or more species is allowed only in the interaction category; a core
        // definition with several species is reported.
        if (definition.speciesIDs.size() >= 2 && definition.category != AchievementCategory::interaction) {
            found.push_back(Issue::crossGlimmetDefinition(definition.id));
        }
        // Reported once for each listed occurrence, so a species repeated in one definition is
        // reported once per repeat.
        for (const auto& speciesID : definition.speciesIDs) {
            if (!catalogIDs.contains(speciesID)) {
                found.push_back(Issue::definitionForMissingSpecies(definition.id, speciesID));
            }
        }
        for (const auto& type : definition.progression.events()) {
            // Empty types are left to the catalogue check; every other type must be in
            // producedEventTypes.
            if (!type.isEmpty() && !producedEventTypes.contains(type)) {
                found.push_back(Issue::eventProducerAbsent(definition.id, type));
            }
        }
    }
    return found;
}

}  // namespace AchievementCoverageValidator

}  // namespace glimmets
