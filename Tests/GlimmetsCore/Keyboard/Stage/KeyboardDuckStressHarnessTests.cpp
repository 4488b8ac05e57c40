/*
 * Drives KeyboardDuckStressHarness through scripted typing, stalled frames, interruptions and
 * seeded state, then checks what the harness reports. The helpers build a harness on the
 * production v2 layout at generation 1 and feed it keys: typeSlowly holds one key, race presses
 * keys 30 ms apart and publishes after each, and flood only builds a list of codes for
 * simulateDelayedFrame. Tests read the harness clock, its published frames, the performance
 * transient, the input coalescer and its bounds. The high-water marks in those bounds must stay at
 * or under one pending destination, one mailbox entry and six contact effects.
 */
#include "Keyboard/Stage/KeyboardDuckStressHarness.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace glimmets;
using Family = KeyboardDuckMotionFamily;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Harness = KeyboardDuckStressHarness;
using Bounds = KeyboardDuckStressBounds;

namespace {

// Generation stamped on every harness; teardown and activity realignment are expected to move it
// to 2.
const KeyboardSemanticInputGeneration generation{1};

// Physical key codes of the table.
constexpr std::uint16_t codeA = 0, codeZ = 6, codeQ = 12, codeM = 46, codeSlash = 44, codeDigit1 = 18,
                        codeReturn = 36, codeF1 = 122;
// Nineteen codes that race and flood cycle through modulo the list size, so long runs wrap back to
// the first code.
const std::vector<std::uint16_t> letterCodes{0, 1, 2, 3, 5, 4, 38, 40, 37, 12, 13, 14, 15, 17, 16, 32, 34, 31, 35};

// current names the duck's starting key by string; left empty, the harness starts with no current
// key. The fresh-harness test expects acrobaticsSeed() to read 1, matching the last argument.
Harness makeHarness(std::optional<const char*> current = std::nullopt) {
    std::optional<KeyboardKeyID> key;
    if (current) key = KeyboardKeyID(*current);
    return Harness(KeyboardDuckProductionLayout::v2(), generation, key, 1);
}

// One deliberate key: held for 0.45 s, so the typing reads as slow.
void typeSlowly(Harness& harness, std::uint16_t code) {
    // Only presses, waits and releases; nothing is published, so callers call publish() themselves
    // when they want a frame.
    harness.pressPhysical(code);
    harness.advance(0.45);
    harness.releasePhysical(code);
}

// Racing keys, 30 ms apart, each published as it lands.
void race(Harness& harness, int count, std::size_t offset = 0) {
    // Each key costs 0.03 s of clock and one published frame, so race(h, 12) moves the clock 0.36
    // s and adds 12 frames.
    for (int index = 0; index < count; ++index) {
        // offset shifts where the cycle starts; for example offset 5 with index 16 picks
        // letterCodes[21 % 19], which is letterCodes[2].
        const auto code = letterCodes[(offset + static_cast<std::size_t>(index)) % letterCodes.size()];
        harness.advance(0.03);
        harness.pressPhysical(code);
        harness.releasePhysical(code);
        harness.publish();
    }
}

// Builds codes without touching the harness; a code is pressed only once the list is handed to
// simulateDelayedFrame.
std::vector<std::uint16_t> flood(std::size_t count) {
    std::vector<std::uint16_t> codes;
    for (std::size_t index = 0; index < count; ++index) codes.push_back(letterCodes[index % letterCodes.size()]);
    return codes;
}

}  // namespace

