/*
 * Checks that ZavoTuning::cleaned repairs a spoiled tuning against a default-constructed
 * ZavoTuning. Each table row spoils one default tuning and states the expected result as edits to
 * a second default tuning, so any field a row does not mention must come back unchanged. Further
 * tests pin the default tuning's own derived gag lengths, which ZavoState values count as prop and
 * lawn-chair states, and the names toString gives.
 */
#include "Characters/OffDuty/ZavoTuning.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace glimmets;

namespace {

// Spoils fields with a non-finite value, which the rows expect cleaned either back to the default
// or to a bound.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// An expected lambda that does nothing means the cleaned tuning must equal a fresh default in
// every field.
struct CleaningRow {
    std::string name;
    std::function<void(ZavoTuning&)> spoil;
    std::function<void(ZavoTuning&)> expected;  // applied to Zavo's own tuning
};

class ZavoTuningCleaning : public testing::TestWithParam<CleaningRow> {};

// EXPECT_EQ compares whole tunings, so a rule that changes a field the row did not spoil also
// fails here.
TEST_P(ZavoTuningCleaning, TheCleanedTuningDiffersFromZavosOnlyAsTheRuleSays) {
    ZavoTuning spoiled;
    GetParam().spoil(spoiled);
    ZavoTuning expected;
    GetParam().expected(expected);
    EXPECT_EQ(ZavoTuning::cleaned(spoiled), expected);
}

// The last lambda turns each row's name into its test name, so names must stay unique and made
// only of letters, digits and underscores. In the third row a maximum of 3 under a walkDuration of
// 12 rises to 12, and a NaN maximum ends at its minimum of 90. In the fourth row the expected
// maximum of 10 is the default idleDuration, which the NaN minimum takes back before the maximum
// of 5 is raised to it.
INSTANTIATE_TEST_SUITE_P(
    ZavoTuning, ZavoTuningCleaning,
    testing::Values(
        CleaningRow{"ShortDurationsRiseToOneHundredth", [](ZavoTuning& t) { t.walkFrameDuration = 0.001; t.landingDuration = -4; },
                    [](ZavoTuning& t) { t.walkFrameDuration = 0.01; t.landingDuration = 0.01; }},
        CleaningRow{"DurationsThatAreNotFiniteTakeZavosValue",
                    [](ZavoTuning& t) { t.lunchHoldDuration = notANumber; t.mountainMugFrameDuration = infinity; },
                    [](ZavoTuning&) {}},
        CleaningRow{"AMaximumBelowItsMinimumRisesToIt",
                    [](ZavoTuning& t) { t.walkDuration = 12; t.maximumWalkDuration = 3; t.maximumLawnChairAwayDuration = notANumber; t.lawnChairAwayDuration = 90; },
                    [](ZavoTuning& t) { t.walkDuration = 12; t.maximumWalkDuration = 12; t.lawnChairAwayDuration = 90; t.maximumLawnChairAwayDuration = 90; }},
        CleaningRow{"AMinimumThatIsNotANumberTakesZavosValueBeforeTheMaximumIsChecked",
                    [](ZavoTuning& t) { t.idleDuration = notANumber; t.maximumIdleDuration = 5; },
                    [](ZavoTuning& t) { t.maximumIdleDuration = 10; }},
        CleaningRow{"ChancesAreClampedAndBecomeZeroWhenNotFinite",
                    [](ZavoTuning& t) { t.edgeChillChanceOnWall = 1.4; t.lunchChanceAfterIdle = -0.2; t.drinkChanceAfterIdle = notANumber; },
                    [](ZavoTuning& t) { t.edgeChillChanceOnWall = 1; t.lunchChanceAfterIdle = 0; t.drinkChanceAfterIdle = 0; }},
        CleaningRow{"AmbientDelaysAreFlooredAtZeroNotAtOneHundredth",
                    [](ZavoTuning& t) { t.initialAmbientDelay = -3; t.ambientCooldown = 0.001; },
                    [](ZavoTuning& t) { t.initialAmbientDelay = 0; t.ambientCooldown = 0.001; }},
        CleaningRow{"AmbientDelaysThatAreNotFiniteTakeZavosValue",
                    [](ZavoTuning& t) { t.initialAmbientDelay = notANumber; t.ambientCooldown = -infinity; }, [](ZavoTuning&) {}},
        CleaningRow{"GravitySpeedDragAndBlinkStayAsGiven",
                    [](ZavoTuning& t) { t.gravity = 5; t.walkSpeed = -1; t.airDragPerSecond = -0.5; t.ambientBlink = {0, 0, 0}; },
                    [](ZavoTuning& t) { t.gravity = 5; t.walkSpeed = -1; t.airDragPerSecond = -0.5; t.ambientBlink = {0, 0, 0}; }}),
    [](const testing::TestParamInfo<CleaningRow>& info) { return info.param.name; });

// A default tuning must already be a fixed point of cleaned. The three idle gag chances must sum
// to 0.22.
TEST(ZavoTuning, ZavosOwnTuningIsCleanAndItsGagsLastAsAuthored) {
    const ZavoTuning zavo;
    EXPECT_EQ(ZavoTuning::cleaned(zavo), zavo);
    EXPECT_DOUBLE_EQ(zavo.mountainMugDuration(), 5.775);
    EXPECT_DOUBLE_EQ(zavo.lunchDuration(), 40.25);
    EXPECT_DOUBLE_EQ(zavo.lawnChairChanceAfterIdle + zavo.mountainMugChanceAfterIdle + zavo.lunchChanceAfterIdle, 0.22);
}

TEST(ZavoTuning, ThePropStatesAreTheLawnChairPhasesTheMugAndTheLunch) {
    // Walks every enum value from 0 through landing, so this assumes the values in that range have
    // no gaps. Lawn-chair states 4 to 7 are a subset of prop states 4 to 9.
    for (int i = 0; i <= static_cast<int>(ZavoState::landing); ++i) {
        const auto state = static_cast<ZavoState>(i);
        EXPECT_EQ(isZavoPropState(state), i >= 4 && i <= 9) << toString(state);
        EXPECT_EQ(isZavoLawnChairState(state), i >= 4 && i <= 7) << toString(state);
    }
}

TEST(ZavoTuning, EachStateIsNamedAfterItsCaseAndAValuePastThemAsIdle) {
    EXPECT_EQ(toString(ZavoState::idle), "idle");
    EXPECT_EQ(toString(ZavoState::lawnChairExit), "lawnChairExit");
    EXPECT_EQ(toString(ZavoState::snowballImpact), "snowballImpact");
    EXPECT_EQ(toString(ZavoState::landing), "landing");
    // 200 lies past every case, and toString falls back to "idle" for it.
    EXPECT_EQ(toString(static_cast<ZavoState>(200)), "idle");
}

}  // namespace
