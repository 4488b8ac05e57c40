/*
 * Checks how the app-intent actions feed, showGlimmet and putAwayGlimmet turn a stored care state,
 * a stored visibility flag and a stored system snapshot into an outcome that says what to persist.
 * Each case runs apply with fixed tuning and a manual clock at 10000, so decay can be worked out
 * by hand. The cases cover three stored situations: a care state present, only a snapshot present,
 * and nothing stored.
 */
#include "Companion/TuckitAppIntentMutations.h"

#include <gtest/gtest.h>

#include <memory>

using namespace glimmets;

namespace {

using namespace TuckitAppIntentMutations;

// Only the decay, feeding and threshold fields are set here; the rest keep their defaults.
TuckitCareTuning tuning() {
    return TuckitCareTuning{.hungerDecayPerSecond = 0.0005,
                            .energyDecayPerSecond = 0.001,
                            .happinessDecayPerSecond = 0.00025,
                            .feedHungerRestore = 0.25,
                            .hungryThreshold = 0.3,
                            .tiredThreshold = 0.2,
                            .sadThreshold = 0.1};
}

// Every case runs at the time 10000 of a manual clock.
Outcome run(Action action, const Context& context) {
    return apply(action, context, tuning(), std::make_shared<ManualTuckitClock>(10000));
}

// The out-of-range hunger of 1.5 shows whether a result was clamped or passed through.
TuckitSystemSnapshot storedSnapshot(std::string species, bool active) {
    return TuckitSystemSnapshot{.speciesId = std::move(species),
                                .hunger = 1.5,
                                .energy = 0.5,
                                .happiness = 0.5,
                                .isHungry = true,
                                .isGlimmetVisible = true,
                                .isSessionActive = active,
                                .capturedAt = 50};
}

TEST(TuckitAppIntentMutations, RawValuesAreExact) {
    // Every action round-trips through its raw string. Other spellings, including a change of case
    // and the empty string, map to nothing.
    for (const Action action : allActions) EXPECT_EQ(actionFromRawValue(rawValue(action)), action);
    EXPECT_EQ(rawValue(Action::showGlimmet), "showGlimmet");
    EXPECT_EQ(rawValue(Action::putAwayGlimmet), "putAwayGlimmet");
    for (const char* other : {"Feed", "showglimmet", "", "putAway"}) EXPECT_EQ(actionFromRawValue(other), std::nullopt) << other;
}

TEST(TuckitAppIntentMutations, FeedStartsFullWithoutAStoredStateAndPersistsBoth) {
    // With no care state, feeding starts from a full state at the clock's time, so hunger is still
    // 1 after the restore.
    const Outcome outcome = run(Action::feed, Context{std::nullopt, false, storedSnapshot("zira", true)});
    ASSERT_TRUE(outcome.care);
    EXPECT_EQ(outcome.care->hunger, 1);
    EXPECT_EQ(outcome.care->lastTick, 10000);
    EXPECT_TRUE(outcome.shouldPersistCare);
    EXPECT_TRUE(outcome.shouldPersistSnapshot);
    EXPECT_FALSE(outcome.isGlimmetVisible);
    ASSERT_TRUE(outcome.snapshot);
    EXPECT_EQ(outcome.snapshot->speciesId, "paratrooper") << "the stored snapshot's species does not carry over";
    EXPECT_FALSE(outcome.snapshot->isSessionActive);
    EXPECT_FALSE(outcome.snapshot->isGlimmetVisible) << "the stored flag";
    EXPECT_EQ(outcome.snapshot->capturedAt, 10000);
}

TEST(TuckitAppIntentMutations, FeedAfterALongAbsenceDecaysFirst) {
    const TuckitCareState care{.hunger = 0.9, .energy = 1, .happiness = 1, .lastTick = 9000};
    const Outcome outcome = run(Action::feed, Context{care, true, std::nullopt});
    ASSERT_TRUE(outcome.care);
    // 1000 seconds at 0.0005 per second take 0.5 off before feeding adds 0.25: 0.9 - 0.5 + 0.25 =
    // 0.65.
    EXPECT_NEAR(outcome.care->hunger, 0.9 - 0.5 + 0.25, 1e-12);
    EXPECT_NEAR(outcome.snapshot->hunger, outcome.care->hunger, 1e-12);
    EXPECT_TRUE(outcome.snapshot->isGlimmetVisible);
}

TEST(TuckitAppIntentMutations, ShowAndPutAwayWithAStoredCareStateLeaveItUnpersisted) {
    const TuckitCareState care{.hunger = 0.5, .energy = 0.5, .happiness = 0.5, .lastTick = 9600};
    const Outcome shown = run(Action::showGlimmet, Context{care, false, storedSnapshot("zira", false)});
    // Showing does not return or persist the care state, even though the snapshot is built from
    // it.
    EXPECT_EQ(shown.care, std::nullopt);
    EXPECT_FALSE(shown.shouldPersistCare);
    EXPECT_TRUE(shown.isGlimmetVisible);
    ASSERT_TRUE(shown.snapshot);
    EXPECT_TRUE(shown.shouldPersistSnapshot);
    EXPECT_EQ(shown.snapshot->speciesId, "paratrooper");
    EXPECT_TRUE(shown.snapshot->isGlimmetVisible);
    EXPECT_TRUE(shown.snapshot->isSessionActive);
    // The care state is decayed but not stored: 400 seconds since 9600 at 0.0005 per second take
    // 0.2 off 0.5.
    EXPECT_NEAR(shown.snapshot->hunger, 0.3, 1e-9);
    EXPECT_EQ(shown.snapshot->capturedAt, 10000);

    const Outcome away = run(Action::putAwayGlimmet, Context{care, true, std::nullopt});
    EXPECT_FALSE(away.isGlimmetVisible);
    EXPECT_FALSE(away.snapshot->isGlimmetVisible);
    // Putting away ends the session as well as hiding the glimmet.
    EXPECT_FALSE(away.snapshot->isSessionActive);
    EXPECT_FALSE(away.shouldPersistCare);
}

TEST(TuckitAppIntentMutations, WithOnlyAStoredSnapshotItIsCleanedUpAndNeverMadeActive) {
    struct Case {
        Action action;
        bool storedActive;
        bool expectedActive;
    };
    for (const Case& c : {Case{Action::showGlimmet, false, false}, Case{Action::showGlimmet, true, true},
                          Case{Action::putAwayGlimmet, true, false}}) {
        // With only a snapshot, the species is kept, hunger is clamped to 1, isHungry stays as
        // stored, and showing keeps the session active only if it already was.
        const Outcome outcome = run(c.action, Context{std::nullopt, true, storedSnapshot("zira", c.storedActive)});
        ASSERT_TRUE(outcome.snapshot);
        EXPECT_EQ(outcome.snapshot->isSessionActive, c.expectedActive);
        EXPECT_EQ(outcome.snapshot->isGlimmetVisible, c.action == Action::showGlimmet);
        EXPECT_EQ(outcome.snapshot->speciesId, "zira");
        EXPECT_EQ(outcome.snapshot->hunger, 1) << "clamped";
        EXPECT_TRUE(outcome.snapshot->isHungry) << "flags as stored";
        EXPECT_FALSE(outcome.shouldPersistCare);
        EXPECT_TRUE(outcome.shouldPersistSnapshot);
    }
    // With the species "no-such-glimmet", the result carries "paratrooper" and a fresh capture
    // time.
    const Outcome unlisted = run(Action::showGlimmet, Context{std::nullopt, false, storedSnapshot("no-such-glimmet", false)});
    EXPECT_EQ(unlisted.snapshot->speciesId, "paratrooper");
    EXPECT_EQ(unlisted.snapshot->capturedAt, 10000);
}

TEST(TuckitAppIntentMutations, WithNothingStoredOnlyTheFlagChanges) {
    // Nothing is created or persisted; the action changes only the returned visibility.
    EXPECT_EQ(run(Action::showGlimmet, Context{std::nullopt, false, std::nullopt}),
              (Outcome{std::nullopt, false, true, std::nullopt, false}));
    EXPECT_EQ(run(Action::putAwayGlimmet, Context{std::nullopt, true, std::nullopt}),
              (Outcome{std::nullopt, false, false, std::nullopt, false}));
}

}  // namespace
