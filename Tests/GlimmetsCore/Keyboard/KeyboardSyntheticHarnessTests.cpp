/*
 * Drives a KeyboardSyntheticHarness through physical presses, releases, repeats, pulses and clock
 * steps, and checks what reaches its coalescer, its light engine and its published snapshot. Each
 * test builds a fresh harness with makeHarness, whose coalescer starts at generation 1. The
 * harness is a value type, so tests copy it and compare with == to prove that refused or ignored
 * calls left it untouched. refusal turns a thrown KeyboardSyntheticHarnessError into its kind, so
 * the constructor and clock refusal rules read as plain expectations. Fading is observed only by
 * advancing the harness clock and then calling tickLights or publishSnapshot.
 */
#include "Keyboard/KeyboardSyntheticHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace glimmets;
using IngestResult = KeyboardSyntheticIngestResult;
using Class = KeyboardPhysicalKeyUnsupportedClass;
using Mode = KeyboardSemanticInputSourceMode;
using HighlightPhase = KeyboardHighlightPhase;
using ErrorKind = KeyboardSyntheticHarnessError::Kind;

namespace {

// Defaults to synthetic mode at clock 0. The constructor itself refuses an activity mode or a
// non-finite clock, so tests of those refusals call this helper inside refusal.
KeyboardSyntheticHarness makeHarness(Mode mode = Mode::synthetic, double clock = 0) {
    KeyboardSemanticInputState state;
    // Generation 1 is the baseline the tests compare against: beginNewGeneration later moves it to
    // 2, and reset returns it to 1.
    state.generation = KeyboardSemanticInputGeneration{1};
    return KeyboardSyntheticHarness(clock, KeyboardInputCoalescer(state), KeyboardLightStateEngine(), mode);
}

// The kind of error a refused call throws; none when it is accepted.
template <typename Call>
std::optional<ErrorKind> refusal(Call&& call) {
    try {
        call();
    } catch (const KeyboardSyntheticHarnessError& error) {
        // Every refusal must carry a non-empty message. An empty message fails the test, but the
        // kind is still returned.
        EXPECT_FALSE(std::string(error.what()).empty());
        return error.kind();
    }
    // Reaching here means the call did not throw, so nullopt signals that it was accepted.
    return std::nullopt;
}

// Physical key codes of the table for "hello world".
const std::vector<std::pair<std::uint16_t, std::string>> helloWorld{
    {4, "h"}, {14, "e"}, {37, "l"}, {37, "l"}, {31, "o"}, {49, "space"},
    {13, "w"}, {31, "o"}, {15, "r"}, {37, "l"}, {2, "d"}};

}  // namespace

TEST(KeyboardSyntheticHarness, PressesBecomeExactEventsWithOnePendingPresentation) {
    auto harness = makeHarness();
    EXPECT_EQ(harness.pressPhysical(0), IngestResult::appliedExact(KeyboardKeyID::a));
    EXPECT_TRUE(harness.coalescer().hasPendingPresentation());

    // Reading the intent twice gives equal results and leaves the presentation pending, so
    // presentationIntent only peeks.
    const auto intent = harness.presentationIntent();
    EXPECT_EQ(harness.presentationIntent(), intent);
    EXPECT_TRUE(harness.coalescer().hasPendingPresentation());
    EXPECT_EQ(intent.latestExactTargetKeyID, KeyboardKeyID::a);
    EXPECT_EQ(intent.generation, KeyboardSemanticInputGeneration{1});

    // Draining returns that same intent once and clears it, so a second drain has nothing left.
    EXPECT_EQ(harness.drainPresentationIntent(), intent);
    EXPECT_EQ(harness.drainPresentationIntent(), std::nullopt);

    // Modifier keys go through as ordinary keys with their roles.
    EXPECT_EQ(harness.pressPhysical(56), IngestResult::appliedExact(KeyboardKeyID::shiftLeft));
    EXPECT_TRUE(harness.coalescer().state().modifiers.contains(KeyboardSemanticModifierFlags::shift));
    EXPECT_EQ(harness.releasePhysical(56), IngestResult::appliedExact(KeyboardKeyID::shiftLeft));
    EXPECT_TRUE(harness.coalescer().state().modifiers.isEmpty());
}

