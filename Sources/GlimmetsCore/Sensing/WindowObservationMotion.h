#pragma once

#include "Sensing/WindowObservationSample.h"

#include <vector>

namespace glimmets {

// A summary of one window's samples.
struct WindowObservationTrack {
    int sampleCount = 0;
    double meanInterval = 0;  // seconds between consecutive samples
    double maxInterval = 0;
    double deltaX = 0;  // last minus first
    double deltaY = 0;
    double deltaWidth = 0;
    double deltaHeight = 0;
    int discontinuityCount = 0;    // consecutive pairs that jump by more than the discontinuity distance
    int directionChangeCount = 0;  // consecutive pairs that reverse direction on some axis

    bool operator==(const WindowObservationTrack&) const = default;
};

namespace WindowObservationMotion {

// Points; a larger change of position or size between two samples is a jump.
inline constexpr double discontinuityDistance = 160;

// Over the samples of one window in the given order; the window numbers are not looked at. A reversal needs
// more than half a point of motion on the axis in both pairs.
WindowObservationTrack track(const std::vector<WindowObservationSample>& samples);

}  // namespace WindowObservationMotion

}  // namespace glimmets
