/*
 * Turns faults of the stage's surroundings into recovery plans: lost host topology, lost live
 * observation and a failed stage deployment. The apply functions carry each plan out on the
 * product mode, the input coalescer and the performance bundle. They first change the mode, then
 * start a new input generation (coalescer first, then the performance through the interrupt
 * policy). Last, they copy the mode effects that really resulted into the fixed plan row. Secure
 * input is the exception: it clears the performance and resets the coalescer but keeps both mode
 * and generation.
 */
#include "KeyboardDuckLifecycleFaultRecovery.h"

#include "Foundation/RawValueTable.h"
#include "Keyboard/KeyboardObservationSeam.h"

namespace glimmets {

namespace {

using Signal = KeyboardDuckHostTopologySignal;
using Fault = KeyboardDuckMidSessionLiveFault;
using Outcome = KeyboardDuckStageDeployOutcome;
using Plan = KeyboardDuckLifecycleFaultPlan;
using Effects = KeyboardDuckProductModeEffects;
using Reason = KeyboardDuckInterruptReason;
using UserMode = KeyboardDuckUserMode;

constexpr RawValueTable<Signal, 4> signalNames{{
    {Signal::displayTopologyLost, "displayTopologyLost"},
    {Signal::sleepWillInvalidate, "sleepWillInvalidate"},
    {Signal::wakeRequiresRevalidate, "wakeRequiresRevalidate"},
    {Signal::stageOwnerScreenLost, "stageOwnerScreenLost"},
}};

constexpr RawValueTable<Fault, 3> faultNames{{
    {Fault::permissionRevoked, "permissionRevoked"},
    {Fault::systemDisabled, "systemDisabled"},
    {Fault::secureInputActive, "secureInputActive"},
}};

// These are the base effects that every ending fault shares; all other flags keep their defaults.
Effects stopAndClear() {
    Effects effects;
    effects.stopObservation = true;
    effects.clearLightsAndChoreography = true;
    return effects;
}

// The row of every fault that voids the live input: stop observing, clear, new generation.
Plan generationEndingPlan() { return {stopAndClear(), true, Reason::beginNewGeneration, true, true, false}; }

// A plan's row with the effects that really resulted from the mode change; stopping observation and
// clearing the performance happen whatever the mode said.
Plan withResultingEffects(Plan row, const Effects& effects) {
    // The four mode-dependent flags come from the actual mode change. Stop and clear are forced on
    // afterwards, so a mode that had nothing to stop still reports them.
    row.productEffects.deployStage = effects.deployStage;
    row.productEffects.teardownStage = effects.teardownStage;
    row.productEffects.startObservation = effects.startObservation;
    row.productEffects.setRearViewEnabled = effects.setRearViewEnabled;
    row.productEffects.stopObservation = true;
    row.productEffects.clearLightsAndChoreography = true;
    return row;
}

// The coalescer's new generation is marked with an unknown capability and a synthetic source. The
// interrupt policy then advances the choreography's generation and clears the whole bundle.
void beginNewInputGeneration(KeyboardInputCoalescer& coalescer, KeyboardDuckPerformanceTransient& performance) {
    coalescer.beginNewGeneration(KeyboardObservationCapability::unknown, KeyboardSemanticInputSourceMode::synthetic);
    KeyboardDuckInterruptPolicy::apply(Reason::beginNewGeneration, performance);
}

}  // namespace

std::string_view toString(KeyboardDuckHostTopologySignal signal) { return rawValueOf(signalNames, signal); }

std::optional<KeyboardDuckHostTopologySignal> keyboardDuckHostTopologySignalFromString(std::string_view raw) {
    return caseForRawValue(signalNames, raw);
}

std::string_view toString(KeyboardDuckMidSessionLiveFault fault) { return rawValueOf(faultNames, fault); }

std::optional<KeyboardDuckMidSessionLiveFault> keyboardDuckMidSessionLiveFaultFromString(std::string_view raw) {
    return caseForRawValue(faultNames, raw);
}

namespace KeyboardDuckLifecycleFaultRecovery {

// The signal is ignored. Every topology signal gets the row that stops, clears, bumps the
// generation, stops the session and voids live truth, without parking.
KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckHostTopologySignal) { return generationEndingPlan(); }

KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckMidSessionLiveFault fault) {
    switch (fault) {
        case Fault::permissionRevoked:
        case Fault::systemDisabled: return generationEndingPlan();
        // Secure input neither stops observation nor bumps the generation. The row marks Live Sync
        // parked with its mode kept and live truth still valid.
        case Fault::secureInputActive: {
            Effects effects;
            effects.clearLightsAndChoreography = true;
            return {effects, false, Reason::observationUnavailable, false, false, true};
        }
    }
    // Only a value outside the three cases reaches this line, and it is treated like a
    // generation-ending fault.
    return generationEndingPlan();
}

KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckStageDeployOutcome deployOutcome) {
    // A presented stage needs nothing: no effects, no bump and no session stop. putAway is only
    // the reason carried.
    if (deployOutcome == Outcome::presented) return {Effects::none, false, Reason::putAway, false, false, false};
    // A failed deployment also tears the stage down, and carries the stageTeardown reason.
    Effects effects = stopAndClear();
    effects.teardownStage = true;
    return {effects, true, Reason::stageTeardown, true, true, false};
}

