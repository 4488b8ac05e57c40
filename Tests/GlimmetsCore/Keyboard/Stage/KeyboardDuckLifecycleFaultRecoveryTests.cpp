/*
 * Tests the recovery plans for host topology signals, mid-session live faults and stage deploy
 * outcomes, and the way Recovery::apply carries a plan out. Each plan lists product effects,
 * whether to bump the semantic generation, an interrupt reason and three further flags. Apply runs
 * the plan against a product mode controller, an input coalescer, a performance bundle and, for
 * faults, an optional observation session. The helpers build a coalescer and a bundle
 * mid-performance, so the tests can see exactly what each path clears, bumps or keeps. The last
 * tests cover deploy failure with and without a stage lifecycle, and how two sets of effects
 * merge.
 */
#include "Keyboard/Stage/KeyboardDuckLifecycleFaultRecovery.h"

#include "Keyboard/FakeKeyboardInputObserver.h"
#include "Keyboard/KeyboardObservationSeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;
using Signal = KeyboardDuckHostTopologySignal;
using Fault = KeyboardDuckMidSessionLiveFault;
using Outcome = KeyboardDuckStageDeployOutcome;
using Plan = KeyboardDuckLifecycleFaultPlan;
using Effects = KeyboardDuckProductModeEffects;
using Reason = KeyboardDuckInterruptReason;
using UserMode = KeyboardDuckUserMode;
using State = KeyboardDuckProductModeState;
using Capability = KeyboardDuckApprovedCapability;
using Generation = KeyboardSemanticInputGeneration;
using SourceMode = KeyboardSemanticInputSourceMode;
using ObservationPhase = KeyboardObservationPhase;
using Event = KeyboardObservationLifecycleEvent;
using Signals = KeyboardObservationEnvironmentSignals;
namespace Recovery = KeyboardDuckLifecycleFaultRecovery;

namespace {

// Effects with the named flags set, in field order: deploy, teardown, start, stop, clear.
Effects effects(bool deploy, bool teardown, bool start, bool stop, bool clear,
                std::optional<bool> rearView = std::nullopt) {
    // Any rear view value left unset means the effects do not touch the rear view.
    return {deploy, teardown, start, stop, clear, rearView};
}

// The input and choreography generations differ, so each test can tell a coalescer bump (7 to 8)
// from a machine bump (5 to 6).
const Generation inputGeneration{7};
const Generation choreographyGeneration{5};

// A coalescer in the middle of exact typing: "k" held, shift down, cadence under way.
KeyboardInputCoalescer typingCoalescer() {
    KeyboardSemanticInputState state;
    state.generation = inputGeneration;
    state.capability = KeyboardObservationCapability::available;
    state.sourceMode = SourceMode::exact;
    KeyboardInputCoalescer coalescer(state);
    KeyboardSemanticInputEvent event;
    event.keyID = KeyboardKeyID("k");
    event.role = KeyboardKeyRole::character;
    event.modifiers = KeyboardSemanticModifierFlags::shift;
    event.sourceMode = SourceMode::exact;
    event.generation = inputGeneration;
    // Four downs of "k" at 1.0, 1.05, 1.10 and 1.15 with no up leave the key held. Shift also
    // stays down, and the mailbox has work in it.
    for (int press = 0; press < 4; ++press) {
        event.monotonicTimestamp = 1 + press * 0.05;
        event.phase = KeyboardSemanticInputPhase::down;
        coalescer.ingestExact(event);
    }
    return coalescer;
}

// A performance aiming at a key with a destination waiting and memories filled.
KeyboardDuckPerformanceTransient busyPerformance() {
    auto performance = KeyboardDuckPerformanceTransient::fresh(choreographyGeneration);
    KeyboardInputPresentationIntent intent;
    intent.pressedKeyIDs.insert(KeyboardKeyID("k"));
    intent.latestExactTargetKeyID = KeyboardKeyID("k");
    intent.intensityTier = KeyboardSemanticActivityIntensityTier::fast;
    intent.generation = choreographyGeneration;
    intent.sourceMode = SourceMode::exact;
    performance.stateMachine.apply(intent, 1);
    performance.pendingDestination.offer(KeyboardKeyID("j"), false);
    performance.gagMemory = {KeyboardKeyRole::space, KeyboardDuckActionID::spaceSideLeap, 0.5};
    performance.typingAssistantMemory = {0.9, false};
    return performance;
}

// Checks that every part busyPerformance filled has been cleared.
void expectPerformanceCleared(const KeyboardDuckPerformanceTransient& performance) {
    EXPECT_EQ(performance.stateMachine.phase(), KeyboardDuckChoreographyPhase::idle);
    EXPECT_EQ(performance.stateMachine.latestTargetKeyID(), std::nullopt);
    EXPECT_TRUE(performance.pendingDestination.isEmpty());
    EXPECT_EQ(performance.gagMemory, KeyboardDuckSpecialKeyGagMemory::empty);
    EXPECT_EQ(performance.typingAssistantMemory, KeyboardDuckTypingAssistantMemory::empty);
}

// Holds, modifiers, the recent target and the activity tier are gone, and nothing waits to be
// presented.
void expectHoldsCleared(const KeyboardInputCoalescer& coalescer) {
    EXPECT_TRUE(coalescer.state().pressedKeyIDs.empty());
    EXPECT_TRUE(coalescer.state().modifiers.isEmpty());
    EXPECT_EQ(coalescer.state().recentTargetKeyID, std::nullopt);
    EXPECT_EQ(coalescer.state().activityIntensity, KeyboardSemanticActivityIntensityTier::idle);
    EXPECT_FALSE(coalescer.hasPendingPresentation());
}

// The observing phase is checked inside the helper, so any test built on it fails early if the
// start did not take.
std::shared_ptr<KeyboardObservationSession> observingSession() {
    auto session = KeyboardObservationSession::make();
    session->start(std::make_shared<FakeKeyboardInputObserver>(), KeyboardObservationLifecycleCandidate::exactCG);
    EXPECT_EQ(session->phase(), ObservationPhase::observing);
    return session;
}

}  // namespace

