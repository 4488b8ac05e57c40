/*
 * Tests the integrated performance session and the contract that judges it. The contract checks
 * come first: the redraw obligation for each visibility, mode and typing tier; when observation
 * may stay on; and the resource bounds. Each session test then builds a fresh Session, drives it
 * with floods, autoplay ticks, Live Sync cycles or mode operations, and reads evidence() to check
 * counters, the input generation, published frames and resource high-water marks. A session is
 * copyable and comparable, so the last test can show that calls refused for negative counts leave
 * it unchanged.
 */
#include "Keyboard/Stage/KeyboardDuckIntegratedPerf.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace glimmets;
using Obligation = KeyboardDuckStageRedrawObligation;
using Tier = KeyboardSemanticActivityIntensityTier;
using UserMode = KeyboardDuckUserMode;
using Capability = KeyboardDuckApprovedCapability;
using Session = KeyboardDuckIntegratedPerfSession;
namespace Contract = KeyboardDuckIntegratedPerfContract;

namespace {

// Copies the session's own Live Sync code cycle into a vector so the flood tests can pass it as
// their list of codes.
const std::vector<std::uint16_t> letters(Session::liveSyncCycleCodes.begin(), Session::liveSyncCycleCodes.end());

// Field order is stage visible, mode, rear view enabled, observation wanted. Rear view is always
// off here.
KeyboardDuckProductModeState state(bool visible, UserMode mode, bool wanted = false) {
    return {visible, mode, false, wanted};
}

}  // namespace

// A hidden stage owes no redraw even at frenzy typing. A visible stage with mode off and idle
// typing owes only a static frame. Any tier above idle, or any mode other than off, makes the
// redraw follow the shared cadence.
TEST(KeyboardDuckIntegratedPerfContract, RedrawObligationFollowsVisibilityModeAndTyping) {
    struct Case {
        KeyboardDuckProductModeState state;
        Tier intensity;
        Obligation expected;
    };
    const std::vector<Case> cases{
        {state(false, UserMode::liveSync), Tier::frenzy, Obligation::none},
        {state(false, UserMode::off), Tier::idle, Obligation::none},
        {state(true, UserMode::off), Tier::idle, Obligation::staticIdle},
        {state(true, UserMode::off), Tier::slow, Obligation::sharedCadenceDriven},
        {state(true, UserMode::off), Tier::singleTap, Obligation::sharedCadenceDriven},
        {state(true, UserMode::autoplay), Tier::idle, Obligation::sharedCadenceDriven},
        {state(true, UserMode::liveSync), Tier::idle, Obligation::sharedCadenceDriven},
    };
    for (const Case& c : cases) {
        // The tier has no string form in this message, so it prints as its integer value.
        EXPECT_EQ(Contract::stageRedrawObligation(c.state, c.intensity), c.expected)
            << "visible " << c.state.stageVisible << " mode " << toString(c.state.mode) << " tier "
            << static_cast<int>(c.intensity);
    }
}

// If observation is not wanted, the check passes whatever the stage and mode. If it is wanted, it
// passes only when the stage is visible and the mode is not off. A hidden Live Sync stage fails,
// and so does a visible stage with mode off.
TEST(KeyboardDuckIntegratedPerfContract, ObservationIsAllowedOnlyWithAModeOnAVisibleStage) {
    EXPECT_TRUE(Contract::observationAllowedWhenIdleOff(state(false, UserMode::off, false)));
    EXPECT_TRUE(Contract::observationAllowedWhenIdleOff(state(true, UserMode::liveSync, true)));
    EXPECT_FALSE(Contract::observationAllowedWhenIdleOff(state(true, UserMode::off, true)));
    EXPECT_FALSE(Contract::observationAllowedWhenIdleOff(state(false, UserMode::liveSync, true)));

    // The evidence form of the same check starts from the default mode, so it fails until a mode
    // is set. Setting autoplay is enough to make it pass.
    KeyboardDuckIntegratedPerfEvidence evidence;
    evidence.observationWanted = true;
    evidence.stageVisible = true;
    EXPECT_FALSE(evidence.observationIdleWhenOff());
    evidence.mode = UserMode::autoplay;
    EXPECT_TRUE(evidence.observationIdleWhenOff());
}