KeyboardDuckLifecycleFaultPlan apply(KeyboardDuckHostTopologySignal signal, KeyboardDuckProductModeController& mode,
                                     KeyboardInputCoalescer& coalescer, KeyboardDuckPerformanceTransient& performance) {
    // The mode change comes before the new generation. Its real effects reach the plan: Live Sync
    // wanted on a hidden stage gives deployStage in the result.
    const Effects effects = clearActivePerformanceKeepingStage(mode);
    beginNewInputGeneration(coalescer, performance);
    return withResultingEffects(plan(signal), effects);
}

KeyboardDuckLifecycleFaultPlan apply(KeyboardDuckMidSessionLiveFault fault, KeyboardDuckProductModeController& mode,
                                     KeyboardObservationSession* session, KeyboardInputCoalescer& coalescer,
                                     KeyboardDuckPerformanceTransient& performance) {
    using Event = KeyboardObservationLifecycleEvent;
    // Only an observing session is told. A null session, or one in any other phase, is left alone
    // and the recovery goes on the same way.
    if (session && session->phase() == KeyboardObservationPhase::observing) {
        // Signals: product observation enabled, listen access granted, secure input, system disabled.
        switch (fault) {
            case Fault::permissionRevoked:
                session->applyLifecycle(Event::accessRevoked(), {true, false, false, false});
                break;
            case Fault::systemDisabled:
                session->applyLifecycle(Event::systemDisabled(), {true, false, false, true});
                break;
            case Fault::secureInputActive:
                session->applyLifecycle(Event::secureInputBegan(), {true, false, true, false});
                break;
        }
    }

    // Secure input returns the fixed row without any mode effects. The coalescer is reset rather
    // than given a new generation, so the current generation is kept.
    if (fault == Fault::secureInputActive) {
        KeyboardDuckInterruptPolicy::apply(Reason::observationUnavailable, performance);
        coalescer.reset();
        return plan(fault);
    }
    // A revocation or system disable leaves Live Sync through the controller's own command, and
    // only then starts a new generation.
    const Effects effects = mode.clearLiveSyncToNonLiveKeepingStage();
    beginNewInputGeneration(coalescer, performance);
    return withResultingEffects(plan(fault), effects);
}

KeyboardDuckLifecycleFaultPlan applyStageDeployFailure(KeyboardDuckProductModeController& mode,
                                                       KeyboardInputCoalescer& coalescer,
                                                       KeyboardDuckPerformanceTransient& performance,
                                                       CompanionStageLifecycle* stageLifecycle) {
    // The teardown flag from putAway is not copied, because the failed row already sets
    // teardownStage. Deploy, observation start and rear view do come from putAway.
    const Effects effects = mode.putAway();
    coalescer.beginNewGeneration(KeyboardObservationCapability::unknown, KeyboardSemanticInputSourceMode::synthetic);
    KeyboardDuckInterruptPolicy::apply(Reason::stageTeardown, performance);
    // The pending deployment is dropped only after mode, coalescer and performance are cleared.
    if (stageLifecycle) stageLifecycle->abortDeploy();

    Plan failed = plan(Outcome::failed);
    failed.productEffects.deployStage = effects.deployStage;
    failed.productEffects.startObservation = effects.startObservation;
    failed.productEffects.setRearViewEnabled = effects.setRearViewEnabled;
    return failed;
}

KeyboardDuckProductModeEffects clearActivePerformanceKeepingStage(KeyboardDuckProductModeController& mode) {
    // The controller is rebuilt from its own capability and the new state, and only when the state
    // changed. An unchanged controller is left as it was.
    const KeyboardDuckProductModeState was = mode.state();
    KeyboardDuckProductModeState next = was;
    Effects effects;

    // Example: Live Sync on a hidden stage ends with the stage visible, mode off and observation
    // unwanted, with effects stop, clear and deploy. On a visible stage, deployStage stays false.
    if (was.observationWanted || was.mode == UserMode::liveSync) {
        // Live Sync (or a wish to observe) ends on a stage that stays, or comes back, on screen.
        next.stageVisible = true;
        next.mode = UserMode::off;
        next.observationWanted = false;
        effects = stopAndClear();
        effects.deployStage = !was.stageVisible;
    } else if (was.stageVisible) {
        // Autoplay never observed; an idle stage is told to stop anyway, so that nothing lingers.
        next.mode = UserMode::off;
        // Example: Autoplay on a visible stage yields only clearLightsAndChoreography, while mode
        // off yields both stop and clear.
        effects.stopObservation = was.mode == UserMode::off;
        effects.clearLightsAndChoreography = true;
    }
    // A hidden stage without Live Sync has nothing to end.

    if (next != was) mode = KeyboardDuckProductModeController(mode.capability(), next);
    // A hidden stage without Live Sync or an observation wish returns empty effects.
    return effects;
}

KeyboardDuckProductModeEffects merge(const KeyboardDuckProductModeEffects& first,
                                     const KeyboardDuckProductModeEffects& second) {
    Effects merged;
    merged.deployStage = first.deployStage || second.deployStage;
    merged.teardownStage = first.teardownStage || second.teardownStage;
    merged.startObservation = first.startObservation || second.startObservation;
    merged.stopObservation = first.stopObservation || second.stopObservation;
    merged.clearLightsAndChoreography = first.clearLightsAndChoreography || second.clearLightsAndChoreography;
    // Unlike the other flags, the rear view is not or-ed. second's value wins whenever it tests
    // true, else first's is kept; so first saying enable and second saying nothing gives enable.
    merged.setRearViewEnabled = second.setRearViewEnabled ? second.setRearViewEnabled : first.setRearViewEnabled;
    return merged;
}

}  // namespace KeyboardDuckLifecycleFaultRecovery

}  // namespace glimmets
