/*
 * Builds the one summary that assistive technologies read for the keyboard stage: a fixed label, a
 * value and an optional hint. summary checks visibility first, then the user mode. Only Live Sync
 * with a capability that supports it is passed on to liveSync, which words the current observation
 * phase.
 */
#include "KeyboardDuckAccessibilityPolicy.h"

namespace glimmets {

namespace KeyboardDuckAccessibilityPolicy {

namespace {

using Mode = KeyboardDuckUserMode;
using Phase = KeyboardObservationPhase;

constexpr const char* label = "Vorureru Vevi";
constexpr const char* liveSyncUnavailable = "Live Sync unavailable";
constexpr const char* autoplayWithoutObservation = "Autoplay remains available without keyboard observation.";
constexpr const char* autoplayHint = "Autoplay does not use global keyboard observation.";
constexpr const char* liveSyncActiveHint = "Typing reactions are visual; individual keys are not announced.";

// Every summary shares the one label; only the value and the hint vary.
KeyboardDuckAccessibilitySummary made(const char* value, std::optional<std::string> hint) {
    return {label, value, std::move(hint)};
}

KeyboardDuckAccessibilitySummary liveSync(bool rearView, KeyboardObservationPhase phase) {
    switch (phase) {
        case Phase::idle: return made("Live Sync selected, not observing", "Use Autoplay if Live Sync is unavailable.");
        case Phase::productDisabled:
        case Phase::permissionUnavailable:
        // All three phases get the same wording, and each points the user to Autoplay.
        case Phase::permissionRevoked: return made(liveSyncUnavailable, autoplayWithoutObservation);
        case Phase::starting: return made("Live Sync starting", std::nullopt);
        case Phase::observing:
            return made(rearView ? "Live Sync active, rear view" : "Live Sync active", liveSyncActiveHint);
        case Phase::systemDisabled: return made("Live Sync stopped", "Autoplay remains available.");
        case Phase::secureInputActive:
            return made("Live Sync temporarily paused", "The performance will not bypass protected password input.");
        case Phase::stopping: return made("Live Sync stopping", std::nullopt);
    }
    // Reached only for a phase value outside the listed cases, such as one cast from an
    // out-of-range number.
    return made(liveSyncUnavailable, autoplayWithoutObservation);
}

}  // namespace

KeyboardDuckAccessibilitySummary summary(const KeyboardDuckProductModeState& state,
                                         KeyboardDuckApprovedCapability capability,
                                         KeyboardObservationPhase observationPhase) {
    // Hidden takes precedence over every mode and phase.
    if (!state.stageVisible) {
        return made("Keyboard hidden", "Show the keyboard to start an optional performance.");
    }
    switch (state.mode) {
        case Mode::off:
            return made("Keyboard shown, performance stopped",
                        supportsLiveSync(capability) ? "Choose Autoplay or Live Sync." : "Choose Autoplay.");
        case Mode::autoplay:
            return made(state.rearViewEnabled ? "Autoplay active, rear view" : "Autoplay active", autoplayHint);
        case Mode::liveSync:
            // A build that cannot observe reads as unavailable before the phase is looked at, so
            // even an observing phase never reports Live Sync as active.
            if (!supportsLiveSync(capability)) return made(liveSyncUnavailable, autoplayWithoutObservation);
            return liveSync(state.rearViewEnabled, observationPhase);
    }
    // The same out-of-range fallback for the mode, worded like the off case without Live Sync.
    return made("Keyboard shown, performance stopped", "Choose Autoplay.");
}

}  // namespace KeyboardDuckAccessibilityPolicy

}  // namespace glimmets
