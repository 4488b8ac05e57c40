/*
 * Checks the authored achievement table and AchievementCatalog::issues, which validates any
 * definition list against a set of known species IDs. The helper valid builds a definition that
 * passes every check when only "dragon" is known. Each issue test changes one field, and the full
 * issue list is compared in order, so it shows which rule fired and in what order checks run.
 * Other tests pin the derived values of AchievementProgressionRule and the string forms of
 * disclosure and credit policy.
 */
#include "Achievements/AchievementCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Kind = AchievementCatalogIssue::Kind;
using Rule = AchievementProgressionRule;

namespace {

// Every species ID from GlimmetSpeciesCatalog; the real table must validate against this set with
// no issues.
std::set<std::string> catalogueSpecies() {
    std::set<std::string> ids;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) ids.insert(listing.id);
    return ids;
}

// Its title and description keys follow the achievement.<name>.title and .description shape; an ID
// equal to one of them is flagged.
AchievementDefinition valid(const std::string& id) {
    return AchievementDefinition{AchievementID{id},
                                 AchievementCategory::core,
                                 {"dragon"},
                                 AchievementDisclosure::visible,
                                 Rule::boolean(AchievementEventType{"dragon.hatched"}),
                                 LocalizedContentID{"achievement.x.title"},
                                 LocalizedContentID{"achievement.x.description"},
                                 std::nullopt,
                                 std::nullopt,
                                 AchievementCreditPolicy::futureEventsOnly};
}

// The species set holds only "dragon", so any other species is reported as unknown.
std::vector<AchievementCatalogIssue> issuesOf(std::vector<AchievementDefinition> definitions) {
    return AchievementCatalog::issues(definitions, {"dragon"});
}

AchievementCatalogIssue issue(Kind kind, const std::string& id) { return AchievementCatalogIssue::of(kind, AchievementID{id}); }

}  // namespace

TEST(AchievementCatalog, AuthoredTableIsTheFourteenAchievementsInOrder) {
    const auto& table = AchievementCatalog::definitions();
    EXPECT_TRUE(AchievementCatalog::issues(table, catalogueSpecies()).empty());
    auto withoutRazor = catalogueSpecies();
    // With razor removed exactly one issue appears, tied to firstEligibleInteractionID, so only
    // that definition lists razor.
    withoutRazor.erase("razor");
    EXPECT_EQ(AchievementCatalog::issues(table, withoutRazor),
              std::vector{AchievementCatalogIssue::ofSpecies(Kind::unknownSpecies,
                                                             AchievementCatalog::firstEligibleInteractionID, "razor")});

    // Order matters: the assertions below index definitions() by position.
    const std::vector<std::string> expectedIDs{
        "paratrooper.firstLanding", "paratrooper.repeatedLanding", "slime.firstSplat",
        "slime.repeatedSplat",      "sleeper.firstLanding",        "sleeper.repeatedLanding",
        "dragon.hatched",           "dragon.reachedAdult",         "didida.trexFledOffscreen",
        "zira.finishedMeal",        "ame.finishedExtendedSword",   "pbj.firstCombination",
        "circus.firstCannonFire",   "interaction.firstEligible"};
    ASSERT_EQ(table.size(), expectedIDs.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id.rawValue, expectedIDs[i]);
        EXPECT_EQ(table[i].disclosure, AchievementDisclosure::visible);
        EXPECT_FALSE(table[i].hintKey);
        EXPECT_FALSE(table[i].iconKey);
        EXPECT_EQ(table[i].creditPolicy, AchievementCreditPolicy::futureEventsOnly);
    }

    // Only these three entries count events; their targets are 5, 3 and 5.
    EXPECT_EQ(table[1].progression, Rule::count(AchievementCatalog::paratrooperLanded, 5));
    EXPECT_EQ(table[3].progression, Rule::count(AchievementCatalog::slimeSplatted, 3));
    EXPECT_EQ(table[5].progression, Rule::count(AchievementCatalog::sleeperLanded, 5));
    // Keys need not repeat the ID: these drop its Offscreen part.
    EXPECT_EQ(table[8].titleKey.rawValue, "achievement.didida.trexFled.title");
    EXPECT_EQ(table[8].descriptionKey.rawValue, "achievement.didida.trexFled.description");
    EXPECT_EQ(table[11].category, AchievementCategory::interaction);
    EXPECT_EQ(table[11].speciesIDs, (std::vector<std::string>{"peanut-butter", "jelly"}));
    EXPECT_EQ(table[13].speciesIDs,
              (std::vector<std::string>{"peanut-butter", "jelly", "circus-cannon", "vovad", "razor"}));
    // The last entry is satisfied by any one of four interaction events, drawn from the five
    // species it lists.
    EXPECT_EQ(table[13].progression,
              Rule::anyOf({AchievementEventType{"peanut-butter-jelly.transform"},
                           AchievementEventType{"peanut-butter-jelly.separate"},
                           AchievementEventType{"circus.cannon-fired"},
                           AchievementEventType{"neon-gauntlet.vovad-razor-fight.completed"}}));
}

