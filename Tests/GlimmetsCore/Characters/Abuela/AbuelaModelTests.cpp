// Abuela alone and under the sandal gag's poses: her idle draw, rests, gestures and wanders, the blink,
// the catch and hug gestures, the wind-up with its cooldown, grabs with their faces, throws, impulses
// and Stand Still.

#include "Characters/Abuela/AbuelaModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace glimmets {
namespace {

// Every step uses 0.05 s, so times in these tests are whole numbers of frames: 44 frames is the
// 2.2 s idle.
constexpr double frame = 0.05;

// Unit draws from a script, then a fixed value; counts every draw.
struct Draws {
    std::deque<double> script;
    double otherwise = 0.99;
    int count = 0;
    double next() {
        ++count;
        // Once the script is used up, every draw returns `otherwise`, which defaults to 0.99 and
        // so puts later idle draws in the gesture band.
        if (script.empty()) return otherwise;
        const double u = script.front();
        script.pop_front();
        return u;
    }
};

// The model is built with default tuning, a facing chooser that always returns -1, a blink
// interval read through a shared pointer so a test can change it, and the scripted draws; a 100 s
// interval keeps blinks out of these runs.
struct AbuelaModelTest : ::testing::Test {
    std::shared_ptr<Draws> draws = std::make_shared<Draws>();
    std::shared_ptr<double> blinkInterval = std::make_shared<double>(100);
    AbuelaModel model{AbuelaTuning{}, [] { return -1.0; }, [b = blinkInterval] { return *b; },
                      [d = draws] { return d->next(); }};

