/*
 * Couples the semantic input state with a cadence projector and publishes through a single-slot
 * mailbox. ingestExact runs key events through the reducer. ingestActivityPulse records pulses
 * that carry no key identity. Each one marks a presentation as pending, and
 * drainPresentationIntent hands the latest one out once. Input whose generation differs from the
 * state's is counted and dropped. beginNewGeneration moves the state on, so input stamped with the
 * old generation is refused from then on.
 */
#include "KeyboardInputCoalescer.h"

#include <algorithm>
#include <utility>

namespace glimmets {

KeyboardInputCoalescer::KeyboardInputCoalescer(KeyboardSemanticInputState state,
                                               KeyboardActivityCadenceProjector cadence)
    : state_(std::move(state)), cadence_(std::move(cadence)) {}

bool KeyboardInputCoalescer::ingestExact(const KeyboardSemanticInputEvent& event) {
    // Pulses without key identity come through ingestActivityPulse, never as key events.
    if (event.sourceMode == KeyboardSemanticInputSourceMode::activity) return false;
    if (event.generation != state_.generation) {
        ++ignoredStaleGenerationCount_;
        return false;
    }
    // The reducer runs before the cadence update, and the state's intensity is taken at the
    // event's own timestamp, so it reflects this edge.
    lastChoreographyIntent_ = KeyboardSemanticInputReducer::applyInPlace(event, state_).intent;
    ++exactAppliedCount_;
    cadence_.recordExactEdge(event.monotonicTimestamp, event.phase == KeyboardSemanticInputPhase::repeat);
    state_.activityIntensity = cadence_.intensity(event.monotonicTimestamp);
    publish();
    return true;
}

bool KeyboardInputCoalescer::ingestActivityPulse(double at, KeyboardSemanticInputGeneration generation) {
    if (generation != state_.generation) {
        ++ignoredStaleGenerationCount_;
        return false;
    }
    cadence_.recordPulse(at);
    state_.activityIntensity = cadence_.intensity(at);
    state_.sourceMode = KeyboardSemanticInputSourceMode::activity;
    // A pulse names no key, so the last target and choreography from an earlier exact event are
    // cleared rather than shown again.
    state_.recentTargetKeyID.reset();
    lastChoreographyIntent_ = KeyboardSemanticLightChoreographyIntent::none;
    ++activityPulseCount_;
    publish();
    return true;
}

KeyboardInputPresentationIntent KeyboardInputCoalescer::presentationIntent(double at) const {
    // The intensity is computed fresh at `at` rather than read from the stored activityIntensity,
    // so a stale tier decays to idle here.
    return {state_.pressedKeyIDs, state_.modifiers,      state_.recentTargetKeyID, cadence_.intensity(at),
            state_.generation,    lastChoreographyIntent_, state_.sourceMode};
}

std::optional<KeyboardInputPresentationIntent> KeyboardInputCoalescer::drainPresentationIntent(double at) {
    // Nothing is returned unless something was published since the last drain, so a second drain
    // in a row gives nothing.
    if (!hasPendingPresentation_) return std::nullopt;
    hasPendingPresentation_ = false;
    state_.activityIntensity = cadence_.intensity(at);
    return presentationIntent(at);
}

KeyboardSemanticActivityIntensityTier KeyboardInputCoalescer::tick(double at) {
    // Unlike drain, tick can wipe the cadence history once the tier has lapsed.
    state_.activityIntensity = cadence_.tick(at);
    return state_.activityIntensity;
}

void KeyboardInputCoalescer::reset() {
    // Unlike beginNewGeneration, this also zeroes the diagnostic counters.
    KeyboardSemanticInputReducer::clearHolds(state_);
    cadence_.reset();
    hasPendingPresentation_ = false;
    mailboxHighWater_ = 0;
    droppedUnreadPublishCount_ = 0;
    ignoredStaleGenerationCount_ = 0;
    exactAppliedCount_ = 0;
    activityPulseCount_ = 0;
    lastChoreographyIntent_ = KeyboardSemanticLightChoreographyIntent::none;
}

void KeyboardInputCoalescer::beginNewGeneration(std::optional<KeyboardObservationCapability> capability,
                                                std::optional<KeyboardSemanticInputSourceMode> sourceMode) {
    KeyboardSemanticInputReducer::beginNewGeneration(state_, capability, sourceMode);
    cadence_.reset();
    hasPendingPresentation_ = false;
    lastChoreographyIntent_ = KeyboardSemanticLightChoreographyIntent::none;
}

void KeyboardInputCoalescer::publish() {
    // An unread presentation is superseded, never queued.
    if (hasPendingPresentation_) ++droppedUnreadPublishCount_;
    hasPendingPresentation_ = true;
    // The high-water mark reaches the slot count as soon as anything is pending.
    mailboxHighWater_ = std::max(mailboxHighWater_, mailboxSlotCount);
}

}  // namespace glimmets