// Each high-water mark is allowed up to and including its capacity: 1 pending, 6 effects, 1
// mailbox slot. One step past any single bound fails the combined verdict.
TEST(KeyboardDuckIntegratedPerfContract, VerdictsJudgeEachBoundAtItsCapacity) {
    KeyboardDuckIntegratedPerfEvidence evidence;
    evidence.pendingHighWater = 1;
    evidence.fxHighWater = 6;
    evidence.mailboxHighWater = 1;
    EXPECT_TRUE(evidence.allResourceBoundsWithinContract());
    evidence.fxHighWater = 7;
    EXPECT_FALSE(evidence.fxWithinBound());
    EXPECT_FALSE(evidence.allResourceBoundsWithinContract());
    evidence.fxHighWater = 6;
    evidence.pendingHighWater = 2;
    EXPECT_FALSE(evidence.allResourceBoundsWithinContract());
    evidence.pendingHighWater = 1;
    evidence.mailboxHighWater = 2;
    EXPECT_FALSE(evidence.mailboxWithinBound());
    // These checks tie the contract's capacities to the limits of the components they measure.
    // Changing one side without the other fails here.
    EXPECT_EQ(static_cast<std::size_t>(Contract::lightFadeMaxKeys), KeyboardLightStateEngine::maxFadingKeyCount);
    EXPECT_EQ(Contract::coalescerMailboxCapacity, KeyboardInputCoalescer::mailboxSlotCount);
    EXPECT_EQ(static_cast<std::size_t>(Contract::contactFXCapacity), KeyboardDuckContactFX::maxConcurrent);
}

// The input generation starts at 1, not 0. The first teardown or activity flood therefore yields
// 2.
TEST(KeyboardDuckIntegratedPerfSession, AFreshSessionHasMeasuredNothing) {
    const Session session;
    const auto evidence = session.evidence();
    EXPECT_EQ(evidence.pendingHighWater, 0);
    EXPECT_EQ(evidence.fxHighWater, 0);
    EXPECT_EQ(evidence.mailboxHighWater, 0);
    EXPECT_EQ(evidence.liveSyncCycleCount, 0);
    EXPECT_EQ(evidence.showHideCycleCount, 0);
    EXPECT_EQ(evidence.framesPublished, 0u);
    EXPECT_EQ(evidence.generationRawValue, 1u);
    EXPECT_FALSE(evidence.stageVisible);
    EXPECT_EQ(evidence.mode, UserMode::off);
    EXPECT_EQ(evidence.stageRedrawObligation, Obligation::none);
    EXPECT_TRUE(evidence.observationIdleWhenOff());
    EXPECT_TRUE(evidence.allResourceBoundsWithinContract());
}

TEST(KeyboardDuckIntegratedPerfSession, StaticShowHideCyclesCountWithoutPublishing) {
    Session session;
    session.cycleShowHideStatic(3);
    const auto evidence = session.evidence();
    EXPECT_EQ(evidence.showHideCycleCount, 3);
    EXPECT_EQ(evidence.framesPublished, 0u);
    // Every hide of a shown stage tears it down, which starts a new input generation.
    EXPECT_EQ(evidence.generationRawValue, 4u);
    EXPECT_FALSE(evidence.stageVisible);
}

// The expected frame count is 1 + ceil(edges / 2). For example, 5 edges give 1 + 3 = 4 frames, and
// 6 edges also give 4. An empty code list publishes nothing and leaves the clock alone, even when
// edges are asked for. Otherwise the clock moves 0.007 per edge, so 5 edges add 0.035.
TEST(KeyboardDuckIntegratedPerfSession, ExactFloodsPublishEveryOtherEdgeAndOnceMore) {
    struct Case {
        int edges;
        std::vector<std::uint16_t> codes;
        std::uint64_t frames;
    };
    const std::vector<Case> cases{{5, {}, 0}, {0, letters, 1}, {1, letters, 2}, {5, letters, 4}, {6, letters, 4}};
    for (const Case& c : cases) {
        Session session;
        const double clockBefore = session.harness().clock();
        session.floodExact(c.edges, c.codes);
        EXPECT_EQ(session.evidence().framesPublished, c.frames) << c.edges << " edges, " << c.codes.size() << " codes";
        if (c.codes.empty()) EXPECT_EQ(session.harness().clock(), clockBefore);
        else EXPECT_NEAR(session.harness().clock() - clockBefore, 0.007 * c.edges, 1e-9);
    }
}