TEST(KeyboardDuckStressHarness, AFreshHarnessIsAtRestAndWithinBounds) {
    const auto harness = makeHarness();
    // A fresh harness already reports nonzero entries in its bounds, and those still pass
    // allWithinBound.
    EXPECT_EQ(harness.bounds(), (Bounds{0, 1, 0, 0, 6, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(harness.bounds().allWithinBound());
    EXPECT_TRUE(harness.isIdleCheap());

    EXPECT_EQ(harness.clock(), 0);
    EXPECT_EQ(harness.layout(), KeyboardDuckProductionLayout::v2());
    EXPECT_EQ(harness.input().exactSourceMode(), Mode::synthetic);
    EXPECT_EQ(harness.input().coalescer().state().generation, generation);
    EXPECT_EQ(harness.input().coalescer().state().capability, KeyboardObservationCapability::unknown);
    EXPECT_EQ(harness.performance(), KeyboardDuckPerformanceTransient::fresh(generation));
    EXPECT_EQ(harness.currentKeyID(), std::nullopt);
    EXPECT_EQ(harness.lastPlan(), KeyboardDuckMovementPlan::idle);
    EXPECT_EQ(harness.lastGag(), KeyboardDuckSpecialKeyGagDecision::none(KeyboardDuckSpecialKeyGagMemory::empty));
    EXPECT_EQ(harness.lastAcrobatics(), std::nullopt);
    EXPECT_EQ(harness.lastPublish(), std::nullopt);
    EXPECT_EQ(harness.acrobaticsSeed(), 1u);
}

// Pushes each store one past its limit in turn: pending 1 to 2, effects 6 to 7, mailbox 1 to 2.
// Each breach must fail both its own check and allWithinBound.
TEST(KeyboardDuckStressHarness, BoundsFlagEveryStoreOverItsCapacity) {
    const Bounds within{1, 1, 1, 6, 6, 6, 1, 1, 9, 9};
    EXPECT_TRUE(within.allWithinBound());
    auto pending = within;
    pending.pendingHighWater = 2;
    EXPECT_FALSE(pending.pendingWithinBound());
    EXPECT_FALSE(pending.allWithinBound());
    auto fx = within;
    fx.fxOccupancy = 7;
    EXPECT_FALSE(fx.fxWithinBound());
    EXPECT_FALSE(fx.allWithinBound());
    auto mailbox = within;
    mailbox.coalescerMailboxHighWater = 2;
    EXPECT_FALSE(mailbox.mailboxWithinBound());
    EXPECT_FALSE(mailbox.allWithinBound());
}

// A slow single key is travelled to directly: the destination becomes current and nothing is left
// waiting.
TEST(KeyboardDuckStressHarness, ACalmKeyIsLandedOnAtOnce) {
    auto harness = makeHarness();
    typeSlowly(harness, codeA);
    const auto result = harness.publish();
    EXPECT_EQ(result.presentationIntent.intensityTier, Tier::slow);
    EXPECT_EQ(result.plan.destinationKeyID, KeyboardKeyID::a);
    EXPECT_EQ(harness.currentKeyID(), KeyboardKeyID::a);
    EXPECT_EQ(result.pendingOccupancy, 0);
    EXPECT_EQ(harness.performance().pendingDestination.pendingKeyID, std::nullopt);
    EXPECT_FALSE(result.skippedStale);
    EXPECT_EQ(harness.framesPublished(), 1u);
    EXPECT_EQ(harness.lastPublish(), result);
    EXPECT_EQ(harness.lastPlan(), result.plan);
    // The duck sets off: the machine is promoted to hopping, and so is the reported choreography.
    EXPECT_EQ(result.choreography.phase, Phase::hopping);
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::hopping);
    // The lights show the frame's intent.
    EXPECT_EQ(result.lightSnapshot, harness.input().snapshot());
    EXPECT_FALSE(harness.isIdleCheap());
}

// A 0.25 s stall with 200 codes at 2 ms each gives 0.25 + 200 × 0.002 = 0.65 s. A press and a
// release per code make 400 applied events, yet the mailbox never holds more than one.
TEST(KeyboardDuckStressHarness, AStalledFrameFloodedWithKeysPublishesNothingAndStaysBounded) {
    auto harness = makeHarness();
    harness.simulateDelayedFrame(0.25, flood(200));
    EXPECT_NEAR(harness.clock(), 0.65, 1e-9);
    EXPECT_EQ(harness.framesPublished(), 0u);
    EXPECT_EQ(harness.lastPublish(), std::nullopt);
    EXPECT_EQ(harness.input().coalescer().exactAppliedCount(), 400u);
    EXPECT_EQ(harness.bounds().coalescerMailboxHighWater, 1);
    EXPECT_TRUE(harness.bounds().allWithinBound());

    // Codes that name no key are skipped but still take their 2 ms.
    const std::vector<std::uint16_t> mixed{codeF1, 200, codeA};
    harness.simulateDelayedFrame(0, mixed);
    // Three codes at 2 ms move the clock 0.006 s. Only codeA's press and release apply (400 + 2 =
    // 402), and none of the three counts as an activity pulse.
    EXPECT_NEAR(harness.clock(), 0.656, 1e-9);
    EXPECT_EQ(harness.input().coalescer().exactAppliedCount(), 402u);
    EXPECT_EQ(harness.input().coalescer().activityPulseCount(), 0u);
    EXPECT_EQ(harness.input().coalescer().state().recentTargetKeyID, KeyboardKeyID::a);
}

// While the duck is busy during a frenzy, a newer destination replaces the one waiting in the
// single pending slot, and that replacement is counted as a stale skip.
TEST(KeyboardDuckStressHarness, ABurstKeepsOnlyTheNewestDestinationWaiting) {
    auto harness = makeHarness();
    typeSlowly(harness, codeA);
    harness.publish();
    ASSERT_EQ(harness.currentKeyID(), KeyboardKeyID::a);

    race(harness, 12);
    // Twelve racing keys 30 ms apart are expected to drive the adapted intensity to frenzy, which
    // is what leaves a destination waiting.
    ASSERT_EQ(harness.lastPublish()->choreography.adaptedIntensity, Tier::frenzy);
    const auto skipsBefore = harness.staleSkipsObserved();
    const auto waiting = harness.performance().pendingDestination.pendingKeyID;
    ASSERT_TRUE(waiting.has_value());

    harness.advance(0.03);
    harness.pressPhysical(codeM);
    harness.releasePhysical(codeM);
    const auto result = harness.publish();
    // The waiting key must differ from m; otherwise the publish below would not be a replacement
    // and no skip would be counted.
    EXPECT_NE(*waiting, KeyboardKeyID("m"));
    EXPECT_EQ(result.plan.destinationKeyID, KeyboardKeyID("m"));
    EXPECT_EQ(harness.performance().pendingDestination.pendingKeyID, KeyboardKeyID("m"));
    EXPECT_TRUE(result.skippedStale);
    EXPECT_EQ(harness.staleSkipsObserved(), skipsBefore + 1);
    EXPECT_EQ(result.pendingOccupancy, 1);
    // The duck has not reached the new key, so the current key is still a while m waits.
    EXPECT_EQ(harness.currentKeyID(), KeyboardKeyID::a);
    EXPECT_EQ(harness.pendingHighWater(), 1);

    // The same destination again is no skip.
    const auto again = harness.publish();
    EXPECT_EQ(harness.staleSkipsObserved(), skipsBefore + 1);
    EXPECT_EQ(again.pendingOccupancy, 1);
    EXPECT_TRUE(harness.bounds().allWithinBound());
    EXPECT_LE(harness.fxHighWater(), 6);
}

// Starting on q, a slow press of m plans a roll. Every roll or flip decision advances the seed by
// one, whether the acrobatic is used or held back.
TEST(KeyboardDuckStressHarness, EveryRollOrFlipDrawsAnAcrobaticWithTheNextSeed) {
    auto harness = makeHarness("q");
    typeSlowly(harness, codeM);
    auto result = harness.publish();
    ASSERT_EQ(result.plan.motionFamily, Family::roll);
    ASSERT_TRUE(result.acrobatics);
    EXPECT_TRUE(result.acrobatics->usedAcrobatics);
    EXPECT_EQ(harness.acrobaticsSeed(), 2u);
    // The memory records the chosen travel action and the clock of the publish that chose it.
    EXPECT_EQ(harness.performance().acrobaticsMemory,
              (KeyboardDuckAcrobaticsMemory{result.acrobatics->travelAction, harness.clock()}));
    EXPECT_EQ(harness.lastAcrobatics(), result.acrobatics);
    const auto lastAcrobaticAt = harness.clock();

    // 0.5 s later another roll is held back to a long hop, yet the seed still moves on.
    harness.setClock(lastAcrobaticAt + 0.05);
    harness.pressPhysical(codeQ);
    harness.setClock(lastAcrobaticAt + 0.5);
    harness.releasePhysical(codeQ);
    result = harness.publish();
    ASSERT_EQ(result.plan.motionFamily, Family::roll);
    // The selection names longHop with its first flag false, and it carries the unchanged memory,
    // so the last acrobatic time stays at the first roll.
    EXPECT_EQ(result.acrobatics,
              (KeyboardDuckAcrobaticsSelection{KeyboardDuckActionID::longHop, false, true,
                                               harness.performance().acrobaticsMemory}));
    EXPECT_EQ(harness.performance().acrobaticsMemory.lastAcrobaticTime, lastAcrobaticAt);
    EXPECT_EQ(harness.acrobaticsSeed(), 3u);

    // A short hop is no acrobatic: no decision, no seed.
    harness.advance(1.2);
    typeSlowly(harness, 13);  // w, next to q
    result = harness.publish();
    ASSERT_TRUE(result.plan.motionFamily == Family::hop || result.plan.motionFamily == Family::compactHop);
    EXPECT_EQ(result.acrobatics, std::nullopt);
    EXPECT_EQ(harness.lastAcrobatics(), std::nullopt);
    EXPECT_EQ(harness.acrobaticsSeed(), 3u);
}

// Return from q triggers the hero-landing gag, which spawns two effects in order: landing dust
// first, then contact fuzz.
TEST(KeyboardDuckStressHarness, GagsAndLandingsRaiseContactEffects) {
    auto harness = makeHarness("q");
    typeSlowly(harness, codeReturn);
    const auto result = harness.publish();
    EXPECT_EQ(result.gag.actionID, KeyboardDuckActionID::returnHeroLanding);
    EXPECT_EQ(harness.lastGag(), result.gag);
    EXPECT_EQ(harness.performance().gagMemory, result.gag.memory);
    // The hero landing raises dust, then a fuzz.
    ASSERT_EQ(result.fxOccupancy, 2);
    EXPECT_EQ(harness.performance().contactFX.active[0].kind, KeyboardDuckContactFXKind::landingDust);
    EXPECT_EQ(harness.performance().contactFX.active[1].kind, KeyboardDuckContactFXKind::contactFuzz);
    EXPECT_EQ(harness.fxHighWater(), 2);

    // Frames tick the effects out.
    harness.advance(0.3);
    EXPECT_EQ(harness.publish().fxOccupancy, 0);
    EXPECT_EQ(harness.fxHighWater(), 2);
}

// All nine seeds report a spawn, yet after a frame only six effects are live, and twenty more
// racing frames never push the high-water mark past six.
TEST(KeyboardDuckStressHarness, ContactEffectsNeverExceedSix) {
    auto harness = makeHarness();
    for (int index = 0; index < 9; ++index) {
        ASSERT_TRUE(harness.seedContactFXForTests(KeyboardDuckContactFXKind::contactFuzz));
    }
    harness.publish();
    EXPECT_EQ(harness.bounds().fxOccupancy, 6);
    EXPECT_EQ(harness.fxHighWater(), 6);
    race(harness, 20);
    EXPECT_EQ(harness.fxHighWater(), 6);
    EXPECT_TRUE(harness.bounds().fxWithinBound());

    // With effects disabled, seeding reports nothing spawned.
    harness.performance().contactFX.fxEnabled = false;
    EXPECT_EQ(harness.seedContactFXForTests(KeyboardDuckContactFXKind::landingDust), std::nullopt);
}

// Three busy starting states must all be settled by the same quiet period: racing, grabbed
// mid-race, and rear typing under a race.
TEST(KeyboardDuckStressHarness, AQuietPeriodSettlesTheStage) {
    const std::vector<std::pair<const char*, std::function<void(Harness&)>>> setups{
        {"racing", [](Harness& h) { race(h, 8); }},
        {"grabbed", [](Harness& h) {
             race(h, 8);
             h.interruptGrab();
         }},
        {"rear typing", [](Harness& h) {
             ASSERT_TRUE(h.enterRearTyping());
             race(h, 8);
             ASSERT_TRUE(h.performance().rearView.isActive);
         }},
    };
    for (const auto& [name, setup] : setups) {
        SCOPED_TRACE(name);
        auto harness = makeHarness();
        setup(harness);
        // Adds a waiting destination and a live effect on top of each setup, so quiesce has to
        // clear both.
        harness.offerPendingDestination(KeyboardKeyID("q"), true);
        harness.seedContactFXForTests(KeyboardDuckContactFXKind::landingDust);
        ASSERT_NE(harness.performance().stateMachine.phase(), Phase::idle);
        const double before = harness.clock();
        const auto frames = harness.framesPublished();

        // The clock is expected to move 1.33 s for quiesce(1). Settling ends at idle with no
        // pressed keys, no lights and no rear view, and publishes no frames.
        harness.quiesce(1);
        EXPECT_NEAR(harness.clock(), before + 1.33, 1e-9);
        EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::idle);
        EXPECT_TRUE(harness.performance().pendingDestination.isEmpty());
        EXPECT_TRUE(harness.performance().contactFX.isEmpty());
        EXPECT_FALSE(harness.performance().rearView.isActive);
        EXPECT_TRUE(harness.input().coalescer().state().pressedKeyIDs.empty());
        EXPECT_TRUE(harness.input().snapshot().isEmpty());
        EXPECT_EQ(harness.framesPublished(), frames);
        EXPECT_TRUE(harness.isIdleCheap());
    }
}

// A grab suspends the machine and drops live effects. Resuming with true goes to autoplay toward
// the latest target; resuming with false goes to idle and forgets the target.
TEST(KeyboardDuckStressHarness, GrabParksAndReleaseResumes) {
    auto harness = makeHarness();
    typeSlowly(harness, codeA);
    harness.publish();
    harness.seedContactFXForTests(KeyboardDuckContactFXKind::contactFuzz);
    harness.interruptGrab();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::suspended);
    EXPECT_TRUE(harness.performance().contactFX.isEmpty());
    EXPECT_EQ(harness.currentKeyID(), KeyboardKeyID::a);  // frame-free operations leave the key alone

    // Frames while held are counted by the machine and plan no travel.
    harness.advance(1);
    // A frame published while suspended still reports the suspended phase and is tallied by
    // ignoredWhileSuspendedCount instead of planning travel.
    typeSlowly(harness, codeQ);
    const auto held = harness.publish();
    EXPECT_EQ(held.choreography.phase, Phase::suspended);
    EXPECT_EQ(harness.performance().stateMachine.ignoredWhileSuspendedCount(), 1u);

    harness.resumeAfterGrab(true);
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::autoplay);
    EXPECT_EQ(harness.performance().stateMachine.latestTargetKeyID(), KeyboardKeyID("q"));

    harness.interruptGrab();
    harness.resumeAfterGrab(false);
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::idle);
    EXPECT_EQ(harness.performance().stateMachine.latestTargetKeyID(), std::nullopt);
}

