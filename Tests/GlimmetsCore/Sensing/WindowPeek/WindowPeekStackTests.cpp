/*
 * Checks how the window-peek code reads a z-ordered window list. It covers whether another
 * application's eligible window covers the target, which window the peek anchors to, and a latch
 * deciding when a panel that fell behind should be reordered. A smaller rank means further in
 * front, as the cases show.
 */
#include "Sensing/WindowPeek/WindowPeekCover.h"
#include "Sensing/WindowPeek/WindowPeekStack.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

namespace {

using Reason = ExternalWindowExclusionReason;

// Every snapshot gets identical bounds, so results depend only on id, rank and eligibility.
// Omitting a reason makes the window eligible.
ExternalWindowSnapshot window(std::uint32_t id, int rank, std::optional<Reason> excluded = std::nullopt) {
    ExternalWindowSnapshot w;
    w.id = ExternalWindowID{id};
    w.bounds = {100, 100, 300, 200};
    w.zOrderRank = rank;
    w.eligibility = excluded ? ExternalWindowEligibility::excluded(*excluded) : ExternalWindowEligibility::eligible();
    return w;
}

// Our own panels are represented as windows excluded with the glimmetOwned reason.
ExternalWindowSnapshot ours(std::uint32_t id, int rank) { return window(id, rank, Reason::glimmetOwned); }

// Id 10 is the target and id 20 is the peek panel in every case. Other ids stand for other
// windows.
constexpr ExternalWindowID target{10};
constexpr ExternalWindowID peek{20};

}  // namespace

// A window covers only when its rank is strictly smaller than the target's, it is eligible, and it
// is not the peek panel. Excluded windows, ours or menus, never cover. Without a peek id, the same
// panel counts as another application.
TEST(WindowPeekStack, OnlyAnotherApplicationsEligibleWindowInFrontCovers) {
    struct Case {
        const char* what;
        std::vector<ExternalWindowSnapshot> windows;
        std::optional<ExternalWindowID> peekID;
        bool covered;
    };
    const std::vector<Case> cases{
        {"the target alone", {window(10, 0)}, peek, false},
        {"another application in front", {window(30, 0), window(10, 1)}, peek, true},
        {"another application behind", {window(10, 0), window(30, 1)}, peek, false},
        {"the peek panel itself in front, listed as eligible", {window(20, 0), window(10, 1)}, peek, false},
        {"the same window when the panel has no number", {window(20, 0), window(10, 1)}, std::nullopt, true},
        {"our own panel in front", {ours(40, 0), window(10, 1)}, peek, false},
        {"a menu in front", {window(50, 0, Reason::menuOrTransientLayer), window(10, 1)}, peek, false},
        {"equal rank is not in front", {window(30, 1), window(10, 1)}, peek, false},
    };
    for (const Case& c : cases) {
        // The lookup dereferences without a check, which holds because every case lists id 10.
        const int rank = std::find_if(c.windows.begin(), c.windows.end(), [](const auto& w) { return w.id == target; })->zOrderRank;
        EXPECT_EQ(WindowPeekStack::coveredByAnotherApp(rank, c.peekID, c.windows), c.covered) << c.what;
    }
}

// Any other application's window in front makes the target the anchor. Otherwise the anchor is the
// frontmost of our panels in front that is neither the peek panel nor ignored, with the first
// listed winning a tie. A missing target gives no anchor.
TEST(WindowPeekStack, TheAnchorIsOurFrontmostPanelInFrontOfAnUncoveredTargetElseTheTarget) {
    struct Case {
        const char* what;
        std::vector<ExternalWindowSnapshot> windows;
        std::unordered_set<ExternalWindowID> ignoring;
        std::optional<ExternalWindowID> anchor;
    };
    const std::vector<Case> cases{
        {"target frontmost, a non-peeking panel of ours in front", {ours(40, 0), window(10, 1), window(30, 2)}, {},
         ExternalWindowID{40}},
        {"two of ours in front: the frontmost", {ours(41, 1), ours(40, 0), window(10, 2)}, {}, ExternalWindowID{40}},
        {"equal ranks: the first listed", {ours(41, 0), ours(40, 0), window(10, 2)}, {}, ExternalWindowID{41}},
        {"only other peeking panels in front, ignored", {ours(40, 0), ours(41, 1), window(10, 2)},
         {ExternalWindowID{40}, ExternalWindowID{41}}, target},
        {"an ignored panel in front of an unignored one", {ours(40, 0), ours(41, 1), window(10, 2)},
         {ExternalWindowID{40}}, ExternalWindowID{41}},
        {"the peek panel itself in front", {ours(20, 0), window(10, 1)}, {}, target},
        {"our panel behind the target", {window(10, 0), ours(40, 1)}, {}, target},
        {"another application's window in front, whatever of ours", {ours(40, 0), window(30, 1), window(10, 2)}, {},
         target},
        {"nothing of ours", {window(10, 0), window(30, 1)}, {}, target},
        {"the target missing", {ours(40, 0), window(30, 1)}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPeekStack::anchor(target, peek, c.windows, c.ignoring), c.anchor) << c.what;
    }
}

TEST(WindowPeekCover, BehindWhenTheTargetHasTheSmallerRankAndUnknownWithoutAPanelRank) {
    // The first argument is the panel's rank and the second is the target's. Without the panel's
    // rank the answer is unknown rather than false.
    EXPECT_EQ(WindowPeekCover::isBehind(std::nullopt, 3), std::nullopt);
    EXPECT_EQ(WindowPeekCover::isBehind(4, 3), true);
    EXPECT_EQ(WindowPeekCover::isBehind(2, 3), false);
    // Equal ranks are not behind.
    EXPECT_EQ(WindowPeekCover::isBehind(3, 3), false);
}

// covering acts as an armed flag. A false sample arms it. A true sample while armed orders once
// and disarms. A true sample while disarmed does nothing. An absent sample changes nothing.
TEST(WindowPeekCoverLatch, OrdersOncePerFallBehindAndAbsentSamplesChangeNothing) {
    {
        WindowPeekCoverLatch latch;
        std::vector<bool> ordered;
        // Trace: false arms, true orders, true is ignored, false re-arms, true orders again.
        for (const bool behind : {false, true, true, false, true}) ordered.push_back(latch.shouldOrder(behind));
        EXPECT_EQ(ordered, (std::vector<bool>{false, true, false, false, true})) << "the 2nd and the 5th sample";
    }
    WindowPeekCoverLatch latch;
    // Absent samples neither arm nor disarm. The false before the last nullopt re-arms, so only
    // the final true orders again.
    const std::vector<std::optional<bool>> fed{false, true, std::nullopt, true, std::nullopt, false, std::nullopt, true};
    std::vector<bool> ordered;
    for (const auto& behind : fed) ordered.push_back(latch.shouldOrder(behind));
    EXPECT_EQ(ordered, (std::vector<bool>{false, true, false, false, false, false, false, true}));

    // The table of one call, from either state.
    struct Case {
        std::optional<bool> behind;
        bool before, after, orders;
    };
    const std::vector<Case> cases{
        {std::nullopt, true, true, false}, {std::nullopt, false, false, false}, {false, true, true, false},
        {false, false, true, false},       {true, true, false, true},           {true, false, false, false},
    };
    for (const Case& c : cases) {
        // Constructing from a bool sets covering directly, so each row starts in a known state.
        WindowPeekCoverLatch one{c.before};
        EXPECT_EQ(one.shouldOrder(c.behind), c.orders);
        EXPECT_EQ(one.covering, c.after);
    }
}
