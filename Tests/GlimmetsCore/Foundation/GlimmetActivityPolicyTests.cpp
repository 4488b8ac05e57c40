/*
 * Tests activity modes and the policy each mode yields. Modes round-trip through strings, and
 * unknown or absent names resolve to normal. A policy holds one frequency class for ambient
 * activity and one for optional speech. Sparse, standard and lively scale offer chances, waits and
 * idle strides. Suppressed turns chances and strides into none and waits into the largest finite
 * double.
 */
#include "Foundation/GlimmetActivityPolicy.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

namespace {

using FrequencyClass = GlimmetActivityFrequencyClass;

const GlimmetActivityPolicy quiet = GlimmetActivityPolicy::forMode(GlimmetActivityMode::quiet);
const GlimmetActivityPolicy normal = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
const GlimmetActivityPolicy playful = GlimmetActivityPolicy::forMode(GlimmetActivityMode::playful);

// No mode produces suppressed classes, so this helper builds the policy from normal by hand.
GlimmetActivityPolicy suppressed() {
    GlimmetActivityPolicy policy = normal;
    policy.ambientFrequencyClass = FrequencyClass::suppressed;
    policy.optionalSpeechFrequencyClass = FrequencyClass::suppressed;
    return policy;
}

}  // namespace

TEST(GlimmetActivityMode, RawValuesAndResolution) {
    EXPECT_EQ(GlimmetActivityModes::allCases, (std::array{GlimmetActivityMode::quiet, GlimmetActivityMode::normal,
                                                          GlimmetActivityMode::playful}));
    for (auto mode : GlimmetActivityModes::allCases) EXPECT_EQ(activityModeFromString(toString(mode)), mode);
    EXPECT_EQ(toString(GlimmetActivityMode::playful), "playful");
    EXPECT_EQ(GlimmetActivityModes::resolved("playful"), GlimmetActivityMode::playful);
    EXPECT_EQ(GlimmetActivityModes::resolved("quiet"), GlimmetActivityMode::quiet);
    // Parsing is exact: letter case and leading spaces matter, and a failed parse resolves to
    // normal.
    for (const char* other : {"", "Quiet", " quiet", "loud"}) {
        EXPECT_EQ(GlimmetActivityModes::resolved(other), GlimmetActivityMode::normal) << other;
        EXPECT_FALSE(activityModeFromString(other)) << other;
    }
    EXPECT_EQ(GlimmetActivityModes::resolved(std::nullopt), GlimmetActivityMode::normal);
    EXPECT_EQ(activityFrequencyClassFromString("lively"), FrequencyClass::lively);
    EXPECT_EQ(toString(FrequencyClass::suppressed), "suppressed");
    EXPECT_FALSE(activityFrequencyClassFromString("Lively"));
}

TEST(GlimmetActivityPolicy, PolicyOfEachMode) {
    // Fields in order are the ambient class, the optional speech class and four eligibility flags.
    // Quiet has all four flags off.
    EXPECT_EQ(quiet, (GlimmetActivityPolicy{FrequencyClass::sparse, FrequencyClass::sparse, false, false, false,
                                            false}));
    EXPECT_EQ(normal, (GlimmetActivityPolicy{FrequencyClass::standard, FrequencyClass::standard, true, true, true,
                                             true}));
    EXPECT_EQ(playful, (GlimmetActivityPolicy{FrequencyClass::lively, FrequencyClass::lively, true, true, true,
                                              true}));
    EXPECT_FALSE(quiet.admitsProximityPair());
    EXPECT_TRUE(playful.admitsProximityPair());
}

