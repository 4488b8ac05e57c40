/*
 * Works out how one window went on between two samples. The newer sample is passed through
 * whenever it exists. The origin's velocity is added only when both samples are of the same
 * window, no field changed by more than the discontinuity distance, and time moved forward.
 */
#include "Sensing/WindowObservationInterruption.h"

#include "Sensing/WindowObservationMotion.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

WindowObservationContinuation WindowObservationInterruption::continuation(
    const std::optional<WindowObservationSample>& previous, const std::optional<WindowObservationSample>& next) {
    // No newer sample gives an empty continuation, even when a previous one exists.
    if (!next) return {};
    if (!previous || previous->windowID != next->windowID) return {next, std::nullopt, std::nullopt};

    const WindowObservationBounds& a = previous->bounds;
    const WindowObservationBounds& b = next->bounds;
    // Width and height count as well as position, so a 200-point resize drops the velocity
    // although the origin stayed put.
    const double largestChange = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.width - a.width),
                                           std::fabs(b.height - a.height)});
    // Written so that a change that is not a number counts as a jump too.
    if (!(largestChange <= WindowObservationMotion::discontinuityDistance)) return {next, std::nullopt, std::nullopt};

    const double dt = next->sampledAt - previous->sampledAt;
    if (!(dt > 0)) return {next, std::nullopt, std::nullopt};
    // Example: x from 100 to 130 over 0.5 s gives velocityX 60 points per second.
    return {next, (b.x - a.x) / dt, (b.y - a.y) / dt};
}

}  // namespace glimmets
