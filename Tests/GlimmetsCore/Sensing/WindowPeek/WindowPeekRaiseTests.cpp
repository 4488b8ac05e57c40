/*
 * Checks two groups of pure decision rules for window peeks. The first decides which raise
 * candidate matches a target window. The second reads causes from traced frames and ticks: whether
 * flicker comes from frame writes or redraws, and whether an edge gap comes from the conversion,
 * the visible frame or both. Each test runs a table of cases through one static call and tags any
 * failure with the case's description.
 */
#include "Sensing/WindowPeek/WindowPeekCauseTrace.h"
#include "Sensing/WindowPeek/WindowPeekRaise.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

// The cases pin the rule. If any candidate has a number, only the sought number counts, and it
// must occur exactly once. Otherwise exactly one frame must lie within 24 pt of the target in each
// of x, y, width and height. A width of 424 passes and 425 fails. Flipped rectangles are
// normalised first, so {500, 400, -400, -300} becomes the target.
TEST(WindowPeekRaise, MatchesByNumberWhenAnyIsKnownElseByOneFrameWithinTolerance) {
    using C = WindowPeekRaiseCandidate;
    const DesktopRect target{100, 100, 400, 300};
    struct Case {
        const char* what;
        std::vector<C> candidates;
        std::optional<std::size_t> index;
    };
    const std::vector<Case> cases{
        {"a numbered non-matching candidate and one without a number on the frame: no frame fallback",
         {{77u, {0, 0, 10, 10}}, {std::nullopt, target}}, std::nullopt},
        {"the numbered match", {{77u, target}, {std::nullopt, target}, {5u, {0, 0, 10, 10}}}, 2},
        {"two with the same number", {{5u, target}, {5u, target}}, std::nullopt},
        {"no numbers, two frames within 24 pt", {{std::nullopt, {110, 90, 410, 290}}, {std::nullopt, target}},
         std::nullopt},
        {"no numbers, one within 24 pt", {{std::nullopt, {600, 100, 400, 300}}, {std::nullopt, {112, 88, 424, 276}}}, 1},
        {"no numbers, a flipped rectangle is normalised", {{std::nullopt, {500, 400, -400, -300}}}, 0},
        {"no numbers, 25 pt wider", {{std::nullopt, {100, 100, 425, 300}}}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The first argument, 5, is the sought number. That is why the third case matches index 2
        // even though its frame is far from the target.
        EXPECT_EQ(WindowPeekRaise::index(5, target, c.candidates), c.index) << c.what;
    }
}

// Ticks whose host moved are skipped. Among the still ticks, a kind that occurs at least twice is
// the source, and the larger count wins. Both ties here resolve to frame writes, which come first
// both in the tick and in the sequence.
TEST(WindowPeekCauseTrace, FlickerComesFromWhatRepeatsWhileTheWindowStandsStill) {
    using T = WindowPeekCauseTick;
    // The fields follow the order host moved, frame write, order, redraw, which the moved tick
    // relies on.
    const T write{false, true, false, false};
    const T order{false, false, true, false};
    const T redraw{false, false, false, true};
    const T moved{true, true, true, true};
    struct Case {
        const char* what;
        std::vector<T> ticks;
        WindowPeekFlickerSource source;
    };
    const std::vector<Case> cases{
        {"ticks whose host moved are ignored", {moved, moved, moved, write}, WindowPeekFlickerSource::none},
        {"two writes and two orders: the earlier", {write, order, write, order}, WindowPeekFlickerSource::frameWrites},
        {"two orders and three redraws", {order, redraw, order, redraw, redraw}, WindowPeekFlickerSource::redraws},
        {"one of each", {write, order, redraw}, WindowPeekFlickerSource::none},
        {"everything in one still tick twice", {{false, true, true, true}, {false, true, true, true}},
         WindowPeekFlickerSource::frameWrites},
        {"nothing", {}, WindowPeekFlickerSource::none},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowPeekCauseTrace::flickerSource(c.ticks), c.source) << c.what;
}

TEST(WindowPeekCauseTrace, GapsComeFromTheConversionTheVisibleFrameOrBoth) {
    const DesktopRect owner{100, 100, 400, 300};
    // apart(d) moves every edge d pt from the owner's frame, outward for positive d and inward for
    // negative d.
    const auto apart = [&](double d) { return DesktopRect{owner.x - d, owner.y + d, owner.width + 2 * d, owner.height - 2 * d}; };
    // The first argument is the converted frame and the third is the visible frame. An offset of
    // 0.9 pt counts as aligned, 1.1 pt does not, and the sign of the offset does not matter.
    EXPECT_EQ(WindowPeekCauseTrace::gapCause(apart(0.9), owner, apart(-0.9)), WindowPeekGapCause::aligned);
    EXPECT_EQ(WindowPeekCauseTrace::gapCause(apart(0.9), owner, apart(1.1)), WindowPeekGapCause::visibleFrameInset);
    EXPECT_EQ(WindowPeekCauseTrace::gapCause(apart(1.1), owner, owner), WindowPeekGapCause::conversion);
    EXPECT_EQ(WindowPeekCauseTrace::gapCause(apart(-1.1), owner, apart(1.1)), WindowPeekGapCause::both);
    EXPECT_TRUE(WindowPeekCauseTrace::matches({500, 400, -400, -300}, owner)) << "normalised first";
    EXPECT_FALSE(WindowPeekCauseTrace::matches({100, 100, 401.5, 300}, owner)) << "one edge 1.5 pt off";
}
