/*
 * Implements the shared fighter life and the fighter tuning's constructor. The tuning constructor
 * copies the physics and blink values as given and sanitises the pose, Stand Still and knockdown
 * values through the shared tuning rules. The life object keeps the injected random sources,
 * falling back to system randomness, and draws its first Stand Still wait when it is built. Each
 * step helper advances one clock or velocity and reports an outcome; the fighter model that owns
 * the life makes the state transitions.
 */
#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterTuning.h"

#include "Motion/MotionMath.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

NeonGauntletFighterTuning::NeonGauntletFighterTuning(
    double gravity, double walkSpeed, double idleDuration, double walkDuration, double walkFrameDuration,
    double landingDuration, double airDragPerSecond, GlimmetAmbientBlinkTuning ambientBlink, double ambientPoseCooldown,
    double ambientPoseChance, double standStillAmbientMinDelay, double standStillAmbientMaxDelay,
    double combatPoseCooldown, double combatPoseChance, double knockdownImpulseThreshold,
    double knockdownFromHeavyImpulseChance, double fightKnockdownAfterHeavyHitChance)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      walkDuration(walkDuration),
      walkFrameDuration(walkFrameDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      ambientBlink(ambientBlink) {
    using namespace NeonGauntletTuningRules;
    this->ambientPoseCooldown = nonNegative(ambientPoseCooldown, 10);
    this->ambientPoseChance = chance(ambientPoseChance, 0.45);
    this->standStillAmbientMinDelay = nonNegative(standStillAmbientMinDelay, 4);
    // The maximum never falls below the sanitised minimum: min 4 and max 2 give 4, and a NaN max
    // becomes 9, so max(4, 9) is 9.
    this->standStillAmbientMaxDelay = std::max(this->standStillAmbientMinDelay, finiteOr(standStillAmbientMaxDelay, 9));
    this->combatPoseCooldown = nonNegative(combatPoseCooldown, 10);
    this->combatPoseChance = chance(combatPoseChance, 0.28);
    this->knockdownImpulseThreshold = nonNegative(knockdownImpulseThreshold, 380);
    this->knockdownFromHeavyImpulseChance = chance(knockdownFromHeavyImpulseChance, 0.35);
    this->fightKnockdownAfterHeavyHitChance = chance(fightKnockdownAfterHeavyHitChance, 0.4);
}

NeonGauntletFighterLife::NeonGauntletFighterLife(GlimmetAmbientBlinkTuning blink, double standStillMinDelay,
                                                 double standStillMaxDelay, FacingSource chooseFacing,
                                                 IntervalSource randomBlinkInterval, UnitSource randomUnit)
    : chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingSource([] {
          // A system draw below 0.5 faces left (−1), otherwise right.
          return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0;
      })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitSource(motion::systemUnitRandom)),
      ambientBlink_(blink, randomBlinkInterval ? std::move(randomBlinkInterval) : IntervalSource([] {
          // Maps a unit draw onto 2.8...6.5 s: u = 0.5 gives 2.8 + 0.5 × 3.7 = 4.65 s.
          return 2.8 + motion::systemUnitRandom() * (6.5 - 2.8);
      })),
      standStillMinDelay_(standStillMinDelay),
      standStillMaxDelay_(standStillMaxDelay) {
    // This runs in the body because it needs randomUnit_ and both delays, which the initializer
    // list has already set, being declared before it.
    nextStandStillDelay = drawStandStillDelay();
}

double NeonGauntletFighterLife::clampedStep(double deltaTime) {
    // A NaN or infinite step becomes 0, so the model's step does nothing; 0.2 becomes 0.05, and
    // −0.1 becomes 0.
    return std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0, maximumStep) : 0.0;
}

bool NeonGauntletFighterLife::passes(double cooldown, double chance) {
    // The unit is drawn before the rule sees the cooldown, so every call consumes one draw, even
    // while the cooldown blocks.
    return GlimmetLocalLife::acceptsChance(cooldown, chance, drawUnit());
}

double NeonGauntletFighterLife::drawStandStillDelay() {
    const double raw = drawUnit();
    // With min 4, max 9 and a draw of 0.5 the wait is 6.5 s; a draw of 1.3 counts as 1, giving 9
    // s.
    const double unit = std::isfinite(raw) ? std::clamp(raw, 0.0, 1.0) : 0.0;
    return standStillMinDelay_ + unit * (standStillMaxDelay_ - standStillMinDelay_);
}

void NeonGauntletFighterLife::newStandStillWait() {
    standStillElapsed = 0;
    nextStandStillDelay = drawStandStillDelay();
}

void NeonGauntletFighterLife::clearBlink() {
    eyesClosed = false;
    clickBlinkRemaining = 0;
    resumeWalkAfterClickBlink = false;
}

