#pragma once

#include "Motion/GlimmetAmbientBlink.h"

namespace glimmets {

// The numbers every off-duty lounger's tuning has, which the shared model and the shared cleaning read.
// A lounger's tuning gives its own values for the ones without a default here. Times in seconds, speeds
// in points per second.
struct OffDutyLoungerTuning {
    double gravity = -1700;
    double walkSpeed = 0;
    double idleDuration = 0;
    double maximumIdleDuration = 0;
    double walkDuration = 0;
    double maximumWalkDuration = 0;
    double walkFrameDuration = 0.16;
    double edgeChillDuration = 0;
    double maximumEdgeChillDuration = 0;
    double edgeChillChanceOnWall = 0;
    double pokeFrameDuration = 0.12;  // kept with the others; no shared rule reads it
    double lawnChairChanceAfterIdle = 0;
    double initialAmbientDelay = 0;
    double ambientCooldown = 0;
    double lawnChairLoungeDuration = 0;
    double maximumLawnChairLoungeDuration = 0;
    double lawnChairAwayDuration = 0;
    double maximumLawnChairAwayDuration = 0;
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    bool operator==(const OffDutyLoungerTuning&) const = default;
};

}  // namespace glimmets