// Teardown opens generation 2, rebuilds the state machine for it and empties the pressed keys. An
// event stamped with generation 1 is then refused and counted as stale, while new physical input
// still applies.
TEST(KeyboardDuckStressHarness, TeardownMakesOlderInputStale) {
    auto harness = makeHarness();
    const KeyboardSemanticInputEvent before{harness.clock(), KeyboardKeyID::a, KeyboardSemanticInputPhase::down,
                                            KeyboardKeyRole::character, std::nullopt, Mode::synthetic, generation};
    typeSlowly(harness, codeA);
    harness.publish();

    harness.interruptTeardown();
    const KeyboardSemanticInputGeneration next{2};
    EXPECT_EQ(harness.input().coalescer().state().generation, next);
    EXPECT_EQ(harness.performance().stateMachine, KeyboardDuckChoreographyStateMachine(next, 0.12));
    EXPECT_TRUE(harness.input().coalescer().state().pressedKeyIDs.empty());
    EXPECT_EQ(harness.input().coalescer().state().sourceMode, Mode::synthetic);

    EXPECT_FALSE(harness.ingestExactEvent(before));
    EXPECT_EQ(harness.input().coalescer().ignoredStaleGenerationCount(), 1u);
    EXPECT_EQ(harness.pressPhysical(codeZ), KeyboardSyntheticIngestResult::appliedExact(KeyboardKeyID("z")));
}

