/*
 * Checks how a body clings to a window edge: the grip's hold distance, acquiring a cling on an
 * edge, and carrying the body on each later edge update. holdDistance is the grip plus the larger
 * of the tolerance's penetration slop and the profile's threshold. acquire yields a state keyed to
 * the edge, with an anchor along it, only for an available body whose profile clings and an edge
 * that is eligible, continuous, within the trusted delta, within the slop of the body and
 * overlapping it. carry then tests key match, continuity, eligibility, grip and motion in that
 * order. It gives back either a translation with the state, or a release reason.
 */
#include "Sensing/WindowContact/WindowContactCling.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace glimmets {

// Released steps print their reason. Every other kind is printed as a carried translation.
inline void PrintTo(const WindowClingStep& step, std::ostream* os) {
    if (step.kind() == WindowClingStep::Kind::released) {
        *os << "released(" << toString(*step.releaseReason()) << ")";
        return;
    }
    *os << "carried ";
    PrintTo(step.translation(), os);
}

}  // namespace glimmets

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Kind = WindowEdgeKind;
using Reason = WindowContactReleaseReason;
using Exclusion = WindowEnvironmentalContactExclusionReason;

// Holds 6 + max(slop, 3) points per step.
const WindowInteractionProfile gripped = attachmentProfile(false, true, 6, 3);
// With grip and threshold both zero, the hold distance is just the slop: 1 point with
// standardTolerance.
const WindowInteractionProfile gripless = attachmentProfile(false, true, 0, 0);

// x 100...140, y 100...140.
WindowContactBody clinger(WindowInteractionProfile profile = gripped) {
    // The builder keeps the 40 by 40 geometry fixed, so only the profile varies between cases.
    return contactBody({100, 100, 40, 40}, profile);
}

// The left edge of window 1 at `x`, spanning y 50...300.
WindowContactEdge leftEdge(double x, double delta = 0, std::uint32_t window = 1,
                           ExternalWindowObservationSessionID session = sessionS) {
    // Arguments are kind, window, coordinate, span start, span end and delta, and the session
    // comes last. Leaving out the delta gives a resting edge.
    return contactEdge(Kind::left, window, x, 50, 300, delta, 0, session);
}

// Anchor 50 is what acquire yields for leftEdge: the body's bottom, 100, minus the span's start,
// 50. The carry cases can therefore start from a state acquire could produce.
const WindowClingState heldLeft{keyOf(1, Kind::left), 50};

}  // namespace

TEST(WindowContactCling, GripHoldsItsStrengthPlusTheLargerOfSlopAndThreshold) {
    struct Case {
        double grip, threshold, slop, expected;
    };
    // Worked values: 6 + max(1, 3) = 9, 6 + max(5, 3) = 11, 0 + max(1, 0) = 1, 2 + max(1, 4) = 6,
    // and all zeros give 0.
    const Case cases[] = {{6, 3, 1, 9}, {6, 3, 5, 11}, {0, 0, 1, 1}, {2, 4, 1, 6}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grip << " " << c.threshold << " " << c.slop);
        EXPECT_EQ(WindowClingGrip::holdDistance(attachmentProfile(false, true, c.grip, c.threshold), c.slop),
                  c.expected);
    }
}