TEST(KeyboardDuckLifecycleFaultRecovery, SignalAndFaultRawValues) {
    // The names must stay in the same order as the all-values arrays. Parsing rejects a wrong case
    // and partial names.
    const std::vector<std::string> signalNames{"displayTopologyLost", "sleepWillInvalidate", "wakeRequiresRevalidate",
                                               "stageOwnerScreenLost"};
    ASSERT_EQ(allKeyboardDuckHostTopologySignals.size(), signalNames.size());
    for (std::size_t index = 0; index < signalNames.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardDuckHostTopologySignals[index]), signalNames[index]);
        EXPECT_EQ(keyboardDuckHostTopologySignalFromString(signalNames[index]),
                  allKeyboardDuckHostTopologySignals[index]);
    }
    const std::vector<std::string> faultNames{"permissionRevoked", "systemDisabled", "secureInputActive"};
    ASSERT_EQ(allKeyboardDuckMidSessionLiveFaults.size(), faultNames.size());
    for (std::size_t index = 0; index < faultNames.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardDuckMidSessionLiveFaults[index]), faultNames[index]);
        EXPECT_EQ(keyboardDuckMidSessionLiveFaultFromString(faultNames[index]),
                  allKeyboardDuckMidSessionLiveFaults[index]);
    }
    EXPECT_EQ(keyboardDuckHostTopologySignalFromString("DisplayTopologyLost"), std::nullopt);
    EXPECT_EQ(keyboardDuckMidSessionLiveFaultFromString("secureInput"), std::nullopt);
}

TEST(KeyboardDuckLifecycleFaultRecovery, PlanTable) {
    // Every topology signal, permission revoked and system disabled share one plan: stop
    // observation and clear, bump the generation, interrupt as a new generation, with the first
    // two extra flags set. Secure input only clears, keeps the generation, uses
    // observationUnavailable and sets only the last flag. A presented deploy asks for nothing. A
    // failed one also tears the stage down and interrupts as a teardown.
    const Plan endsGeneration{effects(false, false, false, true, true), true, Reason::beginNewGeneration, true, true,
                              false};
    for (const Signal signal : allKeyboardDuckHostTopologySignals) {
        EXPECT_EQ(Recovery::plan(signal), endsGeneration) << toString(signal);
    }
    EXPECT_EQ(Recovery::plan(Fault::permissionRevoked), endsGeneration);
    EXPECT_EQ(Recovery::plan(Fault::systemDisabled), endsGeneration);
    EXPECT_EQ(Recovery::plan(Fault::secureInputActive),
              (Plan{effects(false, false, false, false, true), false, Reason::observationUnavailable, false, false,
                    true}));
    EXPECT_EQ(Recovery::plan(Outcome::presented), (Plan{Effects::none, false, Reason::putAway, false, false, false}));
    EXPECT_EQ(Recovery::plan(Outcome::failed),
              (Plan{effects(false, true, false, true, true), true, Reason::stageTeardown, true, true, false}));
}