void NeonGauntletFighterLife::faceToward(double horizontalDirection) {
    // A zero or non-finite direction leaves the current facing unchanged.
    if (horizontalDirection != 0 && std::isfinite(horizontalDirection)) facing = horizontalDirection < 0 ? -1.0 : 1.0;
}

NeonGauntletFighterLife::ClickBlinkStep NeonGauntletFighterLife::stepClickBlink(double dt, bool idle) {
    // Written as a negated test so that a NaN remaining time also counts as not running.
    if (!(clickBlinkRemaining > 0)) return ClickBlinkStep::notRunning;
    clickBlinkRemaining = std::max(clickBlinkRemaining - dt, 0.0);
    eyesClosed = clickBlinkRemaining > 0;
    // The walk resumes only if he is still idle and Stand Still was not switched on during the
    // blink; otherwise this step reports running.
    if (clickBlinkRemaining == 0 && resumeWalkAfterClickBlink && !standStill && idle) {
        resumeWalkAfterClickBlink = false;
        return ClickBlinkStep::endedResumingWalk;
    }
    return ClickBlinkStep::running;
}

void NeonGauntletFighterLife::stepAmbientBlink(double dt, bool active) {
    ambientBlink_.step(dt, active);
    eyesClosed = ambientBlink_.eyesClosed();
}

DesktopPoint NeonGauntletFighterLife::stepFlight(double dt, double gravity, double airDragPerSecond) {
    velocity.y += gravity * dt;
    // The per-second keep factor raised to dt makes the loss independent of step size: drag 0.02
    // at dt 0.05 keeps about 0.999 of the speed. A drag of 1 or more stops horizontal motion.
    velocity.x *= std::pow(std::max(1.0 - airDragPerSecond, 0.0), dt);
    return {velocity.x * dt, velocity.y * dt};
}

bool NeonGauntletFighterLife::stepStandStillWait(double dt) {
    standStillElapsed = GlimmetLocalLife::advancedElapsed(standStillElapsed, dt);
    return standStillElapsed >= nextStandStillDelay;
}

NeonGauntletFighterLife::IdleDecision NeonGauntletFighterLife::stepIdle(double dt, double idleDuration,
                                                                        double ambientChance, double combatChance) {
    stateElapsed = GlimmetLocalLife::advancedElapsed(stateElapsed, dt);
    ambientCooldown = GlimmetLocalLife::advancedCooldown(ambientCooldown, dt);
    combatCooldown = GlimmetLocalLife::advancedCooldown(combatCooldown, dt);
    if (stateElapsed < idleDuration) return IdleDecision::none;
    stateElapsed = 0;
    // Ambient is tested first; each test consumes one draw, so a failed ambient test costs a draw
    // before the combat test.
    if (passes(ambientCooldown, ambientChance)) return IdleDecision::ambient;
    if (passes(combatCooldown, combatChance)) return IdleDecision::combat;
    // A chooser value of exactly 0 faces right.
    facing = chooseFacing_() < 0 ? -1.0 : 1.0;
    return IdleDecision::walk;
}

bool NeonGauntletFighterLife::stepWalkClocks(double dt, double walkDuration) {
    stateElapsed = GlimmetLocalLife::advancedElapsed(stateElapsed, dt);
    walkElapsed = GlimmetLocalLife::advancedElapsed(walkElapsed, dt);
    return stateElapsed >= walkDuration;
}

int NeonGauntletFighterLife::walkFrame(bool walking, double frameDuration, int frameCount) const {
    if (!walking || !(frameDuration > 0) || frameCount <= 0) return 0;
    // walkElapsed 0.5 s over 0.12 s frames gives 4 whole frames, so frame 4; at 0.72 s it reaches
    // 6, which wraps to 0.
    const double frames = std::floor(walkElapsed / frameDuration);
    if (!std::isfinite(frames) || frames < 0) return 0;
    return static_cast<int>(std::fmod(frames, frameCount));
}

double NeonGauntletFighterLife::landingProgress(bool landing, double landingDuration) const {
    if (!landing) return 0;
    if (!(landingDuration > 0)) return 1;
    // stateElapsed 0.11 s over 0.22 s gives 0.5.
    return std::clamp(stateElapsed / landingDuration, 0.0, 1.0);
}

void NeonGauntletFighterLife::hitHorizontalBoundary(bool walking, bool flying) {
    if (walking) {
        facing = facing < 0 ? 1.0 : -1.0;
    } else if (flying) {
        // The flight reverses with 30% of its horizontal speed; vertical speed is kept.
        velocity.x *= -0.3;
    }
}

void NeonGauntletFighterLife::hitCeiling(bool flying) {
    // Only upward speed is cleared; a falling flight continues unchanged.
    if (flying && velocity.y > 0) velocity.y = 0;
}

void NeonGauntletFighterLife::startClickBlink() {
    // The walk-resume flag is left as the caller set it.
    clickBlinkRemaining = clickBlinkDuration;
    eyesClosed = true;
}

}  // namespace glimmets