    void run(double seconds) {
        // The 1e-9 slack stops rounding in the summed time from adding an extra frame; run(2.25)
        // takes exactly 45 frames (t = 0 to 2.2).
        for (double t = 0; t < seconds - 1e-9; t += frame) model.step(frame);
    }
    // Steps until the state changes (at most `limit` seconds); the seconds it took.
    double untilChange(double limit = 30) {
        const AbuelaState start = model.state();
        double t = 0;
        // The loop returns after the frame in which the state changed, or once `limit` is reached.
        // Time is summed in floating point, so callers compare the result with EXPECT_NEAR.
        while (model.state() == start && t < limit) {
            model.step(frame);
            t += frame;
        }
        return t;
    }
};

TEST_F(AbuelaModelTest, TheIdleDrawWandersBelowPointFourRestsFromThereAndGesturesFromPointSeven) {
    EXPECT_EQ(model.state(), AbuelaState::idle);
    EXPECT_EQ(model.facing(), 1) << "she starts facing right without asking the chooser";
    struct Case {
        double u;
        AbuelaState next;
    };
    // The cases sit on each side of the band edges: below 0.4 she wanders, from 0.4 up to 0.7 she
    // rests, and from 0.7 up she gestures.
    for (const Case& c : {Case{0.0, AbuelaState::wander}, Case{0.39, AbuelaState::wander}, Case{0.4, AbuelaState::rest},
                          Case{0.69, AbuelaState::rest}, Case{0.7, AbuelaState::gesture},
                          Case{0.99, AbuelaState::gesture}}) {
        AbuelaModel a(AbuelaTuning{}, [] { return -1.0; }, [] { return 100.0; }, [u = c.u] { return u; });
        // 43 frames is 2.15 s. The 44th frame reaches 2.2 s, which ends idle and takes the draw.
        for (int i = 0; i < 43; ++i) a.step(frame);
        EXPECT_EQ(a.state(), AbuelaState::idle) << "2.2 s of idle";
        a.step(frame);
        EXPECT_EQ(a.state(), c.next) << c.u;
        EXPECT_FALSE(a.isCatchPresentation() || a.isReconcilePresentation() || a.isWindUpPresentation());
        if (c.next == AbuelaState::wander) {
            EXPECT_EQ(a.facing(), -1) << "the chooser's facing";
            EXPECT_TRUE(a.wantsGroundMotion());
            // With no roaming context the wander moves 28 points per second in the facing
            // direction: -28 × 0.05 = -1.4 points in one frame.
            EXPECT_DOUBLE_EQ(a.step(frame).x, -28 * frame) << "without a roaming context she walks straight";
            EXPECT_EQ(a.simulationActivityClass(), GlimmetActivityClass::realtime);
        }
    }
    // Each state runs out back into idle.
    draws->script = {0.5};
    // 45 frames is one frame past the 2.2 s idle, so the state has just become rest.
    run(2.25);
    ASSERT_EQ(model.state(), AbuelaState::rest);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_NEAR(untilChange(), 2.4, 1e-9);
    draws->script = {0.8};
    run(2.2);
    ASSERT_EQ(model.state(), AbuelaState::gesture);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_NEAR(untilChange(), 1.0, 1e-9);
    EXPECT_EQ(model.state(), AbuelaState::idle);
}

TEST_F(AbuelaModelTest, AStepOfZeroOrLessChangesNothingNotEvenTheBlinkAndALongOneCountsAsAFrame) {
    // Eyes shut by a blink 0.01 s in, then a wind-up, which stops the blink only through a step that moves.
    AbuelaModel still(AbuelaTuning{}, [] { return 1.0; }, [] { return 0.01; }, [] { return 0.99; });
    still.step(0.02);
    ASSERT_TRUE(still.eyesClosed());
    ASSERT_TRUE(still.beginWindUp(-1));
    const double elapsed = still.stateElapsed();
    // Zero, negative, negative-infinite and NaN steps each return a zero move and leave the blink
    // and the state clock exactly where they were.
    for (double dt : {0.0, -1.0, -std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(still.step(dt), DesktopPoint{}) << dt;
        EXPECT_TRUE(still.eyesClosed()) << "the blink did not move for " << dt;
        EXPECT_EQ(still.stateElapsed(), elapsed);
    }
    // The state clock was just reset by the wind-up, so after the clamped step it reads a single
    // frame.
    still.step(0.2);
    EXPECT_DOUBLE_EQ(still.stateElapsed(), 0.05) << "a 0.2 s step advances 0.05 s";
    EXPECT_FALSE(still.eyesClosed()) << "the wind-up opens her eyes";
}

TEST_F(AbuelaModelTest, TheGestureFamilySetsItsFlagsAndIsRefusedInTheAir) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop drive beginGesture, beginCatch and beginReconcile
        // through the same checks.
        bool (AbuelaModel::*begin)();
        bool isCatch, isHug;
    };
    for (const Case& c : {Case{"gesture", &AbuelaModel::beginGesture, false, false},
                          Case{"catch", &AbuelaModel::beginCatch, true, false},
                          Case{"hug", &AbuelaModel::beginReconcile, false, true}}) {
        AbuelaModel a(AbuelaTuning{}, {}, [] { return 100.0; }, [] { return 0.99; });
        ASSERT_TRUE(a.beginWindUp(1));
        EXPECT_TRUE((a.*c.begin)()) << c.name << " replaces a wind-up";
        EXPECT_EQ(a.state(), AbuelaState::gesture);
        EXPECT_EQ(a.isCatchPresentation(), c.isCatch) << c.name;
        EXPECT_EQ(a.isReconcilePresentation(), c.isHug) << c.name;
        EXPECT_FALSE(a.isWindUpPresentation()) << c.name;
        // 19 frames is 0.95 s and she is still gesturing; the 20th frame reaches 1 s and returns
        // her to idle.
        for (int i = 0; i < 19; ++i) a.step(frame);
        EXPECT_EQ(a.state(), AbuelaState::gesture) << c.name;
        a.step(frame);
        EXPECT_EQ(a.state(), AbuelaState::idle) << c.name << " lasts 1 s";
        EXPECT_FALSE(a.isCatchPresentation() || a.isReconcilePresentation()) << c.name;

        // Grab, release and land then take her through held, flying and landing, and each of these
        // refuses the begin call.
        a.grab();
        EXPECT_FALSE((a.*c.begin)()) << c.name << " while grabbed";
        a.release({});
        EXPECT_FALSE((a.*c.begin)()) << c.name << " while flying";
        a.land();
        EXPECT_FALSE((a.*c.begin)()) << c.name << " while landing";
        EXPECT_EQ(a.state(), AbuelaState::landing);
    }
    EXPECT_TRUE(model.reactToClick()) << "a click is a gesture";
    EXPECT_EQ(model.state(), AbuelaState::gesture);
    EXPECT_FALSE(model.isCatchPresentation() || model.isReconcilePresentation());
}

