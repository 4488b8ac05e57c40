#pragma once

#include "Foundation/DesktopGeometry.h"
#include "SpringLoadedGrumpExpression.h"

namespace glimmets {

// The poses the multi-cat gags hand to a cat's model. Offsets are in design points of the cat's view
// (y up: a positive y raises the head); angles in radians become the head's tilt on its spring.

// One cat's pose in the great yawn.
struct GreatYawnPose {
    DesktopPoint offset;
    double angle = 0;
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;

    bool operator==(const GreatYawnPose&) const = default;
};

// One cat's pose in the royal rivalry: x stays 0, y is the cat's height on its spring. It carries no
// face; the model's own rules choose one. Offset (0, 0) with angle 0 still holds the head at rest.
struct RoyalRivalryPose {
    DesktopPoint offset;
    double angle = 0;

    bool operator==(const RoyalRivalryPose&) const = default;
};

// One cat's pose in the silent agreement, and the form the hiss battle hands over (lean applied).
struct SilentAgreementPose {
    DesktopPoint offset;
    double angle = 0;
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;

    bool operator==(const SilentAgreementPose&) const = default;
};

}  // namespace glimmets
