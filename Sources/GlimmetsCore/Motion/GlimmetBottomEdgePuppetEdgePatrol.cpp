/*
 * Moves the puppet along the edge in alternating pause and walk phases of random length. step
 * returns the horizontal displacement and picks a random facing when a walk starts, and bounce
 * reverses at an edge. The caller owns facing and passes the same variable to both. After a
 * bounce, departFacing_ and departDistance_ ignore further bounces until the puppet has walked 1
 * point away, so it cannot flip back and forth at an edge.
 */
#include "GlimmetBottomEdgePuppetEdgePatrol.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

GlimmetBottomEdgePuppetEdgePatrol::GlimmetBottomEdgePuppetEdgePatrol(double speed, DurationRange walkDurationRange,
                                                                     DurationRange pauseDurationRange,
                                                                     UnitRandom randomUnit)
    : speed(speed > 0 ? speed : 0),
      walkDurationRange(walkDurationRange),
      pauseDurationRange(pauseDurationRange),
      randomUnit_(std::move(randomUnit)) {
    // Every patrol starts with a pause.
    reset();
}

double GlimmetBottomEdgePuppetEdgePatrol::unit() const {
    return randomUnit_ ? randomUnit_() : motion::systemUnitRandom();
}

double GlimmetBottomEdgePuppetEdgePatrol::draw(const DurationRange& range) const {
    return motion::drawFromRange(range.lowerBound, range.upperBound, unit());
}

void GlimmetBottomEdgePuppetEdgePatrol::reset() {
    phase_ = Phase::pausing;
    phaseRemaining_ = draw(pauseDurationRange);
    departFacing_ = 0;
    departDistance_ = 0;
}

double GlimmetBottomEdgePuppetEdgePatrol::step(double deltaTime, double& facing) {
    if (!(deltaTime > 0)) return 0;
    // A long frame advances at most 0.05 s, so one late step cannot skip a whole phase.
    const double dt = std::min(deltaTime, 0.05);
    if (!(speed > 0)) return 0;

    phaseRemaining_ -= dt;
    // At most one phase switch per step; the overshoot is dropped, not carried.
    if (!(phaseRemaining_ > 0)) {
        if (phase_ == Phase::walking) {
            phase_ = Phase::pausing;
            phaseRemaining_ = draw(pauseDurationRange);
        } else {
            phase_ = Phase::walking;
            phaseRemaining_ = draw(walkDurationRange);
            // A new walk takes a random direction and clears the edge guard.
            facing = unit() < 0.5 ? -1 : 1;
            departFacing_ = 0;
            departDistance_ = 0;
        }
    }
    if (phase_ != Phase::walking) return 0;

    // A facing of 0 counts as rightward; speed 40 over 0.05 s moves 2 points.
    const double dx = dt * (facing >= 0 ? speed : -speed);
    // Only movement in the departure direction counts toward the 1-point clearance.
    if (departFacing_ != 0 && dx * departFacing_ > 0) {
        departDistance_ += std::fabs(dx);
        if (departDistance_ >= 1) {
            departFacing_ = 0;
            departDistance_ = 0;
        }
    }
    return dx;
}

void GlimmetBottomEdgePuppetEdgePatrol::bounce(double& facing) {
    const double current = facing >= 0 ? 1 : -1;
    // Still near the edge it just left in this direction: ignore the bounce.
    if (departFacing_ == current && departDistance_ < 1) return;
    facing = -current;
    departFacing_ = facing;
    departDistance_ = 0;
    // A bounce during a pause starts a walk so the puppet moves off the edge.
    if (phase_ == Phase::pausing) {
        phase_ = Phase::walking;
        phaseRemaining_ = draw(walkDurationRange);
    }
}

bool GlimmetBottomEdgePuppetEdgePatrol::operator==(const GlimmetBottomEdgePuppetEdgePatrol& other) const {
    // The random source is not compared, since std::function has no equality.
    return speed == other.speed && walkDurationRange == other.walkDurationRange &&
           pauseDurationRange == other.pauseDurationRange && phase_ == other.phase_ &&
           phaseRemaining_ == other.phaseRemaining_ && departFacing_ == other.departFacing_ &&
           departDistance_ == other.departDistance_;
}

}  // namespace glimmets
