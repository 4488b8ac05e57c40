/*
 * Checks WindowPeekPlacement, which seats a body of given width and height on an edge of a window
 * from a world snapshot, in coordinates where y grows upward. focusedWindow picks the frontmost
 * eligible window, and nearest offers its edge lying within 24 pt of the body, outside or inside
 * it. hold and centeredHold turn a target into a hold with an offset along the edge, and slidAlong
 * moves that offset with the pointer. placed turns a hold back into an origin, pose and facing,
 * clamped so that 12 pt of the body stay over the window.
 */
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include "../SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Edge = WindowEdgeKind;
using Pose = WindowPeekPose;

// Holds and snapshots share this session; placed refuses a hold from any other session.
const ExternalWindowObservationSessionID session = sessionNumber(7);

// A 400 × 300 window at (100, 100): top edge at y 400, right edge at x 500.
const DesktopRect windowRect{100, 100, 400, 300};

// A snapshot holding only window 5, at windowRect unless another rect is given.
ExternalWindowWorldSnapshot oneWindow(DesktopRect bounds = windowRect) {
    return worldSnapshot(session, {windowSnapshot(5, bounds)});
}

// A hold on window 5 of `session` by default. The id argument lets a test name a window the
// snapshot lacks.
WindowPeekHold holdOn(Edge edge, double along, std::uint32_t id = 5) {
    return WindowPeekHold{ExternalWindowID{id}, session, edge, along};
}

}  // namespace

TEST(WindowPeekPlacement, TheFocusedWindowIsTheFrontmostEligibleOne) {
    // The third argument orders windows, lower meaning further front. Window 2 at 0 would lead but
    // is excluded, and ids 9 and 4 tie at 1.
    auto behind = windowSnapshot(1, windowRect, 3);
    auto excluded = windowSnapshot(2, windowRect, 0);
    excluded.eligibility = ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::glimmetOwned);
    auto tieHigh = windowSnapshot(9, windowRect, 1);
    auto tieLow = windowSnapshot(4, windowRect, 1);
    EXPECT_EQ(WindowPeekPlacement::focusedWindow(worldSnapshot(session, {behind, excluded, tieHigh, tieLow}))->id.rawValue, 4u)
        << "the excluded window in front does not count; equal ranks go to the smaller id";
    EXPECT_FALSE(WindowPeekPlacement::focusedWindow(worldSnapshot(session, {excluded})));
    EXPECT_FALSE(WindowPeekPlacement::focusedWindow(worldSnapshot(session, {})));
}

TEST(WindowPeekPlacement, NearestOffersEdgesWithinReachOfTheFocusedWindowOnly) {
    struct Case {
        const char* what;
        DesktopRect body;
        std::optional<Edge> edge;
        double gap = 0;
    };
    // Gaps are measured from the body's nearest side to the edge line. A body at y 424 is 24 pt
    // above the top edge at 400, and a body whose right side ends at 98 is 2 pt left of x 100. A
    // body touching only a corner gets no edge. Between near-equal gaps the right edge is
    // preferred over the top, up to 0.5 pt apart, but not 0.6.
    const std::vector<Case> cases{
        {"24 pt above the top edge", {200, 424, 100, 100}, Edge::top, 24},
        {"24.01 pt above it", {200, 424.01, 100, 100}, std::nullopt},
        {"10 pt into the window past its top line", {200, 390, 100, 100}, Edge::top, 10},
        {"under the bottom edge", {200, -5, 100, 100}, Edge::bottom, 5},
        {"left of the window", {-2, 150, 100, 100}, Edge::left, 2},
        {"right of the window", {506, 150, 100, 100}, Edge::right, 6},
        {"beside it, level with the top line, no horizontal overlap", {500, 400, 100, 100}, std::nullopt},
        {"touching the right edge but above the window", {500, 401, 100, 100}, std::nullopt},
        {"top 3.0 and right 3.5: the later edge wins the near tie", {496.5, 397, 100, 100}, Edge::right, 3.5},
        {"top 3.0 and right 3.6: the top edge", {496.4, 397, 100, 100}, Edge::top, 3},
        {"a negative-size body is normalised", {300, 524, -100, -100}, Edge::top, 24},
    };
    for (const Case& c : cases) {
        const auto target = WindowPeekPlacement::nearest(c.body, oneWindow());
        ASSERT_EQ(target.has_value(), c.edge.has_value()) << c.what;
        if (!target) continue;
        EXPECT_EQ(target->edge, *c.edge) << c.what;
        EXPECT_NEAR(target->gap, c.gap, 1e-9) << c.what;
        EXPECT_EQ(target->windowID.rawValue, 5u) << c.what;
        EXPECT_EQ(target->sessionID, session) << c.what;
    }
}

