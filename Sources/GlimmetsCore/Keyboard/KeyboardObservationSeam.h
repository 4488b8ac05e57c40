#pragma once

#include "KeyboardInputObserving.h"
#include "KeyboardObservationLifecycle.h"
#include "KeyboardObservationSample.h"

#include <cstdint>
#include <memory>

namespace glimmets {

struct KeyboardObservationWorkToken {
    std::uint64_t generation = 0;

    bool operator==(const KeyboardObservationWorkToken&) const = default;
};

// Runs one keyboard observer at a time and turns what happens to it into a phase: starts it for a
// candidate, hands the samples it delivers while observing to one subscriber, and clears and re-labels
// itself when access is revoked, the system disables the observer, secure input begins or ends, or the
// product stops. Every interruption starts a new generation, and a sample from an older one is dropped.
//
// The session holds its observer; the observer holds the delivery handler; the handler holds the session
// weakly, so a session that is let go is never kept alive by its observer. Main thread only; no lock.
class KeyboardObservationSession : public std::enable_shared_from_this<KeyboardObservationSession> {
    struct MakeKey {
        explicit MakeKey() = default;
    };

public:
    // Sessions are always shared-owned: the observer's handler reaches its session weakly.
    static std::shared_ptr<KeyboardObservationSession> make();
    explicit KeyboardObservationSession(MakeKey) {}
    KeyboardObservationSession(const KeyboardObservationSession&) = delete;
    KeyboardObservationSession& operator=(const KeyboardObservationSession&) = delete;

    KeyboardObservationPhase phase() const { return phase_; }
    const KeyboardObservationSample& sample() const { return sample_; }
    KeyboardObservationFallbackEligibility fallbackEligibility() const { return fallbackEligibility_; }
    KeyboardObservationLifecycleCandidate lifecycleCandidate() const { return lifecycleCandidate_; }
    bool hasAttemptedAccessRequest() const { return hasAttemptedAccessRequest_; }
    bool wasObservingBeforeSecureInput() const { return wasObservingBeforeSecureInput_; }
    std::uint64_t workGeneration() const { return generation_; }

    // Starts `observer` for `candidate` unless a start is under way or running. The outcome comes back
    // as the observer gave it; a failure is recorded in the phase, the sample's capability and the
    // fallback, and stops and lets go of the observer.
    KeyboardObservationStartOutcome start(std::shared_ptr<KeyboardInputObserving> observer,
                                          KeyboardObservationLifecycleCandidate candidate);
    // Ends observation; the session returns to idle.
    void stop();
    // Ends observation for good (Put Away, application end). The candidate and whether access was ever
    // requested survive, so a request refused earlier in the process is not repeated.
    void teardown();

    // Report a loss while observing; they do nothing in any other phase.
    void markPermissionRevoked();
    void markSystemDisabled();
    void markSecureInputActive();
    // In any phase. The transition says whether the caller may resume; nothing restarts by itself.
    KeyboardObservationLifecycleTransition markSecureInputEnded(const KeyboardObservationEnvironmentSignals& environment);

    KeyboardObservationLifecycleTransition applyLifecycle(const KeyboardObservationLifecycleEvent& event,
                                                          const KeyboardObservationEnvironmentSignals& environment);

    // The token's generation is current and the session is observing.
    bool isValid(const KeyboardObservationWorkToken& token) const;

    // The one subscriber. Every clear, stop(), teardown() and failed start removes it, so a subscriber
    // sets it again before each start.
    KeyboardObservationSampleHandler onSampleChanged;

private:
    void clear(KeyboardObservationPhase target);
    void stopAndDropObserver();
    void deliver(std::uint64_t generation, const KeyboardObservationSample& delivered);
    void labelSample(KeyboardObservationPhase phase);
    void dropEverything();

    KeyboardObservationPhase phase_ = KeyboardObservationPhase::idle;
    KeyboardObservationSample sample_ = KeyboardObservationSample::cleared;
    KeyboardObservationFallbackEligibility fallbackEligibility_ = KeyboardObservationFallbackEligibility::none;
    KeyboardObservationLifecycleCandidate lifecycleCandidate_ = KeyboardObservationLifecycleCandidate::exactCG;
    bool hasAttemptedAccessRequest_ = false;
    bool wasObservingBeforeSecureInput_ = false;
    std::shared_ptr<KeyboardInputObserving> observer_;
    std::uint64_t generation_ = 0;
};

// The process's one shared keyboard observation session.
struct KeyboardObservationHost {
    // Created on first use and kept for the life of the process (never destroyed at exit); the
    // application tears it down when it terminates.
    static KeyboardObservationSession& session();
};

}  // namespace glimmets
