/*
 * Checks the care model: three meters from 0 to 1 that decay with elapsed clock time, feeding and
 * playing that restore or spend them, a play count that unlocks a sticker, and the repair of
 * stored states. Every model is built over a manual clock at 1000 and round tuning, so each
 * expected meter can be traced by hand. The tests fix when the clock is read, how numbers that are
 * not finite are clamped, and that the threshold queries read the current meters without applying
 * time.
 */
#include "Companion/TuckitCareModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace glimmets;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Small round numbers, so that each case can be worked out by hand.
TuckitCareTuning roundTuning() {
    // Rates are per second, so the 600 seconds from tick 400 to 1000 take 0.3, 0.6 and 0.15 off
    // hunger, energy and happiness.
    return TuckitCareTuning{
        .hungerDecayPerSecond = 0.0005,
        .energyDecayPerSecond = 0.001,
        .happinessDecayPerSecond = 0.00025,
        .feedHungerRestore = 0.25,
        .playEnergyCost = 0.25,
        .playHappinessRestore = 0.125,
        .hungryThreshold = 0.3,
        .tiredThreshold = 0.2,
        .sadThreshold = 0.1,
        .unlockPlayCount = 3,
    };
}

// Leaves the play count and sticker at their defaults, which later cases expect to be 0 and false.
TuckitCareState state(double hunger, double energy, double happiness, double lastTick) {
    return TuckitCareState{.hunger = hunger, .energy = energy, .happiness = happiness, .lastTick = lastTick};
}

// A manual clock at 1000 and the models made over it.
struct Replay {
    // Every model a Replay makes shares this clock, so advancing it affects all of them.
    std::shared_ptr<ManualTuckitClock> clock = std::make_shared<ManualTuckitClock>(1000);

    TuckitCareModel model(std::optional<TuckitCareState> given, TuckitCareTuning withTuning = roundTuning()) const {
        return TuckitCareModel(given, withTuning, clock);
    }
};

}  // namespace

TEST(TuckitCareModel, AnAbsentStateStartsFullAtTheClocksTime) {
    const Replay replay;
    const TuckitCareModel fresh = replay.model(std::nullopt);
    // The meters are full, the tick is the clock's 1000, there are no plays and the sticker is
    // locked.
    EXPECT_EQ(fresh.snapshot(), (TuckitCareState{1, 1, 1, 1000, 0, false}));
    EXPECT_FALSE(fresh.isHungry());
    EXPECT_FALSE(fresh.isTired());
    EXPECT_FALSE(fresh.isSad());

    TuckitCareTuning always = roundTuning();
    always.hungryThreshold = 1;
    // Thresholds are inclusive, so a threshold of 1 makes even a full meter hungry.
    EXPECT_TRUE(replay.model(std::nullopt, always).isHungry());
}

TEST(TuckitCareModel, CreatingSanitizesButAppliesNoTime) {
    const Replay replay;
    // Creation repairs each field: NaN hunger becomes 1, 1.5 becomes 1, -0.25 becomes 0, the NaN
    // tick becomes the clock's time and -5 plays become 0. The sticker flag is kept.
    const TuckitCareModel made = replay.model(TuckitCareState{notANumber, 1.5, -0.25, notANumber, -5, true});
    EXPECT_EQ(made.snapshot(), (TuckitCareState{1, 1, 0, 1000, 0, true}));

    const TuckitCareModel old = replay.model(state(0.5, 0.5, 0.5, 400));
    // A valid old tick is kept, because decay waits for applyElapsedTime.
    EXPECT_EQ(old.snapshot(), state(0.5, 0.5, 0.5, 400));
}

