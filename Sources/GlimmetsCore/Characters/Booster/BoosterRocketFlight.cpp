/*
 * Holds the ride's pure pieces: pose names for storage, the boarding overlap test, the phase
 * script and the path maths. The sequence moves through Phase one value at a time in declaration
 * order. Timed phases advance by step, and the others advance only when the matching reached or
 * began call arrives while that phase is current.
 */
#include "BoosterRocketFlight.h"

#include <array>
#include <cmath>

namespace glimmets {

namespace {

// The order matches the pose enum, so a pose's value is its index here and parsing returns that
// index.
constexpr std::array<std::string_view, 5> poseNames{"boarded", "liftoff", "flying", "landing", "flowers"};

}  // namespace

// The index is not checked, so the pose must be one of the five.
std::string_view toString(BoosterRocketFlightPose pose) { return poseNames[static_cast<std::size_t>(pose)]; }

std::optional<BoosterRocketFlightPose> boosterRocketFlightPoseFromString(std::string_view text) {
    for (std::size_t i = 0; i < poseNames.size(); ++i) {
        if (poseNames[i] == text) return static_cast<BoosterRocketFlightPose>(i);
    }
    return std::nullopt;
}

bool BoosterRocketBoarding::containsPassenger(const DesktopRect& passengerFrame, const DesktopRect& shipFrame) {
    const DesktopRect ship = shipFrame.normalized();
    const DesktopRect inset{ship.x + horizontalInset, ship.y + verticalInset, ship.width - 2 * horizontalInset,
                            ship.height - 2 * verticalInset};
    // An inset of 1 point or less, or NaN, never holds a passenger; e.g. a ship 24 points wide
    // leaves 0.
    if (!(inset.width > 1) || !(inset.height > 1)) return false;
    const DesktopRect p = passengerFrame.normalized();
    if (!(p.width > 0) || !(p.height > 0)) return false;
    // The comparisons are strict, so frames that only touch at an edge do not count.
    return p.minX() < inset.maxX() && inset.minX() < p.maxX() && p.minY() < inset.maxY() && inset.minY() < p.maxY();
}

// MARK: Sequence

std::optional<BoosterRocketFlightPose> BoosterRocketFlightSequence::poseOf(Phase phase) {
    using Pose = BoosterRocketFlightPose;
    switch (phase) {
    case Phase::boarded: return Pose::boarded;
    case Phase::liftoff:
    case Phase::descending: return Pose::liftoff;
    case Phase::departing:
    case Phase::returning: return Pose::flying;
    case Phase::landing: return Pose::landing;
    case Phase::flowers: return Pose::flowers;
    case Phase::approaching:
    case Phase::finished: break;
    }
    return std::nullopt;
}

std::optional<double> BoosterRocketFlightSequence::duration(Phase phase) const {
    switch (phase) {
    case Phase::boarded: return timing_.boarded;
    case Phase::liftoff: return timing_.liftoff;
    case Phase::landing: return timing_.landing;
    case Phase::flowers: return timing_.flowers;
    default: return std::nullopt;
    }
}

void BoosterRocketFlightSequence::advanceFrom(Phase from) {
    // A call naming a phase other than the current one is ignored, so a late report cannot skip a
    // phase; adding a phase means placing it in order in the enum.
    if (phase_ != from || phase_ == Phase::finished) return;
    phase_ = static_cast<Phase>(static_cast<int>(phase_) + 1);
    elapsed_ = 0;
}

void BoosterRocketFlightSequence::step(double deltaTime) {
    // Zero, negative and NaN steps are ignored, and untimed phases have no limit, so their clock
    // never runs.
    if (!(deltaTime > 0)) return;
    const std::optional<double> limit = duration(phase_);
    if (!limit) return;
    elapsed_ += deltaTime;
    // Time beyond the limit is dropped, because the clock restarts at 0 in the next phase.
    if (elapsed_ >= *limit) advanceFrom(phase_);
}

// MARK: Path

DesktopPoint BoosterRocketFlightPath::descentGate(DesktopPoint home, double shipHeight, const DesktopRect& visible) {
    // Only home.x is used, and home.y plays no part.
    return {home.x, visible.midY() - shipHeight / 2};
}

DesktopPoint BoosterRocketFlightPath::exitPoint(DesktopPoint home, DesktopSize shipSize, const DesktopRect& visible) {
    // E.g. visible x from 0 to 1000 and a ship 100 wide at x 300: its centre 350 is left of 500,
    // so it leaves right at x 1020.
    const bool leavesRight = visible.midX() >= home.x + shipSize.width / 2;
    const double x = leavesRight ? visible.maxX() + 0.2 * shipSize.width : visible.minX() - 1.2 * shipSize.width;
    return {x, visible.maxY() + 0.45 * shipSize.height};
}

BoosterRocketFlightPath::Advance BoosterRocketFlightPath::advance(DesktopPoint from, DesktopPoint toward,
                                                                  double maxDistance) {
    const double dx = toward.x - from.x;
    const double dy = toward.y - from.y;
    const double d = std::hypot(dx, dy);
    // E.g. from (0,0) toward (3,4), d is 5: a step of 2 gives k 0.4 and (1.2,1.6), while a step of
    // 0.5 arrives only when d is at most 1.
    const bool arrived = maxDistance <= 1 ? d <= 1 : maxDistance >= d;
    if (arrived) return {toward, true};
    // A zero or NaN distance, or no step left, stays put rather than divide by zero.
    if (!(d > 0) || !(maxDistance > 0)) return {from, false};
    const double k = maxDistance / d;
    return {{from.x + dx * k, from.y + dy * k}, false};
}

}  // namespace glimmets
