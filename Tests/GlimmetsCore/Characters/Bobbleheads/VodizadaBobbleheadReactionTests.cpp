// The bobblehead's own life beyond the spring: the idle surprise, the Vodizada bobblehead's head pop and
// stress, and the reactions to typing, windows and an idle wake.

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"

#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using Phase = VodizadaBobbleheadModel::IdleSurprisePhase;
using Pop = VodizadaBobbleheadModel::HeadPopPhase;
using Expression = VodizadaBobbleheadExpression;

// A model on a hand-driven clock, its idle-surprise delay scripted (100 s unless told otherwise) and its
// random draws scripted (0.5 unless told otherwise).
struct Toy {
    // The model reads time through this field; step advances it before each model step.
    double time = 100;
    // Returned every time the model asks, so each surprise is due that many seconds after it is
    // scheduled, unless the value is not a positive finite number.
    double idleDelay = 100;
    std::deque<double> draws;
    VodizadaBobbleheadModel model;

    explicit Toy(const BobbleheadDefinition& definition = BobbleheadDefinition::vodizada())
        : model(definition, VodizadaBobbleheadTuning::catalogue(), VodizadaBobbleheadGeometry::definition(),
                [this] { return time; }, [] { return 5.0; }, [this] { return idleDelay; },
                [this] {
                    // The ambient delay above is fixed at 5 s. Scripted draws are used front
                    // first; once the queue is empty, every draw is 0.5.
                    if (draws.empty()) return 0.5;
                    const double d = draws.front();
                    draws.pop_front();
                    return d;
                }) {}

    void step(double dt = 1.0 / 60) {
        time += dt;
        model.step(dt);
    }
    void run(double seconds, double dt = 1.0 / 60) {
        // The 1e-9 keeps rounding in t from adding one more step.
        for (double t = 0; t < seconds - 1e-9; t += dt) step(dt);
    }
    void runUntilAsleep() {
        // At most 6000 steps of 1/60 s; the assertion fails if the spring is still awake after
        // that.
        for (int i = 0; i < 6000 && model.isBobbleAwake(); ++i) step();
        ASSERT_FALSE(model.isBobbleAwake());
    }
    // Steps until the predicate holds; the steps taken, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 20000, double dt = 1.0 / 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step(dt);
        }
        return -1;
    }
};

// The design size, so a view point is one design unit.
const DesktopRect bounds{0, 0, 236, 228};

DesktopPoint headCentre() {
    const DesktopRect head = VodizadaBobbleheadGeometry::definition().headVisualBounds.rect(bounds);
    return {head.midX(), head.midY()};
}
DesktopPoint headRight() {
    const DesktopRect head = VodizadaBobbleheadGeometry::definition().headVisualBounds.rect(bounds);
    // 4 in from the head's right edge, level with its middle; taps and hovers here count as the
    // head's right side.
    return {head.maxX() - 4, head.midY()};
}

// MARK: Idle surprise