TEST(AchievementCatalog, LooksUpDefinitionsAndProofTypes) {
    const auto splat = AchievementCatalog::definition(AchievementID{"slime.repeatedSplat"});
    ASSERT_TRUE(splat);
    EXPECT_EQ(*splat, AchievementCatalog::definitions()[3]);
    EXPECT_FALSE(AchievementCatalog::definition(AchievementID{"slime.unknown"}));
    // An empty ID finds no entry.
    EXPECT_FALSE(AchievementCatalog::definition(AchievementID{}));

    std::set<std::string> types;
    // Collected into a set, so this checks the distinct types but not their order or repeats.
    for (const auto& t : AchievementCatalog::proofEventTypes()) types.insert(t.rawValue);
    EXPECT_EQ(types, (std::set<std::string>{"paratrooper.landed", "slime.splatted", "sleeper.landed", "dragon.hatched",
                                            "dragon.becameAdult", "didida.trexFled", "zira.mealFinished",
                                            "ame.extendedSwordCompleted", "peanut-butter-jelly.transform",
                                            "peanut-butter-jelly.separate", "circus.cannon-fired",
                                            "neon-gauntlet.vovad-razor-fight.completed"}));
}

TEST(AchievementProgressionRule, DerivedProperties) {
    const AchievementEventType a{"a"}, b{"b"}, none{};
    // A count target below 1 is raised to 1. allOf counts distinct non-empty events, so {a, a,
    // none} gives 1 and {none, none} has no target; boolean and anyOf never have one.
    EXPECT_EQ(Rule::count(a, 5).countedTarget(), 5);
    EXPECT_EQ(Rule::count(a, 0).countedTarget(), 1);
    EXPECT_EQ(Rule::count(a, -3).countedTarget(), 1);
    EXPECT_EQ(Rule::allOf({a, a, none}).countedTarget(), 1);
    EXPECT_EQ(Rule::allOf({a, b}).countedTarget(), 2);
    EXPECT_EQ(Rule::allOf({none, none}).countedTarget(), std::nullopt);
    EXPECT_EQ(Rule::boolean(a).countedTarget(), std::nullopt);
    EXPECT_EQ(Rule::anyOf({a, b}).countedTarget(), std::nullopt);

    // event() gives the first listed event, or an empty type for an empty list; events() keeps
    // order and repeats.
    EXPECT_EQ(Rule::anyOf({}).event(), none);
    EXPECT_EQ(Rule::allOf({b, a}).event(), b);
    EXPECT_EQ(Rule::boolean(a).events(), std::vector<AchievementEventType>{a});
    EXPECT_EQ(Rule::anyOf({b, a, b}).events(), (std::vector<AchievementEventType>{b, a, b}));
    // Equality compares both the rule kind and the event order.
    EXPECT_NE(Rule::anyOf({a, b}), Rule::allOf({a, b}));
    EXPECT_NE(Rule::anyOf({a, b}), Rule::anyOf({b, a}));
}

