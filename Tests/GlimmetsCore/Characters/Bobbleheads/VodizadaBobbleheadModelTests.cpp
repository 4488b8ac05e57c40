/*
 * Checks the bobblehead model's body flight and its head spring against worked numbers. SpringToy
 * builds a model whose clock, ambient and idle-surprise delays and random draws all come from
 * fields the test sets. The tests call grab, release, land, step, the boundary hits, hover, the
 * screen pointer, click track, head drags and panel drags. They then read back rig velocities,
 * pose, expression and presentation. Reduced motion is checked as a set of multipliers on the base
 * tuning, and species differences show up through the moving part's travel scale and the hit
 * regions.
 */
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"

#include "Characters/Bobbleheads/HulaLaniIdentity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

namespace glimmets {
namespace {

// A model on a hand-driven clock with scripted random draws (0.25 unless told otherwise).
struct SpringToy {
    // The model reads time through the first callback; run advances it together with every step,
    // so scheduled times line up with the steps.
    double time = 100;
    std::deque<double> draws;
    // Unset returns 0. The ambient test shows that a delay that is not positive falls back to the
    // random interval.
    std::optional<double> ambientDelay;
    // Same for the idle surprise: unset returns 0.
    std::optional<double> idleSurpriseDelay;
    VodizadaBobbleheadModel model;

    explicit SpringToy(const BobbleheadDefinition& definition = BobbleheadDefinition::ruzara())
        : model(definition, VodizadaBobbleheadTuning::catalogue(), VodizadaBobbleheadGeometry::definition(),
                [this] { return time; }, [this] { return ambientDelay.value_or(0); },
                [this] { return idleSurpriseDelay.value_or(0); },
                [this] {
                    // Scripted draws are used front first; once the queue is empty, every draw is
                    // 0.25.
                    if (draws.empty()) return 0.25;
                    const double d = draws.front();
                    draws.pop_front();
                    return d;
                }) {}

    // Steps of dt with the clock advancing alongside.
    void run(double seconds, double dt = 1.0 / 60) {
        // The 1e-9 keeps rounding in t from adding one more step; for example, run(0.2, 0.05)
        // takes exactly four steps.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            time += dt;
            model.step(dt);
        }
    }
    void runUntilAsleep() {
        // At most 6000 frames of 1/60 s, which is 100 s of simulated time; the assertion fails the
        // test if the spring is still awake after that.
        for (int i = 0; i < 6000 && model.isBobbleAwake(); ++i) run(1.0 / 60);
        ASSERT_FALSE(model.isBobbleAwake());
    }
};

// The design size, so view points and design units are the same in these tests.
const DesktopRect toyBounds{0, 0, 236, 228};

// A point on the head's right side, level with its centre, of a toy at rest.
DesktopPoint restingHeadRight() {
    // The head's visual rect is placed inside the toy bounds; the point sits 4 in from its right
    // edge, level with its middle.
    const DesktopRect head = VodizadaBobbleheadGeometry::definition().headVisualBounds.rect(toyBounds);
    return {head.maxX() - 4, head.midY()};
}

// A new toy on default settings stays at rest through 30 s of steps, with no ambient bobble
// scheduled and a presentation of {false, true, 1}.
TEST(VodizadaBobbleheadModel, ANewToyRestsAndNothingHappensWithoutSettings) {
    SpringToy toy;
    auto& m = toy.model;
    EXPECT_EQ(m.state(), VodizadaBobbleheadState::idle);
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::neutral);
    EXPECT_FALSE(m.isBobbleAwake());
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(m.designSize(), (DesktopSize{236, 228}));
    toy.run(30, 0.1);
    EXPECT_EQ(m.bobblePose(), BobbleheadPose::resting());
    EXPECT_FALSE(m.nextAmbientBobbleAt());
    EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, true, 1}));

    // Invalid steps change nothing; long ones count 0.05 s.
    m.release({0, 0});
    EXPECT_EQ(m.step(0), DesktopPoint{});
    EXPECT_EQ(m.step(-1), DesktopPoint{});
    EXPECT_EQ(m.velocity(), DesktopPoint{});
    // The 0.2 s step is cut to 0.05. From rest, gravity of 1700 gives a speed of -85, and the
    // movement uses that new speed: -85 × 0.05.
    EXPECT_DOUBLE_EQ(m.step(0.2).y, -1700 * 0.05 * 0.05);
}

