/*
 * Checks the coverage validator, which compares four sources and returns its findings as one
 * ordered list of issues. The four sources are the species catalogue listings, a coverage table of
 * rows (species id, publication string, disposition), the achievement definitions, and the set of
 * event types that something produces. The helpers fill in defaults, so each case states only the
 * fields it varies. Every case compares whole vectors, so the order of the issues is pinned down
 * as well as which issues appear. The last case runs the shipped catalogues against an empty
 * table.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementCoverageValidator.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Issue = AchievementCoverageIssue;
using Issues = std::vector<Issue>;
using D = AchievementCoverageDisposition;
using Rule = AchievementProgressionRule;

// Builds a listing whose display name repeats its id. Publication defaults to available, so only
// hidden and coming-soon species need it spelled out.
GlimmetSpeciesListing listing(std::string id,
                              GlimmetPublicationStatus publication = GlimmetPublicationStatus::available) {
    GlimmetSpeciesListing l;
    l.id = id;
    l.displayName = id;
    l.publication = publication;
    return l;
}

// Defaults to a core-category boolean rule on the one event type in produced. A definition given
// only an id and one species therefore raises no producer issue and no cross-glimmet issue by
// itself.
AchievementDefinition definition(std::string id, std::vector<std::string> species,
                                 Rule rule = Rule::boolean(AchievementEventType{"slime.splatted"}),
                                 AchievementCategory category = AchievementCategory::core) {
    AchievementDefinition d;
    d.id = AchievementID{std::move(id)};
    d.category = std::move(category);
    d.speciesIDs = std::move(species);
    d.progression = std::move(rule);
    return d;
}

// The only event type counted as produced. A rule waiting on any other non-empty type is expected
// to be reported.
const std::set<AchievementEventType> produced{AchievementEventType{"slime.splatted"}};

}  // namespace

TEST(AchievementCoverageDisposition, EightCasesWithSnakeCaseRawValues) {
    const std::vector<std::string> raw{"implemented",
                                       "planned",
                                       "eligible_no_definition_yet",
                                       "not_suitable",
                                       "deferred_cross_glimmet",
                                       "blocked_missing_semantic_event",
                                       "blocked_behavior_not_shipped",
                                       "internal_or_non_customer_species"};
    // The raw strings are listed in allCases order, so the index loop checks both that order and
    // each case's round trip through toString and back.
    ASSERT_EQ(AchievementCoverageDispositions::allCases.size(), raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto disposition = AchievementCoverageDispositions::allCases[i];
        EXPECT_EQ(toString(disposition), raw[i]);
        EXPECT_EQ(achievementCoverageDispositionFromString(raw[i]), disposition);
    }
    // Parsing is exact: an empty string, a different case, a camel-case spelling and a trailing
    // space all fail.
    for (const char* other : {"", "Implemented", "eligibleNoDefinitionYet", "planned "}) {
        EXPECT_FALSE(achievementCoverageDispositionFromString(other)) << other;
    }
}

TEST(AchievementCoverageValidator, FourSourcesThatAgreeGiveNoIssues) {
    // With all four sources empty there is nothing to compare, so there are no issues.
    EXPECT_TRUE(AchievementCoverageValidator::issues({}, {}, {}, {}).empty());
    // Each listing has one row whose publication string spells its status ("available",
    // "comingSoon", "hidden"). The one implemented species has a definition whose event is
    // produced.
    const Issues found =
        AchievementCoverageValidator::issues({listing("slime"), listing("clown", GlimmetPublicationStatus::comingSoon),
                                              listing("ghost", GlimmetPublicationStatus::hidden)},
                                             {{"slime", "available", D::implemented},
                                              {"clown", "comingSoon", D::planned},
                                              {"ghost", "hidden", D::internalOrNonCustomerSpecies}},
                                             {definition("slime.firstSplat", {"slime"})}, produced);
    EXPECT_EQ(found, Issues{});
}

TEST(AchievementCoverageValidator, RowsAreCheckedAgainstTheCatalogue) {
    // The clown row with "hidden" differs from the catalogue, yet no mismatch is expected. A
    // species with repeated rows gets only the duplicate issue, whatever its rows say.
    const Issues found = AchievementCoverageValidator::issues(
        {listing("slime"), listing("clown"), listing("ghost", GlimmetPublicationStatus::hidden), listing("ball")},
        {
            {"ghost", "Hidden", D::notSuitable},
            {"clown", "hidden", D::planned},
            {"clown", "available", D::planned},  // duplicate: its publication is not compared
            {"zebra", "available", D::planned},
            {"yak", "available", D::planned},
            {"zebra", "available", D::notSuitable},
            {"yak", "comingSoon", D::notSuitable},
            {"yak", "comingSoon", D::notSuitable},
            {"ball", "available", D::planned},
        },
        {}, produced);
    // Catalogue species come first, in catalogue order: slime has no row, clown is duplicated,
    // ghost's "Hidden" differs from "hidden" (reported as expected value then row value), and ball
    // is fine. Unknown ids follow in the order they are first seen, each with its duplicate issue.
    // yak's three rows still give a single duplicate issue. The dispositions are never judged
    // here.
    const Issues expected{
        Issue::missingSpeciesRow("slime"),
        Issue::duplicateSpeciesRow("clown"),
        Issue::publicationMismatch("ghost", "hidden", "Hidden"),
        Issue::unknownSpeciesRow("zebra"),
        Issue::duplicateSpeciesRow("zebra"),
        Issue::unknownSpeciesRow("yak"),
        Issue::duplicateSpeciesRow("yak"),
    };
    EXPECT_EQ(found, expected);
}

TEST(AchievementCoverageValidator, ImplementedRowsNeedADefinitionOtherDispositionsDoNot) {
    // Only clown is implemented without a definition. planned and blockedMissingSemanticEvent rows
    // need none, and slime's definition satisfies its row.
    const Issues found =
        AchievementCoverageValidator::issues({listing("slime"), listing("clown"), listing("hopper"), listing("ball")},
                                             {
                                                 {"clown", "available", D::implemented},
                                                 {"slime", "available", D::implemented},
                                                 {"hopper", "available", D::planned},
                                                 {"ball", "available", D::blockedMissingSemanticEvent},
                                                 {"clown", "available", D::implemented},
                                                 {"clown", "available", D::implemented},
                                             },
                                             {definition("slime.firstSplat", {"slime"})}, produced);
    // For the same species the duplicate issue comes before the missing-definition issue, and each
    // is reported once even though clown has three rows.
    const Issues expected{Issue::duplicateSpeciesRow("clown"), Issue::implementedWithoutDefinition("clown")};
    EXPECT_EQ(found, expected);
}

TEST(AchievementCoverageValidator, DefinitionsAreCheckedForIdsSpeciesAndProducers) {
    const auto interaction = AchievementCategory::interaction;
    // pbj.together names two species but is in the interaction category, so it raises nothing.
    // pbj.notInteraction keeps the default core category and is reported as cross-glimmet.
    const Issues found = AchievementCoverageValidator::issues(
        {listing("slime"), listing("peanut-butter"), listing("jelly")},
        {{"slime", "available", D::implemented},
         {"peanut-butter", "available", D::implemented},
         {"jelly", "available", D::implemented}},
        {
            definition("slime.firstSplat", {"slime"}),
            definition("pbj.together", {"peanut-butter", "jelly"},
                       Rule::boolean(AchievementEventType{"slime.splatted"}), interaction),
            definition("pbj.notInteraction", {"peanut-butter", "jelly"}),
            definition("slime.firstSplat", {"slime", "dodo"}),
            definition("", {}),
            definition("", {}),
            definition("slime.all", {"slime"},
                       Rule::allOf({AchievementEventType{}, AchievementEventType{"slime.melted"},
                                    AchievementEventType{"slime.splatted"}})),
            definition("slime.count", {"slime"}, Rule::count(AchievementEventType{"slime.bounced"}, 3)),
            definition("slime.any", {"slime"}, Rule::anyOf({AchievementEventType{"slime.splatted"}})),
        },
        produced);
    const AchievementID firstSplat{"slime.firstSplat"};
    // The second slime.firstSplat raises three issues in this order: duplicate id, cross-glimmet
    // (two species in core), and the unlisted species dodo. The two definitions with empty ids and
    // no species raise nothing, not even a duplicate. In slime.all the empty event type is skipped
    // and slime.splatted is produced, so only slime.melted is reported. slime.any waits only for a
    // produced type, so it raises nothing.
    const Issues expected{
        Issue::crossGlimmetDefinition(AchievementID{"pbj.notInteraction"}),
        Issue::duplicateAchievementID(firstSplat),
        Issue::crossGlimmetDefinition(firstSplat),
        Issue::definitionForMissingSpecies(firstSplat, "dodo"),
        Issue::eventProducerAbsent(AchievementID{"slime.all"}, AchievementEventType{"slime.melted"}),
        Issue::eventProducerAbsent(AchievementID{"slime.count"}, AchievementEventType{"slime.bounced"}),
    };
    EXPECT_EQ(found, expected);
}

TEST(AchievementCoverageValidator, AuthoredDefinitionsAgreeWithTheSpeciesCatalogue) {
    // No coverage table ships: every catalogue species lacks a row, but the definitions themselves only
    // name known species and their rules only wait for the types they list.
    const auto& catalog = GlimmetSpeciesCatalog::all();
    const Issues found = AchievementCoverageValidator::issues(catalog, {}, AchievementCatalog::definitions(),
                                                              AchievementCatalog::proofEventTypes());
    // One issue per catalogue species, each a missing row, leaves no room for any definition
    // issue. That includes a duplicate id among the shipped definitions.
    ASSERT_EQ(found.size(), catalog.size());
    for (const auto& issue : found) EXPECT_EQ(issue.kind, Issue::Kind::missingSpeciesRow) << issue.speciesID;
}
