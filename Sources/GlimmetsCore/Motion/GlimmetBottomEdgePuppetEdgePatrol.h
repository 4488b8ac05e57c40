#pragma once

#include "MotionMath.h"

namespace glimmets {

// Walk-and-pause patrol of a bottom-edge puppet: pauses and walks of random length, a random
// direction for every walk, and a turn at the edges.
class GlimmetBottomEdgePuppetEdgePatrol {
public:
    struct DurationRange {
        double lowerBound = 0;  // seconds
        double upperBound = 0;  // seconds

        bool operator==(const DurationRange&) const = default;
    };

    double speed = 0;  // points per second
    DurationRange walkDurationRange;
    DurationRange pauseDurationRange;

    // A speed <= 0 (or NaN) becomes 0. Starts pausing for a duration drawn from the pause range.
    // Without `randomUnit` the draws come from the system generator.
    GlimmetBottomEdgePuppetEdgePatrol(double speed, DurationRange walkDurationRange, DurationRange pauseDurationRange,
                                      UnitRandom randomUnit = nullptr);

    void reset();
    // The horizontal displacement of this step; `facing` turns at the start of every walk.
    double step(double deltaTime, double& facing);
    // Turns around at an edge and forces a walk; ignored until the puppet has walked one point
    // away from its last turn, so that it does not flip back and forth while touching the edge.
    void bounce(double& facing);

    bool isWalking() const { return phase_ == Phase::walking; }

    // Every field but the random source.
    bool operator==(const GlimmetBottomEdgePuppetEdgePatrol& other) const;

private:
    enum class Phase { pausing, walking };

    double unit() const;
    double draw(const DurationRange& range) const;

    UnitRandom randomUnit_;
    Phase phase_ = Phase::pausing;
    double phaseRemaining_ = 0;
    double departFacing_ = 0;
    double departDistance_ = 0;
};

}  // namespace glimmets