TEST(VodizadaBobbleheadModel, AThrowFliesOneStepUnderGravityAndDragAndTheHeadLagsUp) {
    SpringToy toy;
    auto& m = toy.model;
    m.grab();
    EXPECT_TRUE(m.isHeld());
    // Holding the toy switches presentation to {false, false, 0}.
    EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, false, 0}));
    m.release({300, 600});
    EXPECT_TRUE(m.isAirborne());
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint movement = m.step(0.05);
    // Horizontal drag is 0.98 raised to the step length, and the vertical speed only loses
    // gravity's 1700 × 0.05 = 85. Movement is the updated velocity times dt.
    const DesktopPoint velocity{300 * std::pow(0.98, 0.05), 600 - 85};
    EXPECT_DOUBLE_EQ(m.velocity().x, velocity.x);
    EXPECT_DOUBLE_EQ(m.velocity().y, velocity.y);
    EXPECT_DOUBLE_EQ(movement.x, velocity.x * 0.05);
    EXPECT_DOUBLE_EQ(movement.y, velocity.y * 0.05);
    EXPECT_GT(m.bobblePose().offset.y, 0) << "the body falls away under the head";
}

TEST(VodizadaBobbleheadModel, ALandingKicksTheHeadMakesItDizzyAndSettlesAfterTheLandingTime) {
    SpringToy toy;
    auto& m = toy.model;
    // Landing on the ground is ignored unless the toy was in flight.
    m.land();
    EXPECT_EQ(m.state(), VodizadaBobbleheadState::idle) << "landing only ends a flight";

    // Landing from (200, -800) stops the body and kicks the head by (30, -520) with a spin of 2.4.
    // The kick's length, √(30² + 520²) ≈ 520.86, is the impact compared with 420, and it gives 1.4
    // s of dizziness.
    m.release({200, -800});
    m.land();
    EXPECT_EQ(m.state(), VodizadaBobbleheadState::landing);
    EXPECT_EQ(m.velocity(), DesktopPoint{});
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 30);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityY(), -520);
    EXPECT_DOUBLE_EQ(m.bobbleRig().angularVelocity(), 2.4);
    EXPECT_DOUBLE_EQ(m.dizzyUntil(), toy.time + 1.4) << "an impact of 520.86 reaches 420";
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::dizzy);
    EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, true, 1}));

    // The landing state outlasts 0.2 s but not 0.25 s. Dizziness runs on past it until 1.4 s after
    // impact, which the later 1.2 s run passes.
    toy.run(0.2, 0.05);
    EXPECT_EQ(m.state(), VodizadaBobbleheadState::landing);
    toy.run(0.05, 0.05);
    EXPECT_EQ(m.state(), VodizadaBobbleheadState::idle);
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::dizzy);
    toy.run(1.2);
    EXPECT_NE(m.expression(), VodizadaBobbleheadExpression::dizzy);
    toy.runUntilAsleep();
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::neutral);
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::idle);
}

// Before release, neither edge touches the pose.
TEST(VodizadaBobbleheadModel, EdgesBounceTheBodyOnlyInFlight) {
    SpringToy toy;
    auto& m = toy.model;
    m.hitHorizontalBoundary();
    m.hitCeiling();
    EXPECT_EQ(m.bobblePose(), BobbleheadPose::resting());

    m.release({-400, -100});
    m.hitCeiling();
    EXPECT_DOUBLE_EQ(m.velocity().y, -100) << "a falling body does not meet the ceiling";
    // An upward speed of 500 at the ceiling becomes -190 and kicks the head by -175. A side hit
    // turns -400 into 220, kicks the head by 180 and spins it at 4.
    m.release({-400, 500});
    m.hitCeiling();
    EXPECT_DOUBLE_EQ(m.velocity().y, -190);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityY(), -175);
    m.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(m.velocity().x, 220);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 180);
    EXPECT_DOUBLE_EQ(m.bobbleRig().angularVelocity(), 4);
}

