/*
 * Tests the sticky-body model: a body with four pads, each either stuck at a world point or
 * hanging at its rest offset on the body. The body is posed from its stuck pads, a pad peels when
 * dragged far enough, and the body falls under capped gravity when nothing is stuck or held. Most
 * cases share one tuning (half-size 40 by 60, peel distance 30, gravity -1000, fall cap 400). With
 * it the rest offsets are (±40, 33) for the hands and (±28, -60) for the feet, so expected
 * coordinates can be traced by hand. Each test runs a sequence of calls and checks pose, centre
 * and velocity.
 */
#include "Companion/TuckitStickyModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using namespace glimmets;

namespace {

using Pad = TuckitStickyPad;
constexpr double pi = std::numbers::pi;
// Absolute tolerance for coordinates and angles that come out of trigonometry rather than exact
// arithmetic.
constexpr double tolerance = 1e-9;

TuckitStickyTuning stickyTuning() {
    return TuckitStickyTuning{
        .restHalfWidth = 40,
        .restHalfHeight = 60,
        .peelDistance = 30,
        .gravity = -1000,
        .maxFallSpeed = 400,
    };
}

// A body centred at the origin with every pad stuck at rest, optionally rotated.
TuckitStickyModel restingAtOrigin(double rotation = 0) { return TuckitStickyModel({0, 0}, rotation, stickyTuning()); }

void peelAll(TuckitStickyModel& model) {
    // Peels all four pads in pad order, leaving the body unsupported.
    for (const Pad pad : allTuckitStickyPads) model.peel(pad);
}

void expectNear(DesktopPoint actual, DesktopPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(TuckitStickyModel, PadsHaveTheirRawValues) {
    const std::pair<Pad, std::string> pads[] = {
        {Pad::leftHand, "leftHand"}, {Pad::rightHand, "rightHand"}, {Pad::leftFoot, "leftFoot"}, {Pad::rightFoot, "rightFoot"}};
    for (const auto& [pad, raw] : pads) {
        EXPECT_EQ(rawValue(pad), raw);
        EXPECT_EQ(tuckitStickyPadFromRawValue(raw), pad);
    }
    EXPECT_EQ(tuckitStickyPadFromRawValue("LeftHand"), std::nullopt);
}

TEST(TuckitStickyModel, StartsWithEveryPadStuckAtRest) {
    struct Case {
        const char* name;
        DesktopPoint center;
        double rotation;
        DesktopPoint expected[4];  // in pad order
    };
    // Each pad sits at the centre plus its rest offset turned by the body rotation. In the quarter
    // turn the left hand's (-40, 33) becomes (-33, -40), and adding (10, 20) gives (-23, -20).
    const Case cases[] = {
        {"upright at the origin", {0, 0}, 0, {{-40, 33}, {40, 33}, {-28, -60}, {28, -60}}},
        // A quarter turn counter-clockwise takes (x, y) to (-y, x).
        {"quarter turn", {10, 20}, pi / 2, {{-23, -20}, {-23, 60}, {70, -8}, {70, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TuckitStickyModel model(c.center, c.rotation, stickyTuning());
        EXPECT_EQ(model.stuckPadCount(), 4);
        EXPECT_FALSE(model.isFalling());
        EXPECT_EQ(model.velocity(), DesktopVector::zero);
        EXPECT_EQ(model.bodyCenter(), c.center);
        EXPECT_EQ(model.bodyRotation(), c.rotation);
        for (std::size_t i = 0; i < allTuckitStickyPads.size(); ++i) {
            SCOPED_TRACE(rawValue(allTuckitStickyPads[i]));
            EXPECT_TRUE(model.isStuck(allTuckitStickyPads[i]));
            expectNear(model.worldPosition(allTuckitStickyPads[i]), c.expected[i]);
        }
    }
    const TuckitStickyModel upright = restingAtOrigin();
    // restOffset is the unrotated offset from the centre, independent of where the pad is stuck.
    EXPECT_EQ(upright.restOffset(Pad::leftFoot), (DesktopPoint{-28, -60}));
    EXPECT_EQ(upright.pose().stuckWorldPositions.at(Pad::rightHand), (DesktopPoint{40, 33}));
}

TEST(TuckitStickyModel, TheFirstTwoStuckPadsSetTheBody) {
    struct Case {
        const char* name;
        DesktopPoint rightHand;
        double rotation;
        DesktopPoint center;
    };
    // With the left hand stuck at the origin, the direction to the right hand sets the rotation.
    // The centre is placed so the left hand sits at its rest offset: for (0, 80) the rotation is
    // pi/2, which turns (-40, 33) into (-33, -40), so the centre is (33, 40).
    const Case cases[] = {
        {"level and to the right", {80, 0}, 0, {40, -33}},
        {"straight above", {0, 80}, pi / 2, {33, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuckitStickyModel model = restingAtOrigin(0.4);
        model.peel(Pad::leftFoot);
        model.peel(Pad::rightFoot);
        model.stick(Pad::leftHand, {0, 0});
        model.stick(Pad::rightHand, c.rightHand);
        EXPECT_NEAR(model.bodyRotation(), c.rotation, tolerance);
        expectNear(model.bodyCenter(), c.center);
    }

    // With the right hand peeled, the left hand and left foot decide; the right foot stays where it stuck.
    TuckitStickyModel model = restingAtOrigin();
    model.peel(Pad::rightHand);
    // The foot a quarter turn clockwise around the hand from its rest place.
    model.stick(Pad::leftFoot, {-40 - 93, 33 - 12});
    // The rest vector from left hand to left foot is (12, -93); turned by -pi/2 it becomes (-93,
    // -12), matching the stuck foot. The centre is the hand minus the turned hand offset (33, 40),
    // giving (-73, -7).
    EXPECT_NEAR(model.bodyRotation(), -pi / 2, tolerance);
    expectNear(model.bodyCenter(), {-73, -7});
    // Pads already stuck keep their world points instead of following the new body pose.
    EXPECT_EQ(model.worldPosition(Pad::rightFoot), (DesktopPoint{28, -60}));
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-40, 33}));
}

TEST(TuckitStickyModel, DraggingPeelsOnlyAtThePeelDistance) {
    TuckitStickyModel model = restingAtOrigin();
    const TuckitStickyPose before = model.pose();

    // 29.9 points away: still stuck, nothing moves.
    EXPECT_FALSE(model.dragPad(Pad::leftHand, {-40 + 17.94, 33 + 23.92}));
    EXPECT_EQ(model.pose(), before);
    EXPECT_TRUE(model.isStuck(Pad::leftHand));
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-40, 33}));

    // Exactly 30 points away (a 3-4-5 triangle).
    EXPECT_TRUE(model.dragPad(Pad::leftHand, {-40 + 18, 33 + 24}));
    EXPECT_FALSE(model.isStuck(Pad::leftHand));
    EXPECT_EQ(model.stuckPadCount(), 3);
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-22, 57}));

    // A pad already off follows the pointer at once.
    EXPECT_TRUE(model.dragPad(Pad::leftHand, {-21, 57}));
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-21, 57}));
}

