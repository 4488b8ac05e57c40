/*
 * Steps the personality walker through idle, walking and actions. Idle time feeds either the Stand
 * Still clock, which strikes a pose after a drawn wait, or the idle timer and cooldown. When an
 * idle spell ends, one roll chooses between a pose and a walk. Every pose restarts the cooldown
 * and draws a fresh Stand Still wait. The member hook stepIdleFirst runs before all of this and
 * can take over the step.
 */
#include "TinyKaijuPersonalityModel.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

TinyKaijuPersonalityModel::TinyKaijuPersonalityModel(const TinyKaijuWalkerTuning& tuning,
                                                     const TinyKaijuActionTable& actions, TinyKaijuWalkerRules rules,
                                                     double initialFacing, TinyKaijuPersonality personality)
    : TinyKaijuWalkerModel(tuning, actions, rules, initialFacing), personality_(std::move(personality)) {
    // This draw reads personality_'s random source, which the initializer list has already set.
    nextStandStillDelay_ = standStillDelay(personality_.tuning, drawUnit());
}

double TinyKaijuPersonalityModel::standStillDelay(const TinyKaijuPersonalityTuning& tuning, double unit) {
    // Example: min 5, max 15 and a draw of 0.3 give 5 + 10 × 0.3 = 8. A draw of NaN or −1 gives 5;
    // a draw of 2 gives 15.
    const double u = std::isfinite(unit) && unit > 0 ? std::min(unit, 1.0) : 0.0;
    return tuning.standStillPersonalityMinDelay +
           (tuning.standStillPersonalityMaxDelay - tuning.standStillPersonalityMinDelay) * u;
}

double TinyKaijuPersonalityModel::drawUnit() {
    return personality_.randomUnit ? personality_.randomUnit() : motion::systemUnitRandom();
}

bool TinyKaijuPersonalityModel::isPersonalityPose(int action) const {
    return std::find(personality_.ambientRoster.begin(), personality_.ambientRoster.end(), action) !=
           personality_.ambientRoster.end();
}

void TinyKaijuPersonalityModel::beginPersonalityPose() {
    // Each pose uses two draws in this order: this one picks the pose, the later one sets the next
    // Stand Still wait. A scripted generator must supply both.
    const double poseUnit = drawUnit();
    // The last pose is passed in so it is excluded from the draw. When the draw gives no pose, the
    // fallback is used.
    const int pose = GlimmetLocalLife::selectUniform(personality_.ambientRoster, lastAmbientAction_, poseUnit)
                         .value_or(personality_.fallbackPose);
    lastAmbientAction_ = pose;
    standStillElapsed_ = 0;
    personalityCooldownRemaining_ = personality_.tuning.personalityCooldown;
    nextStandStillDelay_ = standStillDelay(personality_.tuning, drawUnit());
    startActionIndex(pose);
}

void TinyKaijuPersonalityModel::stepIdle(double dt) {
    if (stepIdleFirst(dt)) return;
    if (isStandStillEnabled()) {
        // Neither the idle clock nor the cooldown moves while it stands still.
        standStillElapsed_ = GlimmetLocalLife::advancedElapsed(standStillElapsed_, dt);
        if (GlimmetLocalLife::offerIsDue(standStillElapsed_, nextStandStillDelay_)) beginPersonalityPose();
        return;
    }
    // Without Stand Still, the idle timer and the cooldown both advance. When idleDuration is due,
    // the timer resets and one draw, weighed against the cooldown and ambientPersonalityChance,
    // picks a pose or a walk.
    idleTimer() += dt;
    personalityCooldownRemaining_ = GlimmetLocalLife::advancedCooldown(personalityCooldownRemaining_, dt);
    if (!GlimmetLocalLife::offerIsDue(idleTimer(), walkerTuning().idleDuration)) return;
    idleTimer() = 0;
    if (GlimmetLocalLife::acceptsChance(personalityCooldownRemaining_, personality_.tuning.ambientPersonalityChance,
                                        drawUnit())) {
        beginPersonalityPose();
    } else {
        beginWalking();
    }
}

DesktopPoint TinyKaijuPersonalityModel::stepWalking(double dt) {
    // With Stand Still on, the base walker's step decides. Otherwise a walk lasts
    // personality_.walkDuration unless the member holds it open.
    if (isStandStillEnabled()) return TinyKaijuWalkerModel::stepWalking(dt);
    walkTimer() += dt;
    if (walkHeldOpen() || walkTimer() < personality_.walkDuration) {
        // Moves dt × walkSpeed × facing horizontally. Example: 0.5 s at 22 pt/s with facing 1
        // gives 11 points.
        return {dt * walkerTuning().walkSpeed * facing(), 0};
    }
    becomeIdle();
    return {};
}

void TinyKaijuPersonalityModel::stepAction(double dt) {
    TinyKaijuWalkerModel::stepAction(dt);
    // An action that ends back in idle restarts the Stand Still clock, so the next pose waits the
    // full delay.
    if (state() == TinyKaijuState::idle) standStillElapsed_ = 0;
}

void TinyKaijuPersonalityModel::setStandStillEnabled(bool enabled) {
    // Computed before the base call, which changes the flag and may change the state.
    const bool cutsShort = enabled && !isStandStillEnabled() &&
                           (state() == TinyKaijuState::walking || state() == TinyKaijuState::action);
    TinyKaijuWalkerModel::setStandStillEnabled(enabled);
    if (cutsShort) standStillElapsed_ = 0;
}

}  // namespace glimmets
