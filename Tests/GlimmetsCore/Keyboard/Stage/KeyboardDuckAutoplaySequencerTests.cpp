/*
 * Tests the autoplay sequencer, which walks a fixed eight-key pattern as synthetic presses and
 * releases and wraps at the end. Each next(now, generation) call either presses the target at the
 * pattern index and advances the index, or releases the held key. The tests cover start-index
 * handling, construction with a held key, reset without a release, and how the generation stamped
 * on each event decides whether the coalescer accepts it.
 */
#include "Keyboard/Stage/KeyboardDuckAutoplaySequencer.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/KeyboardInputCoalescer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;
using Sequencer = KeyboardDuckAutoplaySequencer;
using Target = KeyboardDuckAutoplaySequencer::Target;
using Role = KeyboardKeyRole;
using InputPhase = KeyboardSemanticInputPhase;
using Generation = KeyboardSemanticInputGeneration;

namespace {

struct ExpectedStep {
    InputPhase phase;
    const char* key;
    Role role;
    // The index the step reports, which is compared with the step's own index field.
    int sequenceIndex;
};

// The full expected event has the given time, no modifiers, a synthetic source and the given
// generation. Step equality therefore checks every event field along with the index.
void expectStep(const KeyboardDuckAutoplayStep& step, const ExpectedStep& expected, double now,
                Generation generation) {
    KeyboardSemanticInputEvent event;
    event.monotonicTimestamp = now;
    event.keyID = KeyboardKeyID(expected.key);
    event.phase = expected.phase;
    event.role = expected.role;
    event.modifiers = std::nullopt;
    event.sourceMode = KeyboardSemanticInputSourceMode::synthetic;
    event.generation = generation;
    EXPECT_EQ(step, (KeyboardDuckAutoplayStep{event, expected.sequenceIndex}));
}

}  // namespace

TEST(KeyboardDuckAutoplaySequencer, DefaultPatternIsEightKeysOfTheBoard) {
    const std::vector<Target> expected{
        {KeyboardKeyID("a"), Role::character},     {KeyboardKeyID("space"), Role::space},
        {KeyboardKeyID("return"), Role::return_},  {KeyboardKeyID("w"), Role::character},
        {KeyboardKeyID("tab"), Role::tab},         {KeyboardKeyID("delete"), Role::delete_},
        {KeyboardKeyID("z"), Role::character},     {KeyboardKeyID("slash"), Role::character},
    };
    ASSERT_EQ(Sequencer::defaultPattern.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(Sequencer::defaultPattern[index], expected[index]) << index;
        // Every key is on the stage's board with the role it has there.
        const auto* key = KeyboardDuckProductionLayout::v2().key(expected[index].keyID);
        ASSERT_NE(key, nullptr) << expected[index].keyID.rawValue;
        EXPECT_EQ(key->role, expected[index].role) << expected[index].keyID.rawValue;
    }
}

TEST(KeyboardDuckAutoplaySequencer, PressesAndReleasesThePatternInTurnAndRepeats) {
    // A press reports its target's index. A release reports the index already advanced, so the
    // release of slash reports 0 after the wrap.
    const std::vector<ExpectedStep> cycle{
        {InputPhase::down, "a", Role::character, 0},     {InputPhase::up, "a", Role::character, 1},
        {InputPhase::down, "space", Role::space, 1},     {InputPhase::up, "space", Role::space, 2},
        {InputPhase::down, "return", Role::return_, 2},  {InputPhase::up, "return", Role::return_, 3},
        {InputPhase::down, "w", Role::character, 3},     {InputPhase::up, "w", Role::character, 4},
        {InputPhase::down, "tab", Role::tab, 4},         {InputPhase::up, "tab", Role::tab, 5},
        {InputPhase::down, "delete", Role::delete_, 5},  {InputPhase::up, "delete", Role::delete_, 6},
        {InputPhase::down, "z", Role::character, 6},     {InputPhase::up, "z", Role::character, 7},
        {InputPhase::down, "slash", Role::character, 7}, {InputPhase::up, "slash", Role::character, 0},
    };
    Sequencer sequencer;
    EXPECT_EQ(sequencer.patternIndex(), 0);
    EXPECT_FALSE(sequencer.hasHeldKey());
    const Generation generation{4};
    double now = 10;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < cycle.size(); ++index) {
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(index));
            expectStep(sequencer.next(now, generation), cycle[index], now, generation);
            EXPECT_EQ(sequencer.hasHeldKey(), cycle[index].phase == InputPhase::down);
            // After step i the index is (i/2+1)%8. Step 0 (press a) and step 1 (release a) both
            // give 1, and step 15 gives 8%8=0. The second round shows the wrap repeats.
            EXPECT_EQ(sequencer.patternIndex(), (static_cast<int>(index) / 2 + 1) % 8);
            now += 0.125;
        }
    }
}