TEST(VodizadaBobbleheadModel, TheMovingPartTravelsByTheSpeciesScale) {
    // The travel comes from the geometry: the offsets scale with the species, while the maximum
    // angle stays at 35° in radians.
    const BobbleheadTuning derived = VodizadaBobbleheadTuning::derivedBobble(VodizadaBobbleheadGeometry::definition());
    EXPECT_NEAR(derived.maxOffsetX, 32.9028, 1e-9);
    EXPECT_NEAR(derived.maxOffsetY, 16.938768, 1e-9);
    EXPECT_DOUBLE_EQ(derived.maxAngle, 35 * std::numbers::pi / 180);

    // For each species, the offsets are the derived ones times movingPartTravelScale and the angle
    // is kept; a new rig starts on this base tuning.
    for (const auto& definition : {BobbleheadDefinition::ruzara(), BobbleheadDefinition::hulaLani()}) {
        const VodizadaBobbleheadModel m(definition, VodizadaBobbleheadTuning::catalogue());
        const double k = definition.movingPartTravelScale;
        EXPECT_DOUBLE_EQ(m.baseBobbleTuning().maxOffsetX, derived.maxOffsetX * k) << definition.speciesID;
        EXPECT_DOUBLE_EQ(m.baseBobbleTuning().maxOffsetY, derived.maxOffsetY * k) << definition.speciesID;
        EXPECT_EQ(m.baseBobbleTuning().maxAngle, derived.maxAngle);
        EXPECT_EQ(m.bobbleRig().tuning, m.baseBobbleTuning());
    }
    EXPECT_DOUBLE_EQ(BobbleheadDefinition::hulaLani().movingPartTravelScale, 0.35);
}

// Reduced motion multiplies damping by 1.85, travel and angle by 0.65 and the impact cap by 0.55,
// and leaves the spring constant and settle time alone. The tap impulse of 165 is the 300 of a tap
// times 0.55.
TEST(VodizadaBobbleheadModel, ReducedMotionSoftensLandingsDizzinessAndTheSpring) {
    SpringToy toy;
    auto& m = toy.model;
    m.setReducedMotionEnabled(true);
    const BobbleheadTuning& base = m.baseBobbleTuning();
    const BobbleheadTuning& soft = m.bobbleRig().tuning;
    EXPECT_DOUBLE_EQ(soft.dampingC, base.dampingC * 1.85);
    EXPECT_DOUBLE_EQ(soft.maxOffsetX, base.maxOffsetX * 0.65);
    EXPECT_DOUBLE_EQ(soft.maxAngle, base.maxAngle * 0.65);
    EXPECT_DOUBLE_EQ(soft.maxImpactSpeed, base.maxImpactSpeed * 0.55);
    EXPECT_EQ(soft.springK, base.springK);
    EXPECT_EQ(soft.settleDuration, base.settleDuration);
    EXPECT_DOUBLE_EQ(m.effectiveTapImpulseSpeed(), 165);

    // The vertical and angular kicks are scaled, the sideways one is not; the dizzy threshold is 231.
    m.release({100, -100});
    m.land();
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 15);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityY(), (-320 - 25) * 0.55);
    EXPECT_DOUBLE_EQ(m.bobbleRig().angularVelocity(), 0.55 * 100 * 0.012);
    // With a sideways kick of 15, the impact is √(15² + 189.75²) ≈ 190.
    EXPECT_EQ(m.dizzyUntil(), 0) << "an impact of 190 falls short of 231";
    SpringToy hard;
    hard.model.setReducedMotionEnabled(true);
    hard.model.release({0, -800});
    hard.model.land();  // 520 × 0.55 = 286
    // 286 passes 231 (420 × 0.55), and the dizzy time is 1.4 × 0.55 = 0.77 s.
    EXPECT_DOUBLE_EQ(hard.model.dizzyUntil(), hard.time + 0.77);

    // Turned on while dizzy with 1 s left, 0.55 s are left.
    SpringToy other;
    other.model.release({0, -400});
    other.model.land();
    other.time += 0.4;
    other.model.setReducedMotionEnabled(true);
    // 0.4 s into a 1.4 s dizzy spell, 1 s is left, and switching on reduced motion scales it to
    // 0.55 s; switching off puts back the base tuning.
    EXPECT_NEAR(other.model.dizzyUntil() - other.time, 0.55, 1e-12);
    other.model.setReducedMotionEnabled(false);
    EXPECT_EQ(other.model.bobbleRig().tuning, other.model.baseBobbleTuning());
}

