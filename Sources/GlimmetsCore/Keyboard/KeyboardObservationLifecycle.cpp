/*
 * Implements the pure lifecycle of keyboard observation: reduce takes the current phase, one
 * event, the environment signals, the candidate and two flags the caller remembers, and returns
 * the next phase with what the caller may or must do. Every transition ends by asking fallback
 * which modes stay open in the new phase. The caller feeds hasAttemptedAccessRequest and
 * wasObservingBeforeSecureInput back on each call. The matrix helpers only describe ten reference
 * cases; the machine never reads them.
 */
#include "KeyboardObservationLifecycle.h"

namespace glimmets {

namespace {

using ObservationPhase = KeyboardObservationPhase;
using Candidate = KeyboardObservationLifecycleCandidate;
using Fallback = KeyboardObservationFallbackEligibility;
using Event = KeyboardObservationLifecycleEvent;

}  // namespace

namespace KeyboardObservationLifecycleMachine {

// Maps a phase to the fallback modes left open; the candidate matters only for the three failure
// phases. Example: permissionRevoked with exactCG gives activitySync plus autoplay (raw 3), with
// activity only autoplay (raw 2).
KeyboardObservationFallbackEligibility fallback(KeyboardObservationPhase phase,
                                                KeyboardObservationLifecycleCandidate candidate) {
    switch (phase) {
        case ObservationPhase::idle:
        case ObservationPhase::starting:
        case ObservationPhase::observing:
        case ObservationPhase::stopping:
            return Fallback::none;
        // Product off leaves only Autoplay, for either candidate.
        case ObservationPhase::productDisabled:
            return Fallback::autoplay;
        case ObservationPhase::permissionUnavailable:
        case ObservationPhase::permissionRevoked:
        case ObservationPhase::systemDisabled:
            // Activity polling needs no permission and cannot stand in for itself.
            return candidate == Candidate::exactCG ? Fallback{Fallback::activitySync, Fallback::autoplay}
                                                   : Fallback::autoplay;
        // Unlike the failures above, secure input keeps activity sync open even for the activity
        // candidate.
        case ObservationPhase::secureInputActive:
            return Fallback{Fallback::activitySync, Fallback::autoplay};
    }
    return Fallback::none;
}

// The result starts as no change (same phase, same access flag, nothing cleared), and each event
// branch overwrites only what it changes; the action flags default to false.
KeyboardObservationLifecycleTransition reduce(KeyboardObservationPhase phase,
                                              const KeyboardObservationLifecycleEvent& event,
                                              const KeyboardObservationEnvironmentSignals& environment,
                                              KeyboardObservationLifecycleCandidate candidate,
                                              bool hasAttemptedAccessRequest, bool wasObservingBeforeSecureInput) {
    KeyboardObservationLifecycleTransition result;
    result.phase = phase;
    result.hasAttemptedAccessRequest = hasAttemptedAccessRequest;
    // Pairs a phase change with shouldClearSession, so each entry into a failure, disabled or idle
    // state tells the caller to drop its aggregates.
    const auto clearTo = [&result](ObservationPhase target) {
        result.phase = target;
        result.shouldClearSession = true;
    };

    switch (event.kind) {
        case Event::Kind::setProductEnabled:
            // Disabling clears from any phase; enabling only lifts productDisabled to idle and
            // leaves other phases, such as observing or permissionRevoked, untouched.
            if (!event.payload) {
                clearTo(ObservationPhase::productDisabled);
            } else if (phase == ObservationPhase::productDisabled) {
                clearTo(ObservationPhase::idle);
            }
            break;

        // Checks run in priority order: product setting, secure input, system disable, then
        // access. Example: product on, secure input on and access granted still ends in
        // secureInputActive.
        case Event::Kind::startAttempt: {
            const bool allowRequest = event.payload;
            if (!environment.productObservationEnabled) {
                clearTo(ObservationPhase::productDisabled);
            } else if (environment.secureEventInputEnabled) {
                clearTo(ObservationPhase::secureInputActive);
            } else if (environment.systemObserverDisabled) {
                clearTo(ObservationPhase::systemDisabled);
            } else if (candidate == Candidate::activity || environment.listenAccessGranted) {
                result.phase = ObservationPhase::observing;
            } else if (allowRequest && !hasAttemptedAccessRequest) {
                result.phase = ObservationPhase::starting;
                result.hasAttemptedAccessRequest = true;
                result.mayRequestAccess = true;
            } else {
                // A start without access never leaves a revoked state.
                clearTo(phase == ObservationPhase::permissionRevoked ? ObservationPhase::permissionRevoked : ObservationPhase::permissionUnavailable);
            }
            break;
        }

        // The request is recorded whatever its answer. For the exact candidate, a product disable
        // or secure input that arrived meanwhile overrides the answer, product disabled first.
        case Event::Kind::accessRequestCompleted: {
            const bool granted = event.payload;
            result.hasAttemptedAccessRequest = true;
            if (candidate == Candidate::activity) {
                result.phase = ObservationPhase::observing;
            } else if (environment.productObservationEnabled && !environment.secureEventInputEnabled) {
                // Access reported by the environment also counts, so a refused request still
                // observes if access is now granted.
                if (granted || environment.listenAccessGranted) {
                    result.phase = ObservationPhase::observing;
                } else {
                    clearTo(ObservationPhase::permissionUnavailable);
                }
            } else {
                clearTo(environment.productObservationEnabled ? ObservationPhase::secureInputActive : ObservationPhase::productDisabled);
            }
            break;
        }

        case Event::Kind::accessRevoked:
            clearTo(ObservationPhase::permissionRevoked);
            break;

        case Event::Kind::systemDisabled:
            clearTo(ObservationPhase::systemDisabled);
            break;

        case Event::Kind::secureInputBegan:
            clearTo(ObservationPhase::secureInputActive);
            break;

        // Only secureInputActive reacts, moving to idle without clearing; resuming is offered only
        // when product is on, secure input is really off, the caller was observing before, and the
        // candidate needs no prompt.
        case Event::Kind::secureInputEnded:
            if (phase == ObservationPhase::secureInputActive) {
                result.phase = ObservationPhase::idle;
                result.mayResumeObserving = environment.productObservationEnabled &&
                                            !environment.secureEventInputEnabled && wasObservingBeforeSecureInput &&
                                            (candidate == Candidate::activity || environment.listenAccessGranted);
            }
            break;

        // Both end idle and cleared, even mid-prompt; hasAttemptedAccessRequest is kept, so a
        // later start does not prompt again.
        case Event::Kind::putAway:
        case Event::Kind::stop:
            clearTo(ObservationPhase::idle);
            break;
    }

    // Derived from the final phase, so a branch that keeps the phase still reports that phase's
    // fallbacks.
    result.fallback = fallback(result.phase, candidate);
    return result;
}

}  // namespace KeyboardObservationLifecycleMachine

// Accepts exactly the enum's raw range 1 through 10, so the cast always names a declared case.
std::optional<KeyboardObservationLifecycleMatrixCase> keyboardObservationLifecycleMatrixCaseFromRawValue(int raw) {
    if (raw < 1 || raw > 10) return std::nullopt;
    return static_cast<KeyboardObservationLifecycleMatrixCase>(raw);
}

std::string_view title(KeyboardObservationLifecycleMatrixCase matrixCase) {
    using Case = KeyboardObservationLifecycleMatrixCase;
    switch (matrixCase) {
        case Case::productDisabled: return "observation disabled by product setting";
        case Case::firstAttemptUngranted: return "first attempt with permission not granted";
        case Case::userDeclines: return "user declines / does not grant";
        case Case::grantAndStart: return "permission granted and observer starts";
        case Case::midSessionRevoke: return "permission revoked while app remains open";
        case Case::relaunchAfterRevoke: return "app relaunched after revocation";
        case Case::systemDisabled: return "monitor unavailable / system-disabled";
        case Case::secureInputActive: return "secure-input fixture active";
        case Case::secureInputEnds: return "secure-input ends; resume if supported";
        case Case::putAwayDuringIncompletePrompt: return "Put Away during incomplete Settings/prompt flow";
    }
    return {};
}

namespace KeyboardObservationLifecycleMatrix {

// Each row gives exact phase and fallback, activity phase and fallback, the two owner-manual
// flags, then notes, in field order.
KeyboardObservationLifecycleMatrixExpectation expectation(KeyboardObservationLifecycleMatrixCase matrixCase) {
    using Case = KeyboardObservationLifecycleMatrixCase;
    constexpr Fallback both{Fallback::activitySync, Fallback::autoplay};
    switch (matrixCase) {
        case Case::productDisabled:
            return {ObservationPhase::productDisabled, Fallback::autoplay, ObservationPhase::productDisabled, Fallback::autoplay, false, false,
                    "Product off → Autoplay only; no observer start"};
        case Case::firstAttemptUngranted:
            // Exact stays unavailable with both fallbacks while activity observes, needing no
            // permission.
            return {ObservationPhase::permissionUnavailable, both, ObservationPhase::observing, Fallback::none, false, false,
                    "Exact: no request yet → unavailable + Activity/Autoplay eligibility; Activity starts without "
                    "Exact TCC"};
        case Case::userDeclines:
            return {ObservationPhase::permissionUnavailable, both, ObservationPhase::observing, Fallback::none, false, false,
                    "One-shot request denied; no prompt loop; no NSEvent escalation"};
        case Case::grantAndStart:
            return {ObservationPhase::observing, Fallback::none, ObservationPhase::observing, Fallback::none, false, false,
                    "Both candidates observing when their gates pass"};
        case Case::midSessionRevoke:
            return {ObservationPhase::permissionRevoked, both, ObservationPhase::observing, Fallback::none, true, false,
                    "Exact: clear aggregates on revoke; owner-manual TCC revoke. Activity unaffected by Exact revoke"};
        case Case::relaunchAfterRevoke:
            return {ObservationPhase::permissionRevoked, both, ObservationPhase::observing, Fallback::none, false, false,
                    "Fresh process: Exact start sees ungranted after prior revoke posture → revoked/unavailable + "
                    "fallback"};
        case Case::systemDisabled:
            return {ObservationPhase::systemDisabled, both, ObservationPhase::systemDisabled, Fallback::autoplay, false, false,
                    "Tap/monitor killed → clear; Duck stays usable via fallback"};
        case Case::secureInputActive:
            // The only case where the activity side keeps activitySync open as a fallback.
            return {ObservationPhase::secureInputActive, both, ObservationPhase::secureInputActive, both, true, true,
                    "IsSecureEventInputEnabled — temporary unavailable; never bypass. Owner-manual password-field "
                    "fixture"};
        case Case::secureInputEnds:
            return {ObservationPhase::idle, Fallback::none, ObservationPhase::idle, Fallback::none, true, true,
                    "mayResumeObserving when still granted; aggregates stay clear until restart"};
        case Case::putAwayDuringIncompletePrompt:
            return {ObservationPhase::idle, Fallback::none, ObservationPhase::idle, Fallback::none, false, false,
                    "Put Away / teardown → idle + clear; no crash; no prompt loop"};
    }
    // Reached only for a value outside the enum; returns a default-constructed expectation.
    return {};
}

}  // namespace KeyboardObservationLifecycleMatrix

}  // namespace glimmets
