/*
 * Checks WindowContactSolver::solve, which takes a body, the reported edges, an optional stored
 * support and a tolerance. It keeps at most 32 candidate edges and first settles support by
 * acquiring, keeping, riding or losing it. It then applies pushes from edges reaching into the
 * body as it stands after support. It returns the resolution with the candidate count and the
 * number of passes used. The cases show passes capped at 4: one for support, one more for a ride,
 * and one per push.
 */
#include "Sensing/WindowContact/WindowContactSolver.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using E = WindowEdgeKind;
using Loss = WindowSupportLossReason;
using TransitionKind = WindowSupportTransition::Kind;

// Fixes the tolerance so each case states only the body, the edges and the stored support.
WindowContactSolveResult solve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                               const std::optional<WindowSupportState>& existing = std::nullopt) {
    return WindowContactSolver::solve(body, edges, existing, standardTolerance);
}

// All four sides of a window frame, resting.
std::vector<WindowContactEdge> frame(std::uint32_t window, DesktopRect r, int rank) {
    // Here y grows upward: the top edge sits at maxY and the bottom at minY, and all four edges
    // share the rank and have delta 0.
    return {
        contactEdge(E::top, window, r.maxY(), r.minX(), r.maxX(), 0, rank),
        contactEdge(E::bottom, window, r.minY(), r.minX(), r.maxX(), 0, rank),
        contactEdge(E::left, window, r.minX(), r.minY(), r.maxY(), 0, rank),
        contactEdge(E::right, window, r.maxX(), r.minY(), r.maxY(), 0, rank),
    };
}

// A window's top edge rising into a body standing at x 100 to 140, from below: pushes (0, 10).
WindowContactEdge risingInto(std::uint32_t window, int rank) {
    // An edge height of 210 against feet at 200 gives the push of 10; the span matches the body's
    // width exactly.
    return contactEdge(E::top, window, 210, 100, 140, 5, rank);
}

// Sums the contacts' translations, to check the resolution's total against them.
DesktopVector sum(const std::vector<ResolvedWindowContact>& contacts) {
    DesktopVector total;
    for (const auto& c : contacts) {
        total.dx += c.translation.dx;
        total.dy += c.translation.dy;
    }
    return total;
}

}  // namespace

// Nine frames give 36 edges and lower ranks are kept first, so window 9 at rank 9 is left out and
// the body on its top at y 200 gets nothing. Resetting window 9's rank to 0 moves it into the kept
// 32, and support is acquired. No edges at all give a count of 0.
TEST(WindowContactSolver, KeepsThe32FirstEdgesByRankWindowAndSide) {
    // Nine windows far from each other; the body stands exactly on the top of the last-ranked one.
    std::vector<WindowContactEdge> edges;
    for (std::uint32_t w = 1; w <= 9; ++w) {
        for (const auto& edge : frame(w, {w * 1000.0, 0, 500, 200}, static_cast<int>(w))) edges.push_back(edge);
    }
    const auto body = contactBody({9100, 200, 40, 40});
    const auto result = solve(body, edges);
    EXPECT_EQ(result.candidateCount, 32);
    EXPECT_EQ(result.resolution, WindowContactResolution::none);
    // A solve that resolves nothing still counts one pass.
    EXPECT_EQ(result.resolutionPasses, 1);

    for (auto& edge : edges) {
        if (edge.windowID == ExternalWindowID{9}) edge.zOrderRank = 0;
    }
    EXPECT_EQ(solve(body, edges).resolution.supportTransition.kind(), TransitionKind::acquired);
    EXPECT_EQ(solve(body, {}).candidateCount, 0);
}

