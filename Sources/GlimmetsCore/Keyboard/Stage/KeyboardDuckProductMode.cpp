/*
 * Runs the keyboard stage's commands as transitions on the controller's state: each one reads the
 * previous state, fills an effects value with the work the application must carry out, then writes
 * the new state. Menu visibility and the sleep, wake and quit policy are read from the same state
 * without changing it. Hiding and a cold restore both return the state to initial.
 */
#include "KeyboardDuckProductMode.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

using Mode = KeyboardDuckUserMode;
using Effects = KeyboardDuckProductModeEffects;
using State = KeyboardDuckProductModeState;

// One table serves both toString and the parser, so stored and parsed text stay in step.
constexpr RawValueTable<Mode, 3> modeNames{{
    {Mode::off, "off"},
    {Mode::autoplay, "autoplay"},
    {Mode::liveSync, "liveSync"},
}};

}  // namespace

std::string_view toString(KeyboardDuckUserMode mode) { return rawValueOf(modeNames, mode); }

std::optional<KeyboardDuckUserMode> keyboardDuckUserModeFromString(std::string_view raw) {
    return caseForRawValue(modeNames, raw);
}

std::optional<KeyboardObservationLifecycleCandidate> liveSyncLifecycleCandidate(
    KeyboardDuckApprovedCapability capability) {
    switch (capability) {
        case KeyboardDuckApprovedCapability::exact: return KeyboardObservationLifecycleCandidate::exactCG;
        case KeyboardDuckApprovedCapability::activity: return KeyboardObservationLifecycleCandidate::activity;
        case KeyboardDuckApprovedCapability::autoplayOnly: break;
    }
    return std::nullopt;
}

KeyboardDuckProductMenuVisibility KeyboardDuckProductMenuVisibility::forState(
    const KeyboardDuckProductModeState& state, KeyboardDuckApprovedCapability capability) {
    const bool liveSync = supportsLiveSync(capability);
    // Fields in declaration order. Stop is enabled for a shown stage that is performing or still
    // wants observation: shown, mode off, observationWanted false gives false.
    return {!state.stageVisible,
            state.stageVisible,
            true,
            liveSync,
            liveSync,
            state.stageVisible,
            state.stageVisible && (state.mode != Mode::off || state.observationWanted)};
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::showKeyboard() {
    Effects effects;
    // A second show finds stageVisible set and asks for no second deploy.
    effects.deployStage = !state_.stageVisible;
    state_.stageVisible = true;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::hideKeyboard() {
    const State was = state_;
    // Already at initial: return none rather than a clear request.
    if (!was.stageVisible && was.mode == Mode::off && !was.observationWanted && !was.rearViewEnabled) {
        return Effects::none;
    }
    Effects effects;
    effects.teardownStage = was.stageVisible;
    // Stops observation whenever something could still hold it, even for a hidden stage in Live
    // Sync.
    effects.stopObservation = was.stageVisible || was.observationWanted || was.mode == Mode::liveSync;
    effects.clearLightsAndChoreography = true;
    if (was.rearViewEnabled) effects.setRearViewEnabled = false;
    state_ = State::initial;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::putAway() { return hideKeyboard(); }

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::selectAutoplay() {
    const State was = state_;
    Effects effects;
    effects.deployStage = !was.stageVisible;
    // Only leaving a state that wanted observation stops it and clears its lights.
    effects.stopObservation = was.observationWanted;
    effects.clearLightsAndChoreography = was.observationWanted;
    state_.stageVisible = true;
    state_.mode = Mode::autoplay;
    state_.observationWanted = false;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::selectLiveSync() {
    if (!supportsLiveSync(capability_)) return Effects::none;
    const State was = state_;
    Effects effects;
    effects.deployStage = !was.stageVisible;
    // Repeating the selection while Live Sync already wants observation starts no second observer.
    effects.startObservation = !(was.observationWanted && was.mode == Mode::liveSync);
    state_.stageVisible = true;
    state_.mode = Mode::liveSync;
    state_.observationWanted = true;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::stopPerformance() {
    // The stage stays shown; only mode and observation reset.
    if (!state_.stageVisible) return Effects::none;
    Effects effects;
    effects.clearLightsAndChoreography = true;
    effects.stopObservation = state_.observationWanted;
    state_.mode = Mode::off;
    state_.observationWanted = false;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::toggleRearView() {
    if (!state_.stageVisible) return Effects::none;
    state_.rearViewEnabled = !state_.rearViewEnabled;
    Effects effects;
    // The effect carries the new value: off becomes on and setRearViewEnabled holds true.
    effects.setRearViewEnabled = state_.rearViewEnabled;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::clearLiveSyncToNonLiveKeepingStage() {
    const State was = state_;
    // A hidden Autoplay stage that is not observing also returns none here.
    if (!was.stageVisible && was.mode != Mode::liveSync && !was.observationWanted) return Effects::none;
    Effects effects;
    // Otherwise the command also shows a hidden stage.
    effects.deployStage = !was.stageVisible;
    effects.stopObservation = was.observationWanted || was.mode == Mode::liveSync;
    effects.clearLightsAndChoreography = true;
    state_.stageVisible = true;
    state_.mode = Mode::off;
    state_.observationWanted = false;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::applyColdRestore(const KeyboardDuckColdSessionPlan&) {
    // The plan is ignored; observation and lights are cleared even when nothing ran.
    state_ = State::initial;
    Effects effects;
    effects.stopObservation = true;
    effects.clearLightsAndChoreography = true;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckProductModeController::applyRearViewPreference(bool enabled) {
    // A hidden stage ignores the preference, and an unchanged value returns none.
    if (!state_.stageVisible || enabled == state_.rearViewEnabled) return Effects::none;
    state_.rearViewEnabled = enabled;
    Effects effects;
    effects.setRearViewEnabled = enabled;
    return effects;
}

namespace KeyboardDuckSystemLifecyclePolicy {

KeyboardDuckSystemLifecycleDirective directive(KeyboardDuckSystemLifecycleEvent event,
                                               const KeyboardDuckProductModeState& state) {
    using Directive = KeyboardDuckSystemLifecycleDirective;
    // Wake asks for an explicit resume instead of restarting anything.
    switch (event) {
        case KeyboardDuckSystemLifecycleEvent::willSleep:
            return state.stageVisible ? Directive::stopPerformanceKeepStage : Directive::noOp;
        case KeyboardDuckSystemLifecycleEvent::didWake:
            return state.stageVisible ? Directive::requireExplicitResume : Directive::noOp;
        case KeyboardDuckSystemLifecycleEvent::appWillTerminate:
            // The rear view alone leaves nothing running.
            return state.stageVisible || state.mode != Mode::off || state.observationWanted ? Directive::fullTeardown
                                                                                           : Directive::noOp;
    }
    // Reached only for a value outside the enum.
    return Directive::noOp;
}

}  // namespace KeyboardDuckSystemLifecyclePolicy

}  // namespace glimmets
