/*
 * Exercises the light state engine, which turns presentation intents into per-key highlights and a
 * board intensity, along with the highlight and snapshot value types it produces. In exact mode
 * held keys glow, the latest held target is brightest, and keys that leave the pressed set fade
 * linearly over 0.15 s, with sixteen fades at most, all dropped when the generation changes. In
 * activity mode the board glows at a fixed level per tier and key lights clear. apply records the
 * intent and its time, tick advances fades from that record, and mapImmediate gives the
 * first-frame result with no history.
 */
#include "Keyboard/KeyboardLightStateEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace glimmets;
using HighlightPhase = KeyboardHighlightPhase;
using Mode = KeyboardSemanticInputSourceMode;
using Tier = KeyboardSemanticActivityIntensityTier;

namespace {

// Builds an exact intent in which both choreography flags follow reinforceHeld.
KeyboardInputPresentationIntent exact(const std::vector<std::string>& pressed,
                                      std::optional<std::string> target = std::nullopt, bool reinforceHeld = false,
                                      std::uint64_t generation = 1) {
    KeyboardInputPresentationIntent intent;
    for (const auto& id : pressed) intent.pressedKeyIDs.insert(KeyboardKeyID(id));
    if (target) intent.latestExactTargetKeyID = KeyboardKeyID(*target);
    intent.choreographyIntent = {reinforceHeld, reinforceHeld};
    intent.generation = KeyboardSemanticInputGeneration{generation};
    intent.sourceMode = Mode::exact;
    return intent;
}

KeyboardInputPresentationIntent activity(Tier tier, std::uint64_t generation = 1) {
    KeyboardInputPresentationIntent intent;
    intent.intensityTier = tier;
    intent.generation = KeyboardSemanticInputGeneration{generation};
    intent.sourceMode = Mode::activity;
    return intent;
}

// An unlit key reads as nullopt.
std::optional<KeyboardHighlight> lightOf(const KeyboardPresentationSnapshot& snapshot, const std::string& id) {
    return snapshot[KeyboardKeyID(id)];
}

}  // namespace

TEST(KeyboardHighlight, ClampsItsIntensity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values are clamped to 0 through 1; NaN becomes 0 and each infinity its nearest bound.
    const std::pair<double, double> cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {nan, 0.0}, {inf, 1.0},
                                               {-inf, 0.0}, {0.4, 0.4}, {0.0, 0.0}, {1.0, 1.0}};
    for (const auto& [given, stored] : cases) {
        EXPECT_EQ(KeyboardHighlight(given, HighlightPhase::held).intensity(), stored) << given;
    }
    const KeyboardHighlight highlight(0.5, HighlightPhase::released, "releaseFade");
    EXPECT_EQ(highlight.phase(), HighlightPhase::released);
    EXPECT_EQ(highlight.colorRole(), std::optional<std::string>("releaseFade"));
    // The colour role takes part in equality.
    EXPECT_NE(highlight, KeyboardHighlight(0.5, HighlightPhase::released));
}

TEST(KeyboardLightPresentationRole, RawValuesAreTheCaseNames) {
    // Six roles, each with its case name as text.
    const std::vector<std::string> names{"neutral", "pressed", "held", "repeatAccent", "releaseFade", "specialAccent"};
    ASSERT_EQ(allKeyboardLightPresentationRoles.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardLightPresentationRoles[index]), names[index]);
        EXPECT_EQ(keyboardLightPresentationRoleFromString(names[index]), allKeyboardLightPresentationRoles[index]);
    }
    EXPECT_EQ(keyboardLightPresentationRoleFromString("Pressed"), std::nullopt);
}

