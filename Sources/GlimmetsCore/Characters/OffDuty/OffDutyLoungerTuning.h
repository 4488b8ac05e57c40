#pragma once

#include "Motion/GlimmetAmbientBlink.h"

namespace glimmets {

// The numbers every off-duty lounger's tuning has, which the shared model and the shared cleaning read.
// The values here are the same for every lounger; a lounger's tuning gives its own for the empty ones.
// Times in seconds, speeds in points per second.
struct OffDutyLoungerTuning {
    double gravity = -1700;
    double walkSpeed{};
    double idleDuration{};
    double maximumIdleDuration{};
    double walkDuration{};
    double maximumWalkDuration{};
    double walkFrameDuration = 0.16;
    double edgeChillDuration{};
    double maximumEdgeChillDuration{};
    double edgeChillChanceOnWall{};
    double pokeFrameDuration = 0.12;  // kept with the others; no shared rule reads it
    double lawnChairChanceAfterIdle{};
    double initialAmbientDelay{};
    double ambientCooldown{};
    double lawnChairLoungeDuration{};
    double maximumLawnChairLoungeDuration{};
    double lawnChairAwayDuration{};
    double maximumLawnChairAwayDuration{};
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    bool operator==(const OffDutyLoungerTuning&) const = default;
};

}  // namespace glimmets