TEST(KeyboardDuckLifecycleFaultRecovery, ClearActivePerformanceKeepingStage) {
    struct Row {
        bool wanted;
        UserMode mode;
        bool visible;
        bool changesTo;  // false: the state stays as it was
        State after;
        Effects effects;
    };
    // One set asks to stop and clear. The other also deploys the stage again because it is hidden.
    const Effects stopClear = effects(false, false, false, true, true);
    const Effects deployStopClear = effects(true, false, false, true, true);
    std::vector<Row> rows;
    // Whenever observation is wanted, every mode ends visible, off and not wanted. A hidden stage
    // adds a deploy to the stop-and-clear effects.
    for (const UserMode mode : allKeyboardDuckUserModes) {
        rows.push_back({true, mode, true, true, {true, UserMode::off, false, false}, stopClear});
        rows.push_back({true, mode, false, true, {true, UserMode::off, false, false}, deployStopClear});
    }
    // Autoplay without observation ends on a visible stage with only a clear. On a hidden stage it
    // is left as it was and asks for nothing.
    rows.push_back({false, UserMode::autoplay, true, true, {true, UserMode::off, false, false},
                    effects(false, false, false, false, true)});
    rows.push_back({false, UserMode::autoplay, false, false, {}, Effects::none});
    // Mode off on a visible stage keeps its state but still asks for a stop and clear. On a hidden
    // stage it asks for nothing.
    rows.push_back({false, UserMode::off, true, false, {}, stopClear});
    rows.push_back({false, UserMode::off, false, false, {}, Effects::none});
    // Live Sync whose observation is no longer wanted is treated like a wanted one.
    rows.push_back({false, UserMode::liveSync, true, true, {true, UserMode::off, false, false}, stopClear});
    rows.push_back({false, UserMode::liveSync, false, true, {true, UserMode::off, false, false}, deployStopClear});

    for (const auto& row : rows) {
        // Every row runs with the rear view both off and on. Recovery must never change that flag
        // or the controller's capability.
        for (const bool rearView : {false, true}) {
            const State before{row.visible, row.mode, rearView, row.wanted};
            KeyboardDuckProductModeController mode(Capability::activity, before);
            const Effects result = Recovery::clearActivePerformanceKeepingStage(mode);
            SCOPED_TRACE(std::string("wanted ") + (row.wanted ? "yes" : "no") + ", mode " +
                         std::string(toString(row.mode)) + ", visible " + (row.visible ? "yes" : "no") +
                         ", rear view " + (rearView ? "on" : "off"));
            EXPECT_EQ(result, row.effects);
            State expected = row.changesTo ? row.after : before;
            expected.rearViewEnabled = rearView;  // never changed
            EXPECT_EQ(mode.state(), expected);
            EXPECT_EQ(mode.capability(), Capability::activity);
        }
    }
}

// On a visible autoplay stage, every topology signal turns the mode off and keeps the rear view.
// The coalescer moves to the next generation with unknown capability and a synthetic source. Its
// drop counter survives while its holds clear. The bundle also clears and moves to its own next
// generation.
TEST(KeyboardDuckLifecycleFaultRecovery, TopologySignalEndsAutoplayAndStartsANewGenerationEverywhere) {
    for (const Signal signal : allKeyboardDuckHostTopologySignals) {
        SCOPED_TRACE(std::string(toString(signal)));
        KeyboardDuckProductModeController mode(Capability::exact, {true, UserMode::autoplay, true, false});
        auto coalescer = typingCoalescer();
        auto performance = busyPerformance();
        const auto stale = coalescer.droppedUnreadPublishCount();

        const Plan plan = Recovery::apply(signal, mode, coalescer, performance);

        EXPECT_EQ(plan, Recovery::plan(signal));  // no deployment needed: the stage is shown
        EXPECT_EQ(mode.state(), (State{true, UserMode::off, true, false}));
        EXPECT_EQ(coalescer.state().generation, inputGeneration.next());
        EXPECT_EQ(coalescer.state().capability, KeyboardObservationCapability::unknown);
        EXPECT_EQ(coalescer.state().sourceMode, SourceMode::synthetic);
        EXPECT_EQ(coalescer.droppedUnreadPublishCount(), stale);  // counters are kept
        expectHoldsCleared(coalescer);
        EXPECT_EQ(performance.stateMachine.generation(), choreographyGeneration.next());
        expectPerformanceCleared(performance);
    }
}

