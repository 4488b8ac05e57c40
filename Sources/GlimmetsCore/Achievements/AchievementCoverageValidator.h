#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Catalog/GlimmetSpeciesListing.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Where a species stands with respect to achievements. Only `implemented` is checked against the
// definitions; the others are editorial.
enum class AchievementCoverageDisposition {
    implemented,
    planned,
    eligibleNoDefinitionYet,
    notSuitable,
    deferredCrossGlimmet,
    blockedMissingSemanticEvent,
    blockedBehaviorNotShipped,
    internalOrNonCustomerSpecies,
};

namespace AchievementCoverageDispositions {
inline constexpr std::array<AchievementCoverageDisposition, 8> allCases{
    AchievementCoverageDisposition::implemented,
    AchievementCoverageDisposition::planned,
    AchievementCoverageDisposition::eligibleNoDefinitionYet,
    AchievementCoverageDisposition::notSuitable,
    AchievementCoverageDisposition::deferredCrossGlimmet,
    AchievementCoverageDisposition::blockedMissingSemanticEvent,
    AchievementCoverageDisposition::blockedBehaviorNotShipped,
    AchievementCoverageDisposition::internalOrNonCustomerSpecies,
};
}  // namespace AchievementCoverageDispositions

// Raw values in snake case ("eligible_no_definition_yet").
std::string_view toString(AchievementCoverageDisposition disposition);
// Exact raw values only.
std::optional<AchievementCoverageDisposition> achievementCoverageDispositionFromString(std::string_view raw);

// One row of the coverage table.
struct AchievementCoverageRecord {
    std::string speciesID;
    std::string publication;  // the expected publication status: "available", "comingSoon" or "hidden"
    AchievementCoverageDisposition disposition = AchievementCoverageDisposition::planned;

    bool operator==(const AchievementCoverageRecord&) const = default;
};

// One disagreement between the coverage table, the species catalogue, the definitions and the emitted
// event types. Fields a kind does not use stay empty.
struct AchievementCoverageIssue {
    enum class Kind {
        missingSpeciesRow,             // speciesID
        unknownSpeciesRow,             // speciesID
        duplicateSpeciesRow,           // speciesID
        publicationMismatch,           // speciesID, catalog, row
        implementedWithoutDefinition,  // speciesID
        definitionForMissingSpecies,   // achievementID, speciesID
        duplicateAchievementID,        // achievementID
        crossGlimmetDefinition,        // achievementID
        eventProducerAbsent,           // achievementID, eventType
    };

    Kind kind = Kind::missingSpeciesRow;
    std::string speciesID;
    std::string catalog;
    std::string row;
    AchievementID achievementID;
    AchievementEventType eventType;

    static AchievementCoverageIssue missingSpeciesRow(std::string speciesID);
    static AchievementCoverageIssue unknownSpeciesRow(std::string speciesID);
    static AchievementCoverageIssue duplicateSpeciesRow(std::string speciesID);
    static AchievementCoverageIssue publicationMismatch(std::string speciesID, std::string catalog, std::string row);
    static AchievementCoverageIssue implementedWithoutDefinition(std::string speciesID);
    static AchievementCoverageIssue definitionForMissingSpecies(AchievementID id, std::string speciesID);
    static AchievementCoverageIssue duplicateAchievementID(AchievementID id);
    static AchievementCoverageIssue crossGlimmetDefinition(AchievementID id);
    static AchievementCoverageIssue eventProducerAbsent(AchievementID id, AchievementEventType type);

    bool operator==(const AchievementCoverageIssue&) const = default;
};

// Checks a coverage table against the species catalogue, the authored definitions and the set of event
// types the creatures emit. The table and the emitted types are inputs: nothing here decides them.
namespace AchievementCoverageValidator {

// Every disagreement, catalogue species first, then unknown rows (in the order they first appear), then
// implemented rows without a definition, then the definitions in order. Empty when all four agree.
std::vector<AchievementCoverageIssue> issues(const std::vector<GlimmetSpeciesListing>& catalog,
                                             const std::vector<AchievementCoverageRecord>& rows,
                                             const std::vector<AchievementDefinition>& definitions,
                                             const std::set<AchievementEventType>& producedEventTypes);

}  // namespace AchievementCoverageValidator

}  // namespace glimmets