TEST(WindowPeekPlacement, NearestLooksAtTheFrontmostEligibleWindowOnly) {
    // The body sits on the top edge of window 8, but window 3 is in front.
    const auto snapshot = worldSnapshot(session, {windowSnapshot(3, {800, 100, 200, 200}, 0), windowSnapshot(8, windowRect, 1)});
    EXPECT_FALSE(WindowPeekPlacement::nearest({200, 402, 100, 100}, snapshot));
    EXPECT_FALSE(WindowPeekPlacement::nearest({200, 402, 100, 100}, worldSnapshot(session, {})));
}

TEST(WindowPeekPlacement, HoldsKeepTheBodyWhereItIsOrCentreIt) {
    const WindowPeekTarget top{ExternalWindowID{5}, session, Edge::top, 2};
    // Along is the body's origin measured from the window's origin on the edge's axis: 180 − 100 =
    // 80 on the top edge and 130 − 100 = 30 on the right.
    EXPECT_EQ(WindowPeekPlacement::hold({180, 402, 100, 100}, top, windowRect).along, 80);
    const WindowPeekTarget right{ExternalWindowID{5}, session, Edge::right, 1};
    EXPECT_EQ(WindowPeekPlacement::hold({501, 130, 100, 100}, right, windowRect), holdOn(Edge::right, 30));

    const auto window = windowSnapshot(5, windowRect);
    // Centring uses the body's width on horizontal edges and its height on vertical ones: (400 −
    // 100) / 2 = 150 and (300 − 144) / 2 = 78. replacing changes only along, even to a negative
    // value.
    EXPECT_EQ(WindowPeekPlacement::centeredHold(Edge::bottom, window, session, 100, 144), holdOn(Edge::bottom, 150));
    EXPECT_EQ(WindowPeekPlacement::centeredHold(Edge::left, window, session, 100, 144), holdOn(Edge::left, 78));
    EXPECT_EQ(WindowPeekPlacement::replacing(holdOn(Edge::left, 78), -3), holdOn(Edge::left, -3));
}

TEST(WindowPeekPlacement, PosesAndFacingsFollowTheEdge) {
    EXPECT_EQ(WindowPeekPlacement::pose(Edge::top, false), Pose::top);
    EXPECT_EQ(WindowPeekPlacement::pose(Edge::bottom, false), Pose::bottom);
    EXPECT_EQ(WindowPeekPlacement::pose(Edge::bottom, true), Pose::bottomHang);
    EXPECT_EQ(WindowPeekPlacement::pose(Edge::left, true), Pose::side);
    EXPECT_EQ(WindowPeekPlacement::pose(Edge::right, false), Pose::side);
    EXPECT_EQ(WindowPeekPlacement::facing(Edge::left), -1.0);
    EXPECT_EQ(WindowPeekPlacement::facing(Edge::right), 1.0);
    EXPECT_FALSE(WindowPeekPlacement::facing(Edge::top));
    EXPECT_FALSE(WindowPeekPlacement::facing(Edge::bottom));
}

TEST(WindowPeekPlacement, SlidingMovesAlongTheEdgeUntilThePointerPullsAcrossIt) {
    const DesktopPoint anchor{300, 450};
    // Along follows the pointer's movement from the anchor along the edge, giving 50 + (330 − 300)
    // = 80, and on the right 10 + (440 − 450) = 0. Movement across the edge must stay within 72 pt
    // in either direction: 522 − 450 = 72 keeps the hold and 72.01 ends it.
    EXPECT_EQ(WindowPeekPlacement::slidAlong(holdOn(Edge::top, 50), {330, 522}, anchor), 80) << "72 pt across keeps";
    EXPECT_FALSE(WindowPeekPlacement::slidAlong(holdOn(Edge::top, 50), {330, 522.01}, anchor)) << "72.01 pulls off";
    EXPECT_FALSE(WindowPeekPlacement::slidAlong(holdOn(Edge::bottom, 50), {300, 377.99}, anchor));
    EXPECT_EQ(WindowPeekPlacement::slidAlong(holdOn(Edge::right, 10), {372, 440}, anchor), 0) << "on a side, y is along";
    EXPECT_FALSE(WindowPeekPlacement::slidAlong(holdOn(Edge::left, 10), {227.9, 450}, anchor));
    EXPECT_FALSE(WindowPeekPlacement::slidAlong(holdOn(Edge::top, 10), {300, notANumber}, anchor));
}

