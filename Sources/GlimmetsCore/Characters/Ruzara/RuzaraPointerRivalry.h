#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetPointerRelationClassifier.h"

#include <cstdint>

namespace glimmets {

// What the rivalry pass reports about the pointer for one frame. Directions are the pointer minus
// the contact frame's centre (points, y up); non-finite numbers count as 0.
struct RuzaraPointerRivalryInput {
    GlimmetPointerRelation relation = GlimmetPointerRelation::outside;
    double horizontalDirectionToPointer = 0;
    double verticalDirectionToPointer = 0;
    DesktopPoint pointerVelocity;
    bool isContinuous = false;
    bool crossedContact = false;

    RuzaraPointerRivalryInput() = default;
    RuzaraPointerRivalryInput(GlimmetPointerRelation relation, double horizontalDirectionToPointer,
                              double verticalDirectionToPointer, DesktopPoint pointerVelocity, bool isContinuous,
                              bool crossedContact);

    double pointerSpeed() const;

    bool operator==(const RuzaraPointerRivalryInput&) const = default;
};

// How a hard pointer hit throws Ruzara. Non-finite values take the default, negative ones 0, and the
// maximum lift is at least the minimum.
struct RuzaraPointerImpulseTuning {
    double horizontalScale = 0.18;
    double maximumHorizontalSpeed = 420;
    double speedLiftScale = 0.09;
    double upwardVelocityScale = 0.05;
    double minimumLift = 110;
    double maximumLift = 300;

    RuzaraPointerImpulseTuning() = default;
    RuzaraPointerImpulseTuning(double horizontalScale, double maximumHorizontalSpeed, double speedLiftScale,
                               double upwardVelocityScale, double minimumLift, double maximumLift);

    bool operator==(const RuzaraPointerImpulseTuning&) const = default;
};

namespace RuzaraPointerContactImpulse {

// The throw after a hard hit: a share of the pointer's horizontal speed (capped) and a lift that
// grows with its speed, always upward and within the tuning's lift range.
DesktopPoint derive(DesktopPoint pointerVelocity, const RuzaraPointerImpulseTuning& tuning);

}  // namespace RuzaraPointerContactImpulse

// The rivalry's timings (seconds) and pointer speed thresholds (points/s) with their defaults.
struct RuzaraPointerRivalryValues {
    double defensePoseDuration = 0.48;
    double softContactPoseDuration = 0.34;
    double hardContactHitDuration = 0.16;
    double reactionCooldown = 0.72;
    double defenseRestDuration = 0.28;
    double softContactSpeedThreshold = 2400;
    double hardContactSpeedThreshold = 4200;
    RuzaraPointerImpulseTuning impulse;
    bool nearFieldFightEnabled = false;

    bool operator==(const RuzaraPointerRivalryValues&) const = default;
};

// The sanitised rivalry tuning; `Config` is the editable form it is built from.
struct RuzaraPointerRivalryTuning : RuzaraPointerRivalryValues {
    using Config = RuzaraPointerRivalryValues;

    // From the default configuration.
    RuzaraPointerRivalryTuning();
    // Durations at least 0.01 s, the cooldown and thresholds not negative (non-finite: the defaults),
    // the hard threshold at least the soft one.
    explicit RuzaraPointerRivalryTuning(const Config& config);

    bool operator==(const RuzaraPointerRivalryTuning&) const = default;
};

enum class RuzaraPointerRivalryPhase : std::uint8_t {
    clear,
    defending,
    softContact,
    hardContact,
    betweenCasts,
    waitingForClear,
};

}  // namespace glimmets
