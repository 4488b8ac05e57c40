#pragma once

#include "BobbleheadGeometry.h"
#include "BobbleheadRig.h"

#include <optional>

namespace glimmets {

// The softer motion of a toy while the desktop asks for reduced motion.
struct VodizadaBobbleheadReducedMotionTuning {
    double dampingMultiplier = 1.85;    // both dampings of the rig
    double impulseScale = 0.55;         // impulse speeds and the rig's speed caps
    double maxOffsetScale = 0.65;       // the rig's horizontal and upward travel
    double maxAngleScale = 0.65;        // the rig's angle limit
    double expressionHoldScale = 0.55;  // dizziness hold times

    bool operator==(const VodizadaBobbleheadReducedMotionTuning&) const = default;
};

// The constants of every bobblehead's body and head. Lengths in points, speeds in points per second,
// angles in radians, times in seconds; the defaults are the values every species is made with.
struct VodizadaBobbleheadTuning {
    double gravity = -1700;
    double landingDuration = 0.22;
    double airDragPerSecond = 0.02;  // share of the horizontal flight speed lost per second
    BobbleheadTuning bobble;
    double tapImpulseSpeed = 300;
    double hoverImpulseSpeed = 130;  // hover, pointer and click-track nudges
    double tapAngularScale = 0.04;   // angular impulse per unit of horizontal impulse
    double landImpactY = -320;
    double landAngularScale = 0.012;  // per unit of horizontal body speed at landing
    double wallImpactScale = 0.45;
    double ceilingImpactScale = 0.35;
    double panelStopScale = 8;  // the dragged panel's velocity felt by the head when it stops
    double dizzyImpactThreshold = 420;
    double dizzyAgitationThreshold = 1400;
    double dizzyHold = 1.4;
    VodizadaBobbleheadReducedMotionTuning reducedMotion;
    double ambientImpulseSpeed = 48;
    double ambientIntervalMin = 7;
    double ambientIntervalMax = 12;
    double idleSurpriseIntervalMin = 90;
    double idleSurpriseIntervalMax = 150;
    double idleSurpriseDroopDuration = 1.6;
    double idleSurpriseHoldDuration = 0.45;
    double idleSurpriseDroopAngle = 0.22;
    double idleSurpriseSnapAngularImpulse = 3.2;
    double idleSurpriseSurpriseDuration = 0.6;

    // The spring a geometry gives its head: travel from the nominal head size and excursion, the
    // angle limit from the geometry, every other figure shared by all toys.
    static BobbleheadTuning derivedBobble(const BobbleheadGeometryDefinition& geometry);
    // The values every species is made with, the spring derived from the shared geometry.
    static VodizadaBobbleheadTuning catalogue();
    // These values with the spring given, or derived from the geometry when none is given.
    static VodizadaBobbleheadTuning make(std::optional<BobbleheadTuning> bobble,
                                         const BobbleheadGeometryDefinition& geometry,
                                         const VodizadaBobbleheadTuning& values);

    bool operator==(const VodizadaBobbleheadTuning&) const = default;
};

}  // namespace glimmets
