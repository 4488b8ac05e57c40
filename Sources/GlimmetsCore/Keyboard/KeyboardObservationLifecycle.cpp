#include "KeyboardObservationLifecycle.h"

namespace glimmets {

namespace {

using Phase = KeyboardObservationPhase;
using Candidate = KeyboardObservationLifecycleCandidate;
using Fallback = KeyboardObservationFallbackEligibility;
using Event = KeyboardObservationLifecycleEvent;

}  // namespace

namespace KeyboardObservationLifecycleMachine {

KeyboardObservationFallbackEligibility fallback(KeyboardObservationPhase phase,
                                                KeyboardObservationLifecycleCandidate candidate) {
    switch (phase) {
        case Phase::idle:
        case Phase::starting:
        case Phase::observing:
        case Phase::stopping:
            return Fallback::none;
        case Phase::productDisabled:
            return Fallback::autoplay;
        case Phase::permissionUnavailable:
        case Phase::permissionRevoked:
        case Phase::systemDisabled:
            // Activity polling needs no permission and cannot stand in for itself.
            return candidate == Candidate::exactCG ? Fallback{Fallback::activitySync, Fallback::autoplay}
                                                   : Fallback::autoplay;
        case Phase::secureInputActive:
            return Fallback{Fallback::activitySync, Fallback::autoplay};
    }
    return Fallback::none;
}

KeyboardObservationLifecycleTransition reduce(KeyboardObservationPhase phase,
                                              const KeyboardObservationLifecycleEvent& event,
                                              const KeyboardObservationEnvironmentSignals& environment,
                                              KeyboardObservationLifecycleCandidate candidate,
                                              bool hasAttemptedAccessRequest, bool wasObservingBeforeSecureInput) {
    KeyboardObservationLifecycleTransition result;
    result.phase = phase;
    result.hasAttemptedAccessRequest = hasAttemptedAccessRequest;
    const auto clearTo = [&result](Phase target) {
        result.phase = target;
        result.shouldClearSession = true;
    };

    switch (event.kind) {
        case Event::Kind::setProductEnabled:
            if (!event.payload) {
                clearTo(Phase::productDisabled);
            } else if (phase == Phase::productDisabled) {
                clearTo(Phase::idle);
            }
            break;

        case Event::Kind::startAttempt: {
            const bool allowRequest = event.payload;
            if (!environment.productObservationEnabled) {
                clearTo(Phase::productDisabled);
            } else if (environment.secureEventInputEnabled) {
                clearTo(Phase::secureInputActive);
            } else if (environment.systemObserverDisabled) {
                clearTo(Phase::systemDisabled);
            } else if (candidate == Candidate::activity || environment.listenAccessGranted) {
                result.phase = Phase::observing;
            } else if (allowRequest && !hasAttemptedAccessRequest) {
                result.phase = Phase::starting;
                result.hasAttemptedAccessRequest = true;
                result.mayRequestAccess = true;
            } else {
                // A start without access never leaves a revoked state.
                clearTo(phase == Phase::permissionRevoked ? Phase::permissionRevoked : Phase::permissionUnavailable);
            }
            break;
        }

        case Event::Kind::accessRequestCompleted: {
            const bool granted = event.payload;
            result.hasAttemptedAccessRequest = true;
            if (candidate == Candidate::activity) {
                result.phase = Phase::observing;
            } else if (environment.productObservationEnabled && !environment.secureEventInputEnabled) {
                if (granted || environment.listenAccessGranted) {
                    result.phase = Phase::observing;
                } else {
                    clearTo(Phase::permissionUnavailable);
                }
            } else {
                clearTo(environment.productObservationEnabled ? Phase::secureInputActive : Phase::productDisabled);
            }
            break;
        }

        case Event::Kind::accessRevoked:
            clearTo(Phase::permissionRevoked);
            break;

        case Event::Kind::systemDisabled:
            clearTo(Phase::systemDisabled);
            break;

        case Event::Kind::secureInputBegan:
            clearTo(Phase::secureInputActive);
            break;

        case Event::Kind::secureInputEnded:
            if (phase == Phase::secureInputActive) {
                result.phase = Phase::idle;
                result.mayResumeObserving = environment.productObservationEnabled &&
                                            !environment.secureEventInputEnabled && wasObservingBeforeSecureInput &&
                                            (candidate == Candidate::activity || environment.listenAccessGranted);
            }
            break;

        case Event::Kind::putAway:
        case Event::Kind::stop:
            clearTo(Phase::idle);
            break;
    }

    result.fallback = fallback(result.phase, candidate);
    return result;
}

}  // namespace KeyboardObservationLifecycleMachine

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

KeyboardObservationLifecycleMatrixExpectation expectation(KeyboardObservationLifecycleMatrixCase matrixCase) {
    using Case = KeyboardObservationLifecycleMatrixCase;
    constexpr Fallback both{Fallback::activitySync, Fallback::autoplay};
    switch (matrixCase) {
        case Case::productDisabled:
            return {Phase::productDisabled, Fallback::autoplay, Phase::productDisabled, Fallback::autoplay, false, false,
                    "Product off → Autoplay only; no observer start"};
        case Case::firstAttemptUngranted:
            return {Phase::permissionUnavailable, both, Phase::observing, Fallback::none, false, false,
                    "Exact: no request yet → unavailable + Activity/Autoplay eligibility; Activity starts without "
                    "Exact TCC"};
        case Case::userDeclines:
            return {Phase::permissionUnavailable, both, Phase::observing, Fallback::none, false, false,
                    "One-shot request denied; no prompt loop; no NSEvent escalation"};
        case Case::grantAndStart:
            return {Phase::observing, Fallback::none, Phase::observing, Fallback::none, false, false,
                    "Both candidates observing when their gates pass"};
        case Case::midSessionRevoke:
            return {Phase::permissionRevoked, both, Phase::observing, Fallback::none, true, false,
                    "Exact: clear aggregates on revoke; owner-manual TCC revoke. Activity unaffected by Exact revoke"};
        case Case::relaunchAfterRevoke:
            return {Phase::permissionRevoked, both, Phase::observing, Fallback::none, false, false,
                    "Fresh process: Exact start sees ungranted after prior revoke posture → revoked/unavailable + "
                    "fallback"};
        case Case::systemDisabled:
            return {Phase::systemDisabled, both, Phase::systemDisabled, Fallback::autoplay, false, false,
                    "Tap/monitor killed → clear; Duck stays usable via fallback"};
        case Case::secureInputActive:
            return {Phase::secureInputActive, both, Phase::secureInputActive, both, true, true,
                    "IsSecureEventInputEnabled — temporary unavailable; never bypass. Owner-manual password-field "
                    "fixture"};
        case Case::secureInputEnds:
            return {Phase::idle, Fallback::none, Phase::idle, Fallback::none, true, true,
                    "mayResumeObserving when still granted; aggregates stay clear until restart"};
        case Case::putAwayDuringIncompletePrompt:
            return {Phase::idle, Fallback::none, Phase::idle, Fallback::none, false, false,
                    "Put Away / teardown → idle + clear; no crash; no prompt loop"};
    }
    return {};
}

}  // namespace KeyboardObservationLifecycleMatrix

}  // namespace glimmets
