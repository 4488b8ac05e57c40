/*
 * Tracks what the duck's choreography is doing as a phase, along with the intensity tier and
 * cadence policy it has settled on. Input comes from presentation intents passed to apply and from
 * stage calls that mark hops, landings, recovery, rear typing and direct manipulation. apply
 * discards intents from another generation or while suspended, smooths intensity changes with
 * hysteresis, then updates target and phase by source mode. snapshot copies the settled state for
 * the action sequences to read. Resumption and a new generation both end in reset, which returns
 * everything to idle.
 */
#include "KeyboardDuckChoreographyStateMachine.h"

#include <cstdlib>

namespace glimmets {

namespace {

using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;

// Exact comparisons at the hysteresis boundary would miss by rounding.
constexpr double hysteresisTolerance = 1e-9;

bool isAutoplayOrTargeting(Phase phase) { return phase == Phase::autoplay || phase == Phase::targeting; }

}  // namespace

// Slow tiers, medium, and fast or frenzy each map to one fixed set of three flags. A tier value
// outside the enum falls through to the idle policy.
KeyboardDuckCadenceAdaptationPolicy KeyboardDuckCadenceAdaptationPolicy::forIntensity(Tier tier) {
    switch (tier) {
        case Tier::idle:
        case Tier::singleTap:
        case Tier::slow:
            return {true, false, false};
        case Tier::medium:
            return {false, false, true};
        case Tier::fast:
        case Tier::frenzy:
            return {false, true, true};
    }
    return idle;
}

KeyboardDuckChoreographyStateMachine::KeyboardDuckChoreographyStateMachine(KeyboardSemanticInputGeneration generation,
                                                                           double intensityHysteresis)
    : intensityHysteresis_(intensityHysteresis), generation_(generation) {}

KeyboardDuckChoreographySnapshot KeyboardDuckChoreographyStateMachine::snapshot() const {
    return {phase_, adaptation_, adaptedIntensity_, latestTargetKeyID_, sourceMode_, generation_};
}

// Both rejections are counted rather than applied. An intent from another generation, or one
// arriving during suspension, changes no other state.
void KeyboardDuckChoreographyStateMachine::apply(const KeyboardInputPresentationIntent& intent, double now) {
    if (intent.generation != generation_) {
        ++ignoredStaleGenerationCount_;
        return;
    }
    if (phase_ == Phase::suspended) {
        ++ignoredWhileSuspendedCount_;
        return;
    }
    commitIntensity(intent.intensityTier, now);
    sourceMode_ = intent.sourceMode;
    switch (intent.sourceMode) {
        case Mode::activity:
            // No key identity: nothing to aim at.
            latestTargetKeyID_.reset();
            if (isAutoplayOrTargeting(phase_)) phase_ = Phase::idle;
            break;
        case Mode::exact:
            applyExact(intent);
            break;
        case Mode::synthetic:
            applySynthetic(intent);
            break;
    }
}

// A new exact key always becomes the target, even during rear typing, where the phase itself is
// left alone.
void KeyboardDuckChoreographyStateMachine::applyExact(const KeyboardInputPresentationIntent& intent) {
    const auto& key = intent.latestExactTargetKeyID;
    if (key) {
        latestTargetKeyID_ = key;
        if (phase_ == Phase::rearTyping) return;
        // An idle duck always starts targeting; a moving one keeps moving when no jump is asked for.
        if (!intent.choreographyIntent.noJumpRequired || phase_ == Phase::idle) phase_ = Phase::targeting;
        return;
    }
    // A key still held or typing still under way keeps the target.
    if (intent.intensityTier != Tier::idle || !intent.pressedKeyIDs.empty()) return;
    latestTargetKeyID_.reset();
    if (isAutoplayOrTargeting(phase_)) phase_ = Phase::idle;  // rear typing stays
}

// A key or non-idle intensity enters or keeps the autoplay phase. Only a keyless, idle intent
// sends autoplay or targeting back to idle. In rear typing the phase never changes, and a keyless
// intent clears the target only at idle intensity.
void KeyboardDuckChoreographyStateMachine::applySynthetic(const KeyboardInputPresentationIntent& intent) {
    const auto& key = intent.latestExactTargetKeyID;
    if (phase_ == Phase::rearTyping) {
        if (key) {
            latestTargetKeyID_ = key;
        } else if (intent.intensityTier == Tier::idle) {
            latestTargetKeyID_.reset();
        }
        return;
    }
    if (key) {
        latestTargetKeyID_ = key;
        phase_ = Phase::autoplay;
        return;
    }
    latestTargetKeyID_.reset();
    if (intent.intensityTier != Tier::idle) {
        phase_ = Phase::autoplay;
    } else if (isAutoplayOrTargeting(phase_)) {
        phase_ = Phase::idle;
    }
}

// One-step changes must persist for the hysteresis interval; larger jumps land at once. Example
// with hysteresis 0.3 and medium adopted: fast at t = 1.0 becomes pending, fast at 1.2 waits, and
// fast at 1.3 is adopted. Medium arriving in between drops the pending change, and slow would
// restart the timer as a new pending tier.
void KeyboardDuckChoreographyStateMachine::commitIntensity(Tier tier, double now) {
    if (tier == adaptedIntensity_) {
        dropPending();
        adaptation_ = KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier);
        return;
    }
    // The distance is taken between raw values. Two or more counts as a jump and is adopted
    // without waiting.
    const int steps = std::abs(rawValue(tier) - rawValue(adaptedIntensity_));
    if (steps >= 2) {
        adopt(tier);
        return;
    }
    if (pendingIntensity_ != tier || !pendingIntensitySince_) {
        pendingIntensity_ = tier;
        pendingIntensitySince_ = now;
        return;
    }
    if (now - *pendingIntensitySince_ >= intensityHysteresis_ - hysteresisTolerance) adopt(tier);
}

