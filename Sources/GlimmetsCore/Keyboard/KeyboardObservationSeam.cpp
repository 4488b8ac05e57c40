/*
 * Drives the session's phase through start, stop, teardown and the loss reports, handing each
 * event to the lifecycle machine's reduce and applying its result to the observer, sample,
 * subscriber and generation. start gives the observer a handler that captures the session weakly
 * along with the generation current at start, so deliver can reject samples from earlier runs.
 * Clears and failed starts stop and release the observer, reset the sample, remove the subscriber
 * and advance the generation. labelSample then stamps the new phase's capability on the sample.
 */
#include "KeyboardObservationSeam.h"

#include <utility>

namespace glimmets {

namespace {

using Phase = KeyboardObservationPhase;
using Capability = KeyboardObservationCapability;
using Event = KeyboardObservationLifecycleEvent;
using Outcome = KeyboardObservationStartOutcome;
using Signals = KeyboardObservationEnvironmentSignals;

// Signals with only the product setting on; each loss report adds just the one signal its event
// concerns.
Signals productOnly() {
    Signals signals;
    signals.productObservationEnabled = true;
    return signals;
}

}  // namespace

std::shared_ptr<KeyboardObservationSession> KeyboardObservationSession::make() {
    return std::make_shared<KeyboardObservationSession>(MakeKey{});
}

KeyboardObservationStartOutcome KeyboardObservationSession::start(std::shared_ptr<KeyboardInputObserving> observer,
                                                                  KeyboardObservationLifecycleCandidate candidate) {
    if (phase_ == Phase::starting || phase_ == Phase::observing) return Outcome::alreadyObserving;

    lifecycleCandidate_ = candidate;
    phase_ = Phase::starting;
    // An observer left from an earlier run no longer runs here; it is let go without a stop().
    observer_ = std::move(observer);

    Outcome outcome = Outcome::systemDisabled;  // no observer to run: as if the source could not be made
    if (observer_) {
        auto running = observer_;  // alive for the whole call, whatever the handler does
        // Captured before start runs. Any later failure or clear advances generation_, so
        // deliveries carrying this value are rejected from then on.
        const std::uint64_t startedGeneration = generation_;
        std::weak_ptr<KeyboardObservationSession> weakSelf = weak_from_this();
        outcome = running->start([weakSelf, startedGeneration](const KeyboardObservationSample& delivered) {
            if (const auto self = weakSelf.lock()) self->deliver(startedGeneration, delivered);
        });
    }

    // Every failed start ends here. The observer is stopped and released, and the sample carries
    // only the failure's capability (plus wasDisabledBySystem for systemDisabled). The fallback
    // comes from the machine for the failed phase, and the generation advances.
    const auto failTo = [this](Phase target, Capability capability) {
        stopAndDropObserver();
        sample_ = KeyboardObservationSample::cleared;
        sample_.capability = capability;
        sample_.wasDisabledBySystem = capability == Capability::systemDisabled;
        fallbackEligibility_ = KeyboardObservationLifecycleMachine::fallback(target, lifecycleCandidate_);
        onSampleChanged = nullptr;
        ++generation_;
        phase_ = target;
    };

    switch (outcome) {
        case Outcome::started:
            phase_ = Phase::observing;
            // Only an unknown capability is raised to available; any other value already on the
            // sample is kept.
            if (sample_.capability == Capability::unknown) sample_.capability = Capability::available;
            fallbackEligibility_ = KeyboardObservationFallbackEligibility::none;
            break;
        case Outcome::alreadyObserving:
            // Someone else runs this observer; the subscriber stays for the next start.
            stopAndDropObserver();
            sample_ = KeyboardObservationSample::cleared;
            fallbackEligibility_ = KeyboardObservationFallbackEligibility::none;
            ++generation_;
            phase_ = Phase::idle;
            break;
        case Outcome::permissionUnavailable:
            failTo(Phase::permissionUnavailable, Capability::permissionUnavailable);
            break;
        case Outcome::systemDisabled:
            failTo(Phase::systemDisabled, Capability::systemDisabled);
            break;
        case Outcome::productDisabled:
            // A product-disabled start shows on the sample as permissionDenied, the same
            // capability labelSample gives productDisabled.
            failTo(Phase::productDisabled, Capability::permissionDenied);
            break;
        case Outcome::secureInputActive:
            failTo(Phase::secureInputActive, Capability::secureInputActive);
            break;
    }
    return outcome;
}

void KeyboardObservationSession::stop() {
    // Outside idle, the machine decides where stop leads and applyLifecycle clears or resets as
    // the transition says. An idle session just drops its subscriber, sample and observer.
    if (phase_ != Phase::idle) {
        applyLifecycle(Event::stop(), productOnly());
        return;
    }
    dropEverything();
}

void KeyboardObservationSession::teardown() {
    if (phase_ != Phase::idle) {
        // putAway goes through the machine so the access-request flag is carried forward. The
        // phase is then forced to idle and the fallback reset, whatever the transition chose.
        applyLifecycle(Event::putAway(), productOnly());
    } else {
        wasObservingBeforeSecureInput_ = false;
    }
    dropEverything();
    phase_ = Phase::idle;
}

void KeyboardObservationSession::markPermissionRevoked() {
    if (phase_ != Phase::observing) return;
    applyLifecycle(Event::accessRevoked(), productOnly());
}

void KeyboardObservationSession::markSystemDisabled() {
    if (phase_ != Phase::observing) return;
    Signals signals = productOnly();
    signals.systemObserverDisabled = true;
    applyLifecycle(Event::systemDisabled(), signals);
}

void KeyboardObservationSession::markSecureInputActive() {
    if (phase_ != Phase::observing) return;
    Signals signals = productOnly();
    signals.secureEventInputEnabled = true;
    applyLifecycle(Event::secureInputBegan(), signals);
}

KeyboardObservationLifecycleTransition KeyboardObservationSession::markSecureInputEnded(
    const KeyboardObservationEnvironmentSignals& environment) {
    return applyLifecycle(Event::secureInputEnded(), environment);
}

KeyboardObservationLifecycleTransition KeyboardObservationSession::applyLifecycle(
    const KeyboardObservationLifecycleEvent& event, const KeyboardObservationEnvironmentSignals& environment) {
    const Phase before = phase_;
    // reduce sees the flags as they were before this event, so secureInputEnded can still use
    // wasObservingBeforeSecureInput before the switch below forgets it.
    const auto transition =
        KeyboardObservationLifecycleMachine::reduce(phase_, event, environment, lifecycleCandidate_,
                                                    hasAttemptedAccessRequest_, wasObservingBeforeSecureInput_);

    switch (event.kind) {
        case Event::Kind::putAway:
        case Event::Kind::stop:
        case Event::Kind::secureInputEnded:
            wasObservingBeforeSecureInput_ = false;
            break;
        case Event::Kind::secureInputBegan:
            // Set only when secure input interrupts a running observer; stop, putAway and
            // secureInputEnded clear it.
            if (before == Phase::observing) wasObservingBeforeSecureInput_ = true;
            break;
        default:
            break;
    }
    hasAttemptedAccessRequest_ = transition.hasAttemptedAccessRequest;
    fallbackEligibility_ = transition.fallback;

    // A clear to idle returns without labelling, so the sample stays cleared.
    if (transition.shouldClearSession) {
        clear(transition.phase);
        if (transition.phase == Phase::idle) return transition;
    } else {
        phase_ = transition.phase;
        // Reaching idle without a clear still resets the sample, overriding the fallback just
        // copied from the transition.
        if (phase_ == Phase::idle) {
            sample_ = KeyboardObservationSample::cleared;
            fallbackEligibility_ = KeyboardObservationFallbackEligibility::none;
            return transition;
        }
    }
    labelSample(phase_);
    return transition;
}

bool KeyboardObservationSession::isValid(const KeyboardObservationWorkToken& token) const {
    return token.generation == generation_ && phase_ == Phase::observing;
}

void KeyboardObservationSession::clear(KeyboardObservationPhase target) {
    // While the observer is being stopped the phase reads stopping, so any delivery it makes
    // inside stop() is rejected by deliver.
    phase_ = Phase::stopping;
    stopAndDropObserver();
    sample_ = KeyboardObservationSample::cleared;
    onSampleChanged = nullptr;
    ++generation_;  // wraps at 2^64
    phase_ = target;
}

void KeyboardObservationSession::stopAndDropObserver() {
    // Taken out of observer_ before stop(), so a re-entrant call finds no observer and cannot stop
    // it twice.
    const auto observer = std::exchange(observer_, nullptr);
    if (observer) observer->stop();
}

void KeyboardObservationSession::deliver(std::uint64_t generation, const KeyboardObservationSample& delivered) {
    // Late samples of an earlier run, and samples delivered while a start is still under way, are dropped.
    if (generation != generation_ || phase_ != Phase::observing) return;
    // Stored even with no subscriber, so sample() still shows the latest delivery.
    sample_ = delivered;
    if (!onSampleChanged) return;
    // Copies: the subscriber may stop the session, which clears both.
    const auto subscriber = onSampleChanged;
    const KeyboardObservationSample current = sample_;
    subscriber(current);
}

void KeyboardObservationSession::labelSample(KeyboardObservationPhase phase) {
    switch (phase) {
        // Revocation and product-off share permissionDenied; only systemDisabled also sets
        // wasDisabledBySystem.
        case Phase::productDisabled:
        case Phase::permissionRevoked:
            sample_.capability = Capability::permissionDenied;
            break;
        case Phase::permissionUnavailable:
            sample_.capability = Capability::permissionUnavailable;
            break;
        case Phase::systemDisabled:
            sample_.capability = Capability::systemDisabled;
            sample_.wasDisabledBySystem = true;
            break;
        case Phase::secureInputActive:
            sample_.capability = Capability::secureInputActive;
            break;
        default:
            break;
    }
}

void KeyboardObservationSession::dropEverything() {
    sample_ = KeyboardObservationSample::cleared;
    onSampleChanged = nullptr;
    observer_.reset();  // without a stop(): nothing runs in these phases
    fallbackEligibility_ = KeyboardObservationFallbackEligibility::none;
}

KeyboardObservationSession& KeyboardObservationHost::session() {
    // Held through a shared_ptr so weak_from_this works in start; the pointer to it is never
    // deleted.
    static auto* const shared = new std::shared_ptr<KeyboardObservationSession>(KeyboardObservationSession::make());
    return **shared;
}

}  // namespace glimmets
