#include "Characters/Ruzara/RuzaraWindowPeekGag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using Gag = RuzaraWindowPeekGag;
using Phase = RuzaraWindowPeekGnomeFistBumpPhase;
constexpr double tick = 0.05;
// Summed ticks may land just short of a boundary: the change then shows one tick later.
constexpr double oneTick = tick + 1e-9;

struct Runner {
    RuzaraWindowPeekGagClock clock;
    double unitValue = 0;
    int draws = 0;

    void step(WindowPeekPose pose, double dt = tick, WindowPeekExpression expression = WindowPeekExpression::rest,
              bool active = true) {
        clock.step(dt, active, pose, expression, [this] {
            ++draws;
            return unitValue;
        });
    }
    // Steps until the first try drew its cooldown (it rises from 0); false after a minute.
    bool stepUntilFirstTry(WindowPeekPose pose) {
        for (int i = 0; i < 1200; ++i) {
            const double before = clock.cooldownRemaining();
            step(pose);
            if (clock.cooldownRemaining() > before) return true;
        }
        return false;
    }
    // Seconds (in ticks) until the gag differs from `from`; -1 when it never does within `limit`.
    double secondsUntilChange(WindowPeekPose pose, double limit = 60) {
        const Gag from = clock.gag();
        for (int i = 1; i * tick <= limit + 1e-9; ++i) {
            step(pose);
            if (clock.gag() != from) return i * tick;
        }
        return -1;
    }
};

TEST(RuzaraWindowPeekGag, FirstGagAfterEightSecondsThenEachGagHoldsItsLength) {
    struct Case {
        WindowPeekPose pose;
        double unit;
        Gag first;
        double firstHold;
    };
    for (const Case& c : {Case{WindowPeekPose::top, 0.3, Gag::gnome(), 12},
                          Case{WindowPeekPose::top, 0.5, Gag::gnomeFistBump(Phase::gnome), 3.5},
                          Case{WindowPeekPose::bottomHang, 0.69, Gag::duck(), 14}}) {
        SCOPED_TRACE(c.unit);
        Runner r;
        r.unitValue = c.unit;
        EXPECT_NEAR(r.secondsUntilChange(c.pose), 8 + tick / 2, oneTick / 2);
        EXPECT_EQ(r.clock.gag(), c.first);
        EXPECT_NEAR(r.secondsUntilChange(c.pose), c.firstHold + tick / 2, oneTick / 2);
        if (c.first.kind == Gag::Kind::gnomeFistBump) {
            EXPECT_EQ(r.clock.gag(), Gag::gnomeFistBump(Phase::fistBump));
            EXPECT_NEAR(r.secondsUntilChange(c.pose), 10 + tick / 2, oneTick / 2);
        }
        EXPECT_EQ(r.clock.gag(), Gag::idle());
        // The ended gag draws a cooldown of 16 + 16u.
        EXPECT_NEAR(r.clock.cooldownRemaining(), 16 + 16 * c.unit, 1e-9);
    }
}

TEST(RuzaraWindowPeekGag, MissedDrawsRetryAfterShortOrFullCooldown) {
    // At the top u = 0.9 shows nothing and retries in (16 + 16v) / 2; on a side or the plain bottom
    // nothing ever shows and the retry is 16 + 16v.
    struct Case {
        WindowPeekPose pose;
        double unit;
        double cooldown;
    };
    for (const Case& c : {Case{WindowPeekPose::top, 0.9, (16 + 16 * 0.9) / 2},
                          Case{WindowPeekPose::bottomHang, 0.7, (16 + 16 * 0.7) / 2},
                          Case{WindowPeekPose::side, 0.1, 16 + 16 * 0.1},
                          Case{WindowPeekPose::bottom, 0.0, 16}}) {
        Runner r;
        r.unitValue = c.unit;
        ASSERT_TRUE(r.stepUntilFirstTry(c.pose));
        EXPECT_EQ(r.clock.gag(), Gag::idle());
        EXPECT_NEAR(r.clock.cooldownRemaining(), c.cooldown, 1e-9);
        EXPECT_EQ(r.secondsUntilChange(c.pose, 120), -1);  // the same draw never shows one
    }
    // Draws of 1 or more and non-finite draws are sanitised.
    Runner high;
    high.unitValue = 7;
    ASSERT_TRUE(high.stepUntilFirstTry(WindowPeekPose::side));
    EXPECT_DOUBLE_EQ(high.clock.cooldownRemaining(), 32);
    Runner nan;
    nan.unitValue = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < 170; ++i) nan.step(WindowPeekPose::top);
    EXPECT_EQ(nan.clock.gag(), Gag::gnome());  // a non-finite draw counts as 0
}

TEST(RuzaraWindowPeekGag, BoredOrSleepBlocksAStartButNotARunningGag) {
    Runner r;
    r.unitValue = 0.3;
    for (int i = 0; i < 400; ++i) r.step(WindowPeekPose::top, tick, WindowPeekExpression::bored);
    EXPECT_EQ(r.clock.gag(), Gag::idle());
    EXPECT_DOUBLE_EQ(r.clock.cooldownRemaining(), 0);
    r.step(WindowPeekPose::top, tick, WindowPeekExpression::rest);
    EXPECT_EQ(r.clock.gag(), Gag::gnome());
    for (int i = 0; i < 20; ++i) r.step(WindowPeekPose::top, tick, WindowPeekExpression::sleep);
    EXPECT_EQ(r.clock.gag(), Gag::gnome());
}

TEST(RuzaraWindowPeekGag, InactivePoseChangeAndDeltasReset) {
    Runner r;
    r.unitValue = 0.3;
    for (int i = 0; i < 200; ++i) r.step(WindowPeekPose::top);
    ASSERT_EQ(r.clock.gag(), Gag::gnome());
    const double held = r.clock.holdElapsed();
    r.step(WindowPeekPose::top, 1.0);  // capped at 0.05 s
    EXPECT_NEAR(r.clock.holdElapsed(), held + tick, 1e-12);
    r.step(WindowPeekPose::top, 0);
    r.step(WindowPeekPose::top, -1);
    r.step(WindowPeekPose::top, std::nan(""));
    EXPECT_NEAR(r.clock.holdElapsed(), held + tick, 1e-12);
    // A new pose ends the gag at once.
    r.step(WindowPeekPose::side);
    EXPECT_EQ(r.clock.gag(), Gag::idle());
    EXPECT_NEAR(r.clock.cooldownRemaining(), 8 - tick, 1e-12);
    EXPECT_EQ(r.clock.pose(), WindowPeekPose::side);
    // Reduce Motion (inactive) keeps the clock idle with the first cooldown.
    Runner still;
    still.unitValue = 0.3;
    for (int i = 0; i < 400; ++i) still.step(WindowPeekPose::top, tick, WindowPeekExpression::rest, false);
    EXPECT_EQ(still.clock.gag(), Gag::idle());
    EXPECT_DOUBLE_EQ(still.clock.cooldownRemaining(), 8);
    EXPECT_EQ(still.draws, 0);
}

}  // namespace
}  // namespace glimmets
