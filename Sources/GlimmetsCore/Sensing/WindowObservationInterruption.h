#pragma once

#include "Sensing/WindowObservationSample.h"

#include <optional>

namespace glimmets {

// How one window went on from one observation to the next.
struct WindowObservationContinuation {
    std::optional<WindowObservationSample> current;  // the newer observation, when there is one
    std::optional<double> velocityX;                 // of the window origin, points per second
    std::optional<double> velocityY;

    bool operator==(const WindowObservationContinuation&) const = default;
};

namespace WindowObservationInterruption {

// The newer sample with the origin's velocity, which is left out when there is nothing to compare with,
// the samples are of different windows, the window jumped (more than 160 points in position or size) or no
// time passed between them.
WindowObservationContinuation continuation(const std::optional<WindowObservationSample>& previous,
                                           const std::optional<WindowObservationSample>& next);

}  // namespace WindowObservationInterruption

}  // namespace glimmets