TEST(AchievementCatalog, RawValuesOfDisclosureAndCreditPolicy) {
    EXPECT_EQ(achievementDisclosureFromString("secret"), AchievementDisclosure::secret);
    EXPECT_EQ(toString(AchievementDisclosure::visible), "visible");
    // Parsing is exact: a different case or the empty string gives nothing.
    for (const char* raw : {"Visible", "SECRET", ""}) EXPECT_FALSE(achievementDisclosureFromString(raw)) << raw;

    // Credit policy strings are snake_case, and the camelCase enumerator name is refused.
    EXPECT_EQ(achievementCreditPolicyFromString("future_events_only"), AchievementCreditPolicy::futureEventsOnly);
    EXPECT_EQ(achievementCreditPolicyFromString("no_retroactive_credit"), AchievementCreditPolicy::noRetroactiveCredit);
    EXPECT_EQ(toString(AchievementCreditPolicy::migrationSeed), "migration_seed");
    EXPECT_FALSE(achievementCreditPolicyFromString("futureEventsOnly"));
}

TEST(AchievementCatalogIssues, IdentityIssues) {
    auto emptyA = valid(""), emptyB = valid("");
    // Each empty ID is reported as emptyIdentity on its own, and two empty IDs are not also
    // reported as a duplicate.
    EXPECT_EQ(issuesOf({emptyA, emptyB}),
              (std::vector{AchievementCatalogIssue::emptyIdentity(), AchievementCatalogIssue::emptyIdentity()}));
    // A duplicate is reported once, at its second occurrence; the first "a" draws no issue.
    EXPECT_EQ(issuesOf({valid("a"), valid("b"), valid("a")}), std::vector{issue(Kind::duplicateIdentity, "a")});
    EXPECT_TRUE(issuesOf({}).empty());
}

TEST(AchievementCatalogIssues, KeyContract) {
    struct Case {
        const char* title;
        bool passes;
    };
    // A title key must be lowercase "achievement", then one or more non-empty segments, then
    // ".title", with no whitespace, capitals or other suffix. "achievement.a.b.title" shows the
    // middle part may contain dots.
    const Case cases[] = {
        {"achievement.x.title", true},   {"achievement.a.b.title", true}, {"achievement..title", false},
        {"achievement.title", false},    {"achievement.x .title", false}, {"achievement.x\n.title", false},
        {"achievement.x.Title", false},  {"Achievement.x.title", false},  {"achievement.x.description", false},
    };
    for (const auto& c : cases) {
        auto d = valid("a");
        d.titleKey = LocalizedContentID{c.title};
        const auto found = issuesOf({d});
        if (c.passes) {
            EXPECT_TRUE(found.empty()) << c.title;
        } else {
            EXPECT_EQ(found, std::vector{issue(Kind::localizationKeyOutsideContract, "a")}) << c.title;
        }
    }

    auto emptyTitle = valid("a");
    // An empty key draws two issues, emptiness first, since it also fails the shape.
    emptyTitle.titleKey = LocalizedContentID{};
    EXPECT_EQ(issuesOf({emptyTitle}), (std::vector{issue(Kind::emptyLocalizationKey, "a"),
                                                   issue(Kind::localizationKeyOutsideContract, "a")}));

    auto badHint = valid("a");
    // A hint key ending in the title suffix breaks the contract, so the hint is held to a suffix
    // other than .title.
    badHint.hintKey = LocalizedContentID{"achievement.x.title"};
    EXPECT_EQ(issuesOf({badHint}), std::vector{issue(Kind::localizationKeyOutsideContract, "a")});
}

