#pragma once

#include <array>
#include "KeyboardBitSet.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace glimmets {

enum class KeyboardObservationPhase : std::uint8_t {
    idle,                   // nothing observed, nothing pending
    productDisabled,        // the product setting turned observation off
    starting,               // a start is under way (the exact candidate may wait for its access request)
    observing,              // the observer runs and samples are accepted
    permissionUnavailable,  // listen access is not granted
    permissionRevoked,      // listen access was revoked, or is still missing after a revocation
    systemDisabled,         // the system disabled the observer
    secureInputActive,      // secure input is on; observation is paused
    stopping,               // seen only while a session clears its observer
};

enum class KeyboardObservationLifecycleCandidate : std::uint8_t {
    exactCG,   // exact key edges from a listen-only source; needs the user's permission
    activity,  // key activity polled from the system's counters; needs no permission
};

// The fallback modes that stay open while exact observation is not running.
struct KeyboardObservationFallbackEligibility : KeyboardBitSet<KeyboardObservationFallbackEligibility> {
    using Set = KeyboardObservationFallbackEligibility;
    using KeyboardBitSet::KeyboardBitSet;

    static const Set activitySync;  // Live Sync driven by activity polling instead of exact keys
    static const Set autoplay;      // the Autoplay performance, which needs no observation
    static const Set none;
    static const Set exactUnavailableDefaults;
    static const Set productDisabledDefaults;
    static const Set secureInputDefaults;

    constexpr bool includesActivitySync() const { return (rawValue & 1u) != 0; }
    constexpr bool includesAutoplay() const { return (rawValue & 2u) != 0; }

    bool operator==(const KeyboardObservationFallbackEligibility&) const = default;
};
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::activitySync(std::uint8_t{1});
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::autoplay(std::uint8_t{2});
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::none(std::uint8_t{0});
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::exactUnavailableDefaults(std::uint8_t{3});
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::productDisabledDefaults(std::uint8_t{2});
inline constexpr KeyboardObservationFallbackEligibility
    KeyboardObservationFallbackEligibility::secureInputDefaults(std::uint8_t{3});

struct KeyboardObservationEnvironmentSignals {
    bool productObservationEnabled = false;
    bool listenAccessGranted = false;
    bool secureEventInputEnabled = false;
    bool systemObserverDisabled = false;

    bool operator==(const KeyboardObservationEnvironmentSignals&) const = default;
};

struct KeyboardObservationLifecycleEvent {
    enum class Kind : std::uint8_t {
        setProductEnabled,       // payload: enabled
        startAttempt,            // payload: allowRequest
        accessRequestCompleted,  // payload: granted
        accessRevoked,
        systemDisabled,
        secureInputBegan,
        secureInputEnded,
        putAway,
        stop,
    };

    Kind kind = Kind::stop;
    bool payload = false;  // false for the kinds without one

    static constexpr KeyboardObservationLifecycleEvent setProductEnabled(bool enabled) {
        return {Kind::setProductEnabled, enabled};
    }
    static constexpr KeyboardObservationLifecycleEvent startAttempt(bool allowRequest) {
        return {Kind::startAttempt, allowRequest};
    }
    static constexpr KeyboardObservationLifecycleEvent accessRequestCompleted(bool granted) {
        return {Kind::accessRequestCompleted, granted};
    }
    static constexpr KeyboardObservationLifecycleEvent accessRevoked() { return {Kind::accessRevoked, false}; }
    static constexpr KeyboardObservationLifecycleEvent systemDisabled() { return {Kind::systemDisabled, false}; }
    static constexpr KeyboardObservationLifecycleEvent secureInputBegan() { return {Kind::secureInputBegan, false}; }
    static constexpr KeyboardObservationLifecycleEvent secureInputEnded() { return {Kind::secureInputEnded, false}; }
    static constexpr KeyboardObservationLifecycleEvent putAway() { return {Kind::putAway, false}; }
    static constexpr KeyboardObservationLifecycleEvent stop() { return {Kind::stop, false}; }

