/*
 * Implements the bobblehead stress model. A source turns an event into an amount; contribute adds
 * it, capped per call and clamped to [0, 1]; advance decays the energy by half-life and runs the
 * cooldown down. requestFailureIfNeeded fires once per full charge. beginRecovery then resets the
 * energy and starts a cooldown that blocks the next request until it runs out. failureArmed is
 * cleared when decay brings the energy down to recoveryEnergy, or by beginRecovery.
 */
#include "BobbleheadAgitation.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

BobbleheadAgitationSource BobbleheadAgitationSource::typing(BobbleheadActivityIntensity intensity) {
    BobbleheadAgitationSource source;
    source.kind = Kind::typing;
    source.intensity = intensity;
    return source;
}

BobbleheadAgitationSource BobbleheadAgitationSource::nearbyWindow(double strength) {
    BobbleheadAgitationSource source;
    source.kind = Kind::nearbyWindow;
    source.strength = strength;
    return source;
}

// A default-constructed source already has Kind::headTap, so nothing needs setting.
BobbleheadAgitationSource BobbleheadAgitationSource::headTap() { return BobbleheadAgitationSource{}; }

BobbleheadAgitationSource BobbleheadAgitationSource::idleSurprise() {
    BobbleheadAgitationSource source;
    source.kind = Kind::idleSurprise;
    return source;
}

double BobbleheadAgitationSource::amount() const {
    switch (kind) {
        case Kind::typing:
            if (intensity == BobbleheadActivityIntensity::rapid) return typingRapidAmount;
            if (intensity == BobbleheadActivityIntensity::frenzy) return typingFrenzyAmount;
            return 0;
        case Kind::nearbyWindow:
            if (!std::isfinite(strength) || strength <= 0) return 0;
            // Example: strength 0.4 adds 0.375 × 0.4 = 0.15; strength 3 adds the full 0.375.
            return nearbyWindowFullStrengthAmount * std::min(strength, 1.0);
        case Kind::headTap: return headTapAmount;
        case Kind::idleSurprise: return 0;
    }
    return 0;
}

void BobbleheadAgitation::contribute(double amount) {
    // Example: energy 0.8 plus an amount of 0.7: the addition is capped at 0.5, and 1.3 clamps to
    // 1.
    const double added = std::isfinite(amount) && amount > 0 ? std::min(amount, maximumSingleContribution) : 0;
    const double e = energy + added;
    energy = std::isfinite(e) ? std::clamp(e, 0.0, 1.0) : 0;
}

void BobbleheadAgitation::contribute(const BobbleheadAgitationSource& source) { contribute(source.amount()); }

void BobbleheadAgitation::decay(double deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime <= 0) return;
    if (!(energy > 0)) return;
    // exp2(-dt / 3) halves the energy every 3 s: 0.8 becomes 0.4 after 3 s and 0.2 after 6 s.
    const double e = energy * std::exp2(-deltaTime / energyHalfLife);
    if (!std::isfinite(e)) {
        energy = 0;
        failureArmed = false;
    } else if (e >= 1) {
        energy = 1;
    } else {
        energy = std::max(e, 0.0);
        // Falling to recoveryEnergy or below clears failureArmed, so a fresh full charge may ask
        // for a failure again.
        if (energy <= recoveryEnergy) failureArmed = false;
    }
}

void BobbleheadAgitation::advance(double deltaTime) {
    // The time is sanitised here for the cooldown; decay also ignores non-positive time on its
    // own.
    const double dt = std::isfinite(deltaTime) && deltaTime >= 0 ? deltaTime : 0;
    decay(dt);
    cooldownRemaining = std::max(cooldownRemaining - dt, 0.0);
}

bool BobbleheadAgitation::requestFailureIfNeeded(bool canFail) {
    // Any energy below 1 blocks, so only a fully clamped energy can fire. Setting failureArmed
    // makes later calls return false until decay or recovery clears it.
    if (!canFail || failureArmed || cooldownRemaining > 0 || energy < failureThreshold) return false;
    failureArmed = true;
    return true;
}

void BobbleheadAgitation::beginRecovery(double cooldown) {
    // The energy is set straight to 0.2, whatever it was, not decayed toward it.
    energy = recoveryEnergy;
    cooldownRemaining = std::isfinite(cooldown) && cooldown >= 0 ? cooldown : 0;
    failureArmed = false;
}

bool BobbleheadAgitation::armingGate(bool grabbed, bool airborne, bool reducedMotion) {
    return !grabbed && !airborne && !reducedMotion;
}

double VodizadaStressReadout::fraction() const {
    // The negated test also turns away a NaN threshold.
    if (!(threshold > 0)) return 0;
    return std::clamp(energy / threshold, 0.0, 1.0);
}

}  // namespace glimmets
