/*
 * Tests geometry helpers for desktop characters that touch. These cover contact frames shrunk by
 * insets, overlap resolution along the smaller overlap, bounce and knock velocities, and a bounded
 * number of separation passes. They also cover nearest neighbour by centre distance, pass-behind
 * edge detection, and stacking a rider on a support. Rectangles are x, y, width, height with y
 * growing upward, as the stacking cases show: a rider at y 53 sits 3 above a support spanning 0 to
 * 50. The NaN and empty cases here each expect no result or a neutral value.
 */
#include "Motion/GlimmetContactGeometry.h"
#include "Motion/GlimmetInteractionGeometry.h"
#include "Motion/GlimmetPassBehindGeometry.h"
#include "Motion/GlimmetStackGeometry.h"

#include "MotionTestValues.h"

#include <gtest/gtest.h>
#include <vector>

using namespace glimmets;
using namespace glimmets::MotionTestValues;

TEST(GlimmetContactGeometry, ContactFrameShrinksByInsets) {
    const DesktopRect panel{0, 0, 100, 100};
    // The second and fourth insets come off the width and the first and third off the height. That
    // gives a width of 100 − 20 − 20 = 60 at x 20, and a height of 100 − 10 − 5 = 85 at y 5.
    EXPECT_EQ(GlimmetContactGeometry::contactFrame(panel, 10, 20, 5, 20), (DesktopRect{20, 5, 60, 85}));
    // Insets that add up to more than the panel (60 + 60 > 100), or a NaN inset, leave the panel
    // unchanged.
    EXPECT_EQ(GlimmetContactGeometry::contactFrame(panel, 0, 60, 0, 60), panel);
    EXPECT_EQ(GlimmetContactGeometry::contactFrame(panel, kNaN, 0, 0, 0), panel);
}

// The other rect spans x 40 to 90 and y 10 to 60. The first rect overlaps by 10 in x and 40 in y,
// so it is pushed 10 horizontally, away from the other's centre. The third rect overlaps by 30 in
// x and 20 in y, so it moves 20 vertically.
TEST(GlimmetContactGeometry, ResolutionPushesAlongTheSmallerOverlap) {
    const DesktopRect other{40, 10, 50, 50};
    using Axis = GlimmetContactAxis;
    EXPECT_EQ(GlimmetContactGeometry::resolution({0, 0, 50, 50}, other),
              (GlimmetContactResolution{Axis::horizontal, {-10, 0}}));
    EXPECT_EQ(GlimmetContactGeometry::resolution({80, 0, 50, 50}, other),
              (GlimmetContactResolution{Axis::horizontal, {10, 0}}));
    EXPECT_EQ(GlimmetContactGeometry::resolution({20, 40, 50, 50}, other),
              (GlimmetContactResolution{Axis::vertical, {0, 20}}));
    EXPECT_EQ(GlimmetContactGeometry::resolution({20, -20, 50, 50}, other),
              (GlimmetContactResolution{Axis::vertical, {0, -20}}));
    // Equal overlaps go horizontal; equal centres push in the positive direction.
    EXPECT_EQ(GlimmetContactGeometry::resolution(other, other), (GlimmetContactResolution{Axis::horizontal, {50, 0}}));
}

TEST(GlimmetContactGeometry, NoResolutionWithoutOverlap) {
    const DesktopRect other{40, 10, 50, 50};
    EXPECT_FALSE(GlimmetContactGeometry::resolution({-10, 10, 50, 50}, other));  // touching edges
    EXPECT_FALSE(GlimmetContactGeometry::resolution({50, 20, 0, 10}, other));    // no width
    EXPECT_FALSE(GlimmetContactGeometry::resolution({50, 20, kNaN, 10}, other));
    EXPECT_FALSE(GlimmetContactGeometry::resolution({500, 500, 10, 10}, other));
}