TEST(KeyboardSyntheticHarness, UnsupportedKeysLeaveTheCoalescerAloneUnlessAskedToPulse) {
    auto harness = makeHarness();
    // A copy taken before the unsupported calls. Equality afterwards proves that presses and
    // releases of unsupported keys change no harness state.
    const auto before = harness;
    EXPECT_EQ(harness.pressPhysical(122), IngestResult::unsupportedIgnored(Class::functionRow));
    EXPECT_EQ(harness.pressPhysical(200), IngestResult::unsupportedIgnored(Class::unknown));
    EXPECT_EQ(harness.releasePhysical(76), IngestResult::unsupportedIgnored(Class::numpad));
    EXPECT_EQ(harness, before);

    // With the pulse flag set the key is still reported as ignored. The coalescer, however,
    // records one activity pulse and a pending presentation whose source mode is activity.
    EXPECT_EQ(harness.pressPhysical(122, true), IngestResult::unsupportedIgnored(Class::functionRow));
    EXPECT_EQ(harness.coalescer().activityPulseCount(), 1u);
    EXPECT_TRUE(harness.coalescer().hasPendingPresentation());
    EXPECT_EQ(harness.presentationIntent().sourceMode, Mode::activity);

    // pulseActivity adds to the same counter as the flagged press, taking it from 1 to 2.
    EXPECT_EQ(harness.pulseActivity(), IngestResult::activityPulseApplied());
    EXPECT_EQ(harness.coalescer().activityPulseCount(), 2u);
}

TEST(KeyboardSyntheticHarness, TimeOnlyMovesForward) {
    auto harness = makeHarness();
    // A zero step is accepted. Setting the clock to its current value (0.25 after the advance) is
    // not treated as running backwards.
    harness.advance(0);
    EXPECT_EQ(harness.clock(), 0);
    harness.advance(0.25);
    harness.setClock(0.25);
    EXPECT_EQ(harness.clock(), 0.25);
    harness.setClock(1.5);
    EXPECT_EQ(harness.clock(), 1.5);
    ASSERT_EQ(harness.pressPhysical(0), IngestResult::appliedExact(KeyboardKeyID::a));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    const auto before = harness;
    // Negative, NaN and infinite steps are all refused as invalidStep.
    EXPECT_EQ(refusal([&] { harness.advance(-0.01); }), ErrorKind::invalidStep);
    EXPECT_EQ(refusal([&] { harness.advance(nan); }), ErrorKind::invalidStep);
    EXPECT_EQ(refusal([&] { harness.advance(inf); }), ErrorKind::invalidStep);
    EXPECT_EQ(refusal([&] { harness.advance(max); }), std::nullopt);  // 1.5 + max is still finite
    // The max step was accepted and moved the clock, so the earlier copy is restored before
    // checking that setClock refusals leave the harness unchanged.
    harness = before;
    // 1.0 is below the current 1.5, so this call would run the clock backwards.
    EXPECT_EQ(refusal([&] { harness.setClock(1.0); }), ErrorKind::clockRunsBackwards);
    EXPECT_EQ(refusal([&] { harness.setClock(nan); }), ErrorKind::nonFiniteClock);
    EXPECT_EQ(refusal([&] { harness.setClock(inf); }), ErrorKind::nonFiniteClock);
    EXPECT_EQ(harness, before);
}

TEST(KeyboardSyntheticHarness, RefusesAnActivitySourceModeOrAnUnusableClock) {
    // makeHarness constructs the harness, so these refusals come from the constructor. Exact mode
    // is accepted.
    EXPECT_EQ(refusal([] { makeHarness(Mode::activity); }), ErrorKind::activityExactSourceMode);
    EXPECT_EQ(refusal([] { makeHarness(Mode::synthetic, std::numeric_limits<double>::quiet_NaN()); }),
              ErrorKind::nonFiniteClock);
    EXPECT_EQ(refusal([] { makeHarness(Mode::exact); }), std::nullopt);

    auto exactHarness = makeHarness(Mode::exact, 2);
    ASSERT_EQ(exactHarness.pressPhysical(49), IngestResult::appliedExact(KeyboardKeyID::space));
    EXPECT_EQ(exactHarness.coalescer().exactAppliedCount(), 1u);
    EXPECT_EQ(exactHarness.exactSourceMode(), Mode::exact);
}

TEST(KeyboardSyntheticHarness, NewGenerationMakesEarlierEventsStaleAndClearsTheLights) {
    auto harness = makeHarness();
    ASSERT_EQ(harness.pressPhysical(0), IngestResult::appliedExact(KeyboardKeyID::a));
    harness.publishSnapshot();
    ASSERT_FALSE(harness.snapshot().highlights.empty());
    // An event stamped with the generation current at this point (1). It is replayed after the
    // generation change below.
    const auto oldEvent = *KeyboardExactPhysicalEdgeAdapter::semanticEvent(1, KeyboardSemanticInputPhase::down,
                                                                           harness.clock(),
                                                                           harness.coalescer().state().generation);

    // Switching generation clears the published snapshot and resets the light engine to a
    // default-constructed one.
    harness.beginNewGeneration(KeyboardObservationCapability::available, Mode::exact);
    EXPECT_EQ(harness.snapshot(), KeyboardPresentationSnapshot::empty);
    EXPECT_EQ(harness.lightEngine(), KeyboardLightStateEngine());
    // The old event is refused and counted as stale rather than applied.
    EXPECT_FALSE(harness.ingestExactEvent(oldEvent));
    EXPECT_EQ(harness.coalescer().ignoredStaleGenerationCount(), 1u);

    EXPECT_EQ(harness.pressPhysical(1), IngestResult::appliedExact(KeyboardKeyID("s")));
    EXPECT_EQ(harness.presentationIntent().generation, KeyboardSemanticInputGeneration{2});
    // The same event relabelled with generation 2 is accepted, which shows that only its
    // generation made it stale.
    auto current = oldEvent;
    current.generation = KeyboardSemanticInputGeneration{2};
    EXPECT_TRUE(harness.ingestExactEvent(current));
}