TEST(TuckitCareModel, CreatingReadsTheClockOnlyWhereItNeedsTheTime) {
    // A clock that moves on at every reading: each reading shows in what the model keeps.
    struct TickingClock final : TuckitClock {
        mutable double next = 10;
        double now() const override { return next++; }
    };
    const auto ticking = std::make_shared<TickingClock>();
    const TuckitCareModel absent(std::nullopt, roundTuning(), ticking);
    EXPECT_EQ(absent.snapshot().lastTick, 10);
    // An absent state reads the clock twice. 10 becomes the fresh tick, and 11 is read while
    // sanitizing but not used because 10 is finite.
    EXPECT_EQ(ticking->next, 12);  // one reading for the fresh state, one for sanitizing

    const TuckitCareModel given(TuckitCareState{.lastTick = notANumber}, roundTuning(), ticking);
    // A given state reads the clock once, while sanitizing, and its NaN tick becomes 12.
    EXPECT_EQ(given.snapshot().lastTick, 12);
    EXPECT_EQ(ticking->next, 13);
}

TEST(TuckitCareModel, TheTwoClampsDifferOnlyForValuesThatAreNotFinite) {
    struct Case {
        double value;
        double sanitizing;
        double arithmetic;
    };
    // Sanitizing treats a value that is not finite as full and arithmetic treats it as empty;
    // finite values clamp into 0 to 1 the same way in both.
    const Case cases[] = {
        {notANumber, 1, 0}, {infinity, 1, 0}, {-infinity, 1, 0}, {-0.5, 0, 0},
        {0, 0, 0},          {0.4, 0.4, 0.4},  {1, 1, 1},         {1.75, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TuckitCareMeter::sanitizingClamp(c.value), c.sanitizing);
        EXPECT_EQ(TuckitCareMeter::arithmeticClamp(c.value), c.arithmetic);
    }
}