TEST(VodizadaBobbleheadIdleSurprise, DroopsHoldsSnapsAwakeShowsTheStartAndWaitsAgain) {
    // Scheduled at 100 + 100 = 200 once enabled. The droop lasts 1.6 s down to -0.22 and holds
    // until 2.05 s, then the snap kicks the head back. The snap shows the surprised face for 0.6 s
    // and books the next surprise 100 s later.
    Toy toy;
    auto& m = toy.model;
    EXPECT_FALSE(m.nextIdleSurpriseAt()) << "off until the host pushes the setting";
    m.setIdleSurpriseEnabled(true);
    ASSERT_EQ(m.nextIdleSurpriseAt(), 200.0);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);

    // 99.9 s in steps of 0.1 ends just short of 200, so the surprise is still waiting.
    toy.run(99.9, 0.1);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);
    EXPECT_EQ(m.bobblePose(), BobbleheadPose::resting());
    ASSERT_GE(toy.stepUntil([&] { return m.idleSurprisePhase() != Phase::waiting; }), 0);
    const double started = toy.time;
    EXPECT_GE(started, 200.0);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::drooping);
    EXPECT_EQ(m.expression(), Expression::sleeping);
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::realtime);

    // Half way down the droop the head is near half of -0.22 (placed, then one spring step).
    toy.stepUntil([&] { return toy.time - started >= 0.8 - 1e-9; });
    EXPECT_NEAR(m.bobblePose().angle, -0.11, 0.01);
    toy.stepUntil([&] { return m.idleSurprisePhase() != Phase::drooping; });
    EXPECT_NEAR(toy.time - started, 1.6, 1.0 / 60 + 1e-9);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::holding);
    EXPECT_NEAR(m.bobblePose().angle, -0.22, 0.02);
    EXPECT_EQ(m.expression(), Expression::sleeping);

    // The snap: a kick of 3.2 and the surprised face for 0.6 s.
    toy.stepUntil([&] { return m.idleSurprisePhase() != Phase::holding; });
    const double snapped = toy.time;
    EXPECT_NEAR(snapped - started, 2.05, 1.0 / 60 + 1e-9);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::settling);
    EXPECT_EQ(m.idleSurpriseSurpriseUntil(), snapped + 0.6);
    // The next surprise is booked at the snap, not when the spring falls asleep.
    EXPECT_EQ(m.nextIdleSurpriseAt(), snapped + 100);
    EXPECT_EQ(m.expression(), Expression::surprised);
    EXPECT_GT(m.bobblePose().angle, -0.22) << "kicked back up";
    toy.run(0.55);
    EXPECT_EQ(m.expression(), Expression::surprised);
    toy.run(0.1);
    EXPECT_EQ(m.expression(), Expression::neutral);
    EXPECT_FALSE(m.idleSurpriseSurpriseUntil());

    // Waiting again once the spring sleeps; the next one comes 100 s after the snap.
    toy.runUntilAsleep();
    // The phase only goes back to waiting on the first step after the spring sleeps.
    toy.step();
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);
    EXPECT_EQ(m.nextIdleSurpriseAt(), snapped + 100);
}

// Each case runs 40 s into the quiet time with the delay changed to 90; any listed interaction
// must then rebook the surprise 90 s from the current time.
TEST(VodizadaBobbleheadIdleSurprise, EveryInteractionRestartsTheQuietTimerAnAmbientBobbleDoesNot) {
    struct Case {
        const char* name;
        std::function<void(VodizadaBobbleheadModel&)> act;
    };
    const std::vector<Case> cases{
        {"grab", [](auto& m) { m.grab(); }},
        {"release", [](auto& m) { m.release({0, 0}); }},
        {"land",
         [](auto& m) {
             m.release({0, 0});
             m.land();
         }},
        {"head tap", [](auto& m) { m.headTap(headRight(), bounds); }},
        {"hover", [](auto& m) { m.noteHeadHover(headRight(), bounds); }},
        {"screen pointer",
         [](auto& m) {
             m.setScreenPointerBobbleEnabled(true);
             m.noteScreenPointer({900, 0}, {0, 0}, 8);
         }},
        {"click track",
         [](auto& m) {
             m.setClickTrackEnabled(true);
             m.noteClickTrack();
         }},
        {"head drag begins", [](auto& m) { m.beginHeadDrag(headCentre(), bounds); }},
        {"head drag ends",
         [](auto& m) {
             m.updateHeadDrag(headCentre(), bounds);
             m.endHeadDrag({0, 0}, bounds);
         }},
        {"typing",
         [](auto& m) {
             m.setReactToTypingEnabled(true);
             m.receiveReactiveStimulus(BobbleheadReactiveStimulus::typing(BobbleheadActivityIntensity::active));
         }},
        {"idle wake", [](auto& m) { m.receiveReactiveStimulus(BobbleheadReactiveStimulus::idleWake()); }},
    };
    for (const Case& c : cases) {
        Toy toy;
        toy.model.setIdleSurpriseEnabled(true);
        toy.time += 40;
        toy.idleDelay = 90;
        c.act(toy.model);
        EXPECT_EQ(toy.model.nextIdleSurpriseAt(), toy.time + 90) << c.name;
    }

    // The toy's own bobble leaves the quiet time running.
    Toy toy;
    auto& m = toy.model;
    m.setIdleSurpriseEnabled(true);
    m.setAmbientBobbleEnabled(true);
    toy.stepUntil([&] { return m.isBobbleAwake(); });
    // The ambient bobble comes at 100 + 5.
    EXPECT_NEAR(toy.time, 105, 0.02) << "the ambient bobble came";
    // The toy's own bobble leaves the surprise booked at 200.
    EXPECT_EQ(m.nextIdleSurpriseAt(), 200.0);

    // A tap in the middle of a droop sends it back to waiting with a new quiet time.
    toy.runUntilAsleep();
    m.setAmbientBobbleEnabled(false);
    // Triggering at once starts a droop at the current time, rather than waiting for the booked
    // one.
    ASSERT_TRUE(m.triggerIdleSurpriseNow());
    toy.run(0.5);
    ASSERT_EQ(m.idleSurprisePhase(), Phase::drooping);
    toy.idleDelay = 120;
    m.headTap(headRight(), bounds);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);
    EXPECT_EQ(m.nextIdleSurpriseAt(), toy.time + 120);
    EXPECT_NE(m.expression(), Expression::sleeping);
    // Turning the surprise off and on again restarts it too; off, nothing is scheduled.
    m.setIdleSurpriseEnabled(false);
    EXPECT_FALSE(m.nextIdleSurpriseAt());
    m.setIdleSurpriseEnabled(false);
    EXPECT_FALSE(m.nextIdleSurpriseAt());
}