TEST(VodizadaBobbleheadModel, ReducedMotionImpactsBelowTheFullThresholdStillDizzy) {
    SpringToy full;
    SpringToy soft;
    soft.model.setReducedMotionEnabled(true);
    // A side hit's impact is 0.45 of the horizontal speed, also scaled by 0.55 under reduced
    // motion, and it is compared with the threshold for the current mode.
    for (SpringToy* toy : {&full, &soft}) {
        toy->model.release({300, 0});
        toy->model.hitHorizontalBoundary();  // 300 × 0.45 (× 0.55) against 420 (× 0.55)
    }
    EXPECT_EQ(full.model.expression(), VodizadaBobbleheadExpression::neutral);
    soft.model.release({1000, 0});
    // 1000 × 0.45 × 0.55 = 247.5 passes the reduced threshold of 231.
    soft.model.hitHorizontalBoundary();  // 247.5 ≥ 231
    EXPECT_EQ(soft.model.expression(), VodizadaBobbleheadExpression::dizzy);
}

// The first hover on the head's right side latches the direction (1, 0), kicks the head at 130 and
// spins it at 130 × 0.04. A nudge only fires when the latched direction changes.
TEST(VodizadaBobbleheadModel, HoverAndScreenPointerShareOneLatch) {
    SpringToy toy;
    auto& m = toy.model;
    m.setScreenPointerBobbleEnabled(true);
    EXPECT_TRUE(m.noteHeadHover(restingHeadRight(), toyBounds));
    EXPECT_EQ(m.latchedHoverDirection(), (DesktopPoint{1, 0}));
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), 130);
    EXPECT_DOUBLE_EQ(m.bobbleRig().angularVelocity(), 130 * 0.04);
    EXPECT_FALSE(m.noteHeadHover(restingHeadRight(), toyBounds)) << "the same side nudges once";
    // The pointer far to the right of the figure is the same direction.
    EXPECT_FALSE(m.noteScreenPointer({900, 100}, {100, 100}, 8));
    // The first point is compared with the second, with the last number as a dead zone; a pointer
    // straight above gives a new direction, so it nudges.
    EXPECT_TRUE(m.noteScreenPointer({100, 900}, {100, 100}, 8));
    EXPECT_EQ(m.latchedHoverDirection(), (DesktopPoint{0, -1})) << "a pointer above pushes the head down";
    EXPECT_FALSE(m.noteScreenPointer({103, 102}, {100, 100}, 8)) << "inside the dead zone: down as well";
    // A pointer below flips the latch, so it nudges again.
    EXPECT_TRUE(m.noteScreenPointer({100, 100 - 50}, {100, 100}, 8));
    EXPECT_TRUE(m.noteScreenPointer({100, 100}, {100, 100}, 0)) << "exactly level counts as the left side";
    EXPECT_EQ(m.latchedHoverDirection(), (DesktopPoint{-1, 0}));
    m.endHeadHover();
    // Ending the hover clears the latch, so the same left direction nudges once more.
    EXPECT_TRUE(m.noteScreenPointer({100, 100}, {100, 100}, 0));

    // Off, the screen pointer nudges nothing and turning it off clears the latch.
    m.setScreenPointerBobbleEnabled(false);
    EXPECT_FALSE(m.latchedHoverDirection());
    EXPECT_FALSE(m.noteScreenPointer({900, 100}, {100, 100}, 8));
    // Nothing nudges a grabbed toy or a held head.
    m.grab();
    // Grabbed, hover gives no nudge, even on the head.
    EXPECT_FALSE(m.noteHeadHover(restingHeadRight(), toyBounds));
}

