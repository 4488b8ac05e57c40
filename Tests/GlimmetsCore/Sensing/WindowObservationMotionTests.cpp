/*
 * Checks that WindowObservationMotion::track reduces a run of samples to a count, the mean and
 * longest interval, the net change of x, y, width and height, and counts of jumps and reversals.
 * Jumps and reversals are judged over consecutive pairs. A jump is a pair that changes some
 * measure by more than 160. A reversal is a pair whose step turns back against the step before it;
 * out-and-back steps of 0.4 do not register, while steps of 0.6 do.
 */
#include "Sensing/WindowObservationMotion.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

namespace {

// One sample per entry, one second apart from t = 100, at the given x; the rest stays put.
std::vector<WindowObservationSample> alongX(const std::vector<double>& xs) {
    std::vector<WindowObservationSample> samples;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        WindowObservationSample sample;
        sample.sampledAt = 100.0 + static_cast<double>(i);
        sample.windowID = 3;
        sample.bounds = {xs[i], 50, 400, 300};
        samples.push_back(sample);
    }
    return samples;
}

// alongX moves only x, so the net y, width and height changes are filled with zero.
WindowObservationTrack trackOf(int count, double mean, double max, double dx, int jumps, int reversals) {
    return WindowObservationTrack{count, mean, max, dx, 0, 0, 0, jumps, reversals};
}

}  // namespace

TEST(WindowObservationMotion, TracksNetChangeJumpsAndReversalsOfConsecutivePairs) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        WindowObservationTrack expected;
    };
    // A zero step breaks a turn, so 0 → 10 → 10 → 0 has no reversal. The zigzag turns twice and
    // nets 10. Going out 200 and back gives two jumps and one reversal, and a step of exactly 160
    // is no jump.
    const Case cases[] = {
        {"no samples", {}, WindowObservationTrack{}},
        {"one sample", {25}, trackOf(1, 0, 0, 0, 0, 0)},
        {"there and back", {0, 10, 0}, trackOf(3, 1, 1, 0, 0, 1)},
        {"back by only 0.4", {0, 0.4, 0}, trackOf(3, 1, 1, 0, 0, 0)},
        {"back by just over 0.5", {0, 0.6, 0}, trackOf(3, 1, 1, 0, 0, 1)},
        {"a pause between", {0, 10, 10, 0}, trackOf(4, 1, 1, 0, 0, 0)},
        {"zigzag", {0, 10, 0, 10}, trackOf(4, 1, 1, 10, 0, 2)},
        {"a jump of 200", {0, 200}, trackOf(2, 1, 1, 200, 1, 0)},
        {"exactly 160", {0, 160}, trackOf(2, 1, 1, 160, 0, 0)},
        {"a jump there and back", {0, 200, 0}, trackOf(3, 1, 1, 0, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowObservationMotion::track(alongX(c.xs)), c.expected);
    }
}

TEST(WindowObservationMotion, MeasuresIntervalsAndEveryAxisIgnoringWindowNumbers) {
    std::vector<WindowObservationSample> samples(3);
    samples[0].sampledAt = 10;
    samples[0].windowID = 1;
    samples[0].bounds = {0, 0, 100, 100};
    samples[1].sampledAt = 11;
    samples[1].windowID = 2;
    samples[1].bounds = {5, 8, 120, 90};
    samples[2].sampledAt = 14;
    samples[2].windowID = 3;
    // Width and height both turn back: the pair counts once.
    samples[2].bounds = {9, 20, 110, 300};
    // Intervals of 1 and 3 give a mean of 2 and a longest of 3, and the net changes are 9, 20, 10
    // and 200. The height step 90 → 300 is 210, the one jump. The differing window IDs do not
    // split the run.
    EXPECT_EQ(WindowObservationMotion::track(samples), (WindowObservationTrack{3, 2, 3, 9, 20, 10, 200, 1, 1}));
}