TEST(KeyboardPresentationSnapshot, EditsAndEmptiness) {
    KeyboardPresentationSnapshot snapshot;
    EXPECT_EQ(snapshot, KeyboardPresentationSnapshot::empty);
    EXPECT_TRUE(snapshot.isEmpty());
    snapshot.boardIntensity = 0.25;
    EXPECT_FALSE(snapshot.isEmpty());
    // set takes the highlight first and the key second; setting a key again replaces its
    // highlight.
    snapshot.set(KeyboardHighlight(0.85, HighlightPhase::held, "held"), KeyboardKeyID::a);
    snapshot.set(KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"), KeyboardKeyID::a);
    EXPECT_EQ(snapshot.count(), 1u);
    EXPECT_EQ(snapshot[KeyboardKeyID::a], KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"));
    EXPECT_EQ(snapshot[KeyboardKeyID::w], std::nullopt);
    // Clearing the only key leaves the board intensity, so the snapshot is still not empty.
    snapshot.clear(KeyboardKeyID::a);
    EXPECT_EQ(snapshot.count(), 0u);
    EXPECT_FALSE(snapshot.isEmpty());
    snapshot.set(KeyboardHighlight(1.0, HighlightPhase::pressed), KeyboardKeyID::w);
    // The clear with no key also drops the board intensity.
    snapshot.clear();
    EXPECT_EQ(snapshot, KeyboardPresentationSnapshot::empty);
}

TEST(KeyboardLightStateEngine, HeldKeysGlowAndTheLatestTargetBrightest) {
    KeyboardLightStateEngine engine;
    // Target d is pressed at 1.0, the other held keys glow at 0.85, and no board light is set.
    auto snapshot = engine.apply(exact({"a", "s", "d"}, "d"), 0);
    ASSERT_EQ(snapshot.count(), 3u);
    EXPECT_EQ(lightOf(snapshot, "d"), KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"));
    EXPECT_EQ(lightOf(snapshot, "a"), KeyboardHighlight(0.85, HighlightPhase::held, "held"));
    EXPECT_EQ(lightOf(snapshot, "s"), KeyboardHighlight(0.85, HighlightPhase::held, "held"));
    EXPECT_EQ(snapshot.boardIntensity, 0.0);

    // With reinforceHeld the target stays in the held phase at 1.0 with the repeatAccent role.
    snapshot = engine.apply(exact({"a", "s", "d"}, "d", true), 0.02);
    EXPECT_EQ(lightOf(snapshot, "d"), KeyboardHighlight(1.0, HighlightPhase::held, "repeatAccent"));
    EXPECT_EQ(lightOf(snapshot, "a"), KeyboardHighlight(0.85, HighlightPhase::held, "held"));

    // A target that is no longer held is not lit as pressed.
    snapshot = engine.apply(exact({"a"}, "d"), 0.04);
    // d left the pressed set, so it starts fading instead.
    EXPECT_EQ(lightOf(snapshot, "a"), KeyboardHighlight(0.85, HighlightPhase::held, "held"));
    EXPECT_EQ(lightOf(snapshot, "d")->phase(), HighlightPhase::released);
    EXPECT_EQ(engine.lastSnapshot(), snapshot);
}

TEST(KeyboardLightStateEngine, ReleasedKeysFadeOverPointOneFiveSeconds) {
    KeyboardLightStateEngine engine;
    engine.apply(exact({"a"}, "a"), 0.4);
    // The release at 0.5 s starts the fade at full intensity.
    auto snapshot = engine.apply(exact({}, "a"), 0.5);
    EXPECT_EQ(lightOf(snapshot, "a"), KeyboardHighlight(1.0, HighlightPhase::released, "releaseFade"));

    // 0.05 s into a 0.15 s fade gives 1 - 0.05/0.15, about 0.667.
    snapshot = engine.tick(0.55);
    ASSERT_TRUE(lightOf(snapshot, "a").has_value());
    EXPECT_NEAR(lightOf(snapshot, "a")->intensity(), 1 - 0.05 / 0.15, 1e-9);
    EXPECT_EQ(lightOf(snapshot, "a")->phase(), HighlightPhase::released);
    EXPECT_EQ(lightOf(snapshot, "a")->colorRole(), std::optional<std::string>("releaseFade"));

    snapshot = engine.tick(0.6);
    EXPECT_NEAR(lightOf(snapshot, "a")->intensity(), 1 - 0.1 / 0.15, 1e-9);
    // At 0.15 s the fade is over and the key is removed.
    snapshot = engine.tick(0.65);
    EXPECT_EQ(lightOf(snapshot, "a"), std::nullopt);
    EXPECT_TRUE(engine.fadingReleaseTimes().empty());
    EXPECT_TRUE(snapshot.isEmpty());
}

TEST(KeyboardLightStateEngine, AKeyPressedAgainWhileFadingShowsAsPressed) {
    KeyboardLightStateEngine engine;
    engine.apply(exact({"a"}, "a"), 0);
    engine.apply(exact({}, "a"), 0.05);
    EXPECT_TRUE(engine.fadingReleaseTimes().contains(KeyboardKeyID::a));
    // Pressing again during the fade lights it as pressed and drops it from the fade map.
    const auto snapshot = engine.apply(exact({"a"}, "a"), 0.1);
    EXPECT_EQ(lightOf(snapshot, "a"), KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"));
    EXPECT_FALSE(engine.fadingReleaseTimes().contains(KeyboardKeyID::a));
}

TEST(KeyboardLightStateEngine, KeepsTheSixteenLatestFades) {
    KeyboardLightStateEngine engine;
    // Twenty keys, each pressed and released in turn, 5 ms apart: all within one fade.
    for (int index = 0; index < 20; ++index) {
        // Each apply holds only the new key, so key i is released at the next step, at 0.005 × (i
        // + 1); k19 goes at 0.1 s.
        engine.apply(exact({"k" + std::to_string(index)}), 0.005 * index);
    }
    const auto snapshot = engine.apply(exact({}), 0.1);
    // The cap of 16 keeps k4 through k19 and evicts the four oldest fades.
    EXPECT_EQ(engine.fadingReleaseTimes().size(), KeyboardLightStateEngine::maxFadingKeyCount);
    EXPECT_EQ(snapshot.count(), 16u);
    // k4, released at 0.025 s, is at 1 - 0.075/0.15 = 0.5, while k18, released at 0.095 s, is at
    // about 0.967.
    for (int index = 0; index < 20; ++index) {
        const auto light = lightOf(snapshot, "k" + std::to_string(index));
        EXPECT_EQ(light.has_value(), index >= 4) << index;
        if (light) {
            EXPECT_EQ(light->phase(), HighlightPhase::released) << index;
        }
    }
    // The later the release, the brighter.
    EXPECT_LT(lightOf(snapshot, "k4")->intensity(), lightOf(snapshot, "k18")->intensity());
}

TEST(KeyboardLightStateEngine, KeysOfAnOldGenerationDoNotFade) {
    KeyboardLightStateEngine engine;
    engine.apply(exact({"a", "s"}, "s", false, 1), 0);
    engine.apply(exact({"d"}, "d", false, 1), 0.01);  // a and s fade in generation 1
    // The generation 2 intent discards the generation 1 fades instead of letting them finish.
    const auto snapshot = engine.apply(exact({}, std::nullopt, false, 2), 0.02);
    EXPECT_TRUE(snapshot.highlights.empty());
    EXPECT_TRUE(engine.fadingReleaseTimes().empty());
    EXPECT_EQ(engine.lastGeneration(), KeyboardSemanticInputGeneration{2});
}

TEST(KeyboardLightStateEngine, ActivityLightsTheBoardAndTickKeepsIt) {
    KeyboardLightStateEngine engine;
    engine.apply(exact({"a"}, "a"), 0);
    engine.apply(exact({}, "a"), 0.01);  // a fading
    // Fast maps to 0.75 and clears highlights, fades, the pressed set and the target.
    const auto snapshot = engine.apply(activity(Tier::fast), 0.02);
    EXPECT_TRUE(snapshot.highlights.empty());
    EXPECT_EQ(snapshot.boardIntensity, 0.75);
    EXPECT_FALSE(snapshot.isEmpty());
    EXPECT_TRUE(engine.fadingReleaseTimes().empty());
    EXPECT_TRUE(engine.previousPressed().empty());
    EXPECT_EQ(engine.lastLatestTarget(), std::nullopt);
    // Board glow does not decay with ticks, even 30 s later.
    EXPECT_EQ(engine.tick(0.5), snapshot);
    EXPECT_EQ(engine.tick(30), snapshot);

    // The next exact intent ends the board glow.
    EXPECT_EQ(engine.apply(exact({"s"}, "s"), 31).boardIntensity, 0.0);
}

TEST(KeyboardLightStateEngine, BoardIntensityPerTierAndImmediateMapping) {
    const std::pair<Tier, double> tiers[] = {{Tier::idle, 0.0},   {Tier::singleTap, 0.25}, {Tier::slow, 0.4},
                                             {Tier::medium, 0.55}, {Tier::fast, 0.75},      {Tier::frenzy, 1.0}};
    for (const auto& [tier, intensity] : tiers) {
        EXPECT_EQ(KeyboardLightStateEngine::boardIntensity(tier), intensity) << rawValue(tier);
        const auto mapped = KeyboardLightStateEngine::mapImmediate(activity(tier));
        EXPECT_TRUE(mapped.highlights.empty());
        EXPECT_EQ(mapped.boardIntensity, intensity);
    }

    const auto intent = exact({"a", "s"}, "s", true);
    // A static mapping with no history equals a fresh engine's first apply.
    const auto mapped = KeyboardLightStateEngine::mapImmediate(intent);
    EXPECT_EQ(mapped.count(), 2u);
    EXPECT_EQ(lightOf(mapped, "s"), KeyboardHighlight(1.0, HighlightPhase::held, "repeatAccent"));
    KeyboardLightStateEngine engine;
    EXPECT_EQ(engine.apply(intent, 3), mapped);
}

TEST(KeyboardLightStateEngine, ResetIsANewEngine) {
    KeyboardLightStateEngine engine;
    engine.apply(exact({"a"}, "a", true, 4), 0);
    engine.apply(exact({}, "a", true, 4), 0.01);
    EXPECT_NE(engine, KeyboardLightStateEngine());
    // Reset returns to a default engine, clearing snapshot, reinforce flag and generation.
    engine.reset();
    EXPECT_EQ(engine, KeyboardLightStateEngine());
    EXPECT_EQ(engine.lastSnapshot(), KeyboardPresentationSnapshot::empty);
    EXPECT_FALSE(engine.lastReinforceHeld());
    EXPECT_EQ(engine.lastGeneration(), std::nullopt);
    // With nothing fading, tick gives the last snapshot unchanged.
    EXPECT_EQ(engine.tick(5), KeyboardPresentationSnapshot::empty);
}