TEST(AchievementCatalogIssues, KeyEqualToIdentity) {
    // The title equals the ID but keeps the shape, so only localizationKeyIsIdentity is reported.
    auto titled = valid("achievement.x.title");
    titled.titleKey = LocalizedContentID{"achievement.x.title"};
    EXPECT_EQ(issuesOf({titled}), std::vector{issue(Kind::localizationKeyIsIdentity, "achievement.x.title")});

    // The icon key is never compared with the id; it only has to keep the contract.
    auto icon = valid("achievement.x.icon");
    icon.iconKey = LocalizedContentID{"achievement.x.icon"};
    EXPECT_TRUE(issuesOf({icon}).empty());
    // "achievement.icon" has no middle segment, so it breaks the contract.
    auto badIcon = valid("achievement.icon");
    badIcon.iconKey = LocalizedContentID{"achievement.icon"};
    EXPECT_EQ(issuesOf({badIcon}), std::vector{issue(Kind::localizationKeyOutsideContract, "achievement.icon")});
}

TEST(AchievementCatalogIssues, SpeciesEventsAndTargets) {
    auto species = valid("a");
    // Issues follow list order: the second and fourth "dragon" are each reported as duplicates,
    // with "unicorn" reported as unknown between them.
    species.speciesIDs = {"dragon", "dragon", "unicorn", "dragon"};
    EXPECT_EQ(issuesOf({species}),
              (std::vector{AchievementCatalogIssue::ofSpecies(Kind::duplicateSpecies, AchievementID{"a"}, "dragon"),
                           AchievementCatalogIssue::ofSpecies(Kind::unknownSpecies, AchievementID{"a"}, "unicorn"),
                           AchievementCatalogIssue::ofSpecies(Kind::duplicateSpecies, AchievementID{"a"}, "dragon")}));

    auto noSpecies = valid("a");
    noSpecies.speciesIDs.clear();
    EXPECT_EQ(issuesOf({noSpecies}), std::vector{issue(Kind::emptySpeciesAssociation, "a")});

    auto zero = valid("a");
    // A count of 0 is reported even though countedTarget would treat it as 1.
    zero.progression = Rule::count(AchievementEventType{"e"}, 0);
    EXPECT_EQ(issuesOf({zero}), std::vector{issue(Kind::countTargetBelowOne, "a")});

    auto emptyAny = valid("a");
    // An empty anyOf is reported as a single empty event type.
    emptyAny.progression = Rule::anyOf({});
    EXPECT_EQ(issuesOf({emptyAny}), std::vector{issue(Kind::emptyEventType, "a")});
    auto emptyMember = valid("a");
    emptyMember.progression = Rule::allOf({AchievementEventType{"e"}, AchievementEventType{}});
    EXPECT_EQ(issuesOf({emptyMember}), std::vector{issue(Kind::emptyEventType, "a")});
}

TEST(AchievementCatalogIssues, OneDefinitionsIssuesComeInCheckOrder) {
    // d breaks several rules at once, and the expected list fixes the check order: identity, key
    // equal to ID, key shape, species, empty event, count target. Title "a" both equals the ID and
    // fails the shape. The leading valid("a") is clean and only makes d a duplicate.
    AchievementDefinition d = valid("a");
    d.titleKey = LocalizedContentID{"a"};
    d.speciesIDs = {"nobody"};
    d.progression = Rule::count(AchievementEventType{}, -1);
    EXPECT_EQ(issuesOf({valid("a"), d}),
              (std::vector{issue(Kind::duplicateIdentity, "a"), issue(Kind::localizationKeyIsIdentity, "a"),
                           issue(Kind::localizationKeyOutsideContract, "a"),
                           AchievementCatalogIssue::ofSpecies(Kind::unknownSpecies, AchievementID{"a"}, "nobody"),
                           issue(Kind::emptyEventType, "a"), issue(Kind::countTargetBelowOne, "a")}));
}