// Along the contact axis, 200 rebounds to −76 while the other component is kept. A slower 100
// comes out as 0 instead of reversing, and a vertical contact leaves x alone. NaN restitution with
// a negative minimum also zeroes x.
TEST(GlimmetContactReaction, BounceAndKnock) {
    using Axis = GlimmetContactAxis;
    const double r = GlimmetContactReaction::restitution;
    const double m = GlimmetContactReaction::minBounceSpeed;
    const DesktopPoint bounced = GlimmetContactReaction::bounceVelocity({200, -50}, Axis::horizontal, r, m);
    EXPECT_NEAR(bounced.x, -76, 1e-12);
    EXPECT_EQ(bounced.y, -50);
    EXPECT_EQ(GlimmetContactReaction::bounceVelocity({100, -50}, Axis::horizontal, r, m), (DesktopPoint{0, -50}));
    EXPECT_EQ(GlimmetContactReaction::bounceVelocity({200, -50}, Axis::vertical, r, m), (DesktopPoint{200, -50}));
    EXPECT_EQ(GlimmetContactReaction::bounceVelocity({200, -50}, Axis::horizontal, kNaN, -4), (DesktopPoint{0, -50}));
    EXPECT_TRUE(GlimmetContactReaction::knocksRider(Axis::horizontal));
    EXPECT_FALSE(GlimmetContactReaction::knocksRider(Axis::vertical));

    // A knock takes the sign of the current x velocity times the given speed, with 0 when there is
    // no x motion, and uses the lift as y. A negative speed and a NaN lift give a zero knock.
    EXPECT_EQ(GlimmetContactReaction::knockVelocity({3, 7}, 220, 90), (DesktopPoint{220, 90}));
    EXPECT_EQ(GlimmetContactReaction::knockVelocity({-3, 7}, 220, 90), (DesktopPoint{-220, 90}));
    EXPECT_EQ(GlimmetContactReaction::knockVelocity({0, 7}, 220, 90), (DesktopPoint{0, 90}));
    EXPECT_EQ(GlimmetContactReaction::knockVelocity({-3, 0}, -5, kNaN), (DesktopPoint{0, 0}));
}

TEST(GlimmetContactWork, SeparationPassesAreBounded) {
    // Separation pass counts are clamped to the range 1 to 4.
    EXPECT_EQ(GlimmetContactWork::separationPasses(-2), 1);
    EXPECT_EQ(GlimmetContactWork::separationPasses(0), 1);
    EXPECT_EQ(GlimmetContactWork::separationPasses(3), 3);
    EXPECT_EQ(GlimmetContactWork::separationPasses(9), 4);
}

// Centres 30 and 40 apart give a distance of 50. The NaN rect is skipped, ties go to the earlier
// index, and the limit is inclusive, so 50 passes and 49.9 does not.
TEST(GlimmetInteractionGeometry, NearestByCentreDistance) {
    const DesktopRect me{0, 0, 10, 10};
    EXPECT_EQ(GlimmetInteractionGeometry::centerDistance(me, {30, 40, 10, 10}), 50);
    const std::vector<DesktopRect> others{{100, 0, 10, 10}, {kNaN, 0, 10, 10}, {30, 40, 10, 10}, {-30, -40, 10, 10}};
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, others), 2u);  // first of the two at 50
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, others, 50), 2u);
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, others, 49.9), std::nullopt);
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, others, -1), std::nullopt);
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, std::vector<DesktopRect>{me}, -1), 0u);  // 0 qualifies
    EXPECT_EQ(GlimmetInteractionGeometry::nearestIndex(me, {}), std::nullopt);
}