TEST(TuckitStickyModel, FallsOnlyWithNoPadStuckAndNoneHeld) {
    TuckitStickyModel model = restingAtOrigin();
    // Each of these peels leaves at least the right foot stuck, so the body never falls.
    for (const Pad pad : {Pad::leftHand, Pad::rightHand, Pad::leftFoot}) {
        model.peel(pad);
        EXPECT_FALSE(model.isFalling());
    }
    // Dragging the last stuck pad past the peel distance unsticks it, but a held pad still keeps
    // the body from falling.
    EXPECT_TRUE(model.dragPad(Pad::rightFoot, {500, 500}));
    EXPECT_EQ(model.stuckPadCount(), 0);
    EXPECT_FALSE(model.isFalling());

    // Cancelling drops the pad without sticking it, and only then does falling start.
    model.cancelPadDrag();
    EXPECT_TRUE(model.isFalling());
    EXPECT_FALSE(model.isStuck(Pad::rightFoot));

    TuckitStickyModel peeled = restingAtOrigin();
    peelAll(peeled);
    EXPECT_TRUE(peeled.isFalling());
    // Peeling every pad starts the fall without moving the body.
    EXPECT_EQ(peeled.bodyCenter(), (DesktopPoint{0, 0}));
    peeled.peel(Pad::leftHand);  // peeling a pad that is off changes nothing
    EXPECT_TRUE(peeled.isFalling());
}

TEST(TuckitStickyModel, EndingADragSticksOnlyTheHeldPad) {
    TuckitStickyModel model = restingAtOrigin();
    ASSERT_TRUE(model.dragPad(Pad::leftHand, {-100, 33}));
    const TuckitStickyPose holding = model.pose();

    // Ending a drag for a pad that is not held changes nothing.
    model.endPadDrag(Pad::rightHand);
    EXPECT_EQ(model.pose(), holding);
    EXPECT_FALSE(model.isStuck(Pad::leftHand));
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-100, 33}));

    model.endPadDrag(Pad::leftHand);
    EXPECT_TRUE(model.isStuck(Pad::leftHand));
    EXPECT_EQ(model.pose().stuckWorldPositions.at(Pad::leftHand), (DesktopPoint{-100, 33}));
    // The hands now span 140 points level: the body keeps rotation 0 with the left hand at rest on it.
    EXPECT_NEAR(model.bodyRotation(), 0, tolerance);
    expectNear(model.bodyCenter(), {-60, 0});

    model.endPadDrag(Pad::leftHand);  // nothing held any more
    EXPECT_EQ(model.stuckPadCount(), 4);
}