TEST(KeyboardDuckIntegratedPerfSession, ExactFloodLightsAndTargetsTheFloodedKeys) {
    Session session;
    session.selectLiveSync();
    // Six exact events are applied: each of the three edges is one down and one up.
    session.floodExact(3, {0});  // "a" down and up three times
    const auto& published = session.harness().lastPublish();
    ASSERT_TRUE(published);
    EXPECT_EQ(published->presentationIntent.latestExactTargetKeyID, KeyboardKeyID("a"));
    EXPECT_EQ(session.harness().input().coalescer().exactAppliedCount(), 6u);
    // Codes that name no key still take their time but reach nothing.
    Session unsupported;
    // Code 122 reaches no key, yet four edges still publish 1 + ceil(4 / 2) = 3 frames.
    unsupported.floodExact(4, {122});
    EXPECT_EQ(unsupported.harness().input().coalescer().exactAppliedCount(), 0u);
    EXPECT_EQ(unsupported.evidence().framesPublished, 3u);
}

// Even with zero pulses, an activity flood returns no publish but still moves the generation from
// 1 to 2. Twelve pulses move it to 3 and publish one frame per pulse.
TEST(KeyboardDuckIntegratedPerfSession, ActivityFloodStartsANewGenerationEvenWithoutPulses) {
    Session session;
    EXPECT_FALSE(session.floodActivity(0));
    EXPECT_EQ(session.evidence().generationRawValue, 2u);
    EXPECT_EQ(session.evidence().framesPublished, 0u);

    const auto result = session.floodActivity(12);
    ASSERT_TRUE(result);
    EXPECT_EQ(session.evidence().generationRawValue, 3u);
    EXPECT_EQ(session.evidence().framesPublished, 12u);
    EXPECT_EQ(result->presentationIntent.sourceMode, KeyboardSemanticInputSourceMode::activity);
    EXPECT_NE(result->presentationIntent.intensityTier, Tier::idle);
    // The returned publish is the same frame the harness kept as its last publish.
    EXPECT_EQ(*result, *session.harness().lastPublish());
}

// Each autoplay tick publishes exactly one frame. Hiding the keyboard resets the sequencer to a
// default-constructed one, dropping both its pattern position and any held key.
TEST(KeyboardDuckIntegratedPerfSession, AutoplayStepsPublishAFrameEachAndAHideRewindsThePattern) {
    Session session;
    session.selectAutoplay();
    session.tickAutoplay(5);
    EXPECT_EQ(session.evidence().framesPublished, 5u);
    EXPECT_EQ(session.autoplaySequencer().patternIndex(), 3);
    EXPECT_TRUE(session.autoplaySequencer().hasHeldKey());
    EXPECT_EQ(session.evidence().stageRedrawObligation, Obligation::sharedCadenceDriven);
    session.hideKeyboard();
    EXPECT_EQ(session.autoplaySequencer(), KeyboardDuckAutoplaySequencer());
}

// Each start/stop cycle is also one show/hide cycle and publishes 5 frames here, so 3 cycles give
// 15. Under the autoplay-only capability, Live Sync never starts: show/hide cycles are still
// counted, but observation is never wanted.
TEST(KeyboardDuckIntegratedPerfSession, LiveSyncCyclesCountOnlyWhereLiveSyncCanRun) {
    Session exact(Capability::exact);
    exact.cycleLiveSyncStartStop(3, 8);
    EXPECT_EQ(exact.evidence().liveSyncCycleCount, 3);
    EXPECT_EQ(exact.evidence().showHideCycleCount, 3);
    EXPECT_EQ(exact.evidence().framesPublished, 3u * 5u);

    Session autoplayOnly(Capability::autoplayOnly);
    autoplayOnly.cycleLiveSyncStartStop(3, 8);
    EXPECT_EQ(autoplayOnly.evidence().liveSyncCycleCount, 0);
    EXPECT_EQ(autoplayOnly.evidence().showHideCycleCount, 3);
    EXPECT_FALSE(autoplayOnly.evidence().observationWanted);
}

// Each operation returns the mode controller's effects, and the session also applies them to the
// rear view and the evidence.
TEST(KeyboardDuckIntegratedPerfSession, ModeOperationsReturnTheControllersEffectsAndMoveTheRearView) {
    Session session;
    const auto live = session.selectLiveSync();
    EXPECT_TRUE(live.deployStage);
    EXPECT_TRUE(live.startObservation);
    EXPECT_TRUE(session.evidence().observationWanted);
    EXPECT_TRUE(session.evidence().observationIdleWhenOff());

    const auto rear = session.toggleRearView();
    EXPECT_EQ(rear.setRearViewEnabled, std::optional<bool>(true));
    EXPECT_TRUE(session.harness().performance().rearView.isActive);

    // Stopping ends observation but keeps the stage shown, so the obligation falls to a static
    // idle frame rather than none.
    const auto stop = session.stopPerformance();
    EXPECT_TRUE(stop.stopObservation);
    EXPECT_EQ(session.evidence().mode, UserMode::off);
    EXPECT_EQ(session.evidence().stageRedrawObligation, Obligation::staticIdle);

    // Putting the stage away tears it down and forces the rear view off. It counts as one
    // show/hide cycle, and a second put-away has nothing left to do.
    const auto away = session.putAway();
    EXPECT_TRUE(away.teardownStage);
    EXPECT_EQ(away.setRearViewEnabled, std::optional<bool>(false));
    EXPECT_FALSE(session.harness().performance().rearView.isActive);
    EXPECT_EQ(session.evidence().showHideCycleCount, 1);
    EXPECT_EQ(session.putAway(), KeyboardDuckProductModeEffects::none);
}