// Under reduced motion, the surprise goes straight to settling with the sleeping face. It shows no
// surprised face, and it books the next one from its start.
TEST(VodizadaBobbleheadIdleSurprise, WithReducedMotionTheHeadOnlyTipsAndSettles) {
    Toy toy;
    auto& m = toy.model;
    m.setReducedMotionEnabled(true);
    m.setIdleSurpriseEnabled(true);
    ASSERT_GE(toy.stepUntil([&] { return m.idleSurprisePhase() != Phase::waiting; }), 0);
    const double started = toy.time;
    EXPECT_EQ(m.idleSurprisePhase(), Phase::settling) << "no droop, no start";
    EXPECT_EQ(m.expression(), Expression::sleeping);
    EXPECT_EQ(m.nextIdleSurpriseAt(), started + 100);
    EXPECT_FALSE(m.idleSurpriseSurpriseUntil());
    // The tip is 0.28 of the droop angle, scaled by the reduced-motion 0.65: about -0.04.
    EXPECT_NEAR(m.bobblePose().angle, -0.28 * 0.22 * 0.65, 0.005);
    toy.runUntilAsleep();
    toy.step();
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);
    EXPECT_EQ(m.expression(), Expression::neutral);

    // Turning reduced motion off while a surprise runs restarts the quiet time.
    ASSERT_TRUE(m.triggerIdleSurpriseNow());
    toy.idleDelay = 130;
    // Switching off reduced motion during a surprise cancels it and rebooks with the delay of 130.
    m.setReducedMotionEnabled(false);
    EXPECT_EQ(m.idleSurprisePhase(), Phase::waiting);
    EXPECT_EQ(m.nextIdleSurpriseAt(), toy.time + 130);
}

// A grabbed toy or a held head refuses to start at once, and the refusal leaves the surprise
// switched off.
TEST(VodizadaBobbleheadIdleSurprise, TriggeredNowItPlaysTheFullDroopOnlyForAFreeToyAtRest) {
    Toy held;
    held.model.grab();
    EXPECT_FALSE(held.model.triggerIdleSurpriseNow());
    EXPECT_FALSE(held.model.isIdleSurpriseEnabled());
    Toy pulled;
    pulled.model.beginHeadDrag(headCentre(), bounds);
    EXPECT_FALSE(pulled.model.triggerIdleSurpriseNow());

    // With reduced motion, and with the spring still swinging, it droops all the same.
    Toy toy;
    auto& m = toy.model;
    m.setReducedMotionEnabled(true);
    m.headTap(headRight(), bounds);
    ASSERT_TRUE(m.isBobbleAwake());
    // Starting at once also switches the surprise on, and it plays the full droop and hold, 2.05 s
    // from the start at 100, even under reduced motion and with the spring moving.
    ASSERT_TRUE(m.triggerIdleSurpriseNow());
    EXPECT_TRUE(m.isIdleSurpriseEnabled());
    EXPECT_EQ(m.idleSurprisePhase(), Phase::drooping);
    EXPECT_EQ(m.expression(), Expression::sleeping);
    toy.stepUntil([&] { return m.idleSurprisePhase() == Phase::settling; });
    EXPECT_NEAR(toy.time - 100, 2.05, 1.0 / 60 + 1e-9);

    // Grabbed in the middle, it wakes at once and waits again.
    Toy grabbed;
    ASSERT_TRUE(grabbed.model.triggerIdleSurpriseNow());
    grabbed.run(0.5);
    // A grab during the droop cancels it; the phase shows waiting after the next step.
    grabbed.model.grab();
    grabbed.step();
    EXPECT_EQ(grabbed.model.idleSurprisePhase(), Phase::waiting);
}