TEST(KeyboardDuckLifecycleFaultRecovery, TopologySignalBringsAHiddenLiveSyncStageBack) {
    KeyboardDuckProductModeController mode(Capability::exact, {false, UserMode::liveSync, false, true});
    auto coalescer = typingCoalescer();
    auto performance = busyPerformance();
    // A hidden Live Sync stage comes back shown with the mode off, so the plan's effects gain a
    // deploy on top of stop and clear.
    const Plan plan = Recovery::apply(Signal::stageOwnerScreenLost, mode, coalescer, performance);
    EXPECT_EQ(plan.productEffects, effects(true, false, false, true, true));
    EXPECT_TRUE(plan.bumpSemanticGeneration);
    EXPECT_TRUE(plan.stopObservationSession);
    EXPECT_EQ(mode.state(), (State{true, UserMode::off, false, false}));

    // A hidden, idle stage: nothing to bring back, yet observation stops and the performance clears.
    KeyboardDuckProductModeController idle(Capability::exact, State::initial);
    const Plan quiet = Recovery::apply(Signal::sleepWillInvalidate, idle, coalescer, performance);
    EXPECT_EQ(quiet, Recovery::plan(Signal::sleepWillInvalidate));
    EXPECT_EQ(idle.state(), State::initial);
    // The same coalescer is reused, so this second recovery moves its generation from 8 to 9, even
    // though the idle controller's state does not change.
    EXPECT_EQ(coalescer.state().generation, inputGeneration.next().next());
}

TEST(KeyboardDuckLifecycleFaultRecovery, MidSessionFaultTellsOnlyAnObservingSession) {
    struct Row {
        Fault fault;
        Event event;
        Signals environment;  // enabled, access granted, secure input, system disabled
        ObservationPhase phaseAfter;
    };
    const std::vector<Row> rows{
        {Fault::permissionRevoked, Event::accessRevoked(), {true, false, false, false},
         ObservationPhase::permissionRevoked},
        {Fault::systemDisabled, Event::systemDisabled(), {true, false, false, true}, ObservationPhase::systemDisabled},
        {Fault::secureInputActive, Event::secureInputBegan(), {true, false, true, false},
         ObservationPhase::secureInputActive},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(toString(row.fault)));
        // The session ends as if told the table's event and signals directly.
        const auto reference = observingSession();
        // The reference session is told the table's event and environment signals directly.
        // Recovery on the second session must leave it identical in phase, sample, fallback
        // eligibility, secure-input memory and work generation.
        reference->applyLifecycle(row.event, row.environment);

        const auto session = observingSession();
        KeyboardDuckProductModeController mode(Capability::exact, {true, UserMode::liveSync, false, true});
        auto coalescer = typingCoalescer();
        auto performance = busyPerformance();
        Recovery::apply(row.fault, mode, session.get(), coalescer, performance);
        EXPECT_EQ(session->phase(), row.phaseAfter);
        EXPECT_EQ(session->phase(), reference->phase());
        EXPECT_EQ(session->sample(), reference->sample());
        EXPECT_EQ(session->fallbackEligibility(), reference->fallbackEligibility());
        EXPECT_EQ(session->wasObservingBeforeSecureInput(), reference->wasObservingBeforeSecureInput());
        EXPECT_EQ(session->workGeneration(), reference->workGeneration());

        // A session that is not observing hears nothing.
        const auto idle = KeyboardObservationSession::make();
        const auto generationBefore = idle->workGeneration();
        Recovery::apply(row.fault, mode, idle.get(), coalescer, performance);
        EXPECT_EQ(idle->phase(), ObservationPhase::idle);
        EXPECT_EQ(idle->workGeneration(), generationBefore);

        const auto stopped = observingSession();
        stopped->stop();
        const auto stoppedGeneration = stopped->workGeneration();
        Recovery::apply(row.fault, mode, stopped.get(), coalescer, performance);
        EXPECT_EQ(stopped->phase(), ObservationPhase::idle);
        EXPECT_EQ(stopped->workGeneration(), stoppedGeneration);

        // No session at all is fine too.
        Recovery::apply(row.fault, mode, nullptr, coalescer, performance);
    }
}