// Put-away and reset both return the stage to rest. Put-away keeps the last publish, while reset
// clears the last plan, gag, acrobatics, publish and mailbox mark and brings the generation back
// to 1. Both keep the current key, frame and skip counts, high-water marks and seed.
TEST(KeyboardDuckStressHarness, PutAwayAndResetClearTheInputButKeepTheCounts) {
    auto harness = makeHarness();
    typeSlowly(harness, codeReturn);
    harness.publish();
    race(harness, 10);
    const auto frames = harness.framesPublished();
    const auto skips = harness.staleSkipsObserved();
    const auto pendingHigh = harness.pendingHighWater();
    const auto fxHigh = harness.fxHighWater();
    const auto seed = harness.acrobaticsSeed();
    const auto key = harness.currentKeyID();
    ASSERT_GT(fxHigh, 0);

    harness.interruptPutAway();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::idle);
    EXPECT_EQ(harness.input().coalescer().exactAppliedCount(), 0u);
    EXPECT_TRUE(harness.lastPublish().has_value());
    EXPECT_EQ(harness.currentKeyID(), key);
    EXPECT_EQ(harness.acrobaticsSeed(), seed);

    race(harness, 3);
    const auto keyBeforeReset = harness.currentKeyID();
    harness.reset();
    EXPECT_EQ(harness.currentKeyID(), keyBeforeReset);
    // The three racing keys after put-away each published a frame, and reset does not take those
    // back.
    EXPECT_EQ(harness.framesPublished(), frames + 3);
    EXPECT_GE(harness.staleSkipsObserved(), skips);
    EXPECT_EQ(harness.pendingHighWater(), pendingHigh);
    EXPECT_EQ(harness.fxHighWater(), fxHigh);
    EXPECT_GE(harness.acrobaticsSeed(), seed);
    EXPECT_EQ(harness.lastPlan(), KeyboardDuckMovementPlan::idle);
    EXPECT_EQ(harness.lastGag(), KeyboardDuckSpecialKeyGagDecision::none(KeyboardDuckSpecialKeyGagMemory::empty));
    EXPECT_EQ(harness.lastAcrobatics(), std::nullopt);
    EXPECT_EQ(harness.lastPublish(), std::nullopt);
    EXPECT_EQ(harness.input().coalescer().mailboxHighWater(), 0);
    EXPECT_EQ(harness.performance().stateMachine.generation(), generation);
    EXPECT_TRUE(harness.isIdleCheap());
}