TEST(WindowPeekPlacement, PlacedClampsTheHoldAndSeatsTheBodyOnItsEdge) {
    struct Case {
        const char* what;
        WindowPeekHold hold;
        DesktopRect window;
        double intoWindow;
        WindowPeekPlacementResult result;
    };
    const std::optional<double> none;
    // For a 100 × 144 body, along is clamped to [12 − body length, window length − 12], with both
    // lengths taken on the edge's axis: [−88, 388] on the top edge and at most 288 on a side. On a
    // 10-pt window the bounds cross and the upper one, −2, wins. The seat moves the body into the
    // window: down on the top edge, up from 100 − 144 on the bottom, and inward from the edge on
    // the sides.
    const std::vector<Case> cases{
        {"far left on top: 12 pt of the body stay over the window", holdOn(Edge::top, -500), windowRect, 0,
         {{100 - 88, 400}, Pose::top, none}},
        {"far right on top", holdOn(Edge::top, 900), windowRect, 0, {{100 + 388, 400}, Pose::top, none}},
        {"a 10-pt window: the upper bound wins", holdOn(Edge::top, 0), {100, 100, 10, 300}, 0, {{98, 400}, Pose::top, none}},
        {"seat 5 on top sinks 5 pt", holdOn(Edge::top, 40), windowRect, 5, {{140, 395}, Pose::top, none}},
        {"a bottom hold always hangs, risen by its seat", holdOn(Edge::bottom, 40), windowRect, 7,
         {{140, 100 - 144 + 7}, Pose::bottomHang, none}},
        {"a left hold faces left, moved in", holdOn(Edge::left, 20), windowRect, 6, {{100 - 100 + 6, 120}, Pose::side, -1.0}},
        {"a right hold faces right, moved in", holdOn(Edge::right, 20), windowRect, 19, {{500 - 19, 120}, Pose::side, 1.0}},
        {"a side hold clamps on the height", holdOn(Edge::right, 1000), windowRect, 0, {{500, 100 + 288}, Pose::side, 1.0}},
        {"a negative-size window is normalised", holdOn(Edge::top, 40), {500, 400, -400, -300}, 0,
         {{140, 400}, Pose::top, none}},
        {"a non-finite seat is ignored", holdOn(Edge::top, 40), windowRect, notANumber, {{140, 400}, Pose::top, none}},
    };
    for (const Case& c : cases) {
        const auto result = WindowPeekPlacement::placed(c.hold, oneWindow(c.window), 100, 144, c.intoWindow);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(*result, c.result) << c.what;
    }
}

TEST(WindowPeekPlacement, PlacedIsAbsentForAnotherRunUnusableSizesOrAMissingWindow) {
    const auto snapshot = oneWindow();
    const auto hold = holdOn(Edge::top, 40);
    EXPECT_TRUE(WindowPeekPlacement::placed(hold, snapshot, 100, 144, 0));
    WindowPeekHold otherRun = hold;
    otherRun.sessionID = sessionNumber(8);
    EXPECT_FALSE(WindowPeekPlacement::placed(otherRun, snapshot, 100, 144, 0)) << "another sessionID";
    // Body sizes must be positive and finite: zero, negative, NaN and infinite sizes each give no
    // placement.
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{0, 144}, {100, -1}, {notANumber, 144}, {100, inf}}) {
        EXPECT_FALSE(WindowPeekPlacement::placed(hold, snapshot, w, h, 0)) << w << " × " << h;
    }
    EXPECT_FALSE(WindowPeekPlacement::placed(holdOn(Edge::top, 40, 6), snapshot, 100, 144, 0)) << "missing window";

    // Only the first entry with the id counts, and it must be eligible.
    auto hidden = windowSnapshot(5, windowRect);
    hidden.eligibility = ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::notOnScreen);
    // The first entry for id 5 is ineligible, which hides the eligible duplicate after it.
    EXPECT_FALSE(WindowPeekPlacement::placed(hold, worldSnapshot(session, {hidden, windowSnapshot(5, windowRect)}), 100, 144, 0));
    EXPECT_FALSE(WindowPeekPlacement::placed(holdOn(Edge::right, 40), oneWindow({100, 100, inf, 300}), 100, 144, 0))
        << "a non-finite window edge";
    EXPECT_FALSE(WindowPeekPlacement::placed(holdOn(Edge::top, notANumber), snapshot, 100, 144, 0)) << "a NaN along";
    // An infinite along clamps to the upper bound 388, giving x = 100 + 388 = 488, while a NaN
    // along gives no placement at all.
    EXPECT_EQ(WindowPeekPlacement::placed(holdOn(Edge::top, inf), snapshot, 100, 144, 0)->origin.x, 488)
        << "an infinite along is clamped";
}

TEST(WindowPeekPlacement, SideSlideIsHowFarTheClampMovesAlong) {
    // The result is the distance the clamp moves along, with the third and fourth arguments acting
    // as the window's width and height. 150 lies inside [−88, 388], so 0. On a 200-wide top edge
    // the bound is 188, so 250 moves 62. On the left edge −200 rises to −132, moving 68. An
    // infinite width leaves 150 in range.
    EXPECT_EQ(WindowPeekPlacement::sideSlide(150, Edge::top, 400, 300, 100, 144), 0);
    EXPECT_EQ(WindowPeekPlacement::sideSlide(250, Edge::top, 200, 300, 100, 144), 62);
    EXPECT_EQ(WindowPeekPlacement::sideSlide(-200, Edge::left, 400, 300, 100, 144), 200 - 132);
    EXPECT_EQ(WindowPeekPlacement::sideSlide(150, Edge::top, inf, 300, 100, 144), 0);
}
