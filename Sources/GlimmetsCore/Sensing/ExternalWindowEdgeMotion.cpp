/*
 * Turns two frames of one window into per-side motion samples, judges whether the step between
 * them is a discontinuity, and derives per-side velocities. samples() takes coordinates, deltas
 * and moved flags from ExternalWindowGeometry::edgeDeltas and adds each side's segment in both
 * frames. reason() checks the elapsed time first, then the gap limit, then the largest side delta
 * against the teleport distance. estimate() runs reason() and withholds every velocity whenever it
 * returns any reason.
 */
#include "Sensing/ExternalWindowEdgeMotion.h"

#include "Sensing/ExternalWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A jump larger than this between two samples is not motion a creature could follow.
constexpr double teleportDistance = 160;

// A horizontal side spans minX to maxX at its y, and a vertical side spans minY to maxY at its x.
// If make yields no point for either end, the side has no span.
std::optional<ExternalWindowEdgeSpan> span(const DesktopRect& standardised, WindowEdgeKind edge) {
    const double at = ExternalWindowGeometry::edgeCoordinate(standardised, edge);
    std::optional<DesktopPoint> start;
    std::optional<DesktopPoint> end;
    if (edge == WindowEdgeKind::top || edge == WindowEdgeKind::bottom) {
        start = DesktopPoint::make(standardised.minX(), at);
        end = DesktopPoint::make(standardised.maxX(), at);
    } else {
        start = DesktopPoint::make(at, standardised.minY());
        end = DesktopPoint::make(at, standardised.maxY());
    }
    if (!start || !end) return std::nullopt;
    return ExternalWindowEdgeSpan{*start, *end};
}

// Zero when either frame is missing. Otherwise it is the greatest absolute delta over the sides
// that produced samples. A NaN delta loses to the running maximum in std::max and is ignored.
double largestEdgeDelta(const std::optional<DesktopRect>& previous, const std::optional<DesktopRect>& current) {
    if (!previous || !current) return 0;
    double largest = 0;
    for (const auto& sample : ExternalWindowEdgeMotion::samples(*previous, *current)) {
        largest = std::max(largest, std::fabs(sample.delta));
    }
    return largest;
}

}  // namespace

std::vector<ExternalWindowEdgeSample> ExternalWindowEdgeMotion::samples(const DesktopRect& previous,
                                                                        const DesktopRect& current) {
    const DesktopRect before = previous.normalized();
    const DesktopRect after = current.normalized();
    std::vector<ExternalWindowEdgeSample> result;
    result.reserve(allWindowEdgeKinds.size());
    // Coordinates, deltas and the motion test are those of the geometry classification.
    for (const auto& side : ExternalWindowGeometry::edgeDeltas(before, after)) {
        const auto previousSpan = span(before, side.edge);
        const auto currentSpan = span(after, side.edge);
        // A side without a span in either frame is dropped, so the result can hold fewer than four
        // entries.
        if (!previousSpan || !currentSpan) continue;
        result.push_back({side.edge, side.previousCoordinate, side.currentCoordinate, side.delta, side.moved,
                          *previousSpan, *currentSpan});
    }
    return result;
}

std::optional<ExternalWindowDiscontinuityReason> ExternalWindowDiscontinuity::reason(
    const std::optional<DesktopRect>& previous, const std::optional<DesktopRect>& current, double elapsed,
    bool displayChanged) {
    using Reason = ExternalWindowDiscontinuityReason;
    if (!previous || !current) return std::nullopt;
    // Checked before any geometry: an elapsed time that is infinite, NaN, zero or negative is
    // stale.
    if (!std::isfinite(elapsed) || !(elapsed > 0)) return Reason::staleTime;
    // Example: elapsed 6 exceeds the 5-second limit → sampleGap, even for a window that did not
    // move. Exactly 5 passes.
    if (elapsed > maximumTrustedGap) return Reason::sampleGap;
    // Strict: a jump of exactly 160 still counts as motion. A jump of 161 with displayChanged
    // gives displayJump; without it, teleport.
    if (largestEdgeDelta(previous, current) > teleportDistance) {
        return displayChanged ? Reason::displayJump : Reason::teleport;
    }
    return std::nullopt;
}

bool ExternalWindowDiscontinuity::clearsVelocity(const std::optional<ExternalWindowDiscontinuityReason>& reason) {
    return reason.has_value();
}

std::vector<ExternalWindowEdgeVelocitySample> ExternalWindowEdgeVelocity::estimate(
    const std::optional<DesktopRect>& previous, const std::optional<DesktopRect>& current, double elapsed,
    bool sameSession, bool displayChanged) {
    // A different session or a missing frame gives an empty list, not samples without velocities.
    if (!sameSession || !previous || !current) return {};
    const bool trusted = !ExternalWindowDiscontinuity::clearsVelocity(
        ExternalWindowDiscontinuity::reason(previous, current, elapsed, displayChanged));
    std::vector<ExternalWindowEdgeVelocitySample> result;
    const auto sides = ExternalWindowEdgeMotion::samples(*previous, *current);
    result.reserve(sides.size());
    for (const auto& sample : sides) {
        std::optional<double> velocity;
        // Being trusted implies elapsed is finite and positive, so the division is defined.
        // Example: delta 30 over 0.5 s → 60. A side within tolerance reports exactly 0 even if its
        // raw delta is 0.3.
        if (trusted) velocity = sample.moving ? sample.delta / elapsed : 0.0;
        result.push_back({sample, velocity});
    }
    return result;
}

}  // namespace glimmets
