/*
 * Tests the interrupt policy, which clears a performance bundle for a given interrupt reason. The
 * first tests pin each reason's rank, string name and fixed effects, plus the contents of a fresh
 * bundle. The ledger fixture counts live and peak resource leases. Those tests check that applying
 * any reason empties the bundle's memories and effects and releases each lease exactly once. The
 * rest cover the suspend-and-resume path of a direct manipulation, and which reasons move the
 * choreography generation.
 */
#include "Keyboard/Stage/KeyboardDuckInterruptPolicy.h"

#include "KeyboardDuckStageLedgerFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Reason = KeyboardDuckInterruptReason;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Action = KeyboardDuckActionID;
namespace Interrupt = KeyboardDuckInterruptPolicy;

namespace {

using KeyboardDuckInterruptPolicyTest = KeyboardDuckStageLedgerFixture;

// Generation 7 is used throughout. Tests stamp generation 6 to make an intent stale, and expect 8
// or 9 after bumps.
const KeyboardSemanticInputGeneration generation{7};

// The one key is both pressed and the exact target. The generation stamp defaults to the shared
// one, and can be passed explicitly to build a stale intent.
KeyboardInputPresentationIntent exactIntent(const char* key, Tier tier,
                                            KeyboardSemanticInputGeneration stamped = generation) {
    KeyboardInputPresentationIntent intent;
    intent.pressedKeyIDs.insert(KeyboardKeyID(key));
    intent.latestExactTargetKeyID = KeyboardKeyID(key);
    intent.intensityTier = tier;
    intent.generation = stamped;
    intent.sourceMode = Mode::exact;
    return intent;
}

// A bundle in the middle of a performance: targeting a key at fast typing, effects live, rear view active,
// a destination waiting and every memory holding something.
KeyboardDuckPerformanceTransient busy() {
    auto performance = KeyboardDuckPerformanceTransient::fresh(generation);
    performance.stateMachine.apply(exactIntent("k", Tier::fast), 1);
    performance.contactFX.spawn(KeyboardDuckContactFXKind::landingDust, 1);
    performance.contactFX.spawn(KeyboardDuckContactFXKind::contactFuzz, 1);
    performance.contactFX.spawn(KeyboardDuckContactFXKind::contactFuzz, 1);
    performance.rearView = {true, 3, KeyboardDuckRearViewDecision::inactive};
    performance.pendingDestination.offer(KeyboardKeyID("j"), false);
    // The second offer replaces the first destination. This is the one replacement later tests
    // expect to survive clearing.
    performance.pendingDestination.offer(KeyboardKeyID("l"), true);
    performance.gagMemory = {KeyboardKeyRole::space, Action::spaceSideLeap, 0.5};
    performance.acrobaticsMemory = {Action::backflip, 0.7};
    performance.typingAssistantMemory = {0.9, false};
    return performance;
}

}  // namespace

TEST(KeyboardDuckInterruptPolicy, ReasonsAndRanks) {
    // The entries must follow the order of allKeyboardDuckInterruptReasons. The size assertion
    // catches a reason added without a row.
    const std::vector<std::pair<Reason, int>> ranks{
        {Reason::directManipulation, 100}, {Reason::putAway, 80},           {Reason::stageTeardown, 80},
        {Reason::reset, 80},               {Reason::beginNewGeneration, 80}, {Reason::observationUnavailable, 60}};
    ASSERT_EQ(ranks.size(), allKeyboardDuckInterruptReasons.size());
    for (std::size_t index = 0; index < ranks.size(); ++index) {
        const auto [reason, rank] = ranks[index];
        EXPECT_EQ(allKeyboardDuckInterruptReasons[index], reason);
        EXPECT_EQ(Interrupt::priorityRank(reason), rank);
        EXPECT_TRUE(Interrupt::outranksKeyboardChoreography(reason));
        EXPECT_EQ(keyboardDuckInterruptReasonFromString(toString(reason)), reason);
    }
    EXPECT_EQ(toString(Reason::observationUnavailable), "observationUnavailable");
    // Parsing accepts only the exact camel-case names: a wrong case or an unknown word gives no
    // reason.
    EXPECT_EQ(keyboardDuckInterruptReasonFromString("grab"), std::nullopt);
    EXPECT_EQ(keyboardDuckInterruptReasonFromString("PutAway"), std::nullopt);
}