// Zero, negative, NaN and infinite overrides all use the random range instead: draws of 0.5 and 1
// give 120 s and 150 s. The surprise is switched off before the second draw so that enabling it
// books a new time.
TEST(VodizadaBobbleheadIdleSurprise, AnOverrideThatIsNotAPositiveNumberFallsBackToTheRandomRange) {
    for (const double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        Toy toy;
        toy.idleDelay = bad;
        toy.draws = {0.5};
        toy.model.setIdleSurpriseEnabled(true);
        EXPECT_DOUBLE_EQ(*toy.model.nextIdleSurpriseAt(), 100 + 120) << bad;
        toy.model.setIdleSurpriseEnabled(false);
        toy.draws = {1};
        toy.model.setIdleSurpriseEnabled(true);
        EXPECT_DOUBLE_EQ(*toy.model.nextIdleSurpriseAt(), 100 + 150) << bad;
    }
}

// MARK: Head pop

// The loose head's pose: offset and angle within rounding, awake and free.
void expectLooseHead(const VodizadaBobbleheadModel& m, DesktopPoint offset, double angle) {
    // ASSERT returns from the helper before the optional is dereferenced when there is no loose
    // head.
    ASSERT_TRUE(m.looseHeadPose());
    const BobbleheadPose& pose = *m.looseHeadPose();
    EXPECT_NEAR(pose.offset.x, offset.x, 1e-9);
    EXPECT_NEAR(pose.offset.y, offset.y, 1e-9);
    EXPECT_NEAR(pose.angle, angle, 1e-9);
    EXPECT_FALSE(pose.isAsleep);
    EXPECT_EQ(pose.interactionState, BobbleheadInteractionState::free);
}

// Pulls the Vodizada bobblehead's head to the right by `dx` view points and reports `travel` across a
// 1000-point screen.
void pull(Toy& toy, double dx, double travel, double span = 1000) {
    // The drag starts at the head's centre, so dx becomes the head's offset in design units.
    toy.model.beginHeadDrag(headCentre(), bounds);
    toy.model.updateHeadDrag({headCentre().x + dx, headCentre().y}, bounds);
    toy.model.noteHeadPullTravel(travel, span);
}

// A pop needs the reported travel to reach half the span, a span larger than 1 (0.6 of 1.1 pops, 5
// of 1 does not), and finite values.
TEST(VodizadaBobbleheadHeadPop, StartsFromHalfTheSpanOnlyOnTheVodizadaBobblehead) {
    struct Case {
        const char* name;
        double travel;
        double span;
        bool pops;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : std::vector<Case>{{"half the span", 500, 1000, true},
                                           {"short of half", 499.9, 1000, false},
                                           {"span of 1", 5, 1, false},
                                           {"span just over 1", 0.6, 1.1, true},
                                           {"infinite span", 1e9, inf, false},
                                           {"travel not a number", nan, 1000, false},
                                           {"infinite travel", inf, 1000, false}}) {
        Toy toy;
        pull(toy, 10, c.travel, c.span);
        EXPECT_EQ(toy.model.isHeadPopActive(), c.pops) << c.name;
    }

    // Only while the head is held.
    Toy free;
    // Travel reported with no head held does nothing.
    free.model.noteHeadPullTravel(900, 1000);
    EXPECT_FALSE(free.model.isHeadPopActive());
    // Any other species keeps its head and gathers no stress.
    Toy ruzara(BobbleheadDefinition::ruzara());
    pull(ruzara, 10, 900);
    EXPECT_FALSE(ruzara.model.isHeadPopActive());
    // Other species never pop, and the head stays in the hand.
    EXPECT_TRUE(ruzara.model.isHeadHeld());
}

