// The teleport's landing spot, its hop length and the values that carry a teleport request.

#include "Characters/Ruzara/RuzaraTeleport.h"
#include "RuzaraTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;

namespace {

using ruzara_test::infinity;
using ruzara_test::notANumber;

}  // namespace

// A 160-wide panel in a 1440-wide frame keeps x within 0..1280, and y stays within 0..795 (875 −
// 80). Only the direction's sign counts, so −0.2 hops the full 40 left. A hop that meets the side
// is shortened: 1260 moves to 1280, a distance of 20. With no direction only clamping happens, and
// nothing counts as moved. With a NaN distance the clamp's correction is the distance reported,
// and a 0.4 correction is too small to count as a relocation. Empty or non-finite inputs leave the
// origin unchanged.
TEST(RuzaraTeleportPlanner, HopsSidewaysAndStaysInsideTheVisibleFrame) {
    struct Case {
        const char* name;
        DesktopPoint origin;
        DesktopSize panel;
        DesktopRect frame;
        double direction, distance;
        RuzaraTeleportRelocationResult expected;
    };
    const DesktopSize panel{160, 80};
    const DesktopRect screen{0, 0, 1440, 875};
    const Case cases[] = {
        {"a free hop", {100, 50}, panel, screen, 1, 40, {{140, 50}, 40, true}},
        {"shortened at the right side", {1260, 50}, panel, screen, 1, 40, {{1280, 50}, 20, true}},
        {"into the side: no move", {1280, 50}, panel, screen, 1, 40, {{1280, 50}, 0, false}},
        {"to the left", {100, 50}, panel, screen, -0.2, 40, {{60, 50}, 40, true}},
        {"no direction only clamps", {-30, 900}, panel, screen, 0, 40, {{0, 795}, 0, false}},
        {"a NaN direction only clamps", {-30, 900}, panel, screen, notANumber, 40, {{0, 795}, 0, false}},
        {"a NaN distance corrects only", {-30, 50}, panel, screen, -2, notANumber, {{0, 50}, 30, true}},
        {"a tiny correction is no move", {-0.4, 50}, panel, screen, -2, notANumber, {{0, 50}, 0.4, false}},
        {"a negative frame width is standardised", {100, 50}, panel, {1440, 0, -1440, 875}, 1, 40, {{140, 50}, 40, true}},
        {"a panel wider than the frame stays", {100, 50}, {1500, 80}, screen, 1, 40, {{100, 50}, 0, false}},
        {"an empty frame", {100, 50}, panel, {0, 0, 0, 875}, 1, 40, {{100, 50}, 0, false}},
        {"no panel height", {100, 50}, {160, 0}, screen, 1, 40, {{100, 50}, 0, false}},
        {"a non-finite origin", {infinity, 50}, panel, screen, 1, 40, {{infinity, 50}, 0, false}},
    };
    for (const Case& c : cases) {
        const RuzaraTeleportRelocationResult result =
            RuzaraTeleportRelocationPlanner::resolve({c.origin, c.panel, c.frame, c.direction, c.distance});
        EXPECT_EQ(result.origin, c.expected.origin) << c.name;
        EXPECT_NEAR(result.actualDistance, c.expected.actualDistance, 1e-9) << c.name;
        EXPECT_EQ(result.didRelocate, c.expected.didRelocate) << c.name;
    }
}

// A reversed range is swapped, a negative minimum becomes 0, and a non-finite bound falls back to
// 24 or 56. With (80, NaN) the maximum takes 56, and the pair is then swapped to 56..80.
TEST(RuzaraTeleportPlanner, TuningSwapsAReversedRangeAndDrawsWithinIt) {
    struct Case {
        double minimum, maximum, storedMinimum, storedMaximum;
    };
    for (const Case& c : {Case{60, 30, 30, 60}, Case{-4, 30, 0, 30}, Case{notANumber, infinity, 24, 56},
                          Case{80, notANumber, 56, 80}}) {
        const RuzaraTeleportTuning tuning(0.16, 0.22, 2.5, c.minimum, c.maximum);
        EXPECT_EQ(tuning.minimumDistance, c.storedMinimum) << c.minimum << " / " << c.maximum;
        EXPECT_EQ(tuning.maximumDistance, c.storedMaximum) << c.minimum << " / " << c.maximum;
    }
    // A zero vanish time rises to 0.01, a NaN appear time takes its 0.22 default, and a negative
    // cooldown becomes 0. A range of 10..10 draws 10 for every unit, NaN included.
    const RuzaraTeleportTuning odd(0, notANumber, -1, 10, 10);
    EXPECT_EQ(odd, RuzaraTeleportTuning(0.01, 0.22, 0, 10, 10));
    for (double unit : {0.0, 0.5, 1.0, notANumber}) EXPECT_EQ(odd.distance(unit), 10);

    // In the default range 24..56, unit 0.5 gives the midpoint 40. NaN and −1 give the minimum,
    // and 1 stays just below 56.
    const RuzaraTeleportTuning defaults;
    EXPECT_EQ(defaults.distance(notANumber), 24);
    EXPECT_EQ(defaults.distance(-1), 24);
    EXPECT_LT(defaults.distance(1), 56);
    EXPECT_GT(defaults.distance(1), 55.99);
    EXPECT_EQ(defaults.distance(0.5), 40);
}

// A non-finite direction is stored as 0, and so is a negative or infinite distance. Phases compare
// equal only when both kind and reason match, and inactive carries no reason.
TEST(RuzaraTeleportPlanner, RequestAndPhaseCarryTheirReason) {
    const RuzaraTeleportRequest request(RuzaraTeleportReason::cursorDefense, notANumber, -3);
    EXPECT_EQ(request.horizontalDirection, 0);
    EXPECT_EQ(request.preferredDistance, 0);
    EXPECT_EQ(RuzaraTeleportRequest(RuzaraTeleportReason::danceBridge, -1, infinity).preferredDistance, 0);

    const auto awaiting = RuzaraTeleportPhase::awaitingRelocation(RuzaraTeleportReason::cursorDefense);
    EXPECT_TRUE(awaiting.isActive());
    EXPECT_EQ(awaiting.reason(), RuzaraTeleportReason::cursorDefense);
    EXPECT_NE(awaiting, RuzaraTeleportPhase::awaitingRelocation(RuzaraTeleportReason::danceBridge));
    EXPECT_NE(awaiting, RuzaraTeleportPhase::appearing(RuzaraTeleportReason::cursorDefense));
    EXPECT_FALSE(RuzaraTeleportPhase::inactive().isActive());
    EXPECT_EQ(RuzaraTeleportPhase::inactive().reason(), std::nullopt);
}