TEST(WindowContactCling, IsAcquiredOnAnEdgeItTouchesWithinTheSlopMovingOrNot) {
    struct Case {
        const char* name;
        WindowContactEdge edge;
        WindowClingState expected;
    };
    // Acquire accepts the edge coordinate from minX − slop to maxX + slop inclusive: 99 and 141
    // for this body. The anchor is the body's near side minus the span's lower end. The top edge
    // spanning 60 to 200 gives 100 − 60 = 40, and the reversed span 300 to 50 gives 100 − 50 = 50.
    // A delta of exactly 160, the trusted maximum, is still accepted.
    const Case cases[] = {
        {"resting left edge just past maxX", leftEdge(140.5), {keyOf(1, Kind::left), 50}},
        {"at maxX plus the slop", leftEdge(141), {keyOf(1, Kind::left), 50}},
        {"at minX minus the slop", leftEdge(99), {keyOf(1, Kind::left), 50}},
        {"inside the body", contactEdge(Kind::right, 2, 120, 300, 50), {keyOf(2, Kind::right), 50}},
        {"top edge under the feet", contactEdge(Kind::top, 3, 99, 60, 200), {keyOf(3, Kind::top), 40}},
        {"moving within the trusted delta", leftEdge(140, 160), {keyOf(1, Kind::left), 50}},
        {"under another session", leftEdge(140, 0, 1, sessionT), {keyOf(1, Kind::left, sessionT), 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowContactCling::acquire(clinger(), c.edge, standardTolerance), c.expected);
    }
}

TEST(WindowContactCling, IsRefusedForAnUnavailableOrNonClingingBodyAndForUnfitEdges) {
    const auto touching = leftEdge(140);
    // This baseline acquire must succeed, so that each refusal below comes from its one changed
    // input.
    ASSERT_TRUE(WindowContactCling::acquire(clinger(), touching, standardTolerance));
    struct Case {
        const char* name;
        WindowContactBody body;
        WindowContactEdge edge;
    };
    // The edge must fall within the slop: 141.01 and 98.99 miss by 0.01. Its span must overlap the
    // body's 100 to 140 extent strictly, so a span that only meets it at 140 or at 100 is refused.
    // A delta above 160, NaN or infinite also refuses.
    const Case cases[] = {
        {"being dragged", unavailableBody(clinger(), Exclusion::userDragging), touching},
        {"hidden", unavailableBody(clinger(), Exclusion::hidden), touching},
        {"profile does not cling", clinger(attachmentProfile(true, false, 6, 3)), touching},
        {"not eligible", clinger(), withEligible(touching, false)},
        {"discontinuous", clinger(), withDiscontinuous(touching, true)},
        {"beyond the trusted delta", clinger(), leftEdge(140, 160.5)},
        {"delta undefined", clinger(), leftEdge(140, notANumber)},
        {"delta infinite", clinger(), leftEdge(140, -inf)},
        {"past maxX plus the slop", clinger(), leftEdge(141.01)},
        {"before minX minus the slop", clinger(), leftEdge(98.99)},
        {"span starts at the body's top", clinger(), contactEdge(Kind::left, 1, 140, 140, 300)},
        {"span ends at the body's bottom", clinger(), contactEdge(Kind::left, 1, 140, 0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowContactCling::acquire(c.body, c.edge, standardTolerance), std::nullopt);
    }
}

TEST(WindowContactCling, CarryChecksMatchJumpEligibilityGripThenMotionInThisOrder) {
    struct Case {
        const char* name;
        WindowInteractionProfile profile;
        WindowContactEdge edge;
        WindowClingStep expected;
    };
    // Every carried step is expected to return heldLeft unchanged alongside its translation.
    const auto released = [](Reason reason) { return WindowClingStep::released(reason); };
    const auto carried = [](DesktopVector by) { return WindowClingStep::carried(by, heldLeft); };
    // The order shows in the paired cases. Discontinuous and ineligible reports discontinuity. A
    // delta beyond 160 counts as discontinuity even when the edge is ineligible. Ineligible with a
    // 20-point move reports ineligibility, not grip. With hold 9, a delta of 9 is carried and 9.5
    // is released. In these cases a delta of 0.5 or less, or an edge that is not moving, yields a
    // zero translation for the gripped profile. The gripless profile (hold 1) releases with
    // resizeGestureEnded instead, carries 0.8, and releases at 1.5 for grip.
    const Case cases[] = {
        {"another window", gripped, leftEdge(140, 1, 2), released(Reason::windowDisappeared)},
        {"another session", gripped, leftEdge(140, 1, 1, sessionT), released(Reason::windowDisappeared)},
        {"another edge of the window", gripped, contactEdge(Kind::right, 1, 140, 50, 300, 1),
         released(Reason::windowDisappeared)},
        {"discontinuous and ineligible", gripped, withEligible(withDiscontinuous(leftEdge(140, 1), true), false),
         released(Reason::discontinuity)},
        {"beyond the trusted delta", gripped, withEligible(leftEdge(140, 160.5), false),
         released(Reason::discontinuity)},
        {"delta undefined", gripped, leftEdge(140, notANumber), released(Reason::discontinuity)},
        {"delta minus infinite", gripped, leftEdge(140, -inf), released(Reason::discontinuity)},
        {"ineligible, small move", gripped, withEligible(leftEdge(140, 1), false),
         released(Reason::windowBecameIneligible)},
        {"ineligible, beyond the grip", gripped, withEligible(leftEdge(140, 20), false),
         released(Reason::windowBecameIneligible)},
        {"beyond the grip", gripped, leftEdge(150, 9.5), released(Reason::gripExceeded)},
        {"beyond the grip, backwards", gripped, leftEdge(130, -9.5), released(Reason::gripExceeded)},
        {"at the trusted delta", gripped, leftEdge(300, 160), released(Reason::gripExceeded)},
        {"exactly the grip", gripped, leftEdge(149, 9), carried({9, 0})},
        {"backwards", gripped, leftEdge(139.4, -0.6), carried({-0.6, 0})},
        {"0.4 with grip", gripped, leftEdge(140.4, 0.4), carried({0, 0})},
        {"0.5 with grip", gripped, leftEdge(140.5, 0.5), carried({0, 0})},
        {"not moving with grip", gripped, withMoving(leftEdge(143, 3), false), carried({0, 0})},
        {"0.4 without grip", gripless, leftEdge(140.4, 0.4), released(Reason::resizeGestureEnded)},
        {"resting without grip", gripless, leftEdge(140), released(Reason::resizeGestureEnded)},
        {"not moving without grip", gripless, withMoving(leftEdge(140.8, 0.8), false),
         released(Reason::resizeGestureEnded)},
        {"0.8 without grip", gripless, leftEdge(140.8, 0.8), carried({0.8, 0})},
        {"beyond the slop without grip", gripless, leftEdge(141.5, 1.5), released(Reason::gripExceeded)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same heldLeft state, and only the profile and the edge
        // change.
        EXPECT_EQ(WindowContactCling::carry(clinger(c.profile), heldLeft, c.edge, standardTolerance), c.expected);
    }
}

TEST(WindowContactCling, CarryFollowsAHorizontalEdgeVerticallyAndKeepsTheStoredAnchor) {
    // The anchor is not re-measured: the state comes back as it was given.
    const WindowClingState held{keyOf(4, Kind::top), 1234};
    // A top edge is horizontal, so its delta of 4 becomes the vertical translation {0, 4}. Anchor
    // 1234 lies outside any real span, yet it comes back untouched.
    const auto step =
        WindowContactCling::carry(clinger(), held, contactEdge(Kind::top, 4, 104, 0, 300, 4), standardTolerance);
    EXPECT_EQ(step, WindowClingStep::carried({0, 4}, held));
    EXPECT_EQ(step.releaseReason(), std::nullopt);
}

TEST(WindowContactCling, ALargerSlopWidensTheGripOfAWeakProfile) {
    // Grip 2, threshold 1: the slop of 3 decides, so the edge may move 5 points.
    const auto tolerance = WindowContactTolerance::make(6, 12, 8, 4, 3, 40, 160).value();
    const auto body = clinger(attachmentProfile(false, true, 2, 1));
    EXPECT_EQ(WindowContactCling::carry(body, heldLeft, leftEdge(145, 5), tolerance),
              WindowClingStep::carried({5, 0}, heldLeft));
    // 5.01 is past the hold of 5, so the cling releases.
    EXPECT_EQ(WindowContactCling::carry(body, heldLeft, leftEdge(145.01, 5.01), tolerance),
              WindowClingStep::released(Reason::gripExceeded));
    // With the standard slop of 1 it holds 3.
    EXPECT_EQ(WindowContactCling::carry(body, heldLeft, leftEdge(145, 5), standardTolerance),
              WindowClingStep::released(Reason::gripExceeded));
    // With slop 1 the hold is 2 + max(1, 1) = 3, so 3 is carried where 5 was released.
    EXPECT_EQ(WindowContactCling::carry(body, heldLeft, leftEdge(143, 3), standardTolerance),
              WindowClingStep::carried({3, 0}, heldLeft));
}
