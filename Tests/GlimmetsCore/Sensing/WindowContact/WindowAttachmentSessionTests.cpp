/*
 * Tests WindowAttachmentSession::resolve, which advances a held scoop or cling by one step. It
 * takes a body, the nearby window edges, a global switch, the edge velocity, a discontinuity flag
 * and a tolerance. The resolution it returns holds a translation, an optional release reason and
 * impulse, and the scoop and cling states now held, and the session keeps those states for the
 * next step. The tests cover switching off, unavailable bodies, catching, following and letting
 * go, the choice of edge, and invalidation.
 */
#include "Sensing/WindowContact/WindowAttachmentSession.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace glimmets {

// Lets gtest print a failing resolution readably, showing only the optional parts that are
// present.
inline void PrintTo(const WindowAttachmentResolution& r, std::ostream* os) {
    *os << "translation ";
    PrintTo(r.translation, os);
    if (r.release) *os << ", release " << toString(*r.release);
    if (r.impulse) {
        *os << ", ";
        PrintTo(*r.impulse, os);
    }
    if (r.scooped) {
        *os << ", ";
        PrintTo(*r.scooped, os);
    }
    if (r.clinging) {
        *os << ", ";
        PrintTo(*r.clinging, os);
    }
}

}  // namespace glimmets

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Kind = WindowEdgeKind;
using Reason = WindowContactReleaseReason;
using Exclusion = WindowEnvironmentalContactExclusionReason;

// Scooped and clinging, grip 6 + max(slop, 3); keeps half the edge's velocity up to 200 pt/s.
const WindowInteractionProfile both = attachmentProfile(true, true, 6, 3, true, 0.5, 200);

// x 100...140, y 100...140.
WindowContactBody attachable(DesktopRect bounds = {100, 100, 40, 40}) { return contactBody(bounds, both); }

// A left edge at `x` spanning y 50...300; resting unless `delta` is given.
WindowContactEdge leftEdgeOf(std::uint32_t window, double x, double delta = 0, int rank = 0) {
    // The y range 50…300 covers the body's 100…140, so the edge overlaps the body's side.
    return contactEdge(Kind::left, window, x, 50, 300, delta, rank);
}

// A right edge at `x` spanning y 0...300.
WindowContactEdge rightEdge(std::uint32_t window, double x, double delta, int rank = 0) {
    return contactEdge(Kind::right, window, x, 0, 300, delta, rank);
}

// A release answer: no movement, nothing held.
inline WindowAttachmentResolution releasedWith(WindowContactReleaseReason reason,
                                               std::optional<WindowReleaseImpulse> impulse = std::nullopt) {
    // Field order is translation, release, impulse, scoop, cling, the same as in holding below.
    return WindowAttachmentResolution{DesktopVector::zero, reason, impulse, std::nullopt, std::nullopt};
}

// The state produced by catching leftEdgeOf(1, 140), as the first cling test shows.
const WindowClingState clingOnWindow1{keyOf(1, Kind::left), 50};
// The state produced by catching rightEdge(2, 104, 9), as the first scoop test shows.
const WindowScoopState scoopByWindow2{keyOf(2, Kind::right), 1, -4};

WindowAttachmentResolution holding(std::optional<WindowScoopState> scoop, std::optional<WindowClingState> cling,
                                   DesktopVector translation = DesktopVector::zero) {
    return WindowAttachmentResolution{translation, std::nullopt, std::nullopt, scoop, cling};
}

// One resolve step with defaults: enabled, no edge velocity, a continuous step and the standard
// tolerance.
WindowAttachmentResolution step(WindowAttachmentSession& session, const WindowContactBody& body,
                                const std::vector<WindowContactEdge>& edges, double edgeVelocity = 0,
                                bool discontinuous = false, bool globalEnabled = true) {
    return session.resolve(body, edges, globalEnabled, edgeVelocity, discontinuous, standardTolerance);
}

}  // namespace

// With the global switch off, an empty session stays idle and unchanged even though both edges
// could catch. A held cling or scoop is let go with settingsDisabled and no impulse, despite
// velocity 500, and the session is emptied.
TEST(WindowAttachmentSession, SwitchedOffItIsIdleWhenEmptyAndLetsGoWithSettingsDisabledWhenHolding) {
    const std::vector<WindowContactEdge> edges{leftEdgeOf(1, 140), rightEdge(2, 104, 9)};
    WindowAttachmentSession empty;
    EXPECT_EQ(step(empty, attachable(), edges, 500, false, false), WindowAttachmentResolution::idle);
    EXPECT_EQ(empty, WindowAttachmentSession{});

    for (const auto& held : {WindowAttachmentSession(std::nullopt, clingOnWindow1),
                             WindowAttachmentSession(scoopByWindow2)}) {
        auto session = held;
        EXPECT_EQ(step(session, attachable(), edges, 500, false, false), releasedWith(Reason::settingsDisabled));
        EXPECT_EQ(session, WindowAttachmentSession{});
    }
}