// Switching to activity input opens generation 2 in activity mode and leaves the waiting
// destination in place. The first activity frame names no destination, so the waiting slot is
// emptied.
TEST(KeyboardDuckStressHarness, ActivityRealignmentStartsAGenerationWithoutKeys) {
    auto harness = makeHarness();
    typeSlowly(harness, codeA);
    harness.publish();
    harness.offerPendingDestination(KeyboardKeyID("q"), false);

    harness.realignGenerationAfterActivityMode();
    EXPECT_EQ(harness.input().coalescer().state().generation, KeyboardSemanticInputGeneration{2});
    EXPECT_EQ(harness.input().coalescer().state().sourceMode, Mode::activity);
    EXPECT_EQ(harness.performance().stateMachine.generation(), KeyboardSemanticInputGeneration{2});
    EXPECT_EQ(harness.performance().pendingDestination.pendingKeyID, KeyboardKeyID("q"));  // the rest stays

    harness.advance(0.5);
    EXPECT_EQ(harness.pulseActivity(), KeyboardSyntheticIngestResult::activityPulseApplied());
    const auto result = harness.publish();
    EXPECT_EQ(result.presentationIntent.sourceMode, Mode::activity);
    EXPECT_EQ(result.plan.destinationKeyID, std::nullopt);
    EXPECT_EQ(result.pendingOccupancy, 0);  // activity input names no key to wait for
    EXPECT_EQ(harness.currentKeyID(), KeyboardKeyID::a);
}

