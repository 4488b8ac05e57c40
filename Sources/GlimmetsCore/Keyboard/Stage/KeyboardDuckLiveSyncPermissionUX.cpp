/*
 * Builds the texts of the Live Sync education and denial dialogs. It also keeps the per-process
 * state that decides, for each Live Sync request, whether to ignore it, present education, offer
 * the denial fallback or proceed to observation. Accepted education lets later requests go
 * straight through. The deny cooldown blocks re-entry until a continue, a choice of Autoplay or an
 * explicit non-live fallback lifts it. The note functions set the cooldown and return the reason
 * that selects the denial content. Counters record each education shown and each start intent.
 */
#include "KeyboardDuckLiveSyncPermissionUX.h"

#include <initializer_list>

namespace glimmets {

namespace {

using Capability = KeyboardDuckApprovedCapability;
using Reason = KeyboardDuckLiveSyncDenialReason;
using Choice = KeyboardDuckLiveSyncEducationChoice;
using Action = KeyboardDuckLiveSyncIntentAction;

// Paragraphs separated by an empty line, with no line feed at the end.
std::string paragraphs(std::initializer_list<std::string_view> parts) {
    // Example: parts "a" and "b" give "a\n\nb", and an empty list gives an empty string.
    std::string joined;
    for (const auto part : parts) {
        if (!joined.empty()) joined += "\n\n";
        joined += part;
    }
    return joined;
}

constexpr const char* autoplayButton = "Use Autoplay";
constexpr const char* couldNotStart = "Live Sync could not start. Autoplay still works without monitoring permission.";

}  // namespace

KeyboardDuckLiveSyncEducationContent KeyboardDuckLiveSyncEducationContent::forCapability(
    KeyboardDuckApprovedCapability capability) {
    // An autoplay-only capability, or any value outside the cases, falls through to the
    // unavailable content below.
    switch (capability) {
        case Capability::exact:
            return {"Enable Live Sync?",
                    paragraphs({
                        "Vorureru Vevi can react while you type in other apps.",
                        "On this computer, Live Sync may briefly match physical keys so lights and the Duck can "
                        "follow them. Glimmets does not reconstruct typed text, keep a keystroke history, store what "
                        "you type, or send keystrokes anywhere.",
                        "Live Sync is optional \u2014 Autoplay works without system permission.",
                        "Your desktop may ask to allow keyboard monitoring. You can change this later in "
                        "Settings \u2192 Privacy.",
                    }),
                    "Continue", autoplayButton, "Cancel"};
        case Capability::activity:
            return {"Enable Live Sync?",
                    paragraphs({
                        "Vorureru Vevi can react to typing activity while another app is active.",
                        "This build uses activity cadence only \u2014 not exact key matching. Glimmets does not "
                        "reconstruct typed text, keep a keystroke history, store what you type, or send keystrokes "
                        "anywhere.",
                        "Live Sync is optional \u2014 Autoplay works without system permission.",
                        "If your desktop asks for a privacy permission, you can change it later in Settings \u2192 "
                        "Privacy.",
                    }),
                    "Continue", autoplayButton, "Cancel"};
        case Capability::autoplayOnly: break;
    }
    return {"Live Sync unavailable",
            "This build does not support Live Sync. Autoplay still works without monitoring permission.", "Continue",
            autoplayButton, "Cancel"};
}

KeyboardDuckLiveSyncDenialContent KeyboardDuckLiveSyncDenialContent::forReason(
    KeyboardDuckLiveSyncDenialReason reason) {
    // A denied or unavailable permission and a re-entry while suppressed share the "could not
    // start" text below.
    switch (reason) {
        case Reason::educationCancelled:
            return {"Live Sync not enabled",
                    "No monitoring was started. Autoplay still works without permission \u2014 one click away.",
                    autoplayButton, "OK"};
        case Reason::midSessionUnavailable:
            return {"Live Sync paused",
                    "Live observation stopped. Autoplay still works without monitoring permission.", autoplayButton,
                    "OK"};
        case Reason::permissionDeniedOrUnavailable:
        case Reason::reentryWhileSuppressed: break;
    }
    return {"Live Sync unavailable", couldNotStart, autoplayButton, "OK"};
}

KeyboardDuckLiveSyncIntentAction KeyboardDuckLiveSyncPermissionUX::evaluateLiveSyncIntent(
    KeyboardDuckApprovedCapability capability) {
    // The order matters. Autoplay-only builds are ignored before the cooldown is looked at, and
    // the cooldown is checked before acceptance, so a cooldown set after acceptance still gets the
    // fallback.
    if (capability == Capability::autoplayOnly) return Action::ignored();
    if (denyCooldownActive) return Action::offerDenialFallback(Reason::reentryWhileSuppressed);
    if (educationAcceptedThisProcess) {
        // The start-intent count rises only when the request proceeds.
        ++observationStartIntentCount;
        return Action::proceedToObservation();
    }
    // Each presentation is counted, but no flag changes until the user's choice arrives through
    // applyEducationChoice.
    ++educationPresentationCount;
    return Action::presentEducation(KeyboardDuckLiveSyncEducationContent::forCapability(capability));
}

KeyboardDuckLiveSyncIntentAction KeyboardDuckLiveSyncPermissionUX::applyEducationChoice(
    KeyboardDuckLiveSyncEducationChoice choice) {
    switch (choice) {
        case Choice::continue_:
            // Continue accepts the education, lifts the cooldown and counts a start intent.
            educationAcceptedThisProcess = true;
            denyCooldownActive = false;
            ++observationStartIntentCount;
            return Action::proceedToObservation();
        case Choice::useAutoplay:
            // Choosing Autoplay also accepts the education, so the next request proceeds without
            // it, but nothing is started now.
            educationAcceptedThisProcess = true;
            denyCooldownActive = false;
            return Action::ignored();
        case Choice::cancel: break;
    }
    // Cancel, and any value outside the cases, sets the cooldown, so the next request gets the
    // re-entry fallback.
    denyCooldownActive = true;
    return Action::offerDenialFallback(Reason::educationCancelled);
}

KeyboardDuckLiveSyncDenialReason KeyboardDuckLiveSyncPermissionUX::noteObservationUnavailableAfterStart() {
    // Both note functions set the cooldown and differ only in the reason they return.
    denyCooldownActive = true;
    return Reason::permissionDeniedOrUnavailable;
}

KeyboardDuckLiveSyncDenialReason KeyboardDuckLiveSyncPermissionUX::noteMidSessionLivePathLost() {
    denyCooldownActive = true;
    return Reason::midSessionUnavailable;
}

// Besides the continue and Autoplay choices, this is the only call that lifts the cooldown.
void KeyboardDuckLiveSyncPermissionUX::noteUserChoseNonLiveFallback() { denyCooldownActive = false; }

}  // namespace glimmets