TEST_F(AbuelaModelTest, AWindUpWorksInAGestureAfterTheCooldownFailsInAttentionAndAGrabClearsTheCooldown) {
    // Starting from a catch gesture shows that a wind-up may replace a gesture and that doing so
    // drops the catch flag.
    ASSERT_TRUE(model.beginCatch());
    EXPECT_TRUE(model.beginWindUp(-3)) << "from a gesture";
    EXPECT_EQ(model.state(), AbuelaState::attention);
    EXPECT_TRUE(model.isWindUpPresentation());
    EXPECT_FALSE(model.isCatchPresentation()) << "the catch flag goes";
    EXPECT_EQ(model.facing(), -1);
    EXPECT_FALSE(model.beginWindUp(1)) << "during attention";
    EXPECT_FALSE(model.beginAttention(1));
    // Attention lasts 1.2 s. When it ends, the 4 s cooldown read on the next lines begins.
    EXPECT_NEAR(untilChange(), 1.2, 1e-9);
    EXPECT_EQ(model.state(), AbuelaState::idle);
    EXPECT_FALSE(model.isWindUpPresentation());
    EXPECT_DOUBLE_EQ(model.attentionCooldownRemaining(), 4);
    ASSERT_TRUE(model.beginGesture());
    EXPECT_FALSE(model.beginWindUp(1)) << "in a gesture within the cooldown";
    // 3.9 s (78 frames) leaves about 0.1 s of the cooldown, so attention is still refused; the
    // next 3 frames (0.15 s) pass the 4 s mark.
    run(3.9);
    EXPECT_FALSE(model.beginAttention(1));
    run(0.15);
    // beginAttention turns her but does not set the wind-up flag the way beginWindUp does. A
    // direction this small does not turn her at all.
    EXPECT_TRUE(model.beginAttention(0.0005)) << "after 4 s; too small a direction keeps her facing";
    EXPECT_FALSE(model.isWindUpPresentation());
    EXPECT_EQ(model.facing(), -1);
    // 25 frames covers the 1.2 s attention and one more frame, so the new cooldown has already
    // started counting down when the grab happens.
    run(1.25);
    ASSERT_GT(model.attentionCooldownRemaining(), 0);
    model.grab();
    EXPECT_EQ(model.attentionCooldownRemaining(), 0) << "a grab clears the cooldown";
    model.release({});
    EXPECT_FALSE(model.beginWindUp(1)) << "not in the air";
    model.land();
    // 9 frames (0.45 s) outlast the 0.4 s landing and leave her idle.
    run(0.45);
    ASSERT_EQ(model.state(), AbuelaState::idle);
    EXPECT_TRUE(model.beginWindUp(1)) << "right after she is dropped";
}

TEST_F(AbuelaModelTest, AGrabPicksAHeldFaceAndClearsTheGagsPoses) {
    ASSERT_TRUE(model.beginReconcile());
    // The grab takes one draw to pick her face; 0.5 falls in the middle band, which is deadpan.
    draws->script = {0.5};
    model.grab();
    EXPECT_TRUE(model.isHeld());
    EXPECT_EQ(model.grabbedExpression(), AbuelaGrabbedExpression::deadpan);
    EXPECT_FALSE(model.isReconcilePresentation());
    EXPECT_FALSE(model.presentation().landing);
    EXPECT_EQ(model.presentation().landingProgress, 0);
    EXPECT_EQ(model.step(frame), DesktopPoint{}) << "held, she does not move";

    struct Pick {
        double u;
        AbuelaGrabbedExpression face;
    };
    // Below a third she shows the standard face (0.333 still does), from 0.34 deadpan, and from
    // 0.67 intensity. Values out of range are handled too: above 1 gives intensity, while negative
    // values and NaN give standard.
    for (const Pick& p : {Pick{0, AbuelaGrabbedExpression::standard}, Pick{0.333, AbuelaGrabbedExpression::standard},
                          Pick{0.34, AbuelaGrabbedExpression::deadpan}, Pick{0.67, AbuelaGrabbedExpression::intensity},
                          Pick{1.0, AbuelaGrabbedExpression::intensity}, Pick{7, AbuelaGrabbedExpression::intensity},
                          Pick{-0.5, AbuelaGrabbedExpression::standard},
                          Pick{std::nan(""), AbuelaGrabbedExpression::standard}}) {
        EXPECT_EQ(AbuelaGrabbedExpressions::pick(p.u), p.face) << p.u;
    }
    // Each face maps to its own resource stem; only the standard face uses the plain
    // "abuela-grabbed" stem.
    EXPECT_EQ(AbuelaGrabbedExpressions::resourceStem(AbuelaGrabbedExpression::standard), "abuela-grabbed");
    EXPECT_EQ(AbuelaGrabbedExpressions::resourceStem(AbuelaGrabbedExpression::deadpan), "abuela-grabbed-deadpan-1");
    EXPECT_EQ(AbuelaGrabbedExpressions::resourceStem(AbuelaGrabbedExpression::intensity),
              "abuela-grabbed-expression-intensity-3");
}