TEST(KeyboardDuckInterruptPolicy, EffectsPerReason) {
    // Six clearing flags are set for every reason. Only the phase, the generation bump and the
    // parking flag vary. Only a direct manipulation parks the machine in the suspended phase. Only
    // teardown and a new generation bump the generation.
    const auto all = [](Phase phase, bool bump, bool park) {
        return KeyboardDuckInterruptEffects{phase, true, true, true, true, true, true, bump, park};
    };
    EXPECT_EQ(Interrupt::effects(Reason::directManipulation), all(Phase::suspended, false, true));
    EXPECT_EQ(Interrupt::effects(Reason::putAway), all(Phase::idle, false, false));
    EXPECT_EQ(Interrupt::effects(Reason::stageTeardown), all(Phase::idle, true, false));
    EXPECT_EQ(Interrupt::effects(Reason::reset), all(Phase::idle, false, false));
    EXPECT_EQ(Interrupt::effects(Reason::beginNewGeneration), all(Phase::idle, true, false));
    EXPECT_EQ(Interrupt::effects(Reason::observationUnavailable), all(Phase::idle, false, false));
}

// A fresh bundle holds a machine at the given generation plus the empty form of every other part.
TEST(KeyboardDuckInterruptPolicy, AFreshBundleForAGeneration) {
    const auto performance = KeyboardDuckPerformanceTransient::fresh(generation);
    EXPECT_EQ(performance.stateMachine, KeyboardDuckChoreographyStateMachine(generation, 0.12));
    EXPECT_EQ(performance.contactFX, KeyboardDuckContactFX{});
    EXPECT_EQ(performance.rearView, KeyboardDuckRearViewController::inactive);
    EXPECT_EQ(performance.pendingDestination, KeyboardDuckPendingDestinationSlot::empty);
    EXPECT_EQ(performance.gagMemory, KeyboardDuckSpecialKeyGagMemory::empty);
    EXPECT_EQ(performance.acrobaticsMemory, KeyboardDuckAcrobaticsMemory::empty);
    EXPECT_EQ(performance.typingAssistantMemory, KeyboardDuckTypingAssistantMemory::empty);
}

TEST_F(KeyboardDuckInterruptPolicyTest, EveryReasonClearsTheSixPartsAndReleasesEachLeaseOnce) {
    for (const auto reason : allKeyboardDuckInterruptReasons) {
        SCOPED_TRACE(toString(reason));
        auto performance = busy();
        // The busy bundle is expected to hold three ledger leases before any interrupt.
        ASSERT_EQ(liveLeases(), 3);
        const auto effects = Interrupt::effects(reason);

        Interrupt::apply(reason, performance);
        EXPECT_EQ(performance.stateMachine.phase(), effects.smPhase);
        EXPECT_EQ(performance.stateMachine.generation(), effects.bumpGeneration ? generation.next() : generation);
        EXPECT_EQ(performance.stateMachine.latestTargetKeyID(), std::nullopt);
        EXPECT_EQ(performance.pendingDestination.pendingKeyID, std::nullopt);
        // Clearing empties the pending destination but keeps its replacement count of 1.
        EXPECT_EQ(performance.pendingDestination.replacedCount, 1u);
        EXPECT_EQ(performance.gagMemory, KeyboardDuckSpecialKeyGagMemory::empty);
        EXPECT_EQ(performance.acrobaticsMemory, KeyboardDuckAcrobaticsMemory::empty);
        EXPECT_TRUE(performance.contactFX.isEmpty());
        // Effects are emptied but stay enabled. The next id stays at 4 instead of restarting.
        EXPECT_TRUE(performance.contactFX.fxEnabled);
        EXPECT_EQ(performance.contactFX.nextID, 4u);
        EXPECT_EQ(performance.rearView, KeyboardDuckRearViewController::inactive);
        EXPECT_EQ(performance.typingAssistantMemory, KeyboardDuckTypingAssistantMemory::empty);
        EXPECT_EQ(liveLeases(), 0);

        // Only a grab keeps what the machine adapted to; every other reason returns it to rest.
        if (reason == Reason::directManipulation) {
            EXPECT_EQ(performance.stateMachine.adaptedIntensity(), Tier::fast);
            EXPECT_EQ(performance.stateMachine.sourceMode(), Mode::exact);
        } else {
            EXPECT_EQ(performance.stateMachine.snapshot(),
                      KeyboardDuckChoreographyStateMachine(performance.stateMachine.generation()).snapshot());
        }

        // A second interrupt finds nothing more to release, and ids keep rising.
        Interrupt::apply(reason, performance);
        EXPECT_EQ(liveLeases(), 0);
        EXPECT_EQ(peakLeases(), 3);
        EXPECT_EQ(performance.contactFX.spawn(KeyboardDuckContactFXKind::contactFuzz, 2)->id, 4u);
        performance.contactFX.clear();
        // The shared ledger is reset and re-enabled here, so each reason in the loop starts again
        // from three live leases.
        GlimmetRuntimeResourceLedger::shared().reset();
        GlimmetRuntimeResourceLedger::shared().setEnabled(true);
    }
}