TEST(TuckitCareModel, SanitizedRepairsEveryField) {
    struct Case {
        const char* name;
        TuckitCareState stored;
        TuckitCareState expected;
    };
    const Case cases[] = {
        {"clean", {0.2, 0.4, 0.6, 50, 7, true}, {0.2, 0.4, 0.6, 50, 7, true}},
        {"negative plays", {0.5, 0.5, 0.5, 50, -5, false}, {0.5, 0.5, 0.5, 50, 0, false}},
        {"too many plays", {0.5, 0.5, 0.5, 50, 2000000, false}, {0.5, 0.5, 0.5, 50, 1000000, false}},
        {"lastTick not a number", {0.5, 0.5, 0.5, notANumber, 1, false}, {0.5, 0.5, 0.5, 123, 1, false}},
        {"lastTick infinite", {0.5, 0.5, 0.5, -infinity, 1, false}, {0.5, 0.5, 0.5, 123, 1, false}},
        {"hunger not a number", {notANumber, 0.5, 0.5, 50, 1, false}, {1, 0.5, 0.5, 50, 1, false}},
        {"meters out of range", {-1, 2, infinity, 50, 1, true}, {0, 1, 1, 50, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument replaces a tick that is not finite, and plays are clamped into 0 to
        // 1000000.
        EXPECT_EQ(c.stored.sanitized(123), c.expected);
    }
}

TEST(TuckitCareModel, ElapsedTimeDecaysTheMetersAtTheirRates) {
    const Replay replay;
    TuckitCareModel care = replay.model(state(0.5, 0.9, 0.8, 400));
    // 0.5 - 0.3 = 0.2, 0.9 - 0.6 = 0.3 and 0.8 - 0.15 = 0.65, and the tick moves to now.
    care.applyElapsedTime();
    EXPECT_DOUBLE_EQ(care.hunger(), 0.2);
    EXPECT_DOUBLE_EQ(care.energy(), 0.3);
    EXPECT_DOUBLE_EQ(care.happiness(), 0.65);
    EXPECT_EQ(care.snapshot().lastTick, 1000);
}

TEST(TuckitCareModel, AClockThatWentBackDecaysNothingAndMovesTheTickBack) {
    const Replay replay;
    TuckitCareModel care = replay.model(state(0.5, 0.5, 0.5, 1500));
    // A tick later than now counts as no elapsed time, yet the tick is still reset to now.
    care.applyElapsedTime();
    EXPECT_EQ(care.snapshot(), state(0.5, 0.5, 0.5, 1000));
}

TEST(TuckitCareModel, ALongAbsenceEndsAtExactlyZero) {
    const Replay replay;
    TuckitCareModel care = replay.model(state(0.5, 0.5, 0.5, 1000));
    replay.clock->advance(1e9);
    care.applyElapsedTime();
    // A billion seconds would take every meter far below zero; the clamp stops each one at 0.
    EXPECT_EQ(care.snapshot(), state(0, 0, 0, 1000 + 1e9));
}

TEST(TuckitCareModel, ArithmeticThatIsNotANumberEmptiesTheMeter) {
    const Replay replay;
    // An infinite rate over no elapsed time is not a number: the meter counts as empty, not full.
    TuckitCareTuning broken = roundTuning();
    broken.hungerDecayPerSecond = infinity;
    TuckitCareModel care = replay.model(state(0.5, 0.5, 0.5, 1000), broken);
    // Infinity times zero elapsed seconds is NaN, which the arithmetic clamp turns into 0. The
    // other meters are untouched.
    care.applyElapsedTime();
    EXPECT_EQ(care.hunger(), 0);
    EXPECT_EQ(care.energy(), 0.5);
}

TEST(TuckitCareModel, FeedingFillsUpToFullAndRestartsTheIntervalWithoutDecay) {
    const Replay replay;
    TuckitCareModel care = replay.model(state(0.9, 0.5, 0.5, 400));
    // 0.9 + 0.25 is capped at 1. The tick moves to 1000, but the 600 elapsed seconds are not
    // charged.
    care.feed();
    EXPECT_EQ(care.snapshot(), state(1, 0.5, 0.5, 1000));

    TuckitCareModel hungry = replay.model(state(0.25, 0.5, 0.5, 400));
    hungry.feed();
    hungry.feed();
    // 0.25 + 0.25 + 0.25 = 0.75.
    EXPECT_EQ(hungry.hunger(), 0.75);
}

TEST(TuckitCareModel, PlayNeedsEnergyAtLeastTheCost) {
    const Replay replay;
    TuckitCareModel enough = replay.model(state(0.5, 0.25, 0.5, 400));
    EXPECT_TRUE(enough.play());
    // Energy equal to the cost is enough: 0.25 - 0.25 = 0, happiness becomes 0.5 + 0.125 and the
    // play count becomes 1.
    EXPECT_EQ(enough.snapshot(), (TuckitCareState{0.5, 0, 0.625, 1000, 1, false}));

    const TuckitCareState weary{0.5, std::nextafter(0.25, 0.0), 0.5, 400, 2, false};
    TuckitCareModel tooLittle = replay.model(weary);
    // Energy one step below the cost is refused, and nothing changes, not even the tick.
    EXPECT_FALSE(tooLittle.play());
    EXPECT_EQ(tooLittle.snapshot(), weary);

    TuckitCareTuning unknownCost = roundTuning();
    unknownCost.playEnergyCost = notANumber;
    TuckitCareModel refused = replay.model(state(0.5, 1, 0.5, 400), unknownCost);
    // A NaN cost fails the comparison, so the play is refused.
    EXPECT_FALSE(refused.play());
    EXPECT_EQ(refused.snapshot(), state(0.5, 1, 0.5, 400));
}

TEST(TuckitCareModel, TheStickerUnlocksOnThePlayThatReachesTheCount) {
    const Replay replay;
    struct Case {
        std::int64_t unlockPlayCount;
        int unlockingPlay;
    };
    // A count of zero or below unlocks the sticker on the first play.
    const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockPlayCount);
        TuckitCareTuning withCount = roundTuning();
        withCount.unlockPlayCount = c.unlockPlayCount;
        TuckitCareModel care = replay.model(state(1, 1, 0, 0), withCount);
        for (int play = 1; play <= 3; ++play) {
            ASSERT_TRUE(care.play());
            EXPECT_EQ(care.unlockedStickerDazovov(), play >= c.unlockingPlay) << "after play " << play;
        }
    }
}

