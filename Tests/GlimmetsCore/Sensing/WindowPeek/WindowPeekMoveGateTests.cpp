#include "Sensing/WindowPeek/WindowPeekMoveGate.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

TEST(WindowPeekMoveGate, LargeMovesAtOnceSmallOnesWhenRepeatedJitterAndRefusedOnesNever) {
    struct Case {
        double dx, dy;
        bool repeated, refused, writes;
    };
    const std::vector<Case> cases{
        {3, 0, false, false, false},   // a small move seen once waits
        {3, 0, true, false, true},     // and is written when the same origin comes again
        {0, 3, true, false, true},
        {0.4, 0.4, true, false, false},  // jitter never
        {0.5, 0.5, true, false, false},
        {0.51, 0, true, false, true},
        {5, 0, false, false, true},    // a jump at once
        {4, 4, false, false, false},   // 4 is not a jump
        {0, 4.01, false, false, true},
        {5, 0, false, true, false},    // unless that origin was refused
        {3, 0, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPeekMoveGate::shouldWrite(c.dx, c.dy, c.repeated, c.refused), c.writes)
            << c.dx << ", " << c.dy << " repeated " << c.repeated << " refused " << c.refused;
    }
}
