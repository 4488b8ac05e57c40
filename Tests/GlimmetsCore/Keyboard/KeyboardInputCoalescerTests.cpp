/*
 * Exercises the input coalescer, which screens exact key events and activity pulses by source mode
 * and generation, applies accepted ones to a semantic input state and a cadence projector, and
 * publishes the result into a one-slot mailbox. A reader peeks that slot with presentationIntent
 * or empties it with drainPresentationIntent. Publishing over an unread slot counts a drop, input
 * of the wrong generation is refused and counted, and activity-mode events sent to ingestExact are
 * refused without counting. beginNewGeneration clears the input state and keeps the counters,
 * whereas reset zeroes the counters and keeps generation, source mode and capability.
 */
#include "Keyboard/KeyboardInputCoalescer.h"

#include <gtest/gtest.h>

using namespace glimmets;
using InputPhase = KeyboardSemanticInputPhase;
using Mode = KeyboardSemanticInputSourceMode;
using Tier = KeyboardSemanticActivityIntensityTier;
using Intent = KeyboardSemanticLightChoreographyIntent;

namespace {

// The generation every event gets unless a test passes another.
const KeyboardSemanticInputGeneration first{1};

// As the stage product makes it: synthetic, generation 1, default cadence.
KeyboardInputCoalescer makeCoalescer() {
    KeyboardSemanticInputState state;
    state.generation = first;
    return KeyboardInputCoalescer(state, KeyboardActivityCadenceProjector());
}

// Builds an event with the time first, a character role and exact mode unless told otherwise.
KeyboardSemanticInputEvent key(const char* id, InputPhase phase, double at, Mode mode = Mode::exact,
                               KeyboardSemanticInputGeneration generation = first) {
    return {at, KeyboardKeyID(id), phase, KeyboardKeyRole::character, std::nullopt, mode, generation};
}

}  // namespace

TEST(KeyboardInputCoalescer, StartsEmpty) {
    const auto coalescer = makeCoalescer();
    EXPECT_FALSE(coalescer.hasPendingPresentation());
    EXPECT_EQ(coalescer.mailboxHighWater(), 0);
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), 0u);
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 0u);
    EXPECT_EQ(coalescer.exactAppliedCount(), 0u);
    EXPECT_EQ(coalescer.activityPulseCount(), 0u);
    EXPECT_EQ(coalescer.lastChoreographyIntent(), Intent::none);
    // One slot means each publish replaces whatever is there.
    EXPECT_EQ(KeyboardInputCoalescer::mailboxSlotCount, 1);
}

TEST(KeyboardInputCoalescer, ABurstLeavesOnePendingPresentation) {
    auto coalescer = makeCoalescer();
    // Each accepted event publishes; the second and third overwrite an unread slot, giving 2 drops
    // with a high water of only 1.
    EXPECT_TRUE(coalescer.ingestExact(key("h", InputPhase::down, 0.0)));
    EXPECT_TRUE(coalescer.ingestExact(key("h", InputPhase::up, 0.05)));
    EXPECT_TRUE(coalescer.ingestExact(key("i", InputPhase::down, 0.1)));
    EXPECT_TRUE(coalescer.hasPendingPresentation());
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), 2u);
    EXPECT_EQ(coalescer.mailboxHighWater(), 1);
    EXPECT_EQ(coalescer.exactAppliedCount(), 3u);

    // Reading without draining leaves the slot occupied.
    const auto intent = coalescer.presentationIntent(0.1);
    // Peeking twice gives equal intents and leaves the slot occupied.
    EXPECT_EQ(intent, coalescer.presentationIntent(0.1));
    EXPECT_TRUE(coalescer.hasPendingPresentation());
    // h was pressed and released, so only i remains pressed.
    EXPECT_EQ(intent.pressedKeyIDs, std::unordered_set<KeyboardKeyID>{KeyboardKeyID("i")});
    EXPECT_EQ(intent.latestExactTargetKeyID, KeyboardKeyID("i"));
    EXPECT_EQ(intent.generation, first);
    EXPECT_EQ(intent.sourceMode, Mode::synthetic);  // the reducer never sets the state's source mode

    const auto drained = coalescer.drainPresentationIntent(0.1);
    ASSERT_TRUE(drained.has_value());
    EXPECT_EQ(*drained, intent);
    // After a drain the slot is empty, so a second drain gives nullopt.
    EXPECT_EQ(coalescer.drainPresentationIntent(0.1), std::nullopt);
    EXPECT_FALSE(coalescer.hasPendingPresentation());

    EXPECT_TRUE(coalescer.ingestExact(key("i", InputPhase::up, 0.2)));
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), 2u);  // the slot was empty
    EXPECT_EQ(coalescer.mailboxHighWater(), 1);
}