// Each exclusion maps to its own release reason, and hostUnavailable and hidden share
// contactSuppressed. A release caused by an unavailable body never carries an impulse. An empty
// session with catchable edges stays idle.
TEST(WindowAttachmentSession, AnUnavailableBodyIsLetGoForItsReasonWithoutImpulseAndCaughtByNothing) {
    struct Case {
        Exclusion exclusion;
        Reason expected;
    };
    const Case cases[] = {
        {Exclusion::userDragging, Reason::userDragBegan},
        {Exclusion::heldByMagnet, Reason::magnetCaptureBegan},
        {Exclusion::hostUnavailable, Reason::contactSuppressed},
        {Exclusion::hidden, Reason::contactSuppressed},
    };
    // The held edge jumps beyond the grip: had the body been available, it would have let go with an impulse.
    const std::vector<WindowContactEdge> edges{leftEdgeOf(1, 160, 20), rightEdge(2, 104, 9)};
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.exclusion));
        const auto body = unavailableBody(attachable(), c.exclusion);
        for (const auto& held : {WindowAttachmentSession(std::nullopt, clingOnWindow1),
                                 WindowAttachmentSession(scoopByWindow2)}) {
            auto session = held;
            EXPECT_EQ(step(session, body, edges, 500), releasedWith(c.expected));
            EXPECT_EQ(session, WindowAttachmentSession{});
        }
        WindowAttachmentSession empty;
        EXPECT_EQ(step(empty, body, {leftEdgeOf(1, 140), rightEdge(2, 104, 9)}, 500), WindowAttachmentResolution::idle);
        EXPECT_EQ(empty, WindowAttachmentSession{});
    }
}