TEST(TuckitStickyModel, StepFallsWithACappedDownwardSpeed) {
    TuckitStickyModel cut = restingAtOrigin();
    TuckitStickyModel reference = restingAtOrigin();
    peelAll(cut);
    peelAll(reference);

    // A 0.2 step gives exactly what a 0.05 step gives. Velocity updates first (-1000 × 0.05 =
    // -50), then the centre moves by the new velocity (-50 × 0.05 = -2.5).
    EXPECT_EQ(cut.step(0.2), reference.step(0.05));
    EXPECT_EQ(cut.pose(), reference.pose());
    EXPECT_EQ(cut.velocity(), (DesktopVector{0, -50}));
    EXPECT_EQ(cut.bodyCenter(), (DesktopPoint{0, -2.5}));

    // Zero, negative and NaN time steps return no displacement and leave velocity and centre
    // untouched.
    for (const double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dt);
        EXPECT_EQ(cut.step(dt), DesktopVector::zero);
        EXPECT_EQ(cut.velocity(), (DesktopVector{0, -50}));
        EXPECT_EQ(cut.bodyCenter(), (DesktopPoint{0, -2.5}));
    }

    // After 100 more steps the downward speed sits at the 400 cap; one more step moves 400 × 0.05
    // = 20 down.
    for (int i = 0; i < 100; ++i) cut.step(0.05);
    EXPECT_EQ(cut.velocity(), (DesktopVector{0, -400}));
    EXPECT_EQ(cut.step(0.05), (DesktopVector{0, -20}));

    // Only the downward speed is capped.
    TuckitStickyTuning lifting = stickyTuning();
    lifting.gravity = 1000;
    TuckitStickyModel rising({0, 0}, 0, lifting);
    peelAll(rising);
    for (int i = 0; i < 100; ++i) rising.step(0.05);
    // Rising speed keeps growing: 100 × 1000 × 0.05 = 5000, with no cap.
    EXPECT_NEAR(rising.velocity().dy, 5000, tolerance);

    // A body that sticks or is held does not move.
    TuckitStickyModel held = restingAtOrigin();
    peelAll(held);
    // A held pad counts as support even with every pad peeled, so step returns zero and velocity
    // stays zero.
    held.dragPad(Pad::leftHand, {0, 0});
    EXPECT_EQ(held.step(0.05), DesktopVector::zero);
    EXPECT_EQ(held.velocity(), DesktopVector::zero);
    EXPECT_EQ(restingAtOrigin().step(0.05), DesktopVector::zero);
}

TEST(TuckitStickyModel, FlipTurnsAboutASingleStuckPadOnly) {
    TuckitStickyModel onFoot = restingAtOrigin();
    for (const Pad pad : {Pad::leftHand, Pad::rightHand, Pad::rightFoot}) onFoot.peel(pad);
    // With only the left foot stuck, the body turns about it. The centre's offset (28, 60) from
    // the foot turned by pi is (-28, -60), so the centre lands at (-56, -120) and the foot stays
    // put.
    onFoot.flip(pi);
    EXPECT_NEAR(onFoot.bodyRotation(), pi, tolerance);
    expectNear(onFoot.bodyCenter(), {-56, -120});
    EXPECT_EQ(onFoot.worldPosition(Pad::leftFoot), (DesktopPoint{-28, -60}));

    TuckitStickyModel onHands = restingAtOrigin();
    onHands.peel(Pad::leftFoot);
    onHands.peel(Pad::rightFoot);
    // With two pads stuck, flip leaves rotation and centre unchanged.
    onHands.flip(1.0);
    EXPECT_NEAR(onHands.bodyRotation(), 0, tolerance);
    expectNear(onHands.bodyCenter(), {0, 0});

    TuckitStickyModel falling = restingAtOrigin();
    peelAll(falling);
    // With no pad stuck, flip also does nothing.
    falling.flip(1.0);
    EXPECT_EQ(falling.bodyRotation(), 0);
}

