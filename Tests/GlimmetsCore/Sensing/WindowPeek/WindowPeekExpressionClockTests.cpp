/*
 * Checks WindowPeekExpressionClock, which steps a face through rests of about 5.2 s and blinks of
 * about 0.16 s. At the end of every fifth rest since the last rare face, it shows the next rare
 * face in the current set's list: bored and lookingUp last 2.2 s and sleep 2.8 s. Each step takes
 * a time delta, an active flag and a set. The tests drive it at 64 frames per second and compare
 * whole clocks to show that a step left every counter alone.
 */
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;

namespace {

using E = WindowPeekExpression;
using Set = WindowPeekExpressionSet;
// A frame length that sums exactly in binary, so phase ends fall on known frames.
constexpr double frame = 1.0 / 64;

// The faces shown, each once per change, while the clock runs active for `seconds` at 64 Hz; with
// the time each one began.
struct Change {
    E expression;
    double at;
};
// A change is recorded only when a step alters the face. The caller holds `now`, so successive
// runs continue one timeline. Step counts are rounded, so 5.2 s runs 333 frames, or 5.203 s.
std::vector<Change> run(WindowPeekExpressionClock& clock, double seconds, Set set, double& now) {
    std::vector<Change> changes;
    const int steps = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < steps; ++i) {
        const E before = clock.expression();
        clock.step(frame, true, set);
        now += frame;
        if (clock.expression() != before) changes.push_back({clock.expression(), now});
    }
    return changes;
}

// Drops rest and blink, leaving the rare faces in the order they appeared.
std::vector<E> raresOf(const std::vector<Change>& changes) {
    std::vector<E> rares;
    for (const Change& c : changes) {
        if (c.expression != E::rest && c.expression != E::blink) rares.push_back(c.expression);
    }
    return rares;
}

}  // namespace

TEST(WindowPeekExpressionClock, AFreshClockRestsAndAZeroStepCountsNothing) {
    WindowPeekExpressionClock clock;
    EXPECT_EQ(clock.expression(), E::rest);
    // Equality compares the whole clock, which shows that a zero step leaves every counter
    // unchanged.
    clock.step(0, true, Set::edge);
    EXPECT_EQ(clock, WindowPeekExpressionClock()) << "a zero step changes no counter";
    EXPECT_EQ(clock.expression(), E::rest);
}

TEST(WindowPeekExpressionClock, ALongStepCountsAsOneTwentiethOfASecond) {
    WindowPeekExpressionClock clock;
    // The 1 s step is capped, so it raises both elapsed and sinceRare by only 0.05.
    clock.step(1, true, Set::edge);
    EXPECT_DOUBLE_EQ(clock.elapsed(), 0.05);
    EXPECT_DOUBLE_EQ(clock.sinceRare(), 0.05);
}

TEST(WindowPeekExpressionClock, ANegativeOrNaNStepOnlyRederivesTheFace) {
    for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        WindowPeekExpressionClock clock;
        double now = 0;
        run(clock, 5.2, Set::edge, now);  // into the first blink
        ASSERT_EQ(clock.expression(), E::blink);
        const WindowPeekExpressionClock before = clock;
        // Neither a negative nor a NaN delta moves any counter, so the clock stays in its blink.
        clock.step(bad, true, Set::edge);
        EXPECT_EQ(clock, before) << bad;
    }
}