// The pop lets go of the head and leaves it free at the pulled offset with an angle of 0.15. It
// rests the spring and shows the surprised face, then runs through falling, rolling, sitting,
// snapping and wobbling before going inactive.
TEST(VodizadaBobbleheadHeadPop, TheHeadFallsRollsSitsSnapsBackAndWobbles) {
    Toy toy;
    auto& m = toy.model;
    pull(toy, 20, 600);
    ASSERT_EQ(m.headPopPhase(), Pop::falling);
    const DesktopPoint released = m.looseHeadPose() ? m.looseHeadPose()->offset : DesktopPoint{};
    EXPECT_GT(released.x, 0.5);
    EXPECT_EQ(m.looseHeadPose(), (BobbleheadPose{released, 0.15, false, BobbleheadInteractionState::free}));
    EXPECT_FALSE(m.isHeadHeld()) << "let go of";
    EXPECT_EQ(m.bobblePose().offset, DesktopPoint{}) << "the spring rests while the head is off";
    EXPECT_EQ(m.expression(), Expression::surprised);

    // Half way through the fall (p = 0.5): half way to (22, F), turned half of 0.55 plus the tumble.
    const double floor = 6 - 81.25;
    // 0.21 s is half of the 0.42 s fall, so p = 0.5.
    for (int i = 0; i < 4; ++i) toy.step(0.05);
    toy.step(0.01);
    ASSERT_EQ(m.headPopPhase(), Pop::falling);
    expectLooseHead(m, {released.x + 0.5 * (22 - released.x), released.y + 0.5 * (floor - released.y)},
                    0.5 * 0.55 + 2 * std::numbers::pi * 0.55);

    // The phases by their lengths: 0.42, 0.7, 2.2 and 0.34 s.
    const auto runPhase = [&](Pop phase) {
        double spent = 0;
        while (m.headPopPhase() == phase && spent < 10) {
            toy.step(0.01);
            spent += 0.01;
        }
        return spent;
    };
    // runPhase only counts the fall left after 0.21 s, so the 0.21 is added back.
    EXPECT_NEAR(runPhase(Pop::falling) + 0.21, 0.42, 0.011);
    ASSERT_EQ(m.headPopPhase(), Pop::rolling);
    EXPECT_NEAR(runPhase(Pop::rolling), 0.7, 0.011);
    ASSERT_EQ(m.headPopPhase(), Pop::sitting);
    // The roll ends at x 38 on the floor, turned 0.55.
    expectLooseHead(m, {38, floor}, 0.55);  // written as the roll ends
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::realtime) << "the loose head keeps moving";
    EXPECT_NEAR(runPhase(Pop::sitting), 2.2, 0.011);
    ASSERT_EQ(m.headPopPhase(), Pop::snapping);
    EXPECT_EQ(m.expression(), Expression::surprised);
    EXPECT_NEAR(runPhase(Pop::snapping), 0.34, 0.011);
    ASSERT_EQ(m.headPopPhase(), Pop::wobbling);
    EXPECT_FALSE(m.looseHeadPose()) << "back on the spring";
    // The recovery kick (1.4 × 48 up, 48 × 0.04 turning), one spring step later.
    EXPECT_GT(m.bobbleRig().velocityY(), 0.9 * 1.4 * 48);
    EXPECT_LE(m.bobbleRig().velocityY(), 1.4 * 48);
    EXPECT_GT(m.bobbleRig().angularVelocity(), 0.9 * 48 * 0.04);
    EXPECT_LE(m.bobbleRig().angularVelocity(), 48 * 0.04);
    // The pop goes inactive, with the neutral face, on the first step after the spring sleeps.
    toy.runUntilAsleep();
    toy.step();
    EXPECT_EQ(m.headPopPhase(), Pop::inactive);
    EXPECT_EQ(m.expression(), Expression::neutral);
}