// The second grab must neither overwrite the phase remembered by the first nor change any other
// field. The copy taken between the two grabs proves this.
TEST(KeyboardDuckInterruptPolicy, TwoGrabsKeepThePhaseRememberedByTheFirst) {
    auto once = busy();
    ASSERT_EQ(once.stateMachine.phase(), Phase::targeting);
    Interrupt::apply(Reason::directManipulation, once);
    auto twice = once;
    Interrupt::apply(Reason::directManipulation, twice);
    // The machine compares every field, the remembered phase included.
    EXPECT_EQ(twice.stateMachine, once.stateMachine);
    EXPECT_EQ(twice.stateMachine.phase(), Phase::suspended);

    // Intents that arrive meanwhile are counted and dropped.
    twice.stateMachine.apply(exactIntent("q", Tier::slow), 2);
    EXPECT_EQ(twice.stateMachine.ignoredWhileSuspendedCount(), 1u);
    EXPECT_EQ(twice.stateMachine.phase(), Phase::suspended);

    // Resuming goes to idle, not back to targeting.
    Interrupt::resume(twice, std::nullopt, 3);
    EXPECT_EQ(twice.stateMachine.phase(), Phase::idle);
    EXPECT_EQ(twice.stateMachine.snapshot(), KeyboardDuckChoreographyStateMachine(generation).snapshot());
}

TEST(KeyboardDuckInterruptPolicy, ResumeAppliesTheLatestIntentOfTheCurrentGenerationOnly) {
    // Without an intent: idle, and nothing else of the bundle changes.
    auto parked = busy();
    Interrupt::apply(Reason::directManipulation, parked);
    parked.contactFX.nextID = 40;
    auto resumed = parked;
    // After resuming without an intent, the machine is copied back from the parked bundle.
    // Whole-bundle equality then shows that resume touched nothing outside the machine, not even
    // the raised effect id.
    Interrupt::resume(resumed, std::nullopt, 5);
    EXPECT_EQ(resumed.stateMachine.phase(), Phase::idle);
    resumed.stateMachine = parked.stateMachine;
    EXPECT_EQ(resumed, parked);

    // An intent of an older generation is counted stale and changes nothing more.
    auto stale = parked;
    // Generation 6 is older than the machine's 7. The intent only bumps the stale counter and sets
    // no target.
    Interrupt::resume(stale, exactIntent("q", Tier::slow, KeyboardSemanticInputGeneration{6}), 5);
    EXPECT_EQ(stale.stateMachine.phase(), Phase::idle);
    EXPECT_EQ(stale.stateMachine.ignoredStaleGenerationCount(), parked.stateMachine.ignoredStaleGenerationCount() + 1);
    EXPECT_EQ(stale.stateMachine.latestTargetKeyID(), std::nullopt);

    // A current intent is applied as the machine's own apply() would.
    auto current = parked;
    // Resuming with an intent of the current generation gives the same snapshot as a fresh machine
    // applying that intent.
    Interrupt::resume(current, exactIntent("q", Tier::slow), 5);
    auto expected = KeyboardDuckChoreographyStateMachine(generation);
    expected.apply(exactIntent("q", Tier::slow), 5);
    EXPECT_EQ(current.stateMachine.snapshot(), expected.snapshot());
    EXPECT_EQ(current.stateMachine.phase(), Phase::targeting);

    // A machine that was not parked still takes the intent.
    auto running = KeyboardDuckPerformanceTransient::fresh(generation);
    running.stateMachine.apply(exactIntent("k", Tier::slow), 1);
    Interrupt::resume(running, exactIntent("q", Tier::slow), 2);
    EXPECT_EQ(running.stateMachine.latestTargetKeyID(), KeyboardKeyID("q"));
}

TEST(KeyboardDuckInterruptPolicy, GenerationMovesOnlyForTeardownAndNewGeneration) {
    for (const auto reason : allKeyboardDuckInterruptReasons) {
        SCOPED_TRACE(toString(reason));
        auto performance = KeyboardDuckPerformanceTransient::fresh(generation);
        // Two interrupts per reason. Bumping reasons move the generation twice, from 7 to 9, and
        // the others leave it at 7.
        Interrupt::apply(reason, performance);
        Interrupt::apply(reason, performance);
        const bool bumps = reason == Reason::stageTeardown || reason == Reason::beginNewGeneration;
        EXPECT_EQ(performance.stateMachine.generation().rawValue, generation.rawValue + (bumps ? 2 : 0));
        // Input of the generation the bundle started with is now stale exactly when it moved.
        performance.stateMachine.apply(exactIntent("q", Tier::slow), 1);
        EXPECT_EQ(performance.stateMachine.ignoredStaleGenerationCount(), bumps ? 1u : 0u);
    }
}