TEST(KeyboardDuckAutoplaySequencer, StartingIndexIsClampedAndWrapped) {
    // A negative start is clamped to 0 and equals a default-built sequencer.
    const Sequencer negative(-3);
    EXPECT_EQ(negative.patternIndex(), 0);
    EXPECT_EQ(negative, Sequencer());

    // A start of 10 is kept as given, but the first press uses 10 mod 8 = 2 ("return") and leaves
    // the index at 3.
    Sequencer beyond(10);
    EXPECT_EQ(beyond.patternIndex(), 10);
    expectStep(beyond.next(1, Generation::zero), {InputPhase::down, "return", Role::return_, 2}, 1, Generation::zero);
    EXPECT_EQ(beyond.patternIndex(), 3);
    expectStep(beyond.next(2, Generation::zero), {InputPhase::up, "return", Role::return_, 3}, 2, Generation::zero);

    // A sequencer made holding a key releases it first.
    Sequencer holding(5, Target(KeyboardKeyID("q"), Role::character));
    EXPECT_TRUE(holding.hasHeldKey());
    expectStep(holding.next(3, Generation::zero), {InputPhase::up, "q", Role::character, 5}, 3, Generation::zero);
    expectStep(holding.next(4, Generation::zero), {InputPhase::down, "delete", Role::delete_, 5}, 4,
               Generation::zero);
}

TEST(KeyboardDuckAutoplaySequencer, ResetDropsTheHeldKeyWithoutARelease) {
    Sequencer sequencer;
    // Five steps press and release a, press and release space, then press return, which stays
    // held.
    for (int step = 0; step < 5; ++step) sequencer.next(step, Generation::zero);  // "return" held
    ASSERT_TRUE(sequencer.hasHeldKey());
    EXPECT_EQ(sequencer.heldTarget(), Target(KeyboardKeyID("return"), Role::return_));
    // Reset restores the default state and emits no release, so the next call presses "a" at index
    // 0.
    sequencer.reset();
    EXPECT_EQ(sequencer, Sequencer());
    expectStep(sequencer.next(6, Generation::zero), {InputPhase::down, "a", Role::character, 0}, 6, Generation::zero);
}

TEST(KeyboardDuckAutoplaySequencer, EventsCarryTheGivenGenerationAndFeedTheCoalescer) {
    KeyboardSemanticInputState initial;
    initial.generation = Generation{2};
    // The coalescer starts at generation 2, so the press stamped 2 is accepted and marks "a"
    // pressed.
    KeyboardInputCoalescer coalescer(initial);
    Sequencer sequencer;

    const auto press = sequencer.next(1, Generation{2});
    EXPECT_TRUE(coalescer.ingestExact(press.event));
    EXPECT_EQ(coalescer.state().recentTargetKeyID, KeyboardKeyID("a"));
    EXPECT_EQ(coalescer.state().pressedKeyIDs.count(KeyboardKeyID("a")), 1u);

    // After an interrupt the caller passes the new generation; a step made with the old one is stale.
    coalescer.beginNewGeneration();
    // The sequencer stamps whatever generation it is handed. After beginNewGeneration, this
    // release still carries 2, so it is rejected and counted as stale.
    const auto late = sequencer.next(1.1, Generation{2});
    EXPECT_EQ(late.event.generation, Generation{2});
    EXPECT_FALSE(coalescer.ingestExact(late.event));
    EXPECT_EQ(coalescer.ignoredStaleGenerationCount(), 1u);

    // The next call presses space with generation 3, which the coalescer accepts after the
    // interrupt.
    const auto fresh = sequencer.next(1.2, Generation{3});
    EXPECT_EQ(fresh.event.generation, Generation{3});
    EXPECT_EQ(fresh.event.sourceMode, KeyboardSemanticInputSourceMode::synthetic);
    EXPECT_TRUE(coalescer.ingestExact(fresh.event));
    EXPECT_EQ(coalescer.state().recentTargetKeyID, KeyboardKeyID("space"));
}