TEST(KeyboardInputCoalescer, RefusesActivityEventsUncountedAndStaleOnesCounted) {
    auto coalescer = makeCoalescer();
    ASSERT_TRUE(coalescer.ingestExact(key("a", InputPhase::down, 0.0)));
    // A full copy, so the next check can compare every field and counter at once.
    const auto before = coalescer;

    // An activity-mode event is refused here without touching even the stale counter.
    EXPECT_FALSE(coalescer.ingestExact(key("s", InputPhase::down, 0.1, Mode::activity)));
    EXPECT_EQ(coalescer, before);

    // Generation 0 is below and generation 2 above the current 1; both count as stale, so any
    // mismatch is refused.
    EXPECT_FALSE(
        coalescer.ingestExact(key("s", InputPhase::down, 0.1, Mode::exact, KeyboardSemanticInputGeneration{0})));
    EXPECT_FALSE(coalescer.ingestActivityPulse(0.1, KeyboardSemanticInputGeneration{2}));
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 2u);
    EXPECT_EQ(coalescer.state(), before.state());
    EXPECT_EQ(coalescer.cadence(), before.cadence());
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), before.droppedUnreadPublishCount());
    EXPECT_EQ(coalescer.exactAppliedCount(), 1u);
}

TEST(KeyboardInputCoalescer, PulsesSwitchToActivityAndALaterKeySetsTheTargetAgain) {
    auto coalescer = makeCoalescer();
    ASSERT_TRUE(coalescer.ingestExact(key("a", InputPhase::down, 0.0)));
    // A down followed by a repeat of the same key sets both flags of the choreography intent.
    ASSERT_TRUE(coalescer.ingestExact(key("a", InputPhase::repeat, 0.03)));
    EXPECT_EQ(coalescer.lastChoreographyIntent(), (Intent{true, true}));

    // An activity pulse switches the mode to activity and clears both the exact target and the
    // choreography intent.
    ASSERT_TRUE(coalescer.ingestActivityPulse(0.1, first));
    EXPECT_EQ(coalescer.activityPulseCount(), 1u);
    auto intent = coalescer.presentationIntent(0.1);
    EXPECT_EQ(intent.latestExactTargetKeyID, std::nullopt);
    EXPECT_EQ(intent.sourceMode, Mode::activity);
    EXPECT_EQ(intent.choreographyIntent, Intent::none);

    // A later exact key restores the target, but the source mode stays activity.
    ASSERT_TRUE(coalescer.ingestExact(key("s", InputPhase::down, 0.2)));
    intent = coalescer.presentationIntent(0.2);
    EXPECT_EQ(intent.sourceMode, Mode::activity);
    EXPECT_EQ(intent.latestExactTargetKeyID, KeyboardKeyID("s"));
}