TEST(KeyboardDuckLifecycleFaultRecovery, LosingLiveObservationLeavesLiveSyncForAnIdleStage) {
    // Losing permission or system access ends Live Sync on a visible stage: the mode goes off and
    // observation is no longer wanted, with the rear view kept. Both generations move on, and the
    // coalescer falls back to a synthetic source.
    for (const Fault fault : {Fault::permissionRevoked, Fault::systemDisabled}) {
        SCOPED_TRACE(std::string(toString(fault)));
        const auto session = observingSession();
        KeyboardDuckProductModeController mode(Capability::exact, {true, UserMode::liveSync, true, true});
        auto coalescer = typingCoalescer();
        auto performance = busyPerformance();
        const Plan plan = Recovery::apply(fault, mode, session.get(), coalescer, performance);
        EXPECT_EQ(plan, Recovery::plan(fault));
        EXPECT_EQ(mode.state(), (State{true, UserMode::off, true, false}));
        EXPECT_EQ(coalescer.state().generation, inputGeneration.next());
        EXPECT_EQ(coalescer.state().sourceMode, SourceMode::synthetic);
        expectHoldsCleared(coalescer);
        EXPECT_EQ(performance.stateMachine.generation(), choreographyGeneration.next());
        expectPerformanceCleared(performance);
    }

    // Live Sync wanted behind a hidden stage brings the stage back.
    KeyboardDuckProductModeController hidden(Capability::exact, {false, UserMode::liveSync, false, true});
    auto coalescer = typingCoalescer();
    auto performance = busyPerformance();
    // The session argument is null here. The plan still adds a deploy to bring the hidden stage
    // back, and the mode still goes off.
    const Plan plan = Recovery::apply(Fault::permissionRevoked, hidden, nullptr, coalescer, performance);
    EXPECT_EQ(plan.productEffects, effects(true, false, false, true, true));
    EXPECT_EQ(hidden.state(), (State{true, UserMode::off, false, false}));
}

// Secure input keeps the user's mode, the rear view and the wish for observation. The observing
// session parks in the secure-input phase and remembers that it was observing.
TEST(KeyboardDuckLifecycleFaultRecovery, SecureInputParksLiveSyncKeepingModeAndGeneration) {
    const auto session = observingSession();
    const State before{true, UserMode::liveSync, true, true};
    KeyboardDuckProductModeController mode(Capability::exact, before);
    auto coalescer = typingCoalescer();
    auto performance = busyPerformance();
    // These preconditions make sure the reset below has counters to clear.
    ASSERT_GT(coalescer.mailboxHighWater(), 0);
    ASSERT_GT(coalescer.exactAppliedCount(), 0u);

    const Plan plan = Recovery::apply(Fault::secureInputActive, mode, session.get(), coalescer, performance);

    EXPECT_EQ(plan, Recovery::plan(Fault::secureInputActive));
    EXPECT_EQ(mode.state(), before);
    EXPECT_EQ(session->phase(), ObservationPhase::secureInputActive);
    EXPECT_TRUE(session->wasObservingBeforeSecureInput());
    // The coalescer is reset: holds and counters go, generation, capability and source mode stay.
    EXPECT_EQ(coalescer.state().generation, inputGeneration);
    EXPECT_EQ(coalescer.state().capability, KeyboardObservationCapability::available);
    EXPECT_EQ(coalescer.state().sourceMode, SourceMode::exact);
    expectHoldsCleared(coalescer);
    EXPECT_EQ(coalescer.mailboxHighWater(), 0);
    EXPECT_EQ(coalescer.exactAppliedCount(), 0u);
    // The performance clears without a new generation.
    EXPECT_EQ(performance.stateMachine.generation(), choreographyGeneration);
    expectPerformanceCleared(performance);

    // A session that is not observing: the same clearing, no lifecycle event.
    const auto idle = KeyboardObservationSession::make();
    auto secondCoalescer = typingCoalescer();
    auto secondPerformance = busyPerformance();
    EXPECT_EQ(Recovery::apply(Fault::secureInputActive, mode, idle.get(), secondCoalescer, secondPerformance), plan);
    EXPECT_EQ(idle->phase(), ObservationPhase::idle);
    EXPECT_FALSE(idle->wasObservingBeforeSecureInput());
    EXPECT_EQ(mode.state(), before);
    expectHoldsCleared(secondCoalescer);
    expectPerformanceCleared(secondPerformance);
}