// Click track does nothing while off and has no latch once on. A draw of 0.25 gives a push of 130
// straight up, where x is zero only within rounding and there is no spin.
TEST(VodizadaBobbleheadModel, ClickTrackNudgesInARandomDirectionWhenOn) {
    SpringToy toy;
    auto& m = toy.model;
    EXPECT_FALSE(m.noteClickTrack());
    m.setClickTrackEnabled(true);
    toy.draws = {0.25};
    EXPECT_TRUE(m.noteClickTrack());
    EXPECT_NEAR(m.bobbleRig().velocityX(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityY(), 130);
    EXPECT_EQ(m.bobbleRig().angularVelocity(), 0);
    EXPECT_TRUE(m.noteClickTrack()) << "no latch";
}

// Enabling the ambient bobble schedules it at the clock plus the scripted 5 s; enabling it again
// while already on keeps that time.
TEST(VodizadaBobbleheadModel, TheAmbientBobbleWaitsForAToyAtRest) {
    SpringToy toy;
    auto& m = toy.model;
    toy.ambientDelay = 5;
    m.setAmbientBobbleEnabled(true);
    EXPECT_EQ(m.nextAmbientBobbleAt(), toy.time + 5);
    m.setAmbientBobbleEnabled(true);
    EXPECT_EQ(m.nextAmbientBobbleAt(), toy.time + 5) << "an unchanged value changes nothing";

    // Due while the toy is held, flying and landing: it waits.
    m.grab();
    toy.run(6, 0.1);
    EXPECT_FALSE(m.isBobbleAwake());
    m.release({0, 0});
    toy.run(0.3, 0.05);
    m.land();
    toy.run(0.1, 0.05);
    EXPECT_LE(*m.nextAmbientBobbleAt(), toy.time) << "still due";
    // It fires on the first step after the spring sleeps again.
    toy.runUntilAsleep();
    // The draw of 0 goes to the bobble itself, and the new delay of 8 sets the next time, measured
    // from the step where the bobble fired.
    toy.draws = {0};
    toy.ambientDelay = 8;
    toy.run(1.0 / 60);
    EXPECT_TRUE(m.isBobbleAwake());
    EXPECT_EQ(m.nextAmbientBobbleAt(), toy.time + 8);

    // Off clears the schedule; a non-positive override falls back to the 7 to 12 s interval.
    m.setAmbientBobbleEnabled(false);
    EXPECT_FALSE(m.nextAmbientBobbleAt());
    toy.ambientDelay = -1;
    toy.draws = {1};
    m.setAmbientBobbleEnabled(true);
    // With an override of -1, a draw of 1 lands at the top of the range, 12 s.
    EXPECT_DOUBLE_EQ(*m.nextAmbientBobbleAt(), toy.time + 12);
}

// A scowl shows the angry face. A dizzy landing overrides it, a held head overrides dizziness, and
// letting go of the head brings dizziness back.
TEST(VodizadaBobbleheadModel, ExpressionFollowsTheHeldHeadTheDizzinessAndTheScowl) {
    SpringToy toy;
    auto& m = toy.model;
    m.toggleScowlHead();
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::angry);

    // A held head is surprised, even while dizzy.
    m.release({0, -2000});
    m.land();
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::dizzy);
    m.beginHeadDrag(restingHeadRight(), toyBounds);
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::surprised);
    EXPECT_EQ(m.simulationActivityClass(), GlimmetActivityClass::realtime);
    m.endHeadDrag({0, 0}, toyBounds);
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::dizzy);

    // A spring agitated past 1400 looks dizzy without an impact.
    SpringToy spun;
    // Seeding the pose wakes a spring at rest so that taps add up from zero.
    spun.model.seedBobblePose({0, 0}, 0);
    // Each tap adds 300 and an angular 5.2 (capped); the speed stops at 720.
    for (int tap = 0; tap < 3; ++tap) {
        spun.model.headTap(restingHeadRight(), toyBounds);
        // The agitation measure that the numbers fit is speed plus 40 times spin. After three taps
        // it is at most 720 + 40 × 15.6 = 1344, still under 1400.
        EXPECT_EQ(spun.model.expression(), VodizadaBobbleheadExpression::neutral) << tap;  // 1344 at most
    }
    spun.model.headTap(restingHeadRight(), toyBounds);  // 720 + 40 × 20.8 = 1552
    EXPECT_EQ(spun.model.expression(), VodizadaBobbleheadExpression::dizzy);
    spun.runUntilAsleep();
    EXPECT_EQ(spun.model.expression(), VodizadaBobbleheadExpression::neutral);
    // Toggling the scowl twice is back to the neutral face.
    spun.model.toggleScowlHead();
    spun.model.toggleScowlHead();
    EXPECT_EQ(spun.model.expression(), VodizadaBobbleheadExpression::neutral);
}