TEST(TuckitCareModel, RefusedPlaysDoNotCountTowardTheSticker) {
    const Replay replay;
    TuckitCareModel care = replay.model(state(1, 0.5, 0, 0));
    EXPECT_TRUE(care.play());
    EXPECT_TRUE(care.play());
    // Two plays use up the 0.5 energy; the plays after that are refused and not counted.
    EXPECT_FALSE(care.play());
    EXPECT_FALSE(care.play());
    EXPECT_EQ(care.playCount(), 2);
    EXPECT_FALSE(care.unlockedStickerDazovov());

    // Once unlocked, the sticker stays unlocked even below the count.
    TuckitCareModel unlocked = replay.model(TuckitCareState{1, 1, 1, 0, 0, true});
    EXPECT_TRUE(unlocked.play());
    unlocked.feed();
    unlocked.applyElapsedTime();
    // A stored unlocked sticker stays unlocked through play, feed and elapsed time.
    EXPECT_TRUE(unlocked.snapshot().unlockedStickerDazovov);
}

TEST(TuckitCareModel, ThresholdsAreInclusiveAndReadTheCurrentMeters) {
    const Replay replay;
    const auto above = [](double threshold) { return std::nextafter(threshold, 1.0); };
    struct Case {
        const char* name;
        TuckitCareState stored;
        bool hungry, tired, sad;
    };
    const Case cases[] = {
        {"at every threshold", state(0.3, 0.2, 0.1, 1000), true, true, true},
        {"just above every threshold", state(above(0.3), above(0.2), above(0.1), 1000), false, false, false},
        {"only hungry", state(0, 1, 1, 1000), true, false, false},
        {"only tired", state(1, 0, 1, 1000), false, true, false},
        {"only sad", state(1, 1, 0, 1000), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TuckitCareModel care = replay.model(c.stored);
        EXPECT_EQ(care.isHungry(), c.hungry);
        EXPECT_EQ(care.isTired(), c.tired);
        EXPECT_EQ(care.isSad(), c.sad);
    }

    // Asking applies no time.
    TuckitCareModel later = replay.model(state(0.35, 1, 1, 1000));
    replay.clock->advance(1000);
    // Asking applies no decay. After 1000 seconds are applied, hunger drops from 0.35 to 0, which
    // is hungry.
    EXPECT_FALSE(later.isHungry());
    later.applyElapsedTime();
    EXPECT_TRUE(later.isHungry());
}

TEST(TuckitCareModel, TheHungryAlertNeedsHungerNoMuteAndTheSwitch) {
    int scheduled = 0;
    for (const bool isHungry : {false, true}) {
        for (const bool muted : {false, true}) {
            for (const bool enabled : {false, true}) {
                scheduled += TuckitCareShipping::shouldScheduleHungryAlert(isHungry, muted, enabled) ? 1 : 0;
            }
        }
    }
    // Exactly one of the eight combinations schedules the alert: hungry, not muted and enabled.
    EXPECT_EQ(scheduled, 1);
    EXPECT_TRUE(TuckitCareShipping::shouldScheduleHungryAlert(true, false, true));
    EXPECT_FALSE(TuckitCareShipping::shouldScheduleHungryAlert(true, false, false));
    // The shipping switch itself is off.
    EXPECT_FALSE(TuckitCareShipping::isEnabled);
    EXPECT_EQ(TuckitCareShipping::hungryNotificationIdentifier, "tuckitgrommles.care.hungry");
}

TEST(TuckitCareModel, ClocksReadTheirTime) {
    ManualTuckitClock manual(5);
    manual.advance(2.5);
    EXPECT_EQ(manual.now(), 7.5);
    manual.nowValue = 1;
    EXPECT_EQ(manual.now(), 1);

    // The system clock reads seconds since 1970: well after 2020 and before 2200.
    const double now = SystemTuckitClock().now();
    EXPECT_GT(now, 1.6e9);
    EXPECT_LT(now, 7.3e9);
}