// A deploy failure returns the controller to its initial state and bumps both generations, whether
// or not a stage lifecycle is passed.
TEST(KeyboardDuckLifecycleFaultRecovery, StageDeployFailurePutsEverythingAway) {
    // Without a stage lifecycle the plan is still the failed one.
    {
        KeyboardDuckProductModeController mode(Capability::exact, {true, UserMode::autoplay, false, false});
        auto coalescer = typingCoalescer();
        auto performance = busyPerformance();
        const Plan plan = Recovery::applyStageDeployFailure(mode, coalescer, performance);
        EXPECT_EQ(plan, Recovery::plan(Outcome::failed));
        EXPECT_TRUE(plan.productEffects.teardownStage);
        EXPECT_EQ(mode.state(), State::initial);
        EXPECT_EQ(coalescer.state().generation, inputGeneration.next());
        EXPECT_EQ(performance.stateMachine.generation(), choreographyGeneration.next());
        expectPerformanceCleared(performance);
    }
    // Nothing was shown yet: teardown is still asked for, and the rear view is switched off.
    {
        // The stage was never shown, yet the failure still asks for teardown. Because the rear
        // view was on, it also asks to set the rear view to false.
        KeyboardDuckProductModeController mode(Capability::exact, {false, UserMode::liveSync, true, true});
        auto coalescer = typingCoalescer();
        auto performance = busyPerformance();
        CompanionStageLifecycle lifecycle(CompanionStageID("keyboard-duck-product", "keyboard"));
        bool presented = false;
        lifecycle.onPresented = [&] { presented = true; };
        const CompanionStageWorkToken token = lifecycle.beginDeploy();

        const Plan plan = Recovery::applyStageDeployFailure(mode, coalescer, performance, &lifecycle);

        EXPECT_EQ(plan.productEffects, effects(false, true, false, true, true, false));
        EXPECT_TRUE(plan.bumpSemanticGeneration);
        EXPECT_EQ(plan.interruptReason, Reason::stageTeardown);
        EXPECT_EQ(mode.state(), State::initial);
        // The lifecycle goes back to absent with work generation 1. The token from the deploy
        // under way is then stale, so marking it presented changes nothing and does not fire
        // onPresented.
        EXPECT_EQ(lifecycle.phase(), CompanionStagePhase::absent);
        EXPECT_EQ(lifecycle.workGeneration(), 1u);
        lifecycle.markPresented(token);  // the deployment under way can no longer present
        EXPECT_EQ(lifecycle.phase(), CompanionStagePhase::absent);
        EXPECT_FALSE(presented);
    }
}

// Each boolean is the OR of the two inputs. For the rear view, the second input's value wins
// whenever it sets one, even false over true. The first input's value stays only when the second
// sets nothing.
TEST(KeyboardDuckLifecycleFaultRecovery, MergeEffects) {
    struct Row {
        Effects first;
        Effects second;
        Effects merged;
    };
    const Effects rearOn = effects(false, false, false, false, false, true);
    const std::vector<Row> rows{
        {Effects::none, Effects::none, Effects::none},
        {effects(true, false, true, false, false), effects(false, true, false, true, true),
         effects(true, true, true, true, true)},
        {effects(false, false, false, true, false), effects(false, false, false, true, false),
         effects(false, false, false, true, false)},
        {rearOn, Effects::none, rearOn},
        {Effects::none, rearOn, rearOn},
        {effects(false, false, false, false, false, true), effects(false, false, false, false, false, false),
         effects(false, false, false, false, false, false)},
        {effects(false, false, false, false, false, false), effects(true, false, false, false, false, true),
         effects(true, false, false, false, false, true)},
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(Recovery::merge(rows[index].first, rows[index].second), rows[index].merged) << "row " << index;
    }
}