// The passer must reach strictly past the inset. A width of 86 from x −50 ends exactly at 36 and
// fails, while 86.5 ends at 36.5 and passes. A NaN inset counts as 0.
TEST(GlimmetPassBehindGeometry, PasserMustReachIntoTheSubject) {
    const DesktopRect subject{0, 0, 200, 100};
    // Inset 36: the passer has to reach past x 36 from the left.
    EXPECT_FALSE(GlimmetPassBehindGeometry::isTouchingEdge(subject, {-50, 0, 86, 100}));
    EXPECT_TRUE(GlimmetPassBehindGeometry::isTouchingEdge(subject, {-50, 0, 86.5, 100}));
    // A narrow subject keeps about 2 points: 40 wide gives an inset of 19, not 36.
    const DesktopRect narrow{0, 0, 40, 100};
    EXPECT_TRUE(GlimmetPassBehindGeometry::isTouchingEdge(narrow, {-50, 0, 69.5, 100}));
    EXPECT_FALSE(GlimmetPassBehindGeometry::isTouchingEdge(narrow, {-50, 0, 69, 100}));
    EXPECT_TRUE(GlimmetPassBehindGeometry::isTouchingEdge(subject, {-50, 0, 51, 100}, kNaN));  // inset 0

    using Entry = GlimmetPassBehindGeometry::EdgeEntry;
    // The first flag means the edge was newly entered and the second that the passer touches now.
    // This passer reaches x 50, so it touches, but it enters only if it was not touching before.
    const DesktopRect passer{-50, 0, 100, 100};
    EXPECT_EQ(GlimmetPassBehindGeometry::didEnterEdge(false, subject, passer), (Entry{true, true}));
    EXPECT_EQ(GlimmetPassBehindGeometry::didEnterEdge(true, subject, passer), (Entry{false, true}));
    EXPECT_EQ(GlimmetPassBehindGeometry::didEnterEdge(true, subject, {-500, 0, 10, 10}), (Entry{false, false}));
}

// The support's top is at y 50. With a 4-point gap and a 0.35 ratio, a rider 3 above or 4 sunk in
// passes but 5 above fails. The rider must also overlap at least 35 % of its own width and stay
// above the support's centre.
TEST(GlimmetStackGeometry, RiderNeedsGapAndOverlap) {
    const DesktopRect support{0, 0, 100, 50};
    struct Case {
        DesktopRect rider;
        bool supported;
    };
    const Case cases[] = {
        {{20, 53, 40, 40}, true},     // 3 above the top
        {{20, 55, 40, 40}, false},    // 5 above
        {{20, 46, 40, 40}, true},     // 4 sunk in
        {{88, 50, 40, 40}, false},    // 12 of 40 overlap = 30 %
        {{84, 50, 40, 40}, true},     // 16 of 40 = 40 %
        {{20, -10, 40, 40}, false},   // below the support's centre
        {{20, 50, 0, 40}, false},     // no width
        {{kNaN, 50, 40, 40}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetStackGeometry::anchor(c.rider, support, 4, 0.35).has_value(), c.supported)
            << c.rider.x << "," << c.rider.y;
    }
    // The anchor holds the rider's x offset from the support: 30 − 10 = 20.
    EXPECT_EQ(GlimmetStackGeometry::anchor({30, 50, 40, 40}, {10, 0, 100, 50}, 4, 0.35), (GlimmetStackAnchor{20}));
    // A negative gap counts as 0 and a ratio above 1 as 1.
    EXPECT_TRUE(GlimmetStackGeometry::anchor({20, 50, 40, 40}, support, -3, 7));
    // With the gap forced to 0, even half a point above the top is too far.
    EXPECT_FALSE(GlimmetStackGeometry::anchor({20, 50.5, 40, 40}, support, -3, 7));
}

// Overlap is measured against the rider's 100-point width. The two 50-point overlaps tie and the
// earlier index wins, and at a 0.6 ratio no 0.5 overlap qualifies.
TEST(GlimmetStackGeometry, SupportWithTheLargestOverlapWins) {
    const DesktopRect rider{50, 100, 100, 40};
    const std::vector<DesktopRect> supports{
        {0, 0, 80, 100},    // overlap 30
        {100, 0, 80, 100},  // overlap 50
        {200, 0, 80, 100},  // no overlap
        {100, 0, 50, 100},  // overlap 50, later
    };
    EXPECT_EQ(GlimmetStackGeometry::supportIndex(rider, supports, 4, 0.2), 1u);
    EXPECT_EQ(GlimmetStackGeometry::supportIndex(rider, supports, 4, 0.6), std::nullopt);
    // The rider rests at the support's x plus the anchor offset, 100 − 50 = 50, on the support's
    // top at y 100.
    EXPECT_EQ(GlimmetStackGeometry::restingOrigin({100, 40}, {100, 0, 80, 100}, GlimmetStackAnchor{-50}),
              (DesktopPoint{50, 100}));
}
