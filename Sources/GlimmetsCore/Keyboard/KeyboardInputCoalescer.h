#pragma once

#include "KeyboardActivityCadenceProjector.h"
#include "KeyboardKeyID.h"
#include "KeyboardSemanticInput.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace glimmets {

// What the stage presents after a burst of input.
struct KeyboardInputPresentationIntent {
    std::unordered_set<KeyboardKeyID> pressedKeyIDs;
    KeyboardSemanticModifierFlags modifiers;
    std::optional<KeyboardKeyID> latestExactTargetKeyID;
    KeyboardSemanticActivityIntensityTier intensityTier = KeyboardSemanticActivityIntensityTier::idle;
    KeyboardSemanticInputGeneration generation;
    KeyboardSemanticLightChoreographyIntent choreographyIntent;
    KeyboardSemanticInputSourceMode sourceMode = KeyboardSemanticInputSourceMode::synthetic;

    bool operator==(const KeyboardInputPresentationIntent&) const = default;
};

// Folds every accepted key event and activity pulse into one keyboard state and one typing cadence, and
// keeps a single mailbox slot saying that a newer presentation is due: a burst of any length leaves one
// intent, never a queue. Input of an older generation is refused and counted. A value owned by one caller
// (the main thread), with no lock.
class KeyboardInputCoalescer {
public:
    static constexpr int mailboxSlotCount = 1;

    explicit KeyboardInputCoalescer(KeyboardSemanticInputState state,
                                    KeyboardActivityCadenceProjector cadence = KeyboardActivityCadenceProjector());

    // False for an activity-mode event (uncounted) and for a stale one (counted).
    bool ingestExact(const KeyboardSemanticInputEvent& event);
    // False for a stale generation (counted).
    bool ingestActivityPulse(double at, KeyboardSemanticInputGeneration generation);

    // The current intent; the mailbox stays as it is.
    KeyboardInputPresentationIntent presentationIntent(double at) const;
    // The current intent when one is pending, emptying the mailbox; none otherwise.
    std::optional<KeyboardInputPresentationIntent> drainPresentationIntent(double at);
    // Refreshes the intensity for a time; once the typing has gone quiet the cadence is forgotten.
    KeyboardSemanticActivityIntensityTier tick(double at);

    // Drops the holds, the cadence, the mailbox and every counter; capability, source mode and generation
    // stay.
    void reset();
    // Starts the next generation: holds, cadence and mailbox are cleared, the counters kept.
    void beginNewGeneration(std::optional<KeyboardObservationCapability> capability = std::nullopt,
                            std::optional<KeyboardSemanticInputSourceMode> sourceMode = std::nullopt);

    const KeyboardSemanticInputState& state() const { return state_; }
    const KeyboardActivityCadenceProjector& cadence() const { return cadence_; }
    bool hasPendingPresentation() const { return hasPendingPresentation_; }
    int mailboxHighWater() const { return mailboxHighWater_; }
    std::uint64_t droppedUnreadPublishCount() const { return droppedUnreadPublishCount_; }
    std::uint64_t ignoredStaleGenerationCount() const { return ignoredStaleGenerationCount_; }
    std::uint64_t exactAppliedCount() const { return exactAppliedCount_; }
    std::uint64_t activityPulseCount() const { return activityPulseCount_; }
    const KeyboardSemanticLightChoreographyIntent& lastChoreographyIntent() const { return lastChoreographyIntent_; }

    bool operator==(const KeyboardInputCoalescer&) const = default;

private:
    void publish();

    KeyboardSemanticInputState state_;
    KeyboardActivityCadenceProjector cadence_;
    bool hasPendingPresentation_ = false;
    int mailboxHighWater_ = 0;
    std::uint64_t droppedUnreadPublishCount_ = 0;
    std::uint64_t ignoredStaleGenerationCount_ = 0;
    std::uint64_t exactAppliedCount_ = 0;
    std::uint64_t activityPulseCount_ = 0;
    KeyboardSemanticLightChoreographyIntent lastChoreographyIntent_;
};

}  // namespace glimmets