// Rear typing is refused while hopping and accepted once quiesce(0) brings the stage to idle.
// While rear typing, beginHoppingForTests does not change the phase.
TEST(KeyboardDuckStressHarness, RearTypingThroughTheHarness) {
    auto harness = makeHarness();
    harness.beginHoppingForTests();
    EXPECT_FALSE(harness.enterRearTyping());
    harness.quiesce(0);
    ASSERT_TRUE(harness.enterRearTyping());
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::rearTyping);
    harness.beginHoppingForTests();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::rearTyping);

    harness.advance(1);
    // A slow slash is answered by a right-wing press aimed exactly at slash, without leaving rear
    // typing.
    typeSlowly(harness, codeSlash);
    const auto result = harness.publish();
    EXPECT_EQ(result.choreography.phase, Phase::rearTyping);
    const auto& decision = harness.performance().rearView.lastDecision;
    EXPECT_TRUE(decision.isActive);
    EXPECT_EQ(decision.primaryActionID, KeyboardDuckActionID::wingPress);
    EXPECT_EQ(decision.exactTargetKeyID, KeyboardKeyID("slash"));
    EXPECT_EQ(decision.wingSide, KeyboardDuckRearWingSide::right);

    harness.exitRearTyping();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::idle);
    EXPECT_EQ(harness.performance().rearView, KeyboardDuckRearViewController::inactive);
}