TEST(KeyboardSyntheticHarness, ReleasedKeysFadeOutWithTheHarnessClock) {
    auto harness = makeHarness();
    ASSERT_EQ(harness.pressPhysical(0), IngestResult::appliedExact(KeyboardKeyID::a));
    EXPECT_EQ(harness.publishSnapshot()[KeyboardKeyID::a], KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"));
    ASSERT_EQ(harness.releasePhysical(0), IngestResult::appliedExact(KeyboardKeyID::a));
    EXPECT_EQ(harness.publishSnapshot()[KeyboardKeyID::a],
              KeyboardHighlight(1.0, HighlightPhase::released, "releaseFade"));
    // 0.2 seconds after the release, the released highlight of a is gone and the whole snapshot is
    // empty.
    harness.advance(0.2);
    EXPECT_EQ(harness.tickLights()[KeyboardKeyID::a], std::nullopt);
    EXPECT_TRUE(harness.snapshot().isEmpty());

    // A held key that repeats takes the accent colour.
    ASSERT_EQ(harness.pressPhysical(51), IngestResult::appliedExact(KeyboardKeyID("delete")));
    harness.advance(0.5);
    ASSERT_EQ(harness.repeatPhysical(51), IngestResult::appliedExact(KeyboardKeyID("delete")));
    EXPECT_EQ(harness.publishSnapshot()[KeyboardKeyID("delete")],
              KeyboardHighlight(1.0, HighlightPhase::held, "repeatAccent"));
    // The cadence reported by tickCadence equals the intensity tier of the current presentation
    // intent.
    EXPECT_EQ(harness.tickCadence(), harness.presentationIntent().intensityTier);
}

TEST(KeyboardSyntheticHarness, ReplayedHelloWorldLightsEachKeyThenFadesIt) {
    // For each character the steps are: press, publish, advance 0.04, release, publish, advance
    // 0.06, tick. After 0.06 s of fade the intensity must be 0.6, within 1e-9.
    const auto replay = []() -> KeyboardSyntheticHarness {
        auto harness = makeHarness();
        for (const auto& [code, id] : helloWorld) {
            const KeyboardKeyID key(id);
            EXPECT_EQ(harness.pressPhysical(code), IngestResult::appliedExact(key));
            EXPECT_EQ(harness.publishSnapshot()[key], KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed")) << id;
            harness.advance(0.04);
            EXPECT_EQ(harness.releasePhysical(code), IngestResult::appliedExact(key));
            const auto released = harness.publishSnapshot()[key];
            EXPECT_TRUE(released && released->phase() == HighlightPhase::released) << id;
            harness.advance(0.06);
            const auto fading = harness.tickLights()[key];
            EXPECT_TRUE(fading && std::abs(fading->intensity() - 0.6) < 1e-9) << id;
        }
        // Each character gives two exact events, a press and a release, so the 11 entries give 22.
        EXPECT_EQ(harness.coalescer().exactAppliedCount(), 2 * helloWorld.size());
        // A further 0.15 s, 0.21 s after the last release, leaves no lights at all.
        harness.advance(0.15);
        EXPECT_TRUE(harness.tickLights().isEmpty());
        return harness;
    };
    // The same calls give the same pipeline.
    EXPECT_EQ(replay(), replay());
}

TEST(KeyboardSyntheticHarness, ResetEmptiesThePipelineButKeepsTime) {
    // The clock starts at 4, and advance(1) takes it to 5, which reset must keep.
    auto harness = makeHarness(Mode::exact, 4);
    harness.pressPhysical(0);
    harness.pulseActivity();
    harness.publishSnapshot();
    harness.advance(1);
    // reset clears the pending presentation, counters, pressed keys and lights, and returns the
    // generation to 1. It keeps the clock and the exact source mode.
    harness.reset();
    EXPECT_EQ(harness.clock(), 5);
    EXPECT_EQ(harness.exactSourceMode(), Mode::exact);
    EXPECT_FALSE(harness.coalescer().hasPendingPresentation());
    EXPECT_EQ(harness.coalescer().exactAppliedCount(), 0u);
    EXPECT_TRUE(harness.coalescer().state().pressedKeyIDs.empty());
    EXPECT_EQ(harness.lightEngine(), KeyboardLightStateEngine());
    EXPECT_EQ(harness.coalescer().state().generation, KeyboardSemanticInputGeneration{1});
}
