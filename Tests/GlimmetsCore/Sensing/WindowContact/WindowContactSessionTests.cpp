/*
 * Checks WindowContactSession, which keeps supportByBody, a map from body ID to support state,
 * across calls to resolve. Each resolve takes the body, the edges seen now, a global on/off flag
 * and the tolerance. It works from the stored entry and then stores or erases that entry according
 * to the transition. A loss is reported once and erases the entry, so repeating the same call
 * gives none. invalidate and invalidateAll drop entries and report whether any went; clear empties
 * the map.
 */
#include "Sensing/WindowContact/WindowContactSession.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Loss = WindowSupportLossReason;
using TransitionKind = WindowSupportTransition::Kind;

// Builds a body with a zero vector in the third position, available for contact and keyed by id,
// since the session indexes entries by that ID.
WindowContactBody bodyNamed(const std::string& id, DesktopRect bounds, WindowInteractionProfile profile = riding) {
    return contactBody(bounds, profile, DesktopVector::zero, WindowEnvironmentalContactAvailability::available(), id);
}

// Applies a resolution's translation to the body, as the caller must before the next observation.
void move(WindowContactBody& body, const DesktopVector& by) {
    body.bounds.x += by.dx;
    body.bounds.y += by.dy;
}

}  // namespace

TEST(WindowContactSession, StoresSupportAcrossObservationsAndCarriesARider) {
    WindowContactSession session;
    auto body = bodyNamed("vuzi-1", {120, 204, 40, 40});

    // The feet start 4 above the edge at 200; the stored anchor 120 is the body's x minus the
    // edge's start 0.
    auto result = session.resolve(body, {topEdge(1, 200, 0, 500)}, true, standardTolerance);
    ASSERT_EQ(result.supportTransition.kind(), TransitionKind::acquired);
    EXPECT_EQ(session.supportByBody.at("vuzi-1"), supportOn(1, 120, 200));
    move(body, result.translation);

    // The window moves up and right over three observations; the body keeps its place on it.
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const double shift = 10.0 * step;
        // Each step raises the edge by 10 and shifts its span right by 10, so the ride translation
        // is (10, 10) and only the stored edge height changes.
        result = session.resolve(body, {topEdge(1, 200 + shift, shift, 500 + shift, 10)}, true, standardTolerance);
        ASSERT_EQ(result.supportTransition.kind(), TransitionKind::maintained);
        EXPECT_EQ(result.translation, (DesktopVector{10, 10}));
        move(body, result.translation);
        EXPECT_EQ(session.supportByBody.at("vuzi-1"), supportOn(1, 120, 200 + shift));
    }
    // That is 120 + 3 * 10 and 200 + 3 * 10, after the first resolve brought y from 204 down to
    // 200.
    EXPECT_EQ(body.bounds, (DesktopRect{150, 230, 40, 40}));

    // A jump ends the support and the entry.
    auto jumped = topEdge(1, 600, 30, 530, 370);
    jumped.discontinuous = true;
    EXPECT_EQ(session.resolve(body, {jumped}, true, standardTolerance), lostWith(Loss::discontinuity));
    EXPECT_TRUE(session.supportByBody.empty());
}

TEST(WindowContactSession, AfterALossSupportMustBeAcquiredAgain) {
    WindowContactSession session{{{"body", supportOn(1, 100, 200)}}};
    const auto body = bodyNamed("body", {100, 212.1, 40, 40}, standing);
    // Feet 12.1 above the edge are too far for a standing body to keep support, so the entry is
    // erased.
    EXPECT_EQ(session.resolve(body, {topEdge(1, 200, 0, 500)}, true, standardTolerance),
              lostWith(Loss::geometryNoLongerSupports));
    EXPECT_EQ(session, WindowContactSession{});
    // 12.1 above is too far to acquire.
    EXPECT_EQ(session.resolve(body, {topEdge(1, 200, 0, 500)}, true, standardTolerance),
              WindowContactResolution::none);
    EXPECT_TRUE(session.supportByBody.empty());
}

TEST(WindowContactSession, GlobalSwitchOffOrAnUnavailableBodyDropsTheEntry) {
    const auto desk = topEdge(1, 200, 0, 500);
    const auto body = bodyNamed("body", {100, 200, 40, 40});

    WindowContactSession session{{{"body", supportOn(1, 100, 200)}, {"other", supportOn(1, 300, 200)}}};
    // With the global flag off, the stored entry is lost as observationReset. Repeating the call
    // finds no entry and gives none, and only this body's entry goes.
    EXPECT_EQ(session.resolve(body, {desk}, false, standardTolerance), lostWith(Loss::observationReset));
    EXPECT_EQ(session.resolve(body, {desk}, false, standardTolerance), WindowContactResolution::none);
    EXPECT_FALSE(session.supportByBody.contains("body"));
    EXPECT_TRUE(session.supportByBody.contains("other"));

    auto dragged = body;
    dragged.availability =
        WindowEnvironmentalContactAvailability::unavailable(WindowEnvironmentalContactExclusionReason::userDragging);
    // Reseeds the entry so the drag case starts from support.
    session.supportByBody["body"] = supportOn(1, 100, 200);
    // A body made unavailable by user dragging loses support as userOwnershipChanged.
    EXPECT_EQ(session.resolve(dragged, {desk}, true, standardTolerance), lostWith(Loss::userOwnershipChanged));
    EXPECT_EQ(session.resolve(dragged, {desk}, true, standardTolerance), WindowContactResolution::none);
    EXPECT_FALSE(session.supportByBody.contains("body"));

    // An unavailable body that a moving edge reaches is still not pushed, and gains no entry.
    auto pushedWhileDragged = dragged;
    pushedWhileDragged.profile = ridingPushable;
    const auto rising = contactEdge(WindowEdgeKind::top, 2, 210, 0, 500, 5);
    EXPECT_EQ(session.resolve(pushedWhileDragged, {rising}, true, standardTolerance), WindowContactResolution::none);
    // Only the other body's entry remains.
    EXPECT_EQ(session.supportByBody.size(), 1u);
}

TEST(WindowContactSession, InvalidatingAWindowDropsEveryBodyOnIt) {
    WindowContactSession session{{
        {"a", supportOn(7, 10, 200)},
        {"b", supportOn(7, 90, 200, sessionT)},
        {"c", supportOn(8, 10, 300)},
    }};
    // Removes a and b, which both rest on window 7 although b's support came from another session;
    // c on window 8 stays. The call returns whether anything was removed, so repeating it gives
    // false.
    EXPECT_TRUE(session.invalidate(ExternalWindowID{7}));
    EXPECT_EQ(session, (WindowContactSession{{{"c", supportOn(8, 10, 300)}}}));
    EXPECT_FALSE(session.invalidate(ExternalWindowID{7}));

    // Same rule across all windows: true while entries existed, false on an empty map.
    EXPECT_TRUE(session.invalidateAll());
    EXPECT_TRUE(session.supportByBody.empty());
    EXPECT_FALSE(session.invalidateAll());

    session.supportByBody["d"] = supportOn(9, 0, 0);
    session.clear();
    EXPECT_EQ(session, WindowContactSession{});
}