TEST(WindowContactSolver, ARiderIsCarriedFromItsStoredAnchor) {
    // Stored: window 1's top was at 200 from x 0 to 500, the body 20 from its left end.
    const auto stored = supportOn(1, 20, 200);
    struct Case {
        const char* name;
        WindowContactEdge top;
        DesktopRect bounds;
        WindowContactResolution expected;
        int passes;
    };
    // Expected ride on window 1: the translation, a maintained transition at the new edge height
    // with the given anchor, and one support contact.
    const auto maintained = [](double dx, double dy, double edgeY, double anchor) {
        const auto state = supportOn(1, anchor, edgeY);
        return WindowContactResolution{{dx, dy}, WindowSupportTransition::maintained(state), state,
                                       {supportContact(1, {dx, dy})}};
    };
    // Risen by 10 leaves the feet 10 below the edge and is ridden in 2 passes, support then ride.
    // Risen by 20 leaves them 20 below, and support is lost in one pass with no ride. Moving right
    // by 10 carries the body 10 right, and a body drifted to x 25 is put back to 0 + 20.
    const Case cases[] = {
        {"risen by 10", topEdge(1, 210, 0, 500, 10), {20, 200, 40, 40}, maintained(0, 10, 210, 20), 2},
        {"risen by 20", topEdge(1, 220, 0, 500, 20), {20, 200, 40, 40}, lostWith(Loss::geometryNoLongerSupports), 1},
        {"moved 10 right", topEdge(1, 200, 10, 510), {20, 200, 40, 40}, maintained(10, 0, 200, 20), 2},
        // The body drifted 5 from its anchor: the ride puts it back.
        {"drifted body", topEdge(1, 200, 0, 500), {25, 200, 40, 40}, maintained(-5, 0, 200, 20), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = solve(contactBody(c.bounds, riding), {c.top}, stored);
        EXPECT_EQ(result.resolution, c.expected);
        EXPECT_EQ(result.resolutionPasses, c.passes);
    }
    // Without riding the support is kept where the body stands, with a fresh anchor.
    const auto stander = solve(contactBody({25, 200, 40, 40}, standing), {topEdge(1, 200, 10, 510)}, stored);
    // The fresh anchor 15 is the body's x of 25 minus the edge's new start 10, and the body is not
    // moved.
    EXPECT_EQ(stander.resolution.activeSupport, supportOn(1, 15, 200));
    EXPECT_EQ(stander.resolution.translation, DesktopVector::zero);
    EXPECT_EQ(stander.resolutionPasses, 1);
}

TEST(WindowContactSolver, PushesFillThePassesLeftAfterSupportAndRide) {
    const auto stored = supportOn(1, 100, 200);
    // Window 1's resting top gives support, and windows 2 to 5 rise into the body at ranks 1 to 4,
    // more than the passes left can use.
    const std::vector<WindowContactEdge> edges{topEdge(1, 200, 0, 500), risingInto(2, 1), risingInto(3, 2),
                                               risingInto(4, 3), risingInto(5, 4)};
    struct Case {
        const char* name;
        WindowInteractionProfile profile;
        std::optional<WindowSupportState> existing;
        std::size_t pushes;
        int passes;
    };
    // A ride spends 2 of the 4 passes and leaves room for 2 pushes. Keeping, acquiring or lacking
    // support spends 1 and leaves 3, so window 5's edge is never applied.
    const Case cases[] = {
        {"after a ride", ridingPushable, stored, 2, 4},
        {"after keeping support", standingPushable, stored, 3, 4},
        {"after acquiring support", standingPushable, std::nullopt, 3, 4},
        {"without support", pushable, std::nullopt, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = solve(contactBody({100, 200, 40, 40}, c.profile), edges, c.existing);
        const auto& contacts = result.resolution.contacts;
        const bool supported = result.resolution.activeSupport.has_value();
        // One contact per push, plus one support contact when support is active.
        ASSERT_EQ(contacts.size(), c.pushes + (supported ? 1 : 0));
        EXPECT_EQ(result.resolutionPasses, c.passes);
        // The resolution's translation must equal the sum of its contacts.
        EXPECT_EQ(result.resolution.translation, sum(contacts));
        // Support first, then the pushes by rank.
        for (std::size_t i = 0; i < c.pushes; ++i) {
            const auto window = static_cast<std::uint32_t>(2 + i);
            // Pushes sit at the end of the list in rank order starting with window 2, each (0,
            // 10).
            EXPECT_EQ(contacts[contacts.size() - c.pushes + i], pushContact(window, E::top, {0, 10}));
        }
        if (supported) {
            // The support contact comes first when present.
            EXPECT_EQ(contacts.front().kind, ResolvedWindowContact::Kind::support);
        }
    }
}

TEST(WindowContactSolver, PushesAreMeasuredAgainstTheBodyAfterSupport) {
    // The body acquires 6 lower; only then does window 2's rising top edge reach into it. That edge overlaps the
    // body too little to stand on.
    const auto reachesOnlyAfterSupport = contactEdge(E::top, 2, 203, 135, 500, 5, 1);
    const auto result = solve(contactBody({100, 206, 40, 40}, standingPushable),
                              {topEdge(1, 200, 0, 500), reachesOnlyAfterSupport});
    // The edge spans x 135 to 500, overlapping the body by 5. Before support the feet at 206 are
    // above its height 203. After the -6 support step they sit at 200, so it pushes by 3, for a
    // total of -6 + 3 = -3.
    EXPECT_EQ(result.resolution.contacts,
              (std::vector{supportContact(1, {0, -6}), pushContact(2, E::top, {0, 3})}));
    EXPECT_EQ(result.resolution.translation, (DesktopVector{0, -3}));
    EXPECT_EQ(result.resolutionPasses, 2);
}

TEST(WindowContactSolver, OnlyTheSupportingWindowsTopEdgesAreKeptFromPushing) {
    // Window 1 also reported under another session, its top reaching into the body.
    const auto body = contactBody({100, 200, 40, 40}, standingPushable);
    const auto stand = topEdge(1, 200, 0, 500);
    const auto sameWindow = contactEdge(E::top, 1, 210, 0, 500, 5, 0, sessionT);
    const auto otherWindow = contactEdge(E::top, 2, 210, 0, 500, 5, 0, sessionT);

    // A top edge of the supporting window is not pushed even when reported under another session,
    // so only the support contact remains.
    const auto own = solve(body, {stand, sameWindow}, supportOn(1, 100, 200));
    EXPECT_EQ(own.resolution.contacts, (std::vector{supportContact(1, {0, 0})}));

    // The same edge on window 2 pushes by 210 - 200 = 10.
    const auto other = solve(body, {stand, otherWindow}, supportOn(1, 100, 200));
    EXPECT_EQ(other.resolution.contacts, (std::vector{supportContact(1, {0, 0}), pushContact(2, E::top, {0, 10})}));

    // Its other sides still do.
    const auto ownSide = contactEdge(E::right, 1, 110, 150, 300, 2, 0, sessionT);
    // Window 1's right edge at 110 reaches 10 into the body's left side at 100 and pushes (10, 0)
    // despite the support on that window.
    const auto side = solve(body, {stand, ownSide}, supportOn(1, 100, 200));
    EXPECT_EQ(side.resolution.contacts,
              (std::vector{supportContact(1, {0, 0}), pushContact(1, E::right, {10, 0})}));
}

TEST(WindowContactSolver, PushesApplyWithoutSupportAndAfterItsLoss) {
    const auto push = risingInto(2, 0);

    // Without stored support a pushable body is still pushed, with no transition, no support and 2
    // passes.
    const auto unsupported = solve(contactBody({100, 200, 40, 40}, pushable), {push});
    EXPECT_EQ(unsupported.resolution, (WindowContactResolution{{0, 10}, WindowSupportTransition::none(), std::nullopt,
                                                               {pushContact(2, E::top, {0, 10})}}));
    EXPECT_EQ(unsupported.resolutionPasses, 2);

    // Stored support on window 1 with no window 1 edge reported is lost as windowDisappeared, yet
    // the push still applies in the same solve.
    const auto lost = solve(contactBody({100, 200, 40, 40}, standingPushable), {push}, supportOn(1, 100, 200));
    EXPECT_EQ(lost.resolution,
              (WindowContactResolution{{0, 10}, WindowSupportTransition::lost(Loss::windowDisappeared), std::nullopt,
                                       {pushContact(2, E::top, {0, 10})}}));
}