// Each seeding call writes one piece of pipeline state directly, using the harness clock (2.0 s
// here) as its time stamp.
TEST(KeyboardDuckStressHarness, SeedingPutsThePipelineIntoAChosenState) {
    auto harness = makeHarness();
    harness.advance(2);
    harness.seedGagMemoryForTests(KeyboardKeyRole::space, KeyboardDuckActionID::spaceSideLeap);
    EXPECT_EQ(harness.performance().gagMemory,
              (KeyboardDuckSpecialKeyGagMemory{KeyboardKeyRole::space, KeyboardDuckActionID::spaceSideLeap, 2.0}));

    const auto spawned = harness.seedContactFXForTests(KeyboardDuckContactFXKind::landingDust);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(*spawned, (KeyboardDuckContactFXIntent{1, KeyboardDuckContactFXKind::landingDust, 2.0, 0.28,
                                                     KeyboardDuckSecondaryMotionFlags::none, std::nullopt}));

    using Offer = KeyboardDuckPendingDestinationSlot::OfferResult;
    // The second field of the offer result reports whether a waiting key was replaced: the first
    // offer fills an empty slot, and the second replaces q with w. Offers made outside a frame are
    // not counted as stale skips.
    EXPECT_EQ(harness.offerPendingDestination(KeyboardKeyID("q"), false), (Offer{true, false}));
    EXPECT_EQ(harness.offerPendingDestination(KeyboardKeyID("w"), true), (Offer{true, true}));
    EXPECT_EQ(harness.staleSkipsObserved(), 0u);  // only frames count skips

    // The exact intent reaches only the state machine; the coalescer keeps no pending presentation
    // and the lights stay dark.
    harness.applyExactIntentForTests(KeyboardKeyID("w"), Tier::fast,
                                     std::unordered_set<KeyboardKeyID>{KeyboardKeyID::a});
    const auto snapshot = harness.performance().stateMachine.snapshot();
    EXPECT_EQ(snapshot.latestTargetKeyID, KeyboardKeyID::w);
    EXPECT_EQ(snapshot.adaptedIntensity, Tier::fast);
    EXPECT_EQ(snapshot.sourceMode, Mode::exact);
    EXPECT_EQ(snapshot.phase, Phase::targeting);
    EXPECT_FALSE(harness.input().coalescer().hasPendingPresentation());
    EXPECT_TRUE(harness.input().snapshot().isEmpty());

    harness.beginHoppingForTests();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::hopping);
    // Once grabbed, the machine stays suspended even when hopping is forced.
    harness.interruptGrab();
    harness.beginHoppingForTests();
    EXPECT_EQ(harness.performance().stateMachine.phase(), Phase::suspended);
}