// The pointer's motion is halved into design units, mirrored when facing left, and clamped to the
// current travel. The release velocity goes the same way: (200, 100) becomes (-100, 50) when
// facing left.
TEST(VodizadaBobbleheadModel, HeadDragsFollowThePointerInDesignUnitsAndReleaseTheSpring) {
    SpringToy toy;
    auto& m = toy.model;
    const DesktopRect big{0, 0, 472, 456};  // twice the design size
    // A drag update with no beginHeadDrag before it grabs the head at that point, and it becomes
    // the reference.
    m.updateHeadDrag({100, 300}, big);      // without a start it begins
    EXPECT_TRUE(m.isHeadHeld());
    m.updateHeadDrag({110, 306}, big);
    EXPECT_EQ(m.bobblePose().offset, (DesktopPoint{5, 3}));
    m.faceToward(-3);
    EXPECT_EQ(m.facing(), -1);
    // Facing toward 0 keeps the previous facing.
    m.faceToward(0);
    EXPECT_EQ(m.facing(), -1);
    m.updateHeadDrag({110, 306}, big);
    EXPECT_EQ(m.bobblePose().offset, (DesktopPoint{-5, 3})) << "mirrored when facing left";
    m.updateHeadDrag({1000, 306}, big);
    EXPECT_DOUBLE_EQ(m.bobblePose().offset.x, -m.bobbleRig().tuning.maxOffsetX) << "clamped to the travel";
    m.endHeadDrag({200, 100}, big);
    EXPECT_FALSE(m.isHeadHeld());
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityX(), -100);
    EXPECT_DOUBLE_EQ(m.bobbleRig().velocityY(), 50);
}

// Panel drags are ignored until the toy is grabbed, and the first sample only sets the baseline.
// The head feels the acceleration between two speeds, pushed the other way at 0.18 of it, over at
// most 0.05 s.
TEST(VodizadaBobbleheadModel, APanelDragIsFeltByTheHeadAndItsStopKicksTheHeadOn) {
    SpringToy toy;
    auto& m = toy.model;
    m.notePanelDrag({0, 0}, 1);
    m.grab();
    m.notePanelDrag({0, 0}, 1);
    m.notePanelDrag({10, 0}, 1.0625);  // 160 points per second: no acceleration yet
    EXPECT_EQ(m.bobbleRig().velocityX(), 0);
    // 10 points in 0.0625 s is 160; 20 points in 0.0625 s is 320. That is (320 - 160) / 0.0625 =
    // 2560.
    m.notePanelDrag({30, 0}, 1.125);  // 320: an acceleration of 2560 to the right, felt for 0.05 s
    EXPECT_NEAR(m.bobbleRig().velocityX(), -2560 * 0.18 * 0.05, 1e-9);
    const double before = m.bobbleRig().velocityX();
    m.release({50, 0});
    // On release, the remembered drag speed of 320 kicks the head by 320 × 8 × 0.18 / 60, while
    // the body takes the released velocity.
    EXPECT_NEAR(m.bobbleRig().velocityX(), before + 320 * 8 * 0.18 / 60, 1e-9);
    EXPECT_EQ(m.velocity(), (DesktopPoint{50, 0}));
    EXPECT_EQ(m.expression(), VodizadaBobbleheadExpression::neutral) << "112 of stop energy stays under 420";

    // A gap longer than 0.12 s forgets the velocity.
    SpringToy gap;
    gap.model.grab();
    gap.model.notePanelDrag({0, 0}, 1);
    gap.model.notePanelDrag({10, 0}, 1.0625);
    // 0.4375 s after the previous sample, past the 0.12 s limit, the drag speed is dropped, so
    // release adds no kick.
    gap.model.notePanelDrag({20, 0}, 1.5);
    gap.model.release({0, 0});
    EXPECT_EQ(gap.model.bobbleRig().velocityX(), 0);
}

