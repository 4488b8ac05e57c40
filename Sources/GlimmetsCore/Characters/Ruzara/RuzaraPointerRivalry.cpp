/*
 * Checks and clamps the values behind the pointer rivalry. The input replaces non-finite
 * directions and velocity with zero. The impulse tuning and rivalry tuning floor their values and
 * fall back to defaults when a value is not finite. derive turns the pointer velocity into a
 * launch whose horizontal part is bounded and whose lift is bounded between minimum and maximum.
 */
#include "RuzaraPointerRivalry.h"

#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A non-finite value becomes `fallback`, a negative one 0.
double nonNegativeOr(double value, double fallback) { return motion::atLeastOr(value, 0, fallback); }

using motion::atLeastOr;

}  // namespace

RuzaraPointerRivalryInput::RuzaraPointerRivalryInput(GlimmetPointerRelation relation,
                                                     double horizontalDirectionToPointer,
                                                     double verticalDirectionToPointer, DesktopPoint pointerVelocity,
                                                     bool isContinuous, bool crossedContact)
    : relation(relation),
      horizontalDirectionToPointer(motion::finiteOrZero(horizontalDirectionToPointer)),
      verticalDirectionToPointer(motion::finiteOrZero(verticalDirectionToPointer)),
      pointerVelocity(motion::finiteOrZero(pointerVelocity)),
      isContinuous(isContinuous),
      crossedContact(crossedContact) {}

// The speed is the length of the velocity, which is already finite after construction.
double RuzaraPointerRivalryInput::pointerSpeed() const { return std::hypot(pointerVelocity.x, pointerVelocity.y); }

RuzaraPointerImpulseTuning::RuzaraPointerImpulseTuning(double horizontalScale, double maximumHorizontalSpeed,
                                                       double speedLiftScale, double upwardVelocityScale,
                                                       double minimumLift, double maximumLift)
    : horizontalScale(nonNegativeOr(horizontalScale, 0.18)),
      maximumHorizontalSpeed(nonNegativeOr(maximumHorizontalSpeed, 420)),
      speedLiftScale(nonNegativeOr(speedLiftScale, 0.09)),
      upwardVelocityScale(nonNegativeOr(upwardVelocityScale, 0.05)),
      minimumLift(nonNegativeOr(minimumLift, 110)),
      maximumLift(std::max(nonNegativeOr(maximumLift, 300), this->minimumLift)) {}

namespace RuzaraPointerContactImpulse {

DesktopPoint derive(DesktopPoint pointerVelocity, const RuzaraPointerImpulseTuning& tuning) {
    const DesktopPoint velocity = motion::finiteOrZero(pointerVelocity);
    const double speed = std::hypot(velocity.x, velocity.y);
    const double dx = motion::bounded(velocity.x * tuning.horizontalScale, -tuning.maximumHorizontalSpeed,
                                      tuning.maximumHorizontalSpeed);
    // With the fallback tuning, a velocity of (1000, −200) gives dx = 180, inside ±420. The speed
    // is about 1019.8, so the raw lift is 91.8 (downward velocity adds nothing), which is raised
    // to the minimum of 110.
    const double lift =
        motion::bounded(speed * tuning.speedLiftScale + std::max(velocity.y, 0.0) * tuning.upwardVelocityScale,
                        tuning.minimumLift, tuning.maximumLift);
    return {dx, lift};
}

}  // namespace RuzaraPointerContactImpulse

// Delegates so that defaults pass through the same checks as a given Config.
RuzaraPointerRivalryTuning::RuzaraPointerRivalryTuning() : RuzaraPointerRivalryTuning(Config{}) {}

RuzaraPointerRivalryTuning::RuzaraPointerRivalryTuning(const Config& config) : RuzaraPointerRivalryValues(config) {
    // Pose durations are floored at 0.01 so their timers always end.
    defensePoseDuration = atLeastOr(config.defensePoseDuration, 0.01, 0.48);
    softContactPoseDuration = atLeastOr(config.softContactPoseDuration, 0.01, 0.34);
    hardContactHitDuration = atLeastOr(config.hardContactHitDuration, 0.01, 0.16);
    reactionCooldown = nonNegativeOr(config.reactionCooldown, 0.72);
    defenseRestDuration = atLeastOr(config.defenseRestDuration, 0.01, 0.28);
    softContactSpeedThreshold = nonNegativeOr(config.softContactSpeedThreshold, 2400);
    // The hard threshold is never below the soft one, so a hard crossing is always soft as well.
    // For example, hard 2000 with soft 2400 becomes 2400.
    hardContactSpeedThreshold =
        std::max(nonNegativeOr(config.hardContactSpeedThreshold, 4200), softContactSpeedThreshold);
}

}  // namespace glimmets