TEST(KeyboardDuckIntegratedPerfSession, EveryLoadStaysWithinTheContractsBounds) {
    // Each load runs on its own fresh session, so high-water marks from one load never carry into
    // the next.
    const std::vector<std::pair<std::string, std::function<void(Session&)>>> loads{
        {"a long exact flood", [](Session& s) { s.floodExact(1000, letters); }},
        {"a flood of one key", [](Session& s) { s.floodExact(400, {49}); }},
        {"activity pulses", [](Session& s) { s.floodActivity(300); }},
        {"autoplay", [](Session& s) { s.selectAutoplay(); s.tickAutoplay(200); }},
        {"Live Sync cycles", [](Session& s) { s.cycleLiveSyncStartStop(6, 60); }},
        {"rear view typing", [](Session& s) { s.selectLiveSync(); s.toggleRearView(); s.floodExact(300, letters); }},
    };
    for (const auto& [name, load] : loads) {
        Session session;
        load(session);
        const auto evidence = session.evidence();
        // The combined verdict and the three direct limits are both checked, so a drift between
        // the contract's numbers and these literals shows up.
        EXPECT_TRUE(evidence.allResourceBoundsWithinContract()) << name << ": pending " << evidence.pendingHighWater
                                                                << " fx " << evidence.fxHighWater << " mailbox "
                                                                << evidence.mailboxHighWater;
        EXPECT_LE(evidence.pendingHighWater, 1) << name;
        EXPECT_LE(evidence.fxHighWater, 6) << name;
        EXPECT_LE(evidence.mailboxHighWater, 1) << name;
    }
    // The floods do fill the stores, so the bounds above are reached, not merely never approached.
    Session busy;
    busy.floodExact(1000, letters);
    EXPECT_EQ(busy.evidence().mailboxHighWater, 1);
    EXPECT_GT(busy.evidence().fxHighWater, 0);
}

// Under reduced comfort, contact effects are switched off, so even a long flood never spawns one.
TEST(KeyboardDuckIntegratedPerfSession, ReducedMotionSwitchesContactEffectsOffAndCalmsTheChoice) {
    Session calm(Capability::exact, KeyboardDuckVisualComfortPolicy::reduced);
    calm.selectLiveSync();
    calm.floodExact(600, letters);
    EXPECT_EQ(calm.evidence().fxHighWater, 0);
    EXPECT_FALSE(calm.harness().performance().contactFX.fxEnabled);

    const KeyboardDuckVisualComfortPolicy reduced = KeyboardDuckVisualComfortPolicy::reduced;
    // Each round floods three edges over a changing set of codes. It then checks that the
    // published selection's action is already what the reduced policy would resolve it to, so
    // resolving it again changes nothing.
    for (int round = 0; round < 40; ++round) {
        calm.floodExact(3, {static_cast<std::uint16_t>(round % 10), 35, 6});
        const KeyboardDuckPerformanceSelection selection = calm.publishComfortResolved();
        EXPECT_EQ(reduced.resolvedAction(selection.actionID), selection.actionID) << "round " << round;
    }
}

// The copy taken before the refused calls must compare equal afterwards. Each refusal therefore
// has to throw before changing any state.
TEST(KeyboardDuckIntegratedPerfSession, NegativeCountsAreRefusedAndChangeNothing) {
    Session session;
    session.floodExact(4, letters);
    const Session before = session;
    EXPECT_THROW(session.floodExact(-1, letters), std::invalid_argument);
    EXPECT_THROW(session.floodActivity(-2), std::invalid_argument);
    EXPECT_THROW(session.tickAutoplay(-1), std::invalid_argument);
    EXPECT_THROW(session.cycleLiveSyncStartStop(1, -1), std::invalid_argument);
    EXPECT_THROW(session.cycleLiveSyncStartStop(-1, 1), std::invalid_argument);
    EXPECT_THROW(session.cycleShowHideStatic(-3), std::invalid_argument);
    EXPECT_EQ(session, before);
}