// Under reduced motion, the fall takes 0.22 s, lands 0.42 of the way to the full floor and goes
// straight to sitting. Sitting lasts 0.7 s and the snap 0.2 s, and the recovery kick is scaled by
// 0.55.
TEST(VodizadaBobbleheadHeadPop, ReducedMotionSkipsTheRollAndStaysCloser) {
    Toy toy;
    auto& m = toy.model;
    m.setReducedMotionEnabled(true);
    m.beginHeadDrag(headCentre(), bounds);
    m.updateHeadDrag({headCentre().x - 20, headCentre().y}, bounds);
    m.noteHeadPullTravel(600, 1000);
    ASSERT_EQ(m.headPopPhase(), Pop::falling);
    // A pull to the left starts the roll angle at -0.15.
    EXPECT_DOUBLE_EQ(m.looseHeadPose()->angle, -0.15) << "pulled left, it rolls left";
    const double floor = 0.42 * (6 - 81.25);
    double spent = 0;
    while (m.headPopPhase() == Pop::falling) {
        toy.step(0.01);
        spent += 0.01;
    }
    EXPECT_NEAR(spent, 0.22, 0.011);
    EXPECT_EQ(m.headPopPhase(), Pop::sitting);
    toy.step(0.01);
    expectLooseHead(m, {-10, floor}, -0.35);
    // The count starts at 0.01 to include the sitting step already taken above.
    for (spent = 0.01; m.headPopPhase() == Pop::sitting; spent += 0.01) toy.step(0.01);
    EXPECT_NEAR(spent, 0.7, 0.011);
    for (spent = 0; m.headPopPhase() == Pop::snapping; spent += 0.01) toy.step(0.01);
    EXPECT_NEAR(spent, 0.2, 0.011);
    // The softer recovery kick, one damped spring step later.
    EXPECT_GT(m.bobbleRig().velocityY(), 0.9 * 1.4 * 48 * 0.55);
    EXPECT_LE(m.bobbleRig().velocityY(), 1.4 * 48 * 0.55);
}

// In these cases, an offset x at least 0.5 from zero sets the roll side by its sign. Closer in, y
// sets it, and zero counts as positive.
TEST(VodizadaBobbleheadHeadPop, TheRollSideFollowsWhereTheHeadWasPulled) {
    struct Case {
        DesktopPoint offset;
        double sign;
    };
    for (const Case& c : std::vector<Case>{{{-10, 0}, -1}, {{0.4, -3}, -1}, {{0.4, 3}, 1}, {{0.6, -3}, 1},
                                           {{-0.49, 0}, 1}}) {
        Toy toy;
        // Starting the drag at the origin makes the pointer's position the head's offset, since
        // the bounds are at design size.
        toy.model.beginHeadDrag({0, 0}, bounds);
        toy.model.updateHeadDrag({c.offset.x, c.offset.y}, bounds);
        ASSERT_EQ(toy.model.bobblePose().offset, c.offset);
        toy.model.noteHeadPullTravel(600, 1000);
        EXPECT_DOUBLE_EQ(toy.model.looseHeadPose()->angle, 0.15 * c.sign) << c.offset.x << ", " << c.offset.y;
    }
}