TEST(TuckitStickyModel, HitFloorLandsWhereTheBodyIs) {
    TuckitStickyModel model = restingAtOrigin(0.3);
    model.relocateBody({100, 300});
    model.peel(Pad::rightHand);
    model.peel(Pad::leftFoot);
    model.peel(Pad::rightFoot);
    model.flip(0.5);  // about the left hand
    model.peel(Pad::leftHand);
    for (int i = 0; i < 10; ++i) model.step(0.05);
    const DesktopPoint fallen = model.bodyCenter();
    const double rotation = model.bodyRotation();
    ASSERT_NE(model.velocity(), DesktopVector::zero);

    // hitFloor sets the centre's y to the floor, keeps x and rotation, stops motion and sticks
    // every pad at its rest place turned by the kept rotation.
    model.hitFloor(12);
    EXPECT_EQ(model.bodyCenter(), (DesktopPoint{fallen.x, 12}));
    EXPECT_EQ(model.bodyRotation(), rotation);
    EXPECT_EQ(model.velocity(), DesktopVector::zero);
    EXPECT_EQ(model.stuckPadCount(), 4);
    const DesktopPoint offset = model.restOffset(Pad::rightFoot);
    expectNear(model.worldPosition(Pad::rightFoot),
               {fallen.x + offset.x * std::cos(rotation) - offset.y * std::sin(rotation),
                12 + offset.x * std::sin(rotation) + offset.y * std::cos(rotation)});

    model.relocateBody({5, 6});
    // relocateBody also resets rotation to 0, so the left hand sits at (5 - 40, 6 + 33).
    EXPECT_EQ(model.bodyRotation(), 0);
    EXPECT_EQ(model.worldPosition(Pad::leftHand), (DesktopPoint{-35, 39}));
}

TEST(TuckitStickyModel, NearestPadPrefersTheLaterPadOnATie) {
    const TuckitStickyModel model = restingAtOrigin();
    struct Case {
        DesktopPoint point;
        double radius;
        std::optional<Pad> nearest;
    };
    // Distance ties go to the later pad in pad order, and a pad exactly at the radius counts as
    // within it.
    const Case cases[] = {
        {{0, 33}, 50, Pad::rightHand},   // 40 from both hands
        {{0, 33}, 40, Pad::rightHand},   // the radius itself counts
        {{0, 33}, 39.9, std::nullopt},
        {{-30, 33}, 50, Pad::leftHand},
        {{0, -60}, 28, Pad::rightFoot},  // 28 from both feet
        {{0, 0}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + " within " + std::to_string(c.radius));
        EXPECT_EQ(model.nearestPad(c.point, c.radius), c.nearest);
    }

    // A held pad is found where it is held.
    TuckitStickyModel holding = restingAtOrigin();
    ASSERT_TRUE(holding.dragPad(Pad::leftHand, {200, 200}));
    // A held pad is found at the pointer position, not at its rest place or its old stuck point.
    EXPECT_EQ(holding.nearestPad({200, 201}, 2), Pad::leftHand);
    EXPECT_EQ(holding.nearestPad({-40, 33}, 2), std::nullopt);
}

TEST(TuckitStickyModel, PoseRoundTripsAndApplyingDropsTheDrag) {
    TuckitStickyModel source = restingAtOrigin();
    source.peel(Pad::rightHand);
    // This is the same pose as the left-foot case above: rotation -pi/2 and centre (-73, -7).
    source.stick(Pad::leftFoot, {-133, 21});
    const TuckitStickyPose saved = source.pose();

    TuckitStickyModel target({900, 900}, 1.0, stickyTuning());
    peelAll(target);
    target.dragPad(Pad::rightHand, {0, 0});
    target.step(0.05);
    // apply replaces the whole state: the drag is dropped and velocity is zeroed.
    target.apply(saved);
    EXPECT_EQ(target.pose(), saved);
    EXPECT_EQ(target.velocity(), DesktopVector::zero);
    EXPECT_FALSE(target.isStuck(Pad::rightHand));
    EXPECT_EQ(target.stuckPadCount(), 3);
    // The held hand was dropped: it sits at its rest place on the body again.
    const DesktopPoint restOffset = target.restOffset(Pad::rightHand);
    // Turning by -pi/2 takes (x, y) to (y, -x), so the dropped hand sits at the centre plus
    // (offset.y, -offset.x).
    expectNear(target.worldPosition(Pad::rightHand), {-73 + restOffset.y, -7 - restOffset.x});

    // A pose whose centre disagrees with its pads is snapped to them.
    TuckitStickyPose inconsistent = saved;
    inconsistent.bodyCenter = {1000, 1000};
    // The centre is recomputed from the stuck pads, so the pose read back equals the saved one.
    target.apply(inconsistent);
    EXPECT_EQ(target.pose(), saved);
}
