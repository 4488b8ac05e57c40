/*
 * Summarises one window's samples in the given order: the net change from first to last, the
 * spacing of sample times, and counts of jumps and direction reversals. Each consecutive pair's
 * four deltas are compared with the previous pair's, so a reversal needs at least three samples.
 */
#include "Sensing/WindowObservationMotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace glimmets {

namespace {

// Motion of half a point or less has no direction.
constexpr double reversalThreshold = 0.5;

using AxisDeltas = std::array<double, 4>;  // x, y, width, height

AxisDeltas deltas(const WindowObservationBounds& from, const WindowObservationBounds& to) {
    // Entries are ordered x, y, width, height, the order in which net is copied into the result.
    return {to.x - from.x, to.y - from.y, to.width - from.width, to.height - from.height};
}

bool reverses(double before, double after) {
    // Both moves must exceed the threshold and have opposite signs: 0.4 then -3 is no reversal, 2
    // then -1 is.
    return std::fabs(before) > reversalThreshold && std::fabs(after) > reversalThreshold &&
           ((before > 0 && after < 0) || (before < 0 && after > 0));
}

}  // namespace

WindowObservationTrack WindowObservationMotion::track(const std::vector<WindowObservationSample>& samples) {
    WindowObservationTrack result;
    // An empty list leaves every field zero; a single sample gives sampleCount 1 with zero deltas
    // and intervals.
    if (samples.empty()) return result;

    result.sampleCount = static_cast<int>(samples.size());
    const AxisDeltas net = deltas(samples.front().bounds, samples.back().bounds);
    result.deltaX = net[0];
    result.deltaY = net[1];
    result.deltaWidth = net[2];
    result.deltaHeight = net[3];

    double intervalSum = 0;
    AxisDeltas previousPair{};
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double interval = samples[i].sampledAt - samples[i - 1].sampledAt;
        intervalSum += interval;
        // The first interval seeds the maximum rather than the zero default.
        result.maxInterval = i == 1 ? interval : std::max(result.maxInterval, interval);

        const AxisDeltas pair = deltas(samples[i - 1].bounds, samples[i].bounds);
        double largest = 0;
        for (double d : pair) largest = std::max(largest, std::fabs(d));
        // Only a change above 160 points counts, so a change of exactly 160 is not a jump.
        if (largest > discontinuityDistance) ++result.discontinuityCount;

        if (i >= 2) {
            bool anyAxisReverses = false;
            for (std::size_t axis = 0; axis < pair.size(); ++axis) {
                // Compares the same axis across the previous and the current pair; reversals on
                // several axes still count the pair once.
                anyAxisReverses = anyAxisReverses || reverses(previousPair[axis], pair[axis]);
            }
            if (anyAxisReverses) ++result.directionChangeCount;
        }
        previousPair = pair;
    }
    // The mean is taken over size - 1 intervals; times 0, 0.1 and 0.3 give 0.3 / 2 = 0.15.
    if (samples.size() > 1) result.meanInterval = intervalSum / static_cast<double>(samples.size() - 1);
    return result;
}

}  // namespace glimmets
