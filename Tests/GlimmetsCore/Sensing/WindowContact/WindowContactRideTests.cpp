/*
 * Checks WindowContactRide::follow, which takes a body, its stored support state, the edge now
 * reported and a tolerance. It either carries the body back to its anchor on that edge or reports
 * why support is lost. A riding body is placed with its left side at the edge's start plus the
 * stored anchor and its feet at the edge's height. A body whose profile does not ride keeps its x
 * and is only snapped to the edge height. The helpers build whole expected resolutions so each
 * case compares full results.
 */
#include "Sensing/WindowContact/WindowContactRide.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Loss = WindowSupportLossReason;

// Window 7 of session S, its top edge at 250 from x 300 to 800, risen by 50; the body stood 20 from its
// left end.
const WindowSupportState support = supportOn(7, 20, 200);
const WindowContactEdge windowTop = topEdge(7, 250, 300, 800, 50);
// Riding body at x 150, y 200: reaching x 320 (300 + anchor 20) and y 250 needs a translation of
// (170, 50).
const WindowContactBody rider = contactBody({150, 200, 40, 40}, riding);

WindowContactResolution follow(const WindowContactBody& body, const WindowContactEdge& edge,
                               const WindowSupportState& state = support,
                               const WindowContactTolerance& tolerance = standardTolerance) {
    return WindowContactRide::follow(body, state, edge, tolerance);
}

// Expected result of a successful ride: translation (dx, dy), a maintained transition, the support
// now at height edgeY with the given anchor, and one support contact on window 7 carrying the same
// translation.
WindowContactResolution ridden(double dx, double dy, double edgeY = 250, double anchor = 20) {
    const auto state = supportOn(7, anchor, edgeY);
    return WindowContactResolution{{dx, dy}, WindowSupportTransition::maintained(state), state,
                                   {supportContact(7, {dx, dy})}};
}

// Takes the edge by value, so the change applies to a copy and the shared windowTop stays as
// declared.
WindowContactEdge with(WindowContactEdge edge, void (*change)(WindowContactEdge&)) {
    change(edge);
    return edge;
}

}  // namespace

TEST(WindowContactRide, CarriesTheBodyToItsAnchorWithItsFeetOnTheEdge) {
    EXPECT_EQ(follow(rider, windowTop), ridden(170, 50));
    // The ends of a span come in either order.
    EXPECT_EQ(follow(rider, topEdge(7, 250, 800, 300, 50)), ridden(170, 50));
    // Downward too, and as far as the edge went.
    EXPECT_EQ(follow(contactBody({320, 400, 40, 40}, riding), topEdge(7, 250, 300, 800, -150)), ridden(0, -150));
}

// A mismatch in session, window or side between the stored support key and the reported edge,
// whichever holds the other side, is reported as windowDisappeared rather than as a geometry loss.
TEST(WindowContactRide, EndsWhenTheEdgeIsNotTheSupportingOne) {
    auto sideKey = support;
    sideKey.key.edge = WindowEdgeKind::left;
    struct Case {
        const char* name;
        WindowContactEdge edge;
        WindowSupportState state;
    };
    const Case cases[] = {
        {"another session", topEdge(7, 250, 300, 800, 50, 0, sessionT), support},
        {"another window", topEdge(8, 250, 300, 800, 50), support},
        {"another side", contactEdge(WindowEdgeKind::bottom, 7, 250, 300, 800, 50), support},
        {"support on a side", windowTop, sideKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(follow(rider, c.edge, c.state), lostWith(Loss::windowDisappeared));
    }
}

// Deltas up to 160 in size are followed and 161 is not. The delta only gates trust: 160 and -160
// give the same translation, which comes from the edge's position. A NaN delta or the
// discontinuous flag is a discontinuity, while an ineligible edge or a NaN height means the
// geometry no longer supports.
TEST(WindowContactRide, FollowsOnlyTrustedMotion) {
    struct Case {
        const char* name;
        WindowContactEdge edge;
        WindowContactResolution expected;
    };
    const Case cases[] = {
        {"delta 160", topEdge(7, 250, 300, 800, 160), ridden(170, 50)},
        {"delta -160", topEdge(7, 250, 300, 800, -160), ridden(170, 50)},
        {"delta 161", topEdge(7, 250, 300, 800, 161), lostWith(Loss::discontinuity)},
        {"delta -161", topEdge(7, 250, 300, 800, -161), lostWith(Loss::discontinuity)},
        {"undefined delta", topEdge(7, 250, 300, 800, notANumber), lostWith(Loss::discontinuity)},
        {"marked discontinuous", with(windowTop, [](WindowContactEdge& e) { e.discontinuous = true; }),
         lostWith(Loss::discontinuity)},
        {"not eligible", with(windowTop, [](WindowContactEdge& e) { e.eligible = false; }),
         lostWith(Loss::geometryNoLongerSupports)},
        {"undefined height", topEdge(7, notANumber, 300, 800, 50), lostWith(Loss::geometryNoLongerSupports)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(follow(rider, c.edge), c.expected);
    }
}

TEST(WindowContactRide, EndsWhenTheShrunkWindowLeavesTooLittleOverlap) {
    // Body 40 wide at anchor 20: x 320 to 360 on the edge.
    EXPECT_EQ(follow(rider, topEdge(7, 250, 300, 323, 50)), lostWith(Loss::horizontalOverlapLost));
    // Against the body's 320 to 360, an edge ending at 323 overlaps by 3 and one ending at 324 by
    // 4, so the standard tolerance keeps a ride at 4 but not at 3.
    EXPECT_EQ(follow(rider, topEdge(7, 250, 300, 324, 50)), ridden(170, 50));

    // Past the end there is no overlap; only a tolerance that needs none lets the body ride on.
    const auto farAnchor = supportOn(7, 600, 200);
    // Anchor 600 places the body at 900 to 940, wholly past the edge's end at 800.
    EXPECT_EQ(follow(rider, windowTop, farAnchor), lostWith(Loss::horizontalOverlapLost));
    auto lenient = WindowContactTolerance::standard;
    lenient.minimumMaintainOverlap = 0;
    // Translation 750 is the target 900 minus the body's current x of 150, and the result keeps
    // anchor 600.
    EXPECT_EQ(follow(rider, windowTop, farAnchor, lenient), ridden(750, 50, 250, 600));
}

// The first three cases straddle the vertical limit: a gap of 12 is snapped and 12.1 is lost. An
// overlap of 3 is reported as horizontalOverlapLost only when the feet are at the edge. With the
// feet 30 above, the geometry loss is reported instead, so the height check comes first. Each
// expected state keeps the stored anchor 20 and takes the edge height 250.
TEST(WindowContactRide, WithoutRidingItOnlyKeepsTheBodyInPlace) {
    struct Case {
        const char* name;
        DesktopRect bounds;
        WindowContactResolution expected;
    };
    const Case cases[] = {
        {"feet 12 below", {300, 238, 40, 40}, ridden(0, 12)},
        {"feet 12.1 below", {300, 237.9, 40, 40}, lostWith(Loss::geometryNoLongerSupports)},
        {"feet 12 above", {300, 262, 40, 40}, ridden(0, -12)},
        {"overlap 3 near the edge", {797, 250, 40, 40}, lostWith(Loss::horizontalOverlapLost)},
        {"overlap 3 far from the edge", {797, 280, 40, 40}, lostWith(Loss::geometryNoLongerSupports)},
        {"beside the window", {900, 250, 40, 40}, lostWith(Loss::horizontalOverlapLost)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(follow(contactBody(c.bounds, standing), windowTop), c.expected);
    }
}
