#pragma once

#include <initializer_list>
#include <limits>
#include <optional>

namespace glimmets {

// The distances (points), overlaps (points) and speeds that contact resolution accepts. Only `make` builds
// one; the fields may be changed afterwards.
struct WindowContactTolerance {
    double supportAcquireDistance;   // feet at most this far above a top edge to acquire support
    double supportMaintainDistance;  // feet at most this far from the edge to keep it
    double minimumAcquireOverlap;    // horizontal overlap of body and edge to acquire
    double minimumMaintainOverlap;   // horizontal overlap to keep
    double penetrationSlop;          // feet at most this far below the edge to acquire
    double maximumUpwardSpeedToAcquire;
    double maxTrustedEdgeDelta;  // larger moves of an edge in one observation are jumps

    static const WindowContactTolerance standard;

    // No value unless every number is finite and not negative (−0 is accepted), support is kept at least as
    // far away as it is acquired, and acquiring needs at least as much overlap as keeping.
    static constexpr std::optional<WindowContactTolerance> make(double supportAcquireDistance,
                                                                double supportMaintainDistance,
                                                                double minimumAcquireOverlap,
                                                                double minimumMaintainOverlap, double penetrationSlop,
                                                                double maximumUpwardSpeedToAcquire,
                                                                double maxTrustedEdgeDelta);

    bool operator==(const WindowContactTolerance&) const = default;

private:
    constexpr WindowContactTolerance(double acquire, double maintain, double acquireOverlap, double maintainOverlap,
                                     double slop, double upwardSpeed, double trustedDelta)
        : supportAcquireDistance(acquire),
          supportMaintainDistance(maintain),
          minimumAcquireOverlap(acquireOverlap),
          minimumMaintainOverlap(maintainOverlap),
          penetrationSlop(slop),
          maximumUpwardSpeedToAcquire(upwardSpeed),
          maxTrustedEdgeDelta(trustedDelta) {}
};

constexpr std::optional<WindowContactTolerance> WindowContactTolerance::make(
    double supportAcquireDistance, double supportMaintainDistance, double minimumAcquireOverlap,
    double minimumMaintainOverlap, double penetrationSlop, double maximumUpwardSpeedToAcquire,
    double maxTrustedEdgeDelta) {
    // Comparisons with NaN fail, and the upper bound rules out infinity.
    constexpr auto finiteNotNegative = [](double v) { return v >= 0 && v <= std::numeric_limits<double>::max(); };
    for (double v : {supportAcquireDistance, supportMaintainDistance, minimumAcquireOverlap, minimumMaintainOverlap,
                     penetrationSlop, maximumUpwardSpeedToAcquire, maxTrustedEdgeDelta}) {
        if (!finiteNotNegative(v)) return std::nullopt;
    }
    if (supportMaintainDistance < supportAcquireDistance) return std::nullopt;
    if (minimumAcquireOverlap < minimumMaintainOverlap) return std::nullopt;
    return WindowContactTolerance(supportAcquireDistance, supportMaintainDistance, minimumAcquireOverlap,
                                  minimumMaintainOverlap, penetrationSlop, maximumUpwardSpeedToAcquire,
                                  maxTrustedEdgeDelta);
}

// Checked at compile time: invalid standard values do not build.
inline constexpr WindowContactTolerance WindowContactTolerance::standard =
    WindowContactTolerance::make(6, 12, 8, 4, 1, 40, 160).value();

}  // namespace glimmets
