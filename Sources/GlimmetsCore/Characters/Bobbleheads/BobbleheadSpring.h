#pragma once

#include "BobbleheadRig.h"

#include <optional>

namespace glimmets {

// How far a head on the shared spring may go: points sideways and up (also down without a downward
// limit), and radians either way.
struct BobbleheadTravel {
    double maxOffsetX = 0;
    double maxOffsetY = 0;
    std::optional<double> maxOffsetDown;
    double maxAngle = 0;
};

// The spring every spring-mounted head rides on (the bobbleheads' and the grumps'), with its travel.
constexpr BobbleheadTuning bobbleheadSpring(const BobbleheadTravel& travel) {
    return BobbleheadTuning{
        .springK = 215,
        .dampingC = 3.6,
        .angularK = 245,
        .angularDamping = 3.8,
        .maxOffsetX = travel.maxOffsetX,
        .maxOffsetY = travel.maxOffsetY,
        .maxOffsetDown = travel.maxOffsetDown,
        .maxAngle = travel.maxAngle,
        .maxTapSpeed = 480,
        .maxReleaseSpeed = 520,
        .maxImpactSpeed = 640,
        .maxLinearSpeed = 720,
        .maxAngularImpulse = 5.2,
        .maxAngularSpeed = 22,
        .bodyAccelerationScale = 0.18,
        .sleepPositionEpsilon = 0.35,
        .sleepVelocityEpsilon = 4,
        .sleepAngleEpsilon = 0.01,
        .sleepAngularVelocityEpsilon = 0.15,
        .settleDuration = 0.25,
        .maxDeltaTime = 0.05,
    };
}

}  // namespace glimmets
