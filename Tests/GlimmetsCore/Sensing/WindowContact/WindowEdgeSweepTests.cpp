/*
 * Checks WindowEdgeSweep::hit, which decides whether an edge's last move, from coordinate - delta
 * to coordinate, carried it into the fixed body at x and y 100...140. A hit reports entryDistance,
 * how far the edge travelled before reaching the body's side. WindowEdgeSweep::earliest applies
 * the same test to a list and picks one hit by entry, rank, window number and list position.
 */
#include "Sensing/WindowContact/WindowEdgeSweep.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Kind = WindowEdgeKind;

// x 100...140, y 100...140.
const WindowContactBody body = contactBody({100, 100, 40, 40}, attachmentProfile(true, false));

// An edge that moved by `delta` to `coordinate`, spanning 0...300 along the other axis.
WindowContactEdge moved(Kind kind, double coordinate, double delta, std::uint32_t window = 1, int rank = 0) {
    // The 0...300 span covers the body's 100...140 on the other axis, so only coordinate and delta
    // decide a hit.
    return contactEdge(kind, window, coordinate, 0, 300, delta, rank);
}

// Also checks that a hit refers to the very edge passed in; returns the entry distance, or nullopt
// on a miss.
std::optional<double> entryOf(const WindowContactEdge& edge) {
    const auto hit = WindowEdgeSweep::hit(body, edge, standardTolerance);
    if (!hit) return std::nullopt;
    EXPECT_EQ(hit->edge, edge);
    return hit->entryDistance;
}

}  // namespace

