/*
 * Checks WindowContactSupport::resolve. Given a body, the reported window edges and the body's
 * current support, if any, it does one of four things: acquires a top edge to stand on, keeps the
 * current one, reports why the support was lost, or returns WindowContactResolution::none.
 * Acquiring and keeping use different limits from standardTolerance. The cases pin acquiring at 6
 * above to 1 below with at least 8 of overlap and an upward speed of at most 40. They pin keeping
 * at 12 either way with at least 4 of overlap. Expected results are built whole with the helpers
 * below and compared in one EXPECT_EQ: translation, transition, active support and contacts
 * together.
 */
#include "Sensing/WindowContact/WindowContactSupport.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Loss = WindowSupportLossReason;
using Exclusion = WindowEnvironmentalContactExclusionReason;

// The window everything stands on: window 1, top edge at y 200 from x 0 to 500.
const WindowContactEdge desk = topEdge(1, 200, 0, 500);

// Passes standardTolerance on every call and defaults to no existing support, so a call without a
// third argument exercises acquisition only.
WindowContactResolution resolve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                const std::optional<WindowSupportState>& existing = std::nullopt) {
    return WindowContactSupport::resolve(body, edges, existing, standardTolerance);
}

// Expected result of acquiring. The body is moved by (0, dy) onto the edge, and the acquired
// transition and the active support hold the same state. One support contact on that window
// carries the same translation.
WindowContactResolution acquiredOn(std::uint32_t window, double anchor, double edgeY, double dy) {
    const auto state = supportOn(window, anchor, edgeY);
    return WindowContactResolution{{0, dy}, WindowSupportTransition::acquired(state), state,
                                   {supportContact(window, {0, dy})}};
}

// Same shape as acquiredOn but with a maintained transition, which is what a call given an
// existing support produces while the edge still holds the body.
WindowContactResolution maintainedOn(std::uint32_t window, double anchor, double edgeY, double dy) {
    const auto state = supportOn(window, anchor, edgeY);
    return WindowContactResolution{{0, dy}, WindowSupportTransition::maintained(state), state,
                                   {supportContact(window, {0, dy})}};
}

}  // namespace