// Hit tests go by the head's current pose: after the head is seeded 30 to the right, a point 28
// past the resting edge still hits the head.
TEST(VodizadaBobbleheadModel, HitsFindTheSwungHeadTheBodyAndTheSkirt) {
    SpringToy toy;
    auto& m = toy.model;
    EXPECT_EQ(m.hitTarget(restingHeadRight(), toyBounds), BobbleheadHitTarget::head);
    EXPECT_EQ(m.hitTarget({118, 40}, toyBounds), BobbleheadHitTarget::body);
    EXPECT_EQ(m.hitTarget({5, 5}, toyBounds), BobbleheadHitTarget::none);
    m.seedBobblePose({30, 0}, 0);
    EXPECT_EQ(m.hitTarget({restingHeadRight().x + 28, restingHeadRight().y}, toyBounds), BobbleheadHitTarget::head);

    // The hula dancer's head stays at rest while her skirt swings about its pivot.
    SpringToy hula(BobbleheadDefinition::hulaLani());
    const DesktopRect skirt = HulaLaniIdentity::skirtHitRegion.rect(toyBounds);
    const DesktopPoint inSkirt{skirt.midX(), skirt.midY()};
    EXPECT_EQ(hula.model.hitTarget(inSkirt, toyBounds), BobbleheadHitTarget::skirt);
    hula.model.seedBobblePose({0, 0}, 0.3);
    EXPECT_EQ(hula.model.hitTarget(restingHeadRight(), toyBounds), BobbleheadHitTarget::head);
    const DesktopPoint pivot = HulaLaniIdentity::skirtPivot(toyBounds);
    const DesktopPoint edge{skirt.maxX() - 1, skirt.midY()};
    const double c = std::cos(0.3), s = std::sin(0.3);
    const DesktopPoint turned{pivot.x + c * (edge.x - pivot.x) - s * (edge.y - pivot.y),
                              pivot.y + s * (edge.x - pivot.x) + c * (edge.y - pivot.y)};
    EXPECT_EQ(hula.model.hitTarget(turned, toyBounds), BobbleheadHitTarget::skirt);
}

// Each expression's stem is built from the species definition. Sleeping falls back to the neutral
// stem when the definition has no sleep stem, and the hula dancer's angry face uses her blink
// stem.
TEST(VodizadaBobbleheadModel, EachExpressionNamesItsHeadStem) {
    const auto& ruzara = BobbleheadDefinition::ruzara();
    using E = VodizadaBobbleheadExpression;
    EXPECT_EQ(VodizadaBobbleheadExpressions::assetStem(E::neutral, ruzara), "ruzara-bobble-head-neutral");
    EXPECT_EQ(VodizadaBobbleheadExpressions::assetStem(E::dizzy, ruzara), "ruzara-bobble-head-dizzy");
    EXPECT_EQ(VodizadaBobbleheadExpressions::assetStem(E::sleeping, ruzara), "ruzara-bobble-head-sleep");
    BobbleheadDefinition sleepless = ruzara;
    sleepless.headSleepStem.reset();
    EXPECT_EQ(VodizadaBobbleheadExpressions::assetStem(E::sleeping, sleepless), "ruzara-bobble-head-neutral");
    EXPECT_EQ(VodizadaBobbleheadExpressions::assetStem(E::angry, BobbleheadDefinition::hulaLani()),
              "hula-lani-bobble-head-blink");
}

}  // namespace
}  // namespace glimmets