// Every time argument that is negative, NaN, infinite or earlier than the clock must throw
// KeyboardSyntheticHarnessError with "harness" in its message. The harness must also compare equal
// to the copy taken before the call.
TEST(KeyboardDuckStressHarness, RefusedTimesChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::uint16_t> codes{codeA, codeZ};
    const std::vector<std::pair<const char*, std::function<void(Harness&)>>> calls{
        {"advance(-0.1)", [](Harness& h) { h.advance(-0.1); }},
        {"advance(NaN)", [&](Harness& h) { h.advance(nan); }},
        {"setClock(earlier)", [](Harness& h) { h.setClock(0.5); }},
        {"setClock(NaN)", [&](Harness& h) { h.setClock(nan); }},
        {"simulateDelayedFrame(-0.25)", [&](Harness& h) { h.simulateDelayedFrame(-0.25, codes); }},
        {"simulateDelayedFrame(NaN)", [&](Harness& h) { h.simulateDelayedFrame(nan, codes); }},
        {"simulateDelayedFrame(inf)", [&](Harness& h) { h.simulateDelayedFrame(inf, codes); }},
        {"quiesce(-1)", [](Harness& h) { h.quiesce(-1); }},
        {"quiesce(NaN)", [&](Harness& h) { h.quiesce(nan); }},
        {"quiesce(inf)", [&](Harness& h) { h.quiesce(inf); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        auto harness = makeHarness();
        // advance(1) plus the 0.45 s key leaves the clock at 1.45, so setClock(0.5) below moves it
        // backwards.
        harness.advance(1);
        typeSlowly(harness, codeA);
        harness.publish();
        harness.seedContactFXForTests(KeyboardDuckContactFXKind::contactFuzz);
        const auto before = harness;
        try {
            call(harness);
            ADD_FAILURE() << "accepted";
        } catch (const KeyboardSyntheticHarnessError& error) {
            EXPECT_NE(std::string(error.what()).find("harness"), std::string::npos) << error.what();
        }
        EXPECT_EQ(harness, before);
        harness.performance().contactFX.clear();
    }
}

// Six scripts mix bursts, stalls, grabs, put-aways, generation changes, rear view, effect seeding,
// quiet periods and resets. The bounds are checked after every single step, and each script must
// publish at least one frame.
TEST(KeyboardDuckStressHarness, ScriptedLoadsStayWithinBoundsAfterEveryStep) {
    using Step = std::function<void(Harness&)>;
    const Step burst = [](Harness& h) { race(h, 25); };
    // A 0.25 s stall carrying 500 codes, followed by one frame that has to absorb the backlog.
    const Step floodStall = [](Harness& h) {
        h.simulateDelayedFrame(0.25, flood(500));
        h.publish();
    };
    const Step slowKeys = [](Harness& h) {
        for (const auto code : {codeQ, codeM, codeDigit1, codeSlash, codeReturn}) {
            h.advance(0.2);
            typeSlowly(h, code);
            h.publish();
        }
    };
    const Step grab = [](Harness& h) {
        h.interruptGrab();
        race(h, 4);
        h.resumeAfterGrab(true);
        h.publish();
    };
    const Step putAway = [](Harness& h) {
        h.interruptPutAway();
        h.publish();
    };
    const Step teardown = [](Harness& h) {
        h.interruptTeardown();
        race(h, 5, 3);
    };
    const Step activity = [](Harness& h) {
        h.realignGenerationAfterActivityMode();
        for (int index = 0; index < 30; ++index) {
            h.advance(0.02);
            h.pulseActivity();
            h.publish();
        }
    };
    // quiesce(0.5) first brings the stage to idle, because entering rear typing is refused while
    // hopping.
    const Step rear = [](Harness& h) {
        h.quiesce(0.5);
        h.enterRearTyping();
        race(h, 6, 5);
        h.exitRearTyping();
    };
    // Eight seeds go past the six-effect cap before a frame is published.
    const Step effects = [](Harness& h) {
        for (int index = 0; index < 8; ++index) h.seedContactFXForTests(KeyboardDuckContactFXKind::landingDust);
        h.publish();
    };
    const Step quiet = [](Harness& h) { h.quiesce(2); };
    const Step reset = [](Harness& h) { h.reset(); };

    const std::vector<std::pair<const char*, std::vector<Step>>> scripts{
        {"flood after flood", {floodStall, floodStall, floodStall, quiet}},
        {"bursts and grabs", {slowKeys, burst, grab, burst, grab, quiet}},
        {"put away mid-burst", {burst, putAway, burst, floodStall, reset}},
        {"generations", {burst, teardown, floodStall, teardown, activity, teardown, burst}},
        {"rear view under load", {rear, floodStall, rear, effects, burst, quiet}},
        {"effects storm", {effects, effects, burst, effects, grab, effects, reset, effects}},
    };
    for (const auto& [name, steps] : scripts) {
        SCOPED_TRACE(name);
        // Every script starts with the duck on f.
        auto harness = makeHarness("f");
        for (std::size_t index = 0; index < steps.size(); ++index) {
            steps[index](harness);
            const auto bounds = harness.bounds();
            EXPECT_TRUE(bounds.allWithinBound()) << "after step " << index;
            EXPECT_LE(bounds.fxHighWater, 6);
            EXPECT_LE(bounds.pendingHighWater, 1);
            EXPECT_LE(bounds.coalescerMailboxHighWater, 1);
        }
        EXPECT_GT(harness.framesPublished(), 0u);
        harness.performance().contactFX.clear();
    }
}