// The crossing edge starts at 105 - 10 = 95 and reaches minX 100 after 5. At the trusted limit,
// delta 160 starts the edge at -55, giving entry 100 - (-55) = 155, while 160.5 is rejected. Also
// rejected are non-finite deltas, a zero delta even when flagged as moving, and edges that are not
// moving, not eligible or not continuous.
TEST(WindowEdgeSweep, OnlyAContinuousEligibleMovingEdgeWithATrustedDeltaHits) {
    // Crosses the body's minX from 95 to 105.
    const auto crossing = moved(Kind::right, 105, 10);
    ASSERT_EQ(entryOf(crossing), 5);

    struct Case {
        const char* name;
        WindowContactEdge edge;
    };
    const Case cases[] = {
        {"delta 0 inside the body", withMoving(moved(Kind::right, 120, 0), true)},
        {"delta infinite", withMoving(moved(Kind::right, 105, inf), true)},
        {"delta minus infinite", withMoving(moved(Kind::left, 130, -inf), true)},
        {"delta undefined", withMoving(moved(Kind::right, 105, notANumber), true)},
        {"beyond the trusted delta", moved(Kind::right, 105, 160.5)},
        {"not moving", withMoving(crossing, false)},
        {"not eligible", withEligible(crossing, false)},
        {"discontinuous", withDiscontinuous(crossing, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowEdgeSweep::hit(body, c.edge, standardTolerance), std::nullopt);
    }
    // Exactly the trusted delta is still trusted.
    EXPECT_EQ(entryOf(moved(Kind::right, 105, 160)), 155);
}

// The sign of delta picks the side, whatever the edge kind. A positive move must start at or
// before the near side (minX or minY) and end past it; a negative move must do the same from the
// far side. Starting exactly on the side gives entry 0, ending exactly on it is no hit, and an
// edge already inside is ignored. For example, the top edge falling to 138 by 4 starts at 142 and
// crosses maxY 140 after 2.
TEST(WindowEdgeSweep, HitsWhenCrossingTheNearSideUpwardOrTheFarSideDownward) {
    struct Case {
        const char* name;
        WindowContactEdge edge;
        std::optional<double> entry;
    };
    const Case cases[] = {
        {"from minX to past it", moved(Kind::right, 105, 5), 0},
        {"to exactly minX", moved(Kind::right, 100, 5), std::nullopt},
        {"from before minX into the body", moved(Kind::left, 110, 20), 10},
        {"right through the body", moved(Kind::right, 150, 60), 10},
        {"from maxX to below it", moved(Kind::left, 135, -5), 0},
        {"to exactly maxX", moved(Kind::left, 140, -5), std::nullopt},
        {"from beyond maxX into the body", moved(Kind::right, 130, -20), 10},
        {"already inside, moving on", moved(Kind::right, 125, 5), std::nullopt},
        {"already inside, moving back", moved(Kind::right, 115, -5), std::nullopt},
        {"moving away from the near side", moved(Kind::right, 90, -5), std::nullopt},
        {"bottom edge rising through minY", moved(Kind::bottom, 104, 8), 4},
        {"top edge falling through maxY", moved(Kind::top, 138, -4), 2},
        {"top edge rising beside the body", contactEdge(Kind::top, 1, 104, 150, 300, 8), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryOf(c.edge), c.entry);
    }
}

TEST(WindowEdgeSweep, ASpanEndingAtTheBodysSideOverlapsNothing) {
    struct Case {
        double from;
        double to;
        bool hits;
    };
    const Case cases[] = {
        {140, 300, false},  // starts at maxY
        {0, 100, false},    // ends at minY
        {100, 0, false},    // either order
        {0, 100.5, true},
        {139.5, 300, true},
        {110, 130, true},  // inside the body's extent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "..." << c.to);
        // Every row uses a right edge moving from 95 to 105, which crosses minX, so only the span
        // decides.
        const auto edge = contactEdge(Kind::right, 1, 105, c.from, c.to, 10);
        EXPECT_EQ(WindowEdgeSweep::hit(body, edge, standardTolerance).has_value(), c.hits);
    }
}

// Ties are broken only after equal entries. Rank compares as a signed int, so -1 beats 0, and
// window numbers compare as unsigned, so 0xFFFFFFFF sorts after 4.
TEST(WindowEdgeSweep, EarliestPrefersEntryThenRankThenWindowNumberThenListOrder) {
    const auto pick = [](const std::vector<WindowContactEdge>& edges) {
        const auto hit = WindowEdgeSweep::earliest(body, edges, standardTolerance);
        return hit ? std::optional<WindowContactEdge>(hit->edge) : std::nullopt;
    };
    // Entry 2 at rank 5 beats entry 8 at rank 0.
    const auto nearEntry = moved(Kind::right, 105, 7, 1, 5);
    const auto farEntry = moved(Kind::right, 102, 10, 2, 0);
    EXPECT_EQ(pick({farEntry, nearEntry}), nearEntry);

    // Equal entries: the lower rank (signed), then the lower window number (unsigned).
    const auto rankMinus1 = moved(Kind::right, 105, 5, 9, -1);
    const auto rank0 = moved(Kind::right, 105, 5, 3, 0);
    EXPECT_EQ(pick({rank0, rankMinus1}), rankMinus1);
    const auto window4 = moved(Kind::right, 105, 5, 4, 0);
    const auto windowMax = moved(Kind::right, 105, 5, 0xFFFFFFFFu, 0);
    // rank0 belongs to window 3, so it beats window 4 and window 0xFFFFFFFF on window number
    // alone.
    EXPECT_EQ(pick({windowMax, window4, rank0}), rank0);
    EXPECT_EQ(pick({windowMax, window4}), window4);

    // A corner of one window dragged diagonally: both edges enter at once, the list decides.
    const auto right = contactEdge(Kind::right, 5, 105, 0, 120, 5);
    const auto top = contactEdge(Kind::top, 5, 105, 0, 120, 5);
    EXPECT_EQ(pick({right, top}), right);
    EXPECT_EQ(pick({top, right}), top);

    // No edges, or only misses, give no result. Here the misses are an edge stopping at 90, short
    // of minX, and one with zero delta.
    EXPECT_EQ(pick({}), std::nullopt);
    EXPECT_EQ(pick({moved(Kind::right, 90, 5), withMoving(moved(Kind::right, 120, 0), true)}), std::nullopt);
}