TEST(WindowPeekExpressionClock, TheFirstRareFaceEndsTheFifthRest) {
    WindowPeekExpressionClock clock;
    double now = 0;
    const auto changes = run(clock, 30, Set::edge, now);
    // Four rest-blink pairs, then the fifth rest ends in `bored` at 5 × 5.2 + 4 × 0.16 = 26.64 s.
    ASSERT_GE(changes.size(), 9u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(changes[i].expression, i % 2 == 0 ? E::blink : E::rest) << i;
    EXPECT_EQ(changes[8].expression, E::bored);
    EXPECT_NEAR(changes[8].at, 26.64, 0.1);
    EXPECT_NEAR(changes[0].at, 5.2, 0.02);
    EXPECT_NEAR(changes[1].at - changes[0].at, 0.16, 0.02) << "a blink is short";
}

TEST(WindowPeekExpressionClock, RareFacesComeInTurnPerSetWithTheirLengths) {
    struct Case {
        Set set;
        std::vector<E> rares;
    };
    for (const Case& c : {Case{Set::edge, {E::bored, E::sleep, E::bored, E::sleep}},
                          Case{Set::hang, {E::bored, E::lookingUp, E::sleep, E::bored}}}) {
        WindowPeekExpressionClock clock;
        double now = 0;
        // 124 s holds four rare faces, since each cycle is about 26.64 s of rests and blinks plus
        // the face itself. The edge set alternates bored and sleep; the hang set runs bored,
        // lookingUp and sleep, then starts again.
        const auto changes = run(clock, 4 * 31.0, c.set, now);
        EXPECT_EQ(raresOf(changes), c.rares);
        // Each rare face lasts its length: the change after it is back to rest.
        for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
            const E e = changes[i].expression;
            if (e == E::rest || e == E::blink) continue;
            EXPECT_EQ(changes[i + 1].expression, E::rest);
            // The 0.02 s tolerance allows for the 1/64 s frame grid.
            EXPECT_NEAR(changes[i + 1].at - changes[i].at, e == E::sleep ? 2.8 : 2.2, 0.02);
        }
    }
}

TEST(WindowPeekExpressionClock, AfterARareFaceFiveRestsPassAgainButABlinkKeepsTheCount) {
    WindowPeekExpressionClock clock;
    double now = 0;
    // 26.75 s lands just past the 26.64 s start of bored, and sinceRare is back at zero while
    // bored shows.
    auto changes = run(clock, 26.75, Set::edge, now);
    ASSERT_EQ(clock.expression(), E::bored);
    EXPECT_EQ(clock.sinceRare(), 0);
    // The run covers 2.2 s of bored, 26.64 s of rests and blinks, and 0.05 s more to land inside
    // the next rare face, which is sleep.
    changes = run(clock, 2.2 + 26.64 + 0.05, Set::edge, now);
    // rest (after bored), four blink-rest pairs, then sleep.
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_EQ(changes.back().expression, E::sleep);

    WindowPeekExpressionClock blinking;
    double t = 0;
    run(blinking, 5.3, Set::edge, t);  // past the first blink
    EXPECT_GT(blinking.sinceRare(), 5.2) << "a blink does not restart the count";
}

TEST(WindowPeekExpressionClock, ASetChangeOrAnInactiveStepStartsOver) {
    WindowPeekExpressionClock clock;
    double now = 0;
    // Bored runs from 26.64 s to 28.84 s, and sleep begins 26.64 s later at 55.48 s, so at 55.7 s
    // the clock shows sleep.
    run(clock, 2.2 + 26.75 + 26.75, Set::edge, now);
    ASSERT_EQ(clock.expression(), E::sleep) << "the edge set's second rare face";
    ASSERT_EQ(clock.rareIndex(), 2);

    WindowPeekExpressionClock switched = clock;
    // A single active step on another set puts the face back to rest and rareIndex back to 0.
    switched.step(frame, true, Set::hang);
    EXPECT_EQ(switched.expression(), E::rest);
    EXPECT_EQ(switched.rareIndex(), 0);
    const auto changes = run(switched, 27, Set::hang, now);
    EXPECT_EQ(raresOf(changes), std::vector<E>{E::bored}) << "the hang list from its first face";

    WindowPeekExpressionClock stopped = clock;
    // An inactive step zeroes elapsed, sinceRare and rareIndex and returns the phase to a rest.
    stopped.step(frame, false, Set::edge);
    EXPECT_EQ(stopped.expression(), E::rest);
    EXPECT_EQ(stopped.elapsed(), 0);
    EXPECT_EQ(stopped.sinceRare(), 0);
    EXPECT_EQ(stopped.rareIndex(), 0);
    EXPECT_EQ(stopped.phase().kind, WindowPeekExpressionClock::PhaseKind::rest);

    // An inactive step stores the set it was given, so the next active step on it does not restart.
    WindowPeekExpressionClock parked;
    parked.step(frame, false, Set::hang);
    EXPECT_EQ(parked.set(), Set::hang);
}