void KeyboardDuckChoreographyStateMachine::adopt(Tier tier) {
    adaptedIntensity_ = tier;
    adaptation_ = KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier);
    dropPending();
}

void KeyboardDuckChoreographyStateMachine::dropPending() {
    pendingIntensity_.reset();
    pendingIntensitySince_.reset();
}

// Records the phase only on the first call, so a repeated suspend does not overwrite it with
// suspended. The target and any pending intensity are dropped on every call.
void KeyboardDuckChoreographyStateMachine::suspendForDirectManipulation() {
    if (phase_ != Phase::suspended) {
        phaseBeforeSuspend_ = phase_;
        phase_ = Phase::suspended;
    }
    latestTargetKeyID_.reset();
    dropPending();
}

// Resuming restarts from idle with idle intensity rather than restoring the state before
// suspension.
void KeyboardDuckChoreographyStateMachine::resumeAfterDirectManipulation() {
    if (phase_ != Phase::suspended) return;
    reset();
}

// After this, apply counts intents still stamped with the old generation as stale.
void KeyboardDuckChoreographyStateMachine::beginNewGeneration() {
    generation_ = generation_.next();
    reset();
}

void KeyboardDuckChoreographyStateMachine::reset() {
    phase_ = Phase::idle;
    adaptation_ = KeyboardDuckCadenceAdaptationPolicy::idle;
    adaptedIntensity_ = Tier::idle;
    latestTargetKeyID_.reset();
    // A reset reports synthetic as the source mode until the next accepted intent.
    sourceMode_ = Mode::synthetic;
    dropPending();
    phaseBeforeSuspend_.reset();
}

// Returns whether rear typing was entered. Entry is refused mid-hop, mid-landing and while
// suspended; re-entering from rear typing is allowed.
bool KeyboardDuckChoreographyStateMachine::enterRearTyping() {
    switch (phase_) {
        case Phase::idle:
        case Phase::targeting:
        case Phase::recovering:
        case Phase::autoplay:
        case Phase::rearTyping:
            phase_ = Phase::rearTyping;
            return true;
        case Phase::hopping:
        case Phase::landing:
        case Phase::suspended:
            break;
    }
    return false;
}

void KeyboardDuckChoreographyStateMachine::exitRearTyping() {
    if (phase_ != Phase::rearTyping) return;
    phase_ = Phase::idle;
    latestTargetKeyID_.reset();
}

// These three stage markers are ignored while suspended or rear typing, so they cannot pull the
// duck out of either.
void KeyboardDuckChoreographyStateMachine::beginHopping() {
    if (phase_ != Phase::suspended && phase_ != Phase::rearTyping) phase_ = Phase::hopping;
}

void KeyboardDuckChoreographyStateMachine::beginLanding() {
    if (phase_ != Phase::suspended && phase_ != Phase::rearTyping) phase_ = Phase::landing;
}

void KeyboardDuckChoreographyStateMachine::beginRecovering() {
    if (phase_ != Phase::suspended && phase_ != Phase::rearTyping) phase_ = Phase::recovering;
}

// Only ends a recovery in progress. The target survives if the adapted intensity is not idle.
void KeyboardDuckChoreographyStateMachine::completeRecovering() {
    if (phase_ != Phase::recovering) return;
    phase_ = Phase::idle;
    if (adaptedIntensity_ == Tier::idle) latestTargetKeyID_.reset();
}

}  // namespace glimmets
