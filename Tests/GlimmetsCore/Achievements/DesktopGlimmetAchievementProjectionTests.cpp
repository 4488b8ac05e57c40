/*
 * Checks the per-species summary shown on a desktop card. From the definitions and the saved
 * progress state it counts unlocked and in-progress achievements for one trimmed, case-sensitive
 * species id and picks at most two detail rows. The expected rows show the order of preference:
 * in-progress rows first, then unlocked ones, then locked secrets, whose titles stay hidden until
 * they are unlocked. def builds a visible, slime-only definition with a one-event boolean rule by
 * default, and the record helpers make either an unlocked record with a date or a still-counting
 * record without one.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/DesktopGlimmetAchievementProjection.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Row = DesktopGlimmetAchievementSummaryRow;
using Kind = Row::Kind;
using Rule = AchievementProgressionRule;
using Summary = DesktopGlimmetAchievementSummary;

// A fixed unlock time; its value plays no part in the summaries.
const AchievementDate unlockedAt = AchievementDate{} + std::chrono::seconds(1'700'000'000);
const AchievementEventType splat{"slime.splatted"};

// Title keys follow the same id-based pattern as title(), so expected rows can be written with
// that helper.
AchievementDefinition def(const std::string& id, Rule rule = Rule::boolean(splat),
                          AchievementDisclosure disclosure = AchievementDisclosure::visible,
                          std::vector<std::string> species = {"slime"}) {
    AchievementDefinition d;
    d.id = AchievementID{id};
    d.category = AchievementCategory::core;
    d.speciesIDs = std::move(species);
    d.disclosure = disclosure;
    d.progression = std::move(rule);
    d.titleKey = LocalizedContentID{"achievement." + id + ".title"};
    d.descriptionKey = LocalizedContentID{"achievement." + id + ".description"};
    return d;
}

LocalizedContentID title(const std::string& id) { return LocalizedContentID{"achievement." + id + ".title"}; }

// Having a date is what separates an unlocked record from one still being counted.
AchievementProgressRecord unlockedRecord(std::int64_t count = 1) { return {count, unlockedAt, {}}; }
AchievementProgressRecord countedRecord(std::int64_t count) { return {count, std::nullopt, {}}; }

AchievementProgressState stateWith(std::map<AchievementID, AchievementProgressRecord> records) {
    AchievementProgressState state;
    state.records = std::move(records);
    return state;
}

std::optional<Summary> summary(std::string_view species, const std::vector<AchievementDefinition>& definitions,
                               const std::optional<AchievementProgressState>& state) {
    return DesktopGlimmetAchievementProjection::summary(species, definitions, state);
}

}  // namespace

TEST(DesktopGlimmetAchievementProjection, NoSummaryWithoutASpeciesProgressOrDefinition) {
    const std::vector<AchievementDefinition> definitions{def("slime.a")};
    const AchievementProgressState empty;
    // A blank or whitespace-only species, a missing progress state and a species with no
    // definitions all give no summary.
    EXPECT_FALSE(summary("", definitions, empty));
    EXPECT_FALSE(summary(" \n\t", definitions, empty));
    EXPECT_FALSE(summary("slime", definitions, std::nullopt));
    EXPECT_FALSE(summary("clown", definitions, empty));
    EXPECT_FALSE(summary("Slime", definitions, empty)) << "species ids match exactly";
    // A state that is present but empty still gives a summary, with zero counts and no rows.
    EXPECT_EQ(summary("  slime\n", definitions, empty), (Summary{0, 0, {}}))
        << "a locked visible achievement counts nowhere, and the id is trimmed";
    EXPECT_EQ(DesktopGlimmetAchievementProjection::maxDetailRows, 2u);
    EXPECT_EQ(DesktopGlimmetAchievementProjection::secretTitle, "???");
}

TEST(DesktopGlimmetAchievementProjection, RowsPreferProgressThenUnlocksThenSecrets) {
    const auto secret = AchievementDisclosure::secret;
    const std::vector<AchievementDefinition> definitions{
        def("slime.unlocked"),
        def("slime.count1", Rule::count(splat, 5)),
        def("clown.other", Rule::count(splat, 5), AchievementDisclosure::visible, {"clown"}),
        def("slime.count2", Rule::count(splat, 5)),
        def("slime.count3", Rule::count(splat, 5)),
        def("slime.secret", Rule::boolean(splat), secret),
    };
    // clown.other belongs to another species and is ignored. count3 is also in progress and
    // counted, but only two rows fit, and here they are taken in definition order.
    const auto fullState = stateWith({{AchievementID{"slime.unlocked"}, unlockedRecord()},
                                      {AchievementID{"slime.count1"}, countedRecord(1)},
                                      {AchievementID{"clown.other"}, countedRecord(1)},
                                      {AchievementID{"slime.count2"}, countedRecord(2)},
                                      {AchievementID{"slime.count3"}, countedRecord(4)}});
    EXPECT_EQ(summary("slime", definitions, fullState),
              (Summary{1,
                       3,
                       {{AchievementID{"slime.count1"}, Kind::inProgress(1, 5), title("slime.count1")},
                        {AchievementID{"slime.count2"}, Kind::inProgress(2, 5), title("slime.count2")}}}));

    // When two unlocks fill both rows the locked secret is left out. With only one unlock, the
    // spare row goes to the secret, shown without a title.
    const std::vector<AchievementDefinition> unlockedAndSecret{def("slime.a"), def("slime.b"),
                                                               def("slime.secret", Rule::boolean(splat), secret)};
    EXPECT_EQ(summary("slime", unlockedAndSecret,
                      stateWith({{AchievementID{"slime.a"}, unlockedRecord()},
                                 {AchievementID{"slime.b"}, unlockedRecord()}})),
              (Summary{2,
                       0,
                       {{AchievementID{"slime.a"}, Kind::unlocked(), title("slime.a")},
                        {AchievementID{"slime.b"}, Kind::unlocked(), title("slime.b")}}}));
    EXPECT_EQ(summary("slime", unlockedAndSecret, stateWith({{AchievementID{"slime.b"}, unlockedRecord()}})),
              (Summary{1,
                       0,
                       {{AchievementID{"slime.b"}, Kind::unlocked(), title("slime.b")},
                        {AchievementID{"slime.secret"}, Kind::secretLocked(), std::nullopt}}}));
}

TEST(DesktopGlimmetAchievementProjection, ProgressRowsCarryTheCountedTarget) {
    const std::vector<AchievementDefinition> definitions{
        def("slime.count", Rule::count(splat, 5)),
        def("slime.all",
            Rule::allOf({AchievementEventType{"a"}, AchievementEventType{"b"}, AchievementEventType{"c"}})),
        def("slime.any", Rule::anyOf({AchievementEventType{"a"}, AchievementEventType{"b"}})),
        def("slime.bool", Rule::boolean(splat)),
    };
    // The allOf target is its number of events, 3, shown against a recorded count of 2. The anyOf
    // and boolean records give no row and add nothing to the in-progress count.
    const auto state = stateWith({{AchievementID{"slime.count"}, countedRecord(3)},
                                  {AchievementID{"slime.all"}, {2, std::nullopt, {{"a"}, {"b"}}}},
                                  {AchievementID{"slime.any"}, countedRecord(1)},
                                  {AchievementID{"slime.bool"}, countedRecord(1)}});
    EXPECT_EQ(summary("slime", definitions, state),
              (Summary{0,
                       2,
                       {{AchievementID{"slime.count"}, Kind::inProgress(3, 5), title("slime.count")},
                        {AchievementID{"slime.all"}, Kind::inProgress(2, 3), title("slime.all")}}}))
        << "anyOf and boolean rules have no counted target";

    // A zero target is raised to 1, so a count of 1 shows as 1 of 1 while still being in progress.
    const std::vector<AchievementDefinition> zeroTarget{def("slime.zero", Rule::count(splat, 0))};
    EXPECT_EQ(summary("slime", zeroTarget, stateWith({{AchievementID{"slime.zero"}, countedRecord(1)}}))->rows,
              (std::vector<Row>{{AchievementID{"slime.zero"}, Kind::inProgress(1, 1), title("slime.zero")}}));
}

TEST(DesktopGlimmetAchievementProjection, SecretShowsItsTitleOnlyOnceUnlocked) {
    const std::vector<AchievementDefinition> definitions{
        def("slime.hidden", Rule::count(splat, 3), AchievementDisclosure::secret)};
    // A secret with progress counts as in progress and shows its numbers, but no title.
    EXPECT_EQ(summary("slime", definitions, stateWith({{AchievementID{"slime.hidden"}, countedRecord(2)}})),
              (Summary{0, 1, {{AchievementID{"slime.hidden"}, Kind::inProgress(2, 3), std::nullopt}}}));
    // Once unlocked, the secret's title key appears.
    EXPECT_EQ(summary("slime", definitions, stateWith({{AchievementID{"slime.hidden"}, unlockedRecord(3)}})),
              (Summary{1, 0, {{AchievementID{"slime.hidden"}, Kind::unlocked(), title("slime.hidden")}}}));
    EXPECT_EQ(summary("slime", definitions, AchievementProgressState{}),
              (Summary{0, 0, {{AchievementID{"slime.hidden"}, Kind::secretLocked(), std::nullopt}}}))
        << "a secret without progress counts nowhere but still shows";
}

TEST(DesktopGlimmetAchievementProjection, AuthoredParatrooperAchievementsOnTheirCard) {
    AchievementProgressState state;
    // Uses the real catalogue's paratrooper ids, so the target of 5 comes from the authored
    // repeatedLanding definition.
    state.records[AchievementCatalog::firstLandingID] = unlockedRecord();
    state.records[AchievementCatalog::repeatedLandingID] = countedRecord(2);
    // The in-progress row comes before the unlocked one even though both fit within the two rows.
    EXPECT_EQ(summary("paratrooper", AchievementCatalog::definitions(), state),
              (Summary{1,
                       1,
                       {{AchievementCatalog::repeatedLandingID, Kind::inProgress(2, 5),
                         LocalizedContentID{"achievement.paratrooper.repeatedLanding.title"}},
                        {AchievementCatalog::firstLandingID, Kind::unlocked(),
                         LocalizedContentID{"achievement.paratrooper.firstLanding.title"}}}}));
}