// Catching gives zero translation. The edge's delta of 5 moves the body by {5, 0}, while a delta
// of 0.4 gives no translation and keeps the cling. Dropping window 1 from the edges releases with
// windowDisappeared and no impulse.
TEST(WindowAttachmentSession, AClingIsCaughtFollowedAndLetGoWithTheEdgesVelocityWhereAllowed) {
    WindowAttachmentSession session;
    EXPECT_EQ(step(session, attachable(), {leftEdgeOf(1, 140)}), holding(std::nullopt, clingOnWindow1));
    EXPECT_EQ(session.cling(), clingOnWindow1);

    EXPECT_EQ(step(session, attachable(), {leftEdgeOf(1, 145, 5)}, 300), holding(std::nullopt, clingOnWindow1, {5, 0}));
    EXPECT_EQ(step(session, attachable(), {leftEdgeOf(1, 145.4, 0.4)}), holding(std::nullopt, clingOnWindow1));

    // The window is gone: no impulse, whatever the velocity.
    EXPECT_EQ(step(session, attachable(), {leftEdgeOf(2, 140)}, 500), releasedWith(Reason::windowDisappeared));
    EXPECT_EQ(session, WindowAttachmentSession{});

    // Half of the 300 pt/s edge velocity is 150, which is within the 200 cap, along the left
    // edge's direction.
    const WindowReleaseImpulse gripImpulse{{150, 0}, Kind::left, Reason::gripExceeded};
    struct Case {
        const char* name;
        WindowContactEdge edge;
        bool discontinuous;
        WindowAttachmentResolution expected;
    };
    // A jump of 20 is beyond the grip of 6 + max(slop, 3). A discontinuous step keeps the
    // gripExceeded reason but drops the impulse. An edge that is itself marked discontinuous is
    // released for discontinuity instead.
    const Case cases[] = {
        {"beyond the grip", leftEdgeOf(1, 160, 20), false, releasedWith(Reason::gripExceeded, gripImpulse)},
        {"beyond the grip in a discontinuous step", leftEdgeOf(1, 160, 20), true, releasedWith(Reason::gripExceeded)},
        {"the edge jumped", withDiscontinuous(leftEdgeOf(1, 160, 20), true), false,
         releasedWith(Reason::discontinuity)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowAttachmentSession clinging(std::nullopt, clingOnWindow1);
        EXPECT_EQ(step(clinging, attachable(), {c.edge}, 300, c.discontinuous), c.expected);
        EXPECT_EQ(clinging, WindowAttachmentSession{});
    }
}

// The sweep through the body's left side at 100 catches a scoop with no movement. The next step
// carries the body by the delta of 6, and moving body.bounds keeps it against the edge for the
// cases below.
TEST(WindowAttachmentSession, AScoopIsCaughtWithoutMovingCarriedThenFlungWhenTheEdgeTurnsBack) {
    WindowAttachmentSession session;
    auto body = attachable();
    // The right edge of window 2 sweeps from 95 to 104; it also touches the body, but a scoop comes first.
    EXPECT_EQ(step(session, body, {rightEdge(2, 104, 9)}), holding(scoopByWindow2, std::nullopt));
    auto carried = step(session, body, {rightEdge(2, 110, 6)});
    EXPECT_EQ(carried, holding(scoopByWindow2, std::nullopt, {6, 0}));
    body.bounds.x += carried.translation.dx;

    // Half of −300 pt/s gives −150 in x.
    const WindowReleaseImpulse backImpulse{{-150, 0}, Kind::right, Reason::edgeMovedAway};
    struct Case {
        const char* name;
        WindowContactEdge edge;
        bool discontinuous;
        WindowAttachmentResolution expected;
    };
    // Each case runs on a copy of the carrying session. Turning back or stopping (a delta of only
    // 0.5) releases with an impulse unless the step is discontinuous, and an edge marked
    // discontinuous releases for discontinuity.
    const Case cases[] = {
        {"turned back", rightEdge(2, 107, -3), false, releasedWith(Reason::edgeMovedAway, backImpulse)},
        {"turned back in a discontinuous step", rightEdge(2, 107, -3), true, releasedWith(Reason::edgeMovedAway)},
        {"the edge jumped", withDiscontinuous(rightEdge(2, 107, -3), true), false,
         releasedWith(Reason::discontinuity)},
        {"stopped", rightEdge(2, 110.5, 0.5), false,
         releasedWith(Reason::resizeGestureEnded, WindowReleaseImpulse{{-150, 0}, Kind::right,
                                                                       Reason::resizeGestureEnded})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scooping = session;
        EXPECT_EQ(step(scooping, body, {c.edge}, -300, c.discontinuous), c.expected);
        EXPECT_EQ(scooping, WindowAttachmentSession{});
    }
}

// The top edge at y 99 touches the body's bottom, yet the sweeping edge still scoops, even at the
// higher rank 5, and no cling is made alongside it.
TEST(WindowAttachmentSession, ASweepingEdgeScoopsEvenWhileAnotherEdgeIsTouched) {
    WindowAttachmentSession session;
    const auto restingUnderFeet = contactEdge(Kind::top, 1, 99, 0, 300, 0, 0);
    EXPECT_EQ(step(session, attachable(), {restingUnderFeet, rightEdge(2, 104, 9, 5)}),
              holding(scoopByWindow2, std::nullopt));
    EXPECT_EQ(session.cling(), std::nullopt);
}

// Among touched edges, the cling goes to the lowest rank, then the lowest window number compared
// as unsigned, then the earlier edge in the list. An untouched edge is never chosen, whatever its
// rank. Every catch has zero translation and is stored in the session.
TEST(WindowAttachmentSession, AClingGoesToTheLowerRankThenTheLowerWindowThenTheListOrder) {
    const auto topOf5 = contactEdge(Kind::top, 5, 99, 0, 300);
    const auto leftOf5 = leftEdgeOf(5, 140);
    struct Case {
        const char* name;
        std::vector<WindowContactEdge> edges;
        WindowContactKey expected;
    };
    const Case cases[] = {
        {"lower rank", {leftEdgeOf(1, 140, 0, 2), leftEdgeOf(9, 100, 0, 1)}, keyOf(9, Kind::left)},
        {"negative rank", {leftEdgeOf(1, 140, 0, 0), leftEdgeOf(9, 100, 0, -1)}, keyOf(9, Kind::left)},
        {"equal ranks, lower window", {leftEdgeOf(9, 140), leftEdgeOf(4, 100)}, keyOf(4, Kind::left)},
        {"window numbers unsigned", {leftEdgeOf(0xFFFFFFFFu, 140), leftEdgeOf(4, 100)}, keyOf(4, Kind::left)},
        {"same window, list order", {topOf5, leftOf5}, keyOf(5, Kind::top)},
        {"same window, other order", {leftOf5, topOf5}, keyOf(5, Kind::left)},
        {"an untouched edge of lower rank", {leftEdgeOf(1, 200, 0, -5), leftEdgeOf(2, 140, 0, 3)}, keyOf(2, Kind::left)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowAttachmentSession session;
        const auto result = step(session, attachable(), c.edges);
        ASSERT_TRUE(result.clinging);
        EXPECT_EQ(result.clinging->key, c.expected);
        EXPECT_EQ(result.translation, DesktopVector::zero);
        EXPECT_EQ(session.cling(), result.clinging);
    }
}

// A step that releases never catches, even with window 2 ready, so the new cling comes only on the
// next step. A scoop released by turning back is not taken over by window 3 sweeping in. While
// still held, window 2 keeps carrying even though window 3 is listed first.
TEST(WindowAttachmentSession, AReleasingStepNeverCatchesAndACarriedEdgeIsKeptOverAnEarlierHit) {
    // Let go of window 1 while window 2 is there to cling to: caught only in the next step.
    WindowAttachmentSession session(std::nullopt, clingOnWindow1);
    const std::vector<WindowContactEdge> window2{leftEdgeOf(2, 140)};
    EXPECT_EQ(step(session, attachable(), window2), releasedWith(Reason::windowDisappeared));
    EXPECT_EQ(session, WindowAttachmentSession{});
    EXPECT_EQ(step(session, attachable(), window2), holding(std::nullopt, WindowClingState{keyOf(2, Kind::left), 50}));

    // A scoop let go by a turn while another edge sweeps in.
    WindowAttachmentSession scooping(scoopByWindow2);
    EXPECT_EQ(step(scooping, attachable(), {rightEdge(2, 101, -3), rightEdge(3, 105, 5)}),
              releasedWith(Reason::edgeMovedAway));
    EXPECT_EQ(scooping, WindowAttachmentSession{});

    // Window 3 enters first (entry 0) but the held window 2 keeps carrying.
    scooping = WindowAttachmentSession(scoopByWindow2);
    EXPECT_EQ(step(scooping, attachable(), {rightEdge(3, 105, 5), rightEdge(2, 110, 6)}),
              holding(scoopByWindow2, std::nullopt, {6, 0}));
}

// Invalidation matches the window number only: the cling's key was made under sessionT, yet window
// 7 clears it. Each call returns whether anything was removed. With both held, invalidating window
// 2 removes only the scoop. clear empties the session without a result.
TEST(WindowAttachmentSession, InvalidationComparesOnlyTheWindow) {
    const WindowClingState clingUnderT{keyOf(7, Kind::top, sessionT), 12};
    WindowAttachmentSession session(std::nullopt, clingUnderT);
    EXPECT_FALSE(session.invalidate(ExternalWindowID{8}));
    EXPECT_EQ(session.cling(), clingUnderT);
    EXPECT_TRUE(session.invalidate(ExternalWindowID{7}));
    EXPECT_EQ(session, WindowAttachmentSession{});
    EXPECT_FALSE(session.invalidate(ExternalWindowID{7}));

    // Both held on different windows: each goes with its own window.
    session = WindowAttachmentSession(scoopByWindow2, clingOnWindow1);
    EXPECT_TRUE(session.invalidate(ExternalWindowID{2}));
    EXPECT_EQ(session, WindowAttachmentSession(std::nullopt, clingOnWindow1));

    EXPECT_TRUE(session.invalidateAll());
    EXPECT_EQ(session, WindowAttachmentSession{});
    EXPECT_FALSE(session.invalidateAll());

    session = WindowAttachmentSession(scoopByWindow2, clingOnWindow1);
    session.clear();
    EXPECT_EQ(session, WindowAttachmentSession{});
}

// When both are held, only the cling is advanced. The scoop edge's turn is ignored, the scoop
// state is kept and the body follows the cling's delta of 5. Letting go of the cling empties the
// whole session, scoop included.
TEST(WindowAttachmentSession, ASessionMadeWithBothAdvancesOnlyTheCling) {
    WindowAttachmentSession session(scoopByWindow2, clingOnWindow1);
    // The scoop's edge turns back; only the cling is looked at.
    EXPECT_EQ(step(session, attachable(), {rightEdge(2, 101, -3), leftEdgeOf(1, 145, 5)}),
              holding(scoopByWindow2, clingOnWindow1, {5, 0}));
    EXPECT_EQ(session, WindowAttachmentSession(scoopByWindow2, clingOnWindow1));

    // Letting go of the cling clears the scoop as well.
    EXPECT_EQ(step(session, attachable(), {rightEdge(2, 110, 6)}), releasedWith(Reason::windowDisappeared));
    EXPECT_EQ(session, WindowAttachmentSession{});
}
