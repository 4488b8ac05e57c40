/*
 * Checks WindowContactScoop, which lets a moving window edge catch a body and then carry it.
 * acquire looks for an edge sweeping into an available, scoopable body. It returns a
 * WindowScoopState holding the edge's key, the sign of its motion and the body's inset from it.
 * carry takes that state and the edge as reported now. It returns either a carried step that keeps
 * the body at that inset or a released step naming why the carry ended.
 */
#include "Sensing/WindowContact/WindowContactScoop.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace glimmets {

// Declared in glimmets so googletest finds it by argument-dependent lookup and prints steps
// readably in failure messages.
inline void PrintTo(const WindowAttachmentStep& step, std::ostream* os) {
    // A released step is shown by its reason only; any other step prints its translation.
    if (step.kind() == WindowAttachmentStep::Kind::released) {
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

// First flag on, second off; the clingOnly case shows that a profile with the first flag off is
// never scooped.
const WindowInteractionProfile scoopable = attachmentProfile(true, false);

// x 100...140, y 100...140.
WindowContactBody scoopee(DesktopRect bounds = {100, 100, 40, 40}, WindowInteractionProfile profile = scoopable) {
    return contactBody(bounds, profile);
}

// The right edge of window 1 at `x`, spanning y 0...300.
WindowContactEdge rightEdge(double x, double delta, std::uint32_t window = 1) {
    return contactEdge(Kind::right, window, x, 0, 300, delta);
}

// Caught by window 1's right edge moving right, 4 points into the body.
const WindowScoopState heldRight{keyOf(1, Kind::right), 1, -4};

}  // namespace

// The inset is the body's low coordinate on the edge's axis minus the edge's position: 100 - 104 =
// -4, 100 - 130 = -30 and 100 - 103 = -3. The direction is the sign of the delta. A resting edge
// inside the body, an edge moving away or an empty list catches nothing.
TEST(WindowContactScoop, CatchesOnTheEarliestSweepWithItsDirectionAndInset) {
    struct Case {
        const char* name;
        std::vector<WindowContactEdge> edges;
        std::optional<WindowScoopState> expected;
    };
    const Case cases[] = {
        {"right edge moving right", {rightEdge(104, 9)}, WindowScoopState{keyOf(1, Kind::right), 1, -4}},
        {"left edge moving left", {contactEdge(Kind::left, 2, 130, 0, 300, -20)},
         WindowScoopState{keyOf(2, Kind::left), -1, -30}},
        {"top edge moving up", {contactEdge(Kind::top, 3, 103, 0, 300, 6)},
         WindowScoopState{keyOf(3, Kind::top), 1, -3}},
        {"the earlier of two", {rightEdge(110, 12, 1), rightEdge(103, 4, 2)},
         WindowScoopState{keyOf(2, Kind::right), 1, -3}},
        {"a resting edge it touches", {withMoving(rightEdge(120, 0), false)}, std::nullopt},
        {"an edge moving away", {rightEdge(95, -5)}, std::nullopt},
        {"no edges", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the earlier-of-two case both edges reach x 100, and window 2's edge is the expected
        // catch, with inset 100 - 103 = -3.
        EXPECT_EQ(WindowContactScoop::acquire(scoopee(), c.edges, standardTolerance), c.expected);
    }
}

TEST(WindowContactScoop, IsNeverAcquiredByAnUnavailableOrUnscoopableBody) {
    const std::vector<WindowContactEdge> sweeping{rightEdge(104, 9)};
    // The ASSERT proves this edge catches an ordinary body, so every nullopt below comes from the
    // body, not the edge.
    ASSERT_TRUE(WindowContactScoop::acquire(scoopee(), sweeping, standardTolerance));
    // Each exclusion reason must block acquisition on its own.
    for (const Exclusion reason : allWindowEnvironmentalContactExclusionReasons) {
        SCOPED_TRACE(toString(reason));
        EXPECT_EQ(WindowContactScoop::acquire(unavailableBody(scoopee(), reason), sweeping, standardTolerance),
                  std::nullopt);
    }
    const auto clingOnly = scoopee({100, 100, 40, 40}, attachmentProfile(false, true, 6, 3));
    EXPECT_EQ(WindowContactScoop::acquire(clingOnly, sweeping, standardTolerance), std::nullopt);
}

// A key mismatch in window, side or session is windowDisappeared. A jump outranks ineligibility,
// since an edge both discontinuous and ineligible reports discontinuity. A delta over 160 or NaN
// is also a discontinuity. A step of 0.5 either way, or an edge not moving, ends the resize
// gesture. Only a larger step against the scoop's direction counts as edgeMovedAway.
TEST(WindowContactScoop, CarryEndsOnAMissingJumpingIneligibleStoppedOrReversingEdge) {
    struct Case {
        const char* name;
        WindowScoopState scoop;
        WindowContactEdge edge;
        Reason expected;
    };
    // Direction -1 with inset 40, so an edge moving +3 moves against the scoop.
    const WindowScoopState heldLeftward{keyOf(1, Kind::right), -1, 40};
    const Case cases[] = {
        {"another window", heldRight, rightEdge(110, 6, 2), Reason::windowDisappeared},
        {"another edge", heldRight, contactEdge(Kind::left, 1, 110, 0, 300, 6), Reason::windowDisappeared},
        {"another session", heldRight, contactEdge(Kind::right, 1, 110, 0, 300, 6, 0, sessionT),
         Reason::windowDisappeared},
        {"discontinuous and ineligible", heldRight, withEligible(withDiscontinuous(rightEdge(110, 6), true), false),
         Reason::discontinuity},
        {"beyond the trusted delta", heldRight, rightEdge(270, 160.5), Reason::discontinuity},
        {"delta undefined", heldRight, rightEdge(110, notANumber), Reason::discontinuity},
        {"ineligible", heldRight, withEligible(rightEdge(110, 6), false), Reason::windowBecameIneligible},
        {"stopped at 0.5", heldRight, rightEdge(104.5, 0.5), Reason::resizeGestureEnded},
        {"turned back by 0.5", heldRight, rightEdge(103.5, -0.5), Reason::resizeGestureEnded},
        {"not moving", heldRight, withMoving(rightEdge(110, 6), false), Reason::resizeGestureEnded},
        {"turned back", heldRight, rightEdge(101, -3), Reason::edgeMovedAway},
        {"a leftward scoop turned back", heldLeftward, rightEdge(143, 3), Reason::edgeMovedAway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowContactScoop::carry(scoopee(), c.scoop, c.edge, standardTolerance),
                  WindowAttachmentStep::released(c.expected));
    }
}

TEST(WindowContactScoop, CarryingKeepsTheBodyAtItsInsetFromTheEdge) {
    auto body = scoopee();
    // The edge goes on from 104 to 110, then to 118.
    auto step = WindowContactScoop::carry(body, heldRight, rightEdge(110, 6), standardTolerance);
    // The target x is 110 - 4 = 106, so the body at 100 moves 6, and the scoop state comes back
    // unchanged.
    EXPECT_EQ(step, WindowAttachmentStep::carried({6, 0}, heldRight));
    // Applies the step as a caller would, so the next carry starts from 106 and needs 118 - 4 -
    // 106 = 8.
    body.bounds.x += step.translation().dx;
    step = WindowContactScoop::carry(body, heldRight, rightEdge(118, 8), standardTolerance);
    EXPECT_EQ(step, WindowAttachmentStep::carried({8, 0}, heldRight));

    // A body that was not moved is brought back to the inset, not just by the edge's step.
    EXPECT_EQ(WindowContactScoop::carry(scoopee(), heldRight, rightEdge(118, 8), standardTolerance),
              WindowAttachmentStep::carried({14, 0}, heldRight));

    // A falling top edge carries down.
    const WindowScoopState heldTop{keyOf(3, Kind::top), -1, 2};
    // The target y is 90 + 2 = 92, so the body at 100 moves by -8.
    EXPECT_EQ(WindowContactScoop::carry(scoopee(), heldTop, contactEdge(Kind::top, 3, 90, 0, 300, -8),
                                        standardTolerance),
              WindowAttachmentStep::carried({0, -8}, heldTop));
}