// One second after the pull, the head is rolling: the fall takes 0.42 s and the roll 0.7 s. A
// grab, a new head drag or a throw must put it back on the spring.
TEST(VodizadaBobbleheadHeadPop, AGrabANewHeadDragOrLeavingTheFloorPutsTheHeadBack) {
    const std::vector<std::pair<const char*, std::function<void(Toy&)>>> interruptions{
        {"grab", [](Toy& toy) { toy.model.grab(); }},
        {"new head drag", [](Toy& toy) { toy.model.beginHeadDrag(headCentre(), bounds); }},
        {"thrown", [](Toy& toy) {
             toy.model.release({0, 300});
             // The throw only takes effect on the next step.
             toy.step();
         }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        Toy toy;
        pull(toy, 20, 600);
        toy.run(1);
        ASSERT_EQ(toy.model.headPopPhase(), Pop::rolling) << name;
        interrupt(toy);
        EXPECT_EQ(toy.model.headPopPhase(), Pop::inactive) << name;
        EXPECT_FALSE(toy.model.looseHeadPose()) << name;
    }

    // A head drag update during the pop does nothing; its end only forgets the drag.
    Toy toy;
    // During the pop the head is already let go, so a drag update does not grab it. The drag's end
    // adds no kick and leaves the fall running.
    pull(toy, 20, 600);
    toy.model.updateHeadDrag({headCentre().x + 60, headCentre().y}, bounds);
    EXPECT_FALSE(toy.model.isHeadHeld());
    toy.model.endHeadDrag({500, 0}, bounds);
    EXPECT_EQ(toy.model.bobbleRig().velocityX(), 0);
    EXPECT_EQ(toy.model.headPopPhase(), Pop::falling);
}

// MARK: Stress

TEST(VodizadaBobbleheadStress, FourQuickTapsAskForAFailureAndCoolDown) {
    // Each tap adds 0.25 of stress. The fourth reaches 1, which requests a failure, drops the
    // energy to 0.2 and starts an 8 s cooldown, and the readout shows all of that.
    Toy toy;
    auto& m = toy.model;
    for (int tap = 0; tap < 3; ++tap) m.headTap(headRight(), bounds);
    EXPECT_DOUBLE_EQ(m.agitation().energy, 0.75);
    EXPECT_FALSE(m.failureRequested());
    m.headTap(headRight(), bounds);
    EXPECT_TRUE(m.failureRequested());
    EXPECT_DOUBLE_EQ(m.agitation().energy, 0.2);
    EXPECT_DOUBLE_EQ(m.agitation().cooldownRemaining, 8);
    EXPECT_EQ(m.stressReadout(), (VodizadaStressReadout{0.2, 1, 8, "cooldown 8.0s", false}));
    // The request is handed out once; the second consume finds it already taken.
    EXPECT_TRUE(m.consumeFailureRequest());
    EXPECT_FALSE(m.consumeFailureRequest());

    // The cooldown and the energy run down with the steps.
    toy.run(8.05, 0.05);
    EXPECT_EQ(m.agitation().cooldownRemaining, 0);
    EXPECT_LT(m.agitation().energy, 0.2 * 0.2);
    EXPECT_EQ(m.stressReadout().blockedBecause, "");
}

// Held, in flight or under reduced motion, six taps still push the energy to its cap of 1, but no
// failure is requested, and the readout gives the reason.
TEST(VodizadaBobbleheadStress, NeverFailsWhileHeldInTheAirOrWithReducedMotionAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(VodizadaBobbleheadModel&)> setUp;
        std::string why;
    };
    const std::vector<Case> cases{
        {"grabbed", [](auto& m) { m.grab(); }, "grabbed"},
        {"in the air", [](auto& m) { m.release({0, 100}); }, "in the air"},
        {"reduced motion", [](auto& m) { m.setReducedMotionEnabled(true); }, "Reduce Motion"},
    };
    for (const Case& c : cases) {
        Toy toy;
        c.setUp(toy.model);
        for (int tap = 0; tap < 6; ++tap) toy.model.headTap(headRight(), bounds);
        EXPECT_FALSE(toy.model.failureRequested()) << c.name;
        EXPECT_DOUBLE_EQ(toy.model.agitation().energy, 1) << c.name;
        EXPECT_EQ(toy.model.stressReadout().blockedBecause, c.why) << c.name;
    }
    Toy held;
    held.model.beginHeadDrag(headCentre(), bounds);
    // A held head counts as grabbed; a pop shows in the readout's headPopActive.
    EXPECT_EQ(held.model.stressReadout().blockedBecause, "grabbed");
    pull(held, 20, 600);
    EXPECT_TRUE(held.model.stressReadout().headPopActive);

    // Every other species keeps no stress.
    Toy ruzara(BobbleheadDefinition::ruzara());
    for (int tap = 0; tap < 6; ++tap) ruzara.model.headTap(headRight(), bounds);
    ruzara.model.release({0, -900});
    ruzara.model.land();
    // Taps and a hard landing leave another species with an empty readout that says it is not
    // Vodizada.
    EXPECT_EQ(ruzara.model.stressReadout(), (VodizadaStressReadout{0, 1, 0, "not Vodizada", false}));
    EXPECT_FALSE(ruzara.model.failureRequested());

    // A landing adds 0.4.
    Toy landed;
    landed.model.release({0, -100});
    landed.model.land();
    // A landing at -100 adds 0.4 of stress.
    EXPECT_DOUBLE_EQ(landed.model.agitation().energy, 0.4);
}