TEST(GlimmetActivityPolicy, OfferChancesScaleAndClamp) {
    // The ambient chance scales by class: sparse halves it, standard keeps it, and lively
    // multiplies by 1.5. Lively is capped at 0.6, so 0.5·1.5 = 0.75 becomes 0.6, while standard is
    // capped at 1.0, so 1.7 becomes 1.0.
    EXPECT_EQ(quiet.ambientOfferChance(0.25), 0.125);
    EXPECT_EQ(normal.ambientOfferChance(0.25), 0.25);
    EXPECT_EQ(playful.ambientOfferChance(0.25), 0.375);
    // 0.3·1.5 is not exactly 0.45 in binary, hence the near comparison.
    EXPECT_DOUBLE_EQ(*playful.ambientOfferChance(0.3), 0.45);
    EXPECT_EQ(playful.ambientOfferChance(0.5), 0.6);
    EXPECT_EQ(playful.ambientOfferChance(0.9), 0.6);
    EXPECT_EQ(normal.ambientOfferChance(1.7), 1.0);
    // Negative or non-finite authored chances give 0, not nullopt.
    for (double bad : {-0.2, std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        for (const auto& policy : {quiet, normal, playful}) EXPECT_EQ(policy.ambientOfferChance(bad), 0.0) << bad;
    }
    // A suppressed class gives nullopt instead of 0.
    EXPECT_FALSE(suppressed().ambientOfferChance(0.5));

    // Optional offers need minorEncounterEligibility. Quiet, with every flag off, and playful with
    // that flag cleared both give nullopt.
    EXPECT_FALSE(quiet.optionalOfferChance(0.25));
    EXPECT_EQ(normal.optionalOfferChance(0.25), 0.25);
    EXPECT_EQ(playful.optionalOfferChance(0.25), 0.375);
    GlimmetActivityPolicy noMinor = playful;
    noMinor.minorEncounterEligibility = false;
    EXPECT_FALSE(noMinor.optionalOfferChance(0.25));
}

TEST(GlimmetActivityPolicy, IdleStrides) {
    struct Case {
        std::int64_t authored;
        std::int64_t quietStride, normalStride, playfulStride;
    };
    // Authored strides below 1 are raised to 1 first. Quiet then doubles (3 → 6, 0 → 2), normal
    // keeps the value, and playful halves it rounding down but not below 1 (5 → 2, 3 → 1).
    for (const auto& c : std::vector<Case>{{3, 6, 3, 1}, {0, 2, 1, 1}, {-4, 2, 1, 1}, {1, 2, 1, 1}, {5, 10, 5, 2}}) {
        EXPECT_EQ(quiet.ambientIdleStride(c.authored), c.quietStride) << c.authored;
        EXPECT_EQ(normal.ambientIdleStride(c.authored), c.normalStride) << c.authored;
        EXPECT_EQ(playful.ambientIdleStride(c.authored), c.playfulStride) << c.authored;
    }
    EXPECT_FALSE(suppressed().ambientIdleStride(3));
    // Doubling the int64 maximum would overflow, so the stride saturates at the maximum.
    EXPECT_EQ(quiet.ambientIdleStride(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

TEST(GlimmetActivityPolicy, WaitsScaleByTheirOwnClass) {
    // Waits scale the opposite way to chances: sparse doubles them and lively halves them.
    EXPECT_EQ(quiet.optionalSpeechWait(10), 20);
    EXPECT_EQ(normal.optionalSpeechWait(10), 10);
    EXPECT_EQ(playful.optionalSpeechWait(10), 5);
    EXPECT_EQ(playful.ambientOpportunityWait(4), 2);
    // Negative or non-finite waits give 0 for every mode.
    for (double bad : {-3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        for (const auto& policy : {quiet, normal, playful}) {
            EXPECT_EQ(policy.optionalSpeechWait(bad), 0.0) << bad;
            EXPECT_EQ(policy.ambientOpportunityWait(bad), 0.0) << bad;
        }
    }
    // A suppressed class gives the largest finite double whatever the input, even a negative one.
    EXPECT_EQ(suppressed().ambientOpportunityWait(5), 1.7976931348623157e308);
    EXPECT_EQ(suppressed().optionalSpeechWait(-3), 1.7976931348623157e308);

    // Each wait follows its own class. Only optional speech is sparse here, so only that wait
    // doubles.
    GlimmetActivityPolicy mixed = normal;
    mixed.optionalSpeechFrequencyClass = FrequencyClass::sparse;
    EXPECT_EQ(mixed.ambientOpportunityWait(10), 10);
    EXPECT_EQ(mixed.optionalSpeechWait(10), 20);
}
