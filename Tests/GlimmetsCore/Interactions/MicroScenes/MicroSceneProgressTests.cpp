/*
 * Checks rowIndexAt, which picks the row of a timed script that is showing at a given moment. It
 * reads each row's start through the caller's projection, so rows of any shape work, with int or
 * double starts.
 */
#include "Interactions/MicroScenes/MicroSceneProgress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

using namespace glimmets;

namespace {

struct Row {
    int firstTick;
};

constexpr std::array<Row, 3> rows{{{0}, {8}, {20}}};

// With starts at ticks 0, 8 and 20, tick 7 is still row 0, tick 8 moves to row 1, and anything
// before 0 stays on row 0.
std::size_t rowAt(int tick) {
    return MicroSceneProgress::rowIndexAt(rows, tick, [](const Row& row) { return row.firstTick; });
}

TEST(MicroSceneProgress, RowIndexIsTheLastRowStartedAtOrBeforeTheMoment) {
    struct Case {
        int tick;
        std::size_t row;
    };
    // Before the script, at and around each start, and long past the last one.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{19, 1}, Case{20, 2}, Case{500, 2}}) {
        EXPECT_EQ(rowAt(c.tick), c.row) << "tick " << c.tick;
    }
}

TEST(MicroSceneProgress, RowIndexOfASingleRowScriptIsAlwaysThatRow) {
    // A moment before the only row's start at 0.4 still gives row 0, since the index does not go
    // below the first row.
    constexpr std::array<double, 1> starts{0.4};
    const auto startOf = [](double start) { return start; };
    EXPECT_EQ(MicroSceneProgress::rowIndexAt(starts, 0.0, startOf), 0u);
    EXPECT_EQ(MicroSceneProgress::rowIndexAt(starts, 0.9, startOf), 0u);
}

}  // namespace