// MARK: Reactive stimuli

TEST(VodizadaBobbleheadReactions, TypingNudgesTheHeadSidewaysByItsIntensityWhileSwitchedOn) {
    using I = BobbleheadActivityIntensity;
    struct Case {
        I intensity;
        double speed;
        double stress;
    };
    // Typing pushes the head sideways only: 32.5, 71.5 and 130 for active, rapid and frenzy, with
    // stress of 0, 0.125 and 0.375. The typing switch starts off, so the first stimulus in each
    // case is rejected.
    for (const Case& c : std::vector<Case>{{I::active, 32.5, 0}, {I::rapid, 71.5, 0.125}, {I::frenzy, 130, 0.375}}) {
        Toy toy;
        auto& m = toy.model;
        const auto typing = BobbleheadReactiveStimulus::typing(c.intensity);
        EXPECT_FALSE(m.receiveReactiveStimulus(typing)) << "off until the host pushes it";
        m.setReactToTypingEnabled(true);
        EXPECT_TRUE(m.receiveReactiveStimulus(typing));
        EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), c.speed);
        EXPECT_EQ(m.bobbleRig().velocityY(), 0);
        EXPECT_EQ(m.bobbleRig().angularVelocity(), 0) << "no turn for typing";
        EXPECT_DOUBLE_EQ(m.agitation().energy, c.stress);
    }

    Toy toy;
    auto& m = toy.model;
    m.setReactToTypingEnabled(true);
    // Quiet typing is rejected and leaves the spring asleep.
    EXPECT_FALSE(m.receiveReactiveStimulus(BobbleheadReactiveStimulus::typing(I::quiet)));
    EXPECT_FALSE(m.isBobbleAwake());
    m.setReducedMotionEnabled(true);
    EXPECT_TRUE(m.receiveReactiveStimulus(BobbleheadReactiveStimulus::typing(I::frenzy)));
    // Reduced motion scales the typing push by 0.55.
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 130 * 0.55);
    m.beginHeadDrag(headCentre(), bounds);
    // A held head and a grabbed toy both reject typing.
    EXPECT_FALSE(m.receiveReactiveStimulus(BobbleheadReactiveStimulus::typing(I::frenzy))) << "head held";
    m.endHeadDrag({0, 0}, bounds);
    m.grab();
    EXPECT_FALSE(m.receiveReactiveStimulus(BobbleheadReactiveStimulus::typing(I::frenzy))) << "grabbed";
}

TEST(VodizadaBobbleheadReactions, WindowsAndIdleWakesFollowTheirOwnSwitches) {
    Toy toy;
    auto& m = toy.model;
    // A nearby window with the values (2, 0) and 0.5 pushes the head sideways at 65, spins it at
    // 0.04 × 65 and adds 0.1875 of stress, but only after its own switch is on. The same stimulus
    // with 0 as its second value is rejected.
    const auto window = BobbleheadReactiveStimulus::nearbyWindow({2, 0}, 0.5);
    EXPECT_FALSE(m.receiveReactiveStimulus(window));
    m.setReactToNearbyWindowsEnabled(true);
    EXPECT_TRUE(m.receiveReactiveStimulus(window));
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 65);
    EXPECT_DOUBLE_EQ(m.bobbleRig().angularVelocity(), 0.04 * 65);
    EXPECT_DOUBLE_EQ(m.agitation().energy, 0.1875);
    EXPECT_FALSE(m.receiveReactiveStimulus(BobbleheadReactiveStimulus::nearbyWindow({1, 0}, 0)));

    // An idle wake follows the idle-surprise switch. It pushes the head up at 130 and adds no
    // stress.
    Toy woken;
    EXPECT_FALSE(woken.model.receiveReactiveStimulus(BobbleheadReactiveStimulus::idleWake()));
    woken.model.setIdleSurpriseEnabled(true);
    EXPECT_TRUE(woken.model.receiveReactiveStimulus(BobbleheadReactiveStimulus::idleWake()));
    EXPECT_DOUBLE_EQ(woken.model.bobbleRig().velocityY(), 130);
    EXPECT_EQ(woken.model.agitation().energy, 0);
}

}  // namespace
}  // namespace glimmets
