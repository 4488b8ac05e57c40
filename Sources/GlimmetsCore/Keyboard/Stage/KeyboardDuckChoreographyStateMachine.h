#pragma once

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class KeyboardDuckChoreographyPhase : std::uint8_t {
    idle,
    targeting,   // an exact key is the next destination
    hopping,
    landing,
    recovering,
    suspended,   // the user is handling the stage directly
    autoplay,    // synthetic input drives the duck
    rearTyping,  // the duck types from behind the keyboard
};

// How the choreography keeps up with the typing cadence.
struct KeyboardDuckCadenceAdaptationPolicy {
    bool preferOneToOne = true;         // one movement per key; a planned flip becomes a roll
    bool allowSkipStaleTarget = false;  // a newer target may replace the destination under way
    bool compressMotion = false;        // shorter hops and lower arcs

    static const KeyboardDuckCadenceAdaptationPolicy idle;
    static KeyboardDuckCadenceAdaptationPolicy forIntensity(KeyboardSemanticActivityIntensityTier tier);

    bool operator==(const KeyboardDuckCadenceAdaptationPolicy&) const = default;
};
inline constexpr KeyboardDuckCadenceAdaptationPolicy KeyboardDuckCadenceAdaptationPolicy::idle{true, false, false};

// What planners and selectors read of the choreography.
struct KeyboardDuckChoreographySnapshot {
    KeyboardDuckChoreographyPhase phase = KeyboardDuckChoreographyPhase::idle;
    KeyboardDuckCadenceAdaptationPolicy adaptation;
    KeyboardSemanticActivityIntensityTier adaptedIntensity = KeyboardSemanticActivityIntensityTier::idle;
    std::optional<KeyboardKeyID> latestTargetKeyID;
    KeyboardSemanticInputSourceMode sourceMode = KeyboardSemanticInputSourceMode::synthetic;
    KeyboardSemanticInputGeneration generation;

    bool preferOneToOne() const { return adaptation.preferOneToOne; }
    bool allowSkipStaleTarget() const { return adaptation.allowSkipStaleTarget; }
    bool compressMotion() const { return adaptation.compressMotion; }
    bool isSuspendedForDirectManipulation() const { return phase == KeyboardDuckChoreographyPhase::suspended; }
    bool isRearTyping() const { return phase == KeyboardDuckChoreographyPhase::rearTyping; }

    bool operator==(const KeyboardDuckChoreographySnapshot&) const = default;
};

// The stage's choreography: one presentation intent per input event moves the duck's phase, its latest
// target key and the intensity it adapts to. A one-step change of intensity must persist for the
// hysteresis before it is adopted, so the performance does not flicker between neighbouring tiers; a jump
// of two or more steps is adopted at once. Input of another generation, or arriving while the user holds
// the stage, is counted and dropped. A value owned by one caller; it reads no clock, `now` comes in.
class KeyboardDuckChoreographyStateMachine {
public:
    explicit KeyboardDuckChoreographyStateMachine(
        KeyboardSemanticInputGeneration generation = KeyboardSemanticInputGeneration::zero,
        double intensityHysteresis = 0.12);

    KeyboardDuckChoreographySnapshot snapshot() const;

    void apply(const KeyboardInputPresentationIntent& intent, double now);

    void suspendForDirectManipulation();
    // Only from `suspended`; always back to idle, never to the phase the suspension interrupted.
    void resumeAfterDirectManipulation();

    void beginNewGeneration();
    // Back to rest; the generation, the hysteresis and both counters stay.
    void reset();
    void handleObservationUnavailable() { reset(); }

    // From idle, targeting, recovering, autoplay or rearTyping; false (and no change) otherwise.
    bool enterRearTyping();
    void exitRearTyping();

    // The owner reports the progress of a movement; suspended and rear-typing phases are kept.
    void beginHopping();
    void beginLanding();
    void beginRecovering();
    void completeRecovering();

    // A direct write of the phase, for owners that sequence movement themselves (the stress harness).
    void setPhase(KeyboardDuckChoreographyPhase phase) { phase_ = phase; }

    double intensityHysteresis() const { return intensityHysteresis_; }
    void setIntensityHysteresis(double seconds) { intensityHysteresis_ = seconds; }
    KeyboardDuckChoreographyPhase phase() const { return phase_; }
    const KeyboardDuckCadenceAdaptationPolicy& adaptation() const { return adaptation_; }
    KeyboardSemanticActivityIntensityTier adaptedIntensity() const { return adaptedIntensity_; }
    const std::optional<KeyboardKeyID>& latestTargetKeyID() const { return latestTargetKeyID_; }
    KeyboardSemanticInputSourceMode sourceMode() const { return sourceMode_; }
    KeyboardSemanticInputGeneration generation() const { return generation_; }
    std::uint64_t ignoredStaleGenerationCount() const { return ignoredStaleGenerationCount_; }
    std::uint64_t ignoredWhileSuspendedCount() const { return ignoredWhileSuspendedCount_; }

    bool operator==(const KeyboardDuckChoreographyStateMachine&) const = default;

private:
    void commitIntensity(KeyboardSemanticActivityIntensityTier tier, double now);
    void adopt(KeyboardSemanticActivityIntensityTier tier);
    void applyExact(const KeyboardInputPresentationIntent& intent);
    void applySynthetic(const KeyboardInputPresentationIntent& intent);
    void dropPending();

    double intensityHysteresis_;
    KeyboardDuckChoreographyPhase phase_ = KeyboardDuckChoreographyPhase::idle;
    KeyboardDuckCadenceAdaptationPolicy adaptation_ = KeyboardDuckCadenceAdaptationPolicy::idle;
    KeyboardSemanticActivityIntensityTier adaptedIntensity_ = KeyboardSemanticActivityIntensityTier::idle;
    std::optional<KeyboardKeyID> latestTargetKeyID_;
    KeyboardSemanticInputSourceMode sourceMode_ = KeyboardSemanticInputSourceMode::synthetic;
    KeyboardSemanticInputGeneration generation_;
    std::uint64_t ignoredStaleGenerationCount_ = 0;
    std::uint64_t ignoredWhileSuspendedCount_ = 0;
    std::optional<KeyboardSemanticActivityIntensityTier> pendingIntensity_;
    std::optional<double> pendingIntensitySince_;
    std::optional<KeyboardDuckChoreographyPhase> phaseBeforeSuspend_;
};

}  // namespace glimmets