    bool operator==(const KeyboardObservationLifecycleEvent&) const = default;
};

struct KeyboardObservationLifecycleTransition {
    KeyboardObservationPhase phase = KeyboardObservationPhase::idle;
    KeyboardObservationFallbackEligibility fallback{};
    bool hasAttemptedAccessRequest = false;
    bool shouldClearSession = false;
    bool mayRequestAccess = false;      // the caller may now ask the system, once
    bool escalateToBroaderAPI = false;  // never true: a refusal is never worked around
    bool mayResumeObserving = false;    // the caller may start again; nothing restarts by itself

    bool operator==(const KeyboardObservationLifecycleTransition&) const = default;
};

// The pure state machine behind keyboard observation.
namespace KeyboardObservationLifecycleMachine {

KeyboardObservationFallbackEligibility fallback(KeyboardObservationPhase phase,
                                                KeyboardObservationLifecycleCandidate candidate);

KeyboardObservationLifecycleTransition reduce(KeyboardObservationPhase phase,
                                              const KeyboardObservationLifecycleEvent& event,
                                              const KeyboardObservationEnvironmentSignals& environment,
                                              KeyboardObservationLifecycleCandidate candidate,
                                              bool hasAttemptedAccessRequest, bool wasObservingBeforeSecureInput);

}  // namespace KeyboardObservationLifecycleMachine

// Ten reference lifecycle cases with the outcome each must reach. The machine does not read them.
enum class KeyboardObservationLifecycleMatrixCase : std::uint8_t {
    productDisabled = 1,
    firstAttemptUngranted = 2,
    userDeclines = 3,
    grantAndStart = 4,
    midSessionRevoke = 5,
    relaunchAfterRevoke = 6,
    systemDisabled = 7,
    secureInputActive = 8,
    secureInputEnds = 9,
    putAwayDuringIncompletePrompt = 10,
};

inline constexpr std::array<KeyboardObservationLifecycleMatrixCase, 10> allKeyboardObservationLifecycleMatrixCases{
    KeyboardObservationLifecycleMatrixCase::productDisabled,
    KeyboardObservationLifecycleMatrixCase::firstAttemptUngranted,
    KeyboardObservationLifecycleMatrixCase::userDeclines,
    KeyboardObservationLifecycleMatrixCase::grantAndStart,
    KeyboardObservationLifecycleMatrixCase::midSessionRevoke,
    KeyboardObservationLifecycleMatrixCase::relaunchAfterRevoke,
    KeyboardObservationLifecycleMatrixCase::systemDisabled,
    KeyboardObservationLifecycleMatrixCase::secureInputActive,
    KeyboardObservationLifecycleMatrixCase::secureInputEnds,
    KeyboardObservationLifecycleMatrixCase::putAwayDuringIncompletePrompt,
};

constexpr int rawValue(KeyboardObservationLifecycleMatrixCase matrixCase) { return static_cast<int>(matrixCase); }
// None outside 1...10.
std::optional<KeyboardObservationLifecycleMatrixCase> keyboardObservationLifecycleMatrixCaseFromRawValue(int raw);
std::string_view title(KeyboardObservationLifecycleMatrixCase matrixCase);

struct KeyboardObservationLifecycleMatrixExpectation {
    KeyboardObservationPhase exactPhase = KeyboardObservationPhase::idle;
    KeyboardObservationFallbackEligibility exactFallback{};
    KeyboardObservationPhase activityPhase = KeyboardObservationPhase::idle;
    KeyboardObservationFallbackEligibility activityFallback{};
    bool ownerManualExact = false;     // reproducing the case takes a person at the machine
    bool ownerManualActivity = false;
    std::string_view notes;

    bool operator==(const KeyboardObservationLifecycleMatrixExpectation&) const = default;
};

namespace KeyboardObservationLifecycleMatrix {

KeyboardObservationLifecycleMatrixExpectation expectation(KeyboardObservationLifecycleMatrixCase matrixCase);

}  // namespace KeyboardObservationLifecycleMatrix

}  // namespace glimmets