// Each row places the body relative to the desk edge at y 200, and the translation is edge y minus
// feet y. For example, feet at 206 give 200 - 206 = -6. The x 492 body spans 492...532 and so
// overlaps the desk's 492...500 by exactly 8; the x -32 body overlaps 0...8 at the other end.
TEST(WindowContactSupport, AcquiresOnlyWithinTheAcquireLimits) {
    struct Case {
        const char* name;
        DesktopRect bounds;
        double upwardSpeed;
        std::optional<double> translationY;  // absent: nothing acquired
    };
    const Case cases[] = {
        {"feet 6 above", {100, 206, 40, 40}, 0, -6},
        {"feet 6.5 above", {100, 206.5, 40, 40}, 0, std::nullopt},
        {"feet 1 below", {100, 199, 40, 40}, 0, 1},
        {"feet 1.1 below", {100, 198.9, 40, 40}, 0, std::nullopt},
        {"overlap exactly 8", {492, 200, 40, 40}, 0, 0},
        {"overlap 7.9", {492.1, 200, 40, 40}, 0, std::nullopt},
        {"overlap at the left end", {-32, 200, 40, 40}, 0, 0},
        {"no overlap", {600, 200, 40, 40}, 0, std::nullopt},
        {"rising at 40", {100, 203, 40, 40}, 40, -3},
        {"rising at 40.1", {100, 203, 40, 40}, 40.1, std::nullopt},
        {"falling fast", {100, 203, 40, 40}, -900, -3},
        {"undefined speed", {100, 203, 40, 40}, notANumber, std::nullopt},
        {"negative height counts from the top", {100, 246, 40, -40}, 0, -6},
        {"undefined feet", {100, notANumber, 40, 40}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The speed goes in as vertical velocity. Positive values rise and are capped at 40, while
        // a downward speed such as -900 still lands and NaN never does.
        const auto body = contactBody(c.bounds, standing, {0, c.upwardSpeed});
        const auto result = resolve(body, {desk});
        if (c.translationY) {
            // The anchor comes from the normalized rectangle. Normalizing is also what turns {y
            // 246, height -40} into a body with feet at 206, giving the -6 of that row.
            EXPECT_EQ(result, acquiredOn(1, c.bounds.normalized().x, 200, *c.translationY));
        } else {
            EXPECT_EQ(result, WindowContactResolution::none);
        }
    }
}

// Only an eligible, continuous top edge is acquired. The same desk marked ineligible, marked
// discontinuous, or given as a bottom edge at the same place leaves the body unsupported.
TEST(WindowContactSupport, AcquiresNeitherIneligibleNorJumpingEdges) {
    const auto body = contactBody({100, 203, 40, 40});
    auto ineligible = desk;
    ineligible.eligible = false;
    auto jumping = desk;
    jumping.discontinuous = true;
    EXPECT_EQ(resolve(body, {ineligible}), WindowContactResolution::none);
    EXPECT_EQ(resolve(body, {jumping}), WindowContactResolution::none);
    EXPECT_EQ(resolve(body, {contactEdge(WindowEdgeKind::bottom, 1, 200, 0, 500)}), WindowContactResolution::none);
}

// Order among qualifying top edges: smaller vertical distance to the feet first, then lower
// zOrderRank, then lower window number. In the last two rows the winner is listed second, so list
// order cannot be what decides.
TEST(WindowContactSupport, NearestEdgeWinsThenLowerRankThenLowerWindowNumber) {
    const auto body = contactBody({100, 203, 40, 40});
    struct Case {
        const char* name;
        std::vector<WindowContactEdge> edges;
        std::uint32_t winner;
    };
    const Case cases[] = {
        {"nearer beats lower rank", {topEdge(5, 199, 0, 500, 0, 1), topEdge(6, 202, 0, 500, 0, 9)}, 6},
        {"same distance, lower rank", {topEdge(2, 200, 0, 500, 0, 2), topEdge(5, 200, 0, 500, 0, 1)}, 5},
        {"same distance and rank, lower window", {topEdge(9, 200, 0, 500, 0, 1), topEdge(3, 200, 0, 500, 0, 1)}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = resolve(body, c.edges);
        // Stops the row before dereferencing activeSupport when nothing was acquired.
        ASSERT_TRUE(result.activeSupport.has_value());
        EXPECT_EQ(result.activeSupport->key.windowID, ExternalWindowID{c.winner});
    }
    // Half a point above one edge is as near as half a point below the other.
    const auto between = resolve(contactBody({100, 200.5, 40, 40}), {topEdge(8, 201, 0, 500), topEdge(4, 200, 0, 500)});
    // Distance counts as an absolute value here. Both edges are 0.5 from the feet and the ranks
    // are equal, so window 4 wins although window 8 is listed first.
    ASSERT_TRUE(between.activeSupport.has_value());
    EXPECT_EQ(between.activeSupport->key.windowID, ExternalWindowID{4});
}

// Keeping allows 12 of vertical distance either way and needs 4 of horizontal overlap; x 496 spans
// 496...536 and overlaps the desk's end at 500 by exactly 4. When distance and overlap both fail,
// as in the last row, the reported loss is geometryNoLongerSupports rather than
// horizontalOverlapLost.
TEST(WindowContactSupport, KeepsSupportWithinTheMaintainLimitsWithAFreshAnchor) {
    // The existing anchor of 60 matches none of the bodies, so each expected anchor of 100 or 496
    // shows the anchor is recomputed from the current position on every maintained call.
    const auto existing = supportOn(1, 60, 200);
    struct Case {
        const char* name;
        DesktopRect bounds;
        WindowContactResolution expected;
    };
    const Case cases[] = {
        {"feet 12 above", {100, 212, 40, 40}, maintainedOn(1, 100, 200, -12)},
        {"feet 12 below", {100, 188, 40, 40}, maintainedOn(1, 100, 200, 12)},
        {"feet 12.1 above", {100, 212.1, 40, 40}, lostWith(Loss::geometryNoLongerSupports)},
        {"overlap 4 on the edge", {496, 200, 40, 40}, maintainedOn(1, 496, 200, 0)},
        {"overlap 3.9 on the edge", {496.1, 200, 40, 40}, lostWith(Loss::horizontalOverlapLost)},
        {"off the edge and too far", {600, 230, 40, 40}, lostWith(Loss::geometryNoLongerSupports)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeping looks neither at the speed nor at the acquire distance.
        EXPECT_EQ(resolve(contactBody(c.bounds, standing, {0, 500}), {desk}, existing), c.expected);
    }
}

// Every row starts from support on window 1's top edge in session S. Each expects a zero
// translation, no active support and no contacts alongside the reason.
TEST(WindowContactSupport, SaysWhySupportEnded) {
    const auto existing = supportOn(1, 100, 200);
    const auto onDesk = contactBody({100, 200, 40, 40});
    // A body excluded from environmental contact loses its support with userOwnershipChanged,
    // unless the edge also jumped, in which case discontinuity is reported instead.
    const auto hidden =
        contactBody({100, 200, 40, 40}, standing, DesktopVector::zero,
                    WindowEnvironmentalContactAvailability::unavailable(Exclusion::hidden));
    auto jumping = desk;
    jumping.discontinuous = true;
    auto ineligible = desk;
    ineligible.eligible = false;
    // Same window and session as the support, but the key names the left edge. No reported top
    // edge matches it, so the loss is windowDisappeared although the desk is present.
    auto sideKey = existing;
    sideKey.key.edge = WindowEdgeKind::left;

    struct Case {
        const char* name;
        WindowContactBody body;
        std::vector<WindowContactEdge> edges;
        WindowSupportState existing;
        Loss reason;
    };
    const Case cases[] = {
        {"window under another session", onDesk, {topEdge(1, 200, 0, 500, 0, 0, sessionT)}, existing,
         Loss::observationReset},
        {"window not reported", onDesk, {topEdge(2, 200, 0, 500)}, existing, Loss::windowDisappeared},
        {"no edges at all", onDesk, {}, existing, Loss::windowDisappeared},
        {"only another side of the window", onDesk, {contactEdge(WindowEdgeKind::left, 1, 0, 0, 200)}, existing,
         Loss::windowDisappeared},
        {"edge jumped", onDesk, {jumping}, existing, Loss::discontinuity},
        {"edge jumped while the body is hidden", hidden, {jumping}, existing, Loss::discontinuity},
        {"only matching edge ineligible", onDesk, {ineligible}, existing, Loss::geometryNoLongerSupports},
        {"body hidden", hidden, {desk}, existing, Loss::userOwnershipChanged},
        {"profile stopped standing", contactBody({100, 200, 40, 40}, pushable), {desk}, existing,
         Loss::profileDisabled},
        {"key names a side edge", onDesk, {desk}, sideKey, Loss::windowDisappeared},
    };
    // A same-window edge from session T, while the key is in session S, is reported as
    // observationReset, not as a disappearance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolve(c.body, c.edges, c.existing), lostWith(c.reason));
    }
}

// Without an existing support there is nothing to lose. Every exclusion reason, and a profile that
// cannot stand, yields none rather than a lost transition.
TEST(WindowContactSupport, AnUnsupportedBodyOutOfContactGetsNothing) {
    for (auto reason : allWindowEnvironmentalContactExclusionReasons) {
        SCOPED_TRACE(std::string(toString(reason)));
        const auto body = contactBody({100, 200, 40, 40}, standing, DesktopVector::zero,
                                      WindowEnvironmentalContactAvailability::unavailable(reason));
        EXPECT_EQ(resolve(body, {desk}), WindowContactResolution::none);
    }
    EXPECT_EQ(resolve(contactBody({100, 200, 40, 40}, pushable), {desk}), WindowContactResolution::none);
}

// Only the first 32 top edges are candidates. Here 32 edges at y 900, too far to be acquired
// themselves, come ahead of the desk both in the list and by rank.
TEST(WindowContactSupport, LooksOnlyAtTheFirst32TopEdges) {
    // 32 top edges far away from the body, all ranked before the desk.
    std::vector<WindowContactEdge> edges;
    for (std::uint32_t w = 0; w < 32; ++w) edges.push_back(topEdge(100 + w, 900, 0, 500, 0, 0));
    auto desk33 = desk;
    desk33.zOrderRank = 5;
    edges.push_back(desk33);
    // Other sides do not take places among the candidates.
    edges.push_back(contactEdge(WindowEdgeKind::left, 99, 0, 0, 200, 0, -1));

    const auto body = contactBody({100, 200, 40, 40});
    EXPECT_EQ(resolve(body, edges), WindowContactResolution::none);
    // With support held on window 1, a desk outside the 32 candidates is treated the same as a
    // missing window.
    EXPECT_EQ(resolve(body, edges, supportOn(1, 100, 200)), lostWith(Loss::windowDisappeared));

    // Erasing one far edge leaves 31 top edges ahead of the desk, so the desk becomes the 32nd
    // candidate and is acquired with dy 0. The left edge of window 99, ranked -1, never took a
    // slot.
    edges.erase(edges.begin());
    EXPECT_EQ(resolve(body, edges), acquiredOn(1, 100, 200, 0));
}