TEST_F(AbuelaModelTest, ThrowFlightLandingAndImpulses) {
    // faceToward(-5) turns her left, and the release below keeps that facing.
    model.faceToward(-5);
    ASSERT_TRUE(model.beginWindUp(-1));
    model.release({100, 300});
    EXPECT_TRUE(model.isAirborne());
    EXPECT_FALSE(model.isWindUpPresentation()) << "a release clears the gag's poses";
    EXPECT_EQ(model.facing(), -1) << "a release does not turn her";
    const DesktopPoint moved = model.step(frame);
    // Gravity of 1700 points/s² is taken off vertical speed each step: 300 - 1700 × 0.05 = 215.
    // Horizontal speed is multiplied by 0.98^dt, so 100 becomes about 99.9.
    EXPECT_DOUBLE_EQ(model.velocity().y, 300 - 1700 * frame);
    EXPECT_DOUBLE_EQ(model.velocity().x, 100 * std::pow(0.98, frame));
    // The move uses the velocity after this step's update, not before it.
    EXPECT_DOUBLE_EQ(moved.x, model.velocity().x * frame);
    EXPECT_DOUBLE_EQ(moved.y, model.velocity().y * frame);
    model.hitHorizontalBoundary();
    // A side wall reverses horizontal speed and keeps 30% of it: -0.3 × 99.9 ≈ -29.97.
    EXPECT_DOUBLE_EQ(model.velocity().x, -0.3 * 100 * std::pow(0.98, frame));
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    model.applyContactImpulse({3, 4});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4})) << "in flight an impulse replaces the velocity";
    model.land();
    EXPECT_EQ(model.state(), AbuelaState::landing);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_TRUE(model.presentation().landing);
    // Landing lasts 0.4 s. The tolerance is one frame because summed frame times can fall just
    // short of that.
    EXPECT_NEAR(untilChange(), 0.4, frame + 1e-9) << "summed frames may fall just short of 0.4 s";
    EXPECT_EQ(model.state(), AbuelaState::idle);
    model.land();
    EXPECT_EQ(model.state(), AbuelaState::idle) << "landing only from flight";

    AbuelaModel grounded;
    // On the ground, an impulse of 15.9 leaves her idle, while 16 launches her with exactly that
    // velocity.
    grounded.applyContactImpulse({15.9, 0});
    EXPECT_EQ(grounded.state(), AbuelaState::idle);
    grounded.applyContactImpulse({16, 0});
    EXPECT_EQ(grounded.state(), AbuelaState::flying);
    EXPECT_EQ(grounded.velocity(), (DesktopPoint{16, 0}));
    AbuelaModel dropped;
    // A magnet drop starts a fall from zero velocity.
    dropped.dropFromMagnet();
    EXPECT_EQ(dropped.state(), AbuelaState::flying);
    EXPECT_EQ(dropped.velocity(), DesktopPoint{});
}

TEST_F(AbuelaModelTest, StandStillHoldsIdleStopsAWanderAndZeroesAFlight) {
    // With Stand Still on, idle's clock never advances, so no draw is taken and she never leaves
    // idle.
    model.setStandStillEnabled(true);
    run(5);
    EXPECT_EQ(model.state(), AbuelaState::idle);
    EXPECT_EQ(model.stateElapsed(), 0) << "idle does not advance";
    model.setStandStillEnabled(false);
    // A draw of 0.1 is in the wander band, so she wanders once Stand Still is off.
    draws->script = {0.1};
    run(2.25);
    ASSERT_EQ(model.state(), AbuelaState::wander);
    // Turning Stand Still on during a wander puts her straight back into idle and stops ground
    // motion, without waiting for a step.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), AbuelaState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    model.setStandStillEnabled(false);
    // A flight does not end when Stand Still is turned on. Only its velocity is zeroed, and
    // gravity takes over from rest.
    model.release({50, 200});
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), AbuelaState::flying);
    EXPECT_EQ(model.velocity(), DesktopPoint{}) << "she falls from rest";
}

TEST_F(AbuelaModelTest, AFloorLockedWanderIgnoresHeightAndStopsWithinFourteenPointsOfItsWaypoint) {
    // The context gives the playfield rectangle, her origin, her size and a final flag; with that
    // flag set, every wander move below has zero vertical change.
    GlimmetRoamingContext context{{0, 0, 1000, 800}, {400, 50}, {104, 80}, true};
    model.updateRoamingContext(context);
    draws->script = {0.1};
    // Only the first draw is scripted; draws after it return 0.5 instead of 0.99.
    draws->otherwise = 0.5;
    run(2.25);
    ASSERT_EQ(model.state(), AbuelaState::wander);
    ASSERT_TRUE(model.roamingTarget().has_value());
    const double targetX = model.roamingTarget()->x;
    EXPECT_EQ(model.facing(), targetX > context.feet().x ? 1 : -1) << "she turns toward the waypoint";
    int steps = 0;
    // Each move is fed back into the context the way a host would apply it, so the model sees her
    // feet get closer to the waypoint. The 200-frame (10 s) cap stops a wander that never arrives.
    for (; steps < 200 && model.state() == AbuelaState::wander; ++steps) {
        const DesktopPoint d = model.step(frame);
        EXPECT_EQ(d.y, 0);
        context.origin.x += d.x;
        model.updateRoamingContext(context);
    }
    EXPECT_EQ(model.state(), AbuelaState::idle);
    EXPECT_FALSE(model.roamingTarget().has_value());
    // She stops within 14 points of the waypoint horizontally, and stopping also clears the
    // roaming target.
    EXPECT_LE(std::fabs(context.feet().x - targetX), 14);

}

}  // namespace
}  // namespace glimmets