TEST(KeyboardInputCoalescer, IntensityFollowsTheCadenceAndGoesIdleAfterSilence) {
    auto coalescer = makeCoalescer();
    // Presses 0.1 s apart are fast typing.
    for (int index = 0; index < 4; ++index) {
        // Down and up edges 0.1 s apart, the last at 0.3 s, put the cadence at fast.
        ASSERT_TRUE(coalescer.ingestExact(key("a", index % 2 ? InputPhase::up : InputPhase::down, 0.1 * index)));
    }
    EXPECT_EQ(coalescer.state().activityIntensity, Tier::fast);
    EXPECT_EQ(coalescer.presentationIntent(0.5).intensityTier, Tier::fast);
    EXPECT_EQ(coalescer.tick(0.5), Tier::fast);
    EXPECT_TRUE(coalescer.cadence().lastAnyPulseAt().has_value());

    // Last edge 0.3 s plus 1.0 s idleSilence gives 1.3 s, exactly the silence, so the tier reads
    // idle and tick clears the last pulse.
    const double silent = 0.3 + coalescer.cadence().thresholds().idleSilence;
    EXPECT_EQ(coalescer.presentationIntent(silent).intensityTier, Tier::idle);
    EXPECT_EQ(coalescer.tick(silent), Tier::idle);
    EXPECT_EQ(coalescer.state().activityIntensity, Tier::idle);
    EXPECT_EQ(coalescer.cadence().lastAnyPulseAt(), std::nullopt);

    // A drain refreshes the state's intensity for its time.
    ASSERT_TRUE(coalescer.ingestActivityPulse(5.0, first));
    EXPECT_EQ(coalescer.state().activityIntensity, Tier::singleTap);
    // The drain at 7.0 s, 2 s after the pulse, refreshes the stored intensity to idle.
    ASSERT_TRUE(coalescer.drainPresentationIntent(7.0).has_value());
    EXPECT_EQ(coalescer.state().activityIntensity, Tier::idle);
}

TEST(KeyboardInputCoalescer, NewGenerationKeepsCountersAndResetZeroesThem) {
    auto coalescer = makeCoalescer();
    ASSERT_TRUE(coalescer.ingestExact(key("a", InputPhase::down, 0.0)));
    ASSERT_TRUE(coalescer.ingestExact(key("s", InputPhase::down, 0.1)));
    // Generation 9 does not match 1, so this event is counted stale.
    ASSERT_FALSE(
        coalescer.ingestExact(key("d", InputPhase::down, 0.2, Mode::exact, KeyboardSemanticInputGeneration{9})));

    // Generation 1 becomes 2, pressed keys, mailbox and cadence are cleared, while the counters
    // keep 2 applied events, 1 drop (s over the unread a) and 1 stale event.
    coalescer.beginNewGeneration(KeyboardObservationCapability::available, Mode::exact);
    EXPECT_EQ(coalescer.state().generation, KeyboardSemanticInputGeneration{2});
    EXPECT_TRUE(coalescer.state().pressedKeyIDs.empty());
    EXPECT_EQ(coalescer.state().capability, KeyboardObservationCapability::available);
    EXPECT_EQ(coalescer.state().sourceMode, Mode::exact);
    EXPECT_FALSE(coalescer.hasPendingPresentation());
    EXPECT_EQ(coalescer.cadence().lastAnyPulseAt(), std::nullopt);
    EXPECT_EQ(coalescer.exactAppliedCount(), 2u);
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), 1u);
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 1u);
    EXPECT_EQ(coalescer.mailboxHighWater(), 1);

    // Input of the old generation is now stale.
    EXPECT_FALSE(coalescer.ingestExact(key("a", InputPhase::up, 0.3)));
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 2u);

    ASSERT_TRUE(coalescer.ingestActivityPulse(0.4, KeyboardSemanticInputGeneration{2}));
    // Reset keeps generation 2, the activity mode the last pulse set and the capability, but
    // zeroes every counter and restores a default cadence.
    coalescer.reset();
    EXPECT_EQ(coalescer.state().generation, KeyboardSemanticInputGeneration{2});
    EXPECT_EQ(coalescer.state().sourceMode, Mode::activity);
    EXPECT_EQ(coalescer.state().capability, KeyboardObservationCapability::available);
    EXPECT_EQ(coalescer.exactAppliedCount(), 0u);
    EXPECT_EQ(coalescer.activityPulseCount(), 0u);
    EXPECT_EQ(coalescer.droppedUnreadPublishCount(), 0u);
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 0u);
    EXPECT_EQ(coalescer.mailboxHighWater(), 0);
    EXPECT_FALSE(coalescer.hasPendingPresentation());
    EXPECT_EQ(coalescer.cadence(), KeyboardActivityCadenceProjector());
}
