#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sensing/WindowEdgeKind.h"

#include <optional>
#include <vector>

namespace glimmets {

// The segment a side covers: horizontal sides run left to right, vertical sides bottom to top.
struct ExternalWindowEdgeSpan {
    DesktopPoint start;
    DesktopPoint end;

    bool operator==(const ExternalWindowEdgeSpan&) const = default;
};

struct ExternalWindowEdgeSample {
    WindowEdgeKind edge = WindowEdgeKind::top;
    double previousCoordinate = 0;  // y for top and bottom, x for left and right
    double currentCoordinate = 0;
    double delta = 0;
    bool moving = false;  // |delta| beyond the geometry tolerance
    ExternalWindowEdgeSpan previousSpan;
    ExternalWindowEdgeSpan currentSpan;

    bool operator==(const ExternalWindowEdgeSample&) const = default;
};

struct ExternalWindowEdgeVelocitySample {
    ExternalWindowEdgeSample sample;
    std::optional<double> velocity;  // points per second along the side's normal; absent when not trusted

    bool operator==(const ExternalWindowEdgeVelocitySample&) const = default;
};

enum class ExternalWindowDiscontinuityReason { staleTime, sampleGap, displayJump, teleport };

namespace ExternalWindowEdgeMotion {

// Per-side samples between two frames of one window, in the order top, bottom, left, right; a side
// whose span is not finite in either frame has no sample.
std::vector<ExternalWindowEdgeSample> samples(const DesktopRect& previous, const DesktopRect& current);

}  // namespace ExternalWindowEdgeMotion

// When the change between two samples must not be read as motion.
namespace ExternalWindowDiscontinuity {

inline constexpr double maximumTrustedGap = 5.0;  // seconds

// Absent when the step is continuous or a frame is missing.
std::optional<ExternalWindowDiscontinuityReason> reason(const std::optional<DesktopRect>& previous,
                                                        const std::optional<DesktopRect>& current, double elapsed,
                                                        bool displayChanged);
bool clearsVelocity(const std::optional<ExternalWindowDiscontinuityReason>& reason);

}  // namespace ExternalWindowDiscontinuity

namespace ExternalWindowEdgeVelocity {

// Empty unless both frames exist and come from one observation session; velocities are absent when
// the step is a discontinuity, and exactly 0 for sides that did not move.
std::vector<ExternalWindowEdgeVelocitySample> estimate(const std::optional<DesktopRect>& previous,
                                                       const std::optional<DesktopRect>& current, double elapsed,
                                                       bool sameSession, bool displayChanged);

}  // namespace ExternalWindowEdgeVelocity

}  // namespace glimmets
