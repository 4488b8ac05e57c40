#pragma once

#include "KeyboardDuckProductMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// What the user is told before Live Sync first asks the system for permission to observe the keyboard.
struct KeyboardDuckLiveSyncEducationContent {
    std::string title;
    std::string body;
    std::string continueTitle;
    std::string autoplayTitle;
    std::string cancelTitle;

    static KeyboardDuckLiveSyncEducationContent forCapability(KeyboardDuckApprovedCapability capability);

    bool operator==(const KeyboardDuckLiveSyncEducationContent&) const = default;
};

enum class KeyboardDuckLiveSyncEducationChoice : std::uint8_t { continue_, useAutoplay, cancel };
enum class KeyboardDuckLiveSyncDenialChoice : std::uint8_t { useAutoplay, dismiss };
enum class KeyboardDuckLiveSyncDenialReason : std::uint8_t {
    educationCancelled,
    permissionDeniedOrUnavailable,
    midSessionUnavailable,
    reentryWhileSuppressed,
};

inline constexpr std::array<KeyboardDuckLiveSyncDenialReason, 4> allKeyboardDuckLiveSyncDenialReasons{
    KeyboardDuckLiveSyncDenialReason::educationCancelled,
    KeyboardDuckLiveSyncDenialReason::permissionDeniedOrUnavailable,
    KeyboardDuckLiveSyncDenialReason::midSessionUnavailable,
    KeyboardDuckLiveSyncDenialReason::reentryWhileSuppressed,
};

// What the user is told when Live Sync does not run, with Autoplay offered instead.
struct KeyboardDuckLiveSyncDenialContent {
    std::string title;
    std::string body;
    std::string autoplayTitle;
    std::string dismissTitle;

    static KeyboardDuckLiveSyncDenialContent forReason(KeyboardDuckLiveSyncDenialReason reason);

    bool operator==(const KeyboardDuckLiveSyncDenialContent&) const = default;
};

// What to do about one request for Live Sync.
struct KeyboardDuckLiveSyncIntentAction {
    enum class Kind : std::uint8_t { presentEducation, offerDenialFallback, proceedToObservation, ignored };

    Kind kind = Kind::ignored;
    std::optional<KeyboardDuckLiveSyncEducationContent> education;  // with presentEducation only
    std::optional<KeyboardDuckLiveSyncDenialReason> denialReason;   // with offerDenialFallback only

    static KeyboardDuckLiveSyncIntentAction presentEducation(KeyboardDuckLiveSyncEducationContent content) {
        return {Kind::presentEducation, std::move(content), std::nullopt};
    }
    static KeyboardDuckLiveSyncIntentAction offerDenialFallback(KeyboardDuckLiveSyncDenialReason reason) {
        return {Kind::offerDenialFallback, std::nullopt, reason};
    }
    static KeyboardDuckLiveSyncIntentAction proceedToObservation() { return {Kind::proceedToObservation, {}, {}}; }
    static KeyboardDuckLiveSyncIntentAction ignored() { return {Kind::ignored, {}, {}}; }

    bool operator==(const KeyboardDuckLiveSyncIntentAction&) const = default;
};

// Decides, for the whole process, whether a request for Live Sync first explains what it observes, goes
// straight to observation, or only repeats a denial: the user is told once and offered Autoplay, never
// nagged again after cancelling or losing the live path until they choose otherwise.
struct KeyboardDuckLiveSyncPermissionUX {
    bool educationAcceptedThisProcess = false;  // answered with continue or Autoplay
    bool denyCooldownActive = false;            // requests only repeat the re-entry denial
    int educationPresentationCount = 0;
    int observationStartIntentCount = 0;

    // The preference key suffix under which a dismissed education can be remembered.
    static constexpr std::string_view educationDismissedPersistSuffix = "keyboardDuck.liveSyncEducationDismissed";

    static KeyboardDuckLiveSyncPermissionUX seededFromEducationDismissed(bool dismissed) {
        return {dismissed, false, 0, 0};
    }

    // The user asked for Live Sync.
    KeyboardDuckLiveSyncIntentAction evaluateLiveSyncIntent(KeyboardDuckApprovedCapability capability);
    // The user answered the education.
    KeyboardDuckLiveSyncIntentAction applyEducationChoice(KeyboardDuckLiveSyncEducationChoice choice);
    // Observation could not start after all: sets the cooldown.
    KeyboardDuckLiveSyncDenialReason noteObservationUnavailableAfterStart();
    // Live observation was lost while running: sets the cooldown.
    KeyboardDuckLiveSyncDenialReason noteMidSessionLivePathLost();
    // The user took Autoplay from a denial: clears the cooldown.
    void noteUserChoseNonLiveFallback();
    // A non-live path was taken; changes nothing.
    void noteNonLivePath() const {}

    bool operator==(const KeyboardDuckLiveSyncPermissionUX&) const = default;
};

}  // namespace glimmets
