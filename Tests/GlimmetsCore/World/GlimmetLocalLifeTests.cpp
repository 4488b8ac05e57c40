/*
 * Tests pure decision helpers for local life in the world. These cover locomotion, chance
 * acceptance, cooldown and elapsed clocks, weighted and uniform picks, ambient opportunity
 * admission, and two fixed species catalogs. Each helper receives its random draw or sampler as an
 * argument, so the tests fix the draw and check the result. Broken inputs such as NaN, infinities
 * and negatives are expected to be clamped or neutralised rather than passed through.
 */
#include "World/GlimmetAmbientOpportunity.h"
#include "World/GlimmetHarmlessMischiefCapability.h"
#include "World/GlimmetLocalLife.h"
#include "World/GlimmetPairRelationshipCatalog.h"

#include "WorldTestValues.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace glimmets;
using namespace glimmets::WorldTestValues;

// Passing true suppresses locomotion; false allows it.
TEST(GlimmetLocalLife, LocomotionFollowsStandStill) {
    EXPECT_EQ(GlimmetLocalLife::locomotion(true), GlimmetLocalLife::Locomotion::suppressed);
    EXPECT_EQ(GlimmetLocalLife::locomotion(false), GlimmetLocalLife::Locomotion::allowed);
}

// A chance is accepted only when the cooldown is finite and at or below 0, and the clamped draw is
// strictly below the clamped chance. For example, with a chance of 0.3, a draw of 0.29 is accepted
// but 0.3 is not.
TEST(GlimmetLocalLife, AcceptsChanceOnlyWhenTheCooldownIsOverAndTheDrawIsUnderTheChance) {
    struct Case {
        double cooldown, chance, random;
        bool accepted;
    };
    const Case cases[] = {
        {0.0001, 1, 0, false},  // any cooldown left refuses
        {-0.5, 0.3, 0.29, true},
        {-0.5, 0.3, 0.3, false},  // strictly below
        {0, 0.3, kNaN, false},     // a broken draw counts as 1
        {0, 1, kInf, false},
        {0, 5, 0.99, true},   // chances above 1 count as 1
        {0, 1, 1.5, false},   // draws above 1 count as 1
        {0, 0.1, -3, true},   // draws below 0 count as 0
        {0, 0, 0, false},     // a chance of 0 accepts nothing
        {0, -1, 0, false},
        {0, kNaN, 0, false},
        {0, kInf, 0, false},   // not a finite chance: 0
        {kInf, 1, 0, false},
        {-kInf, 1, 0, false},  // only a finite negative cooldown is over
        {kNaN, 1, 0, false},
        {-0.0, 1, 0.999, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cooldown " << c.cooldown << " chance " << c.chance << " random "
                                        << c.random);
        EXPECT_EQ(GlimmetLocalLife::acceptsChance(c.cooldown, c.chance, c.random), c.accepted);
    }
}

TEST(GlimmetLocalLife, CooldownAndElapsedClocksIgnoreBrokenValues) {
    // advancedCooldown subtracts a finite, non-negative step and floors the result at 0, so 1 -
    // 0.25 gives 0.75 and 0.1 - 0.25 gives 0. A negative or non-finite starting cooldown becomes
    // 0.
    EXPECT_DOUBLE_EQ(GlimmetLocalLife::advancedCooldown(1, 0.25), 0.75);
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(0.1, 0.25), 0);  // never below 0
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(1, -0.25), 1);   // a negative step changes nothing
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(1, kNaN), 1);
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(1, kInf), 1);
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(-4, 0.1), 0);
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(kNaN, 0), 0);
    EXPECT_EQ(GlimmetLocalLife::advancedCooldown(kInf, 0.1), 0);

    // advancedElapsed adds a finite, non-negative step. A negative or non-finite starting value
    // restarts from 0, so -3 plus 0.5 gives 0.5.
    EXPECT_DOUBLE_EQ(GlimmetLocalLife::advancedElapsed(1, 0.25), 1.25);
    EXPECT_EQ(GlimmetLocalLife::advancedElapsed(1, -0.25), 1);
    EXPECT_EQ(GlimmetLocalLife::advancedElapsed(1, kNaN), 1);
    EXPECT_EQ(GlimmetLocalLife::advancedElapsed(-3, 0.5), 0.5);
    EXPECT_EQ(GlimmetLocalLife::advancedElapsed(kInf, 0.5), 0.5);

    // An offer is due once the elapsed value reaches the interval, with equality counting as due.
    // A non-finite value on either side is never due, and deferredElapsed restarts the count at 0.
    EXPECT_TRUE(GlimmetLocalLife::offerIsDue(2, 2));
    EXPECT_FALSE(GlimmetLocalLife::offerIsDue(1.99, 2));
    EXPECT_FALSE(GlimmetLocalLife::offerIsDue(kInf, 2));
    EXPECT_FALSE(GlimmetLocalLife::offerIsDue(3, kNaN));
    EXPECT_EQ(GlimmetLocalLife::deferredElapsed(), 0);
}

// The cases fit this rule: the target is the clamped random value times the total weight, and the
// result is the first candidate whose running sum rises above the target. If no sum rises above
// it, the last candidate wins. For example, weights 1 and 3 with random 0.25 give a target of 1.0;
// the running sum 1 does not exceed it, so the pick is "b". The excluded value is removed before
// the total is taken.
TEST(GlimmetLocalLife, WeightedChoiceWalksTheCandidatesInOrder) {
    using Entries = std::vector<std::pair<std::string, double>>;
    const Entries zeros{{"a", 0}, {"b", 0}, {"c", 0}};
    const Entries oneThree{{"a", 1}, {"b", 3}};
    const Entries withZeroFirst{{"a", 0}, {"b", 2}, {"c", 2}};
    struct Case {
        const Entries* entries;
        std::optional<std::string> excluding;
        double random;
        std::string expected;
    };
    const Case cases[] = {
        {&zeros, std::nullopt, 0.5, "c"},  // every weight zero: the last candidate, not the first
        {&oneThree, std::nullopt, 0.25, "b"},  // target 1.0 is not below 1
        {&oneThree, std::nullopt, 0.2499, "a"},
        {&oneThree, std::nullopt, 7, "b"},       // clamped below 1
        {&withZeroFirst, std::nullopt, kNaN, "b"},  // target 0: the first positive weight
        {&withZeroFirst, std::string("b"), 0, "c"},
        {&oneThree, std::string("b"), 0.99, "a"},  // the excluded choice is never picked
        {&oneThree, std::string("z"), 0.9, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "random " << c.random << " excluding " << c.excluding.value_or("-"));
        EXPECT_EQ(GlimmetLocalLife::selectWeighted(*c.entries, c.excluding, c.random, std::string("fallback")),
                  c.expected);
    }
    // No candidate at all: the fallback.
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(Entries{}, std::nullopt, 0.5, std::string("f")), "f");
    // Excluding the only candidate leaves nothing to choose from, so the fallback is returned.
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(Entries{{"a", 3}}, std::string("a"), 0.5, std::string("f")), "f");
}

TEST(GlimmetLocalLife, WeightedChoiceUsesNegativeWeightsUnchanged) {
    // A negative weight lowers the total and is only ever reached as the last candidate.
    // Skipping it instead would make the total 2 and pick 3 at 0.99.
    const std::vector<std::pair<int, double>> entries{{1, 1}, {2, -1}, {3, 1}};
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(entries, std::nullopt, 0.99, 0), 1);  // total 1, target 0.99
    const std::vector<std::pair<int, double>> negativeTotal{{1, -2}, {2, 1}};
    // The total is -1 and the target -0.5. Neither running sum (-2, then -1) rises above it, so
    // the last candidate, 2, wins.
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(negativeTotal, std::nullopt, 0.5, 0), 2);
}

// Member pointers select the id and weight, and int weights are accepted. Excluding 30 leaves a
// total of 2 and a target of 1.5; the running sums 1 and 2 pick 20. Without the exclusion the
// total is 4 and the target 3, and the running sums 1, 2 and 4 pick 30.
TEST(GlimmetLocalLife, WeightedChoiceReadsOtherEntryTypesThroughProjections) {
    struct Beat {
        int id;
        int weight;
    };
    const std::array<Beat, 3> roster{{{10, 1}, {20, 1}, {30, 2}}};
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(roster, std::optional<int>(30), 0.75, -1, &Beat::id, &Beat::weight), 20);
    EXPECT_EQ(GlimmetLocalLife::selectWeighted(roster, std::nullopt, 0.75, -1, &Beat::id, &Beat::weight), 30);
}

TEST(GlimmetLocalLife, UniformChoice) {
    const std::vector<std::string> abc{"a", "b", "c"};
    struct Case {
        std::vector<std::string> values;
        std::optional<std::string> excluding;
        double random;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {abc, std::string("b"), 0.9, "c"},
        {abc, std::string("b"), 0.49, "a"},
        {abc, std::nullopt, 0.5, "b"},
        {abc, std::nullopt, 1, "c"},    // clamped below 1
        {abc, std::nullopt, -2, "a"},
        {abc, std::nullopt, kNaN, "a"},
        {{"a"}, std::string("a"), 0.7, "a"},  // the excluded only value is still returned
        {{"a", "a"}, std::string("a"), 0.7, "a"},
        {{"x"}, std::nullopt, 0.99, "x"},
        {{}, std::nullopt, 0.5, std::nullopt},
        {{}, std::string("a"), 0.5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values.size() << " values, random " << c.random);
        EXPECT_EQ(GlimmetLocalLife::selectUniform(c.values, c.excluding, c.random), c.expected);
    }
}

// Only the flag combination false, true, true admits, and only once the fourth value reaches the
// fifth. A non-finite fourth or fifth value never admits.
TEST(GlimmetAmbientOpportunity, AdmitsOnlyAWalkingCreatureWithoutALiveObjectOnceDue) {
    EXPECT_TRUE(GlimmetAmbientOpportunity::admits(false, true, true, 5, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(true, true, true, 5, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(false, false, true, 5, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(false, true, false, 5, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(false, true, true, 4.9, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(false, true, true, kInf, 5));
    EXPECT_FALSE(GlimmetAmbientOpportunity::admits(false, true, true, 6, kNaN));
}

// advanceClock adds the step to the elapsed value and keeps any interval it is given. It calls
// sample only when no interval exists, which the draws counter confirms. A NaN elapsed value with
// a negative step yields 0.
TEST(GlimmetAmbientOpportunity, ClockDrawsAnIntervalOnlyWhenItHasNone) {
    int draws = 0;
    const auto sample = [&] {
        ++draws;
        return 12.5;
    };
    EXPECT_EQ(GlimmetAmbientOpportunity::advanceClock(1, std::nullopt, 0.5, sample),
              (GlimmetAmbientOpportunity::Clock{1.5, 12.5}));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(GlimmetAmbientOpportunity::advanceClock(1, 3.0, 0.5, sample), (GlimmetAmbientOpportunity::Clock{1.5, 3}));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(GlimmetAmbientOpportunity::advanceClock(kNaN, 3.0, -1, sample), (GlimmetAmbientOpportunity::Clock{0, 3}));
}

// The emitter list has one entry, and canEmit accepts exactly "grandson". Other capitalisation, a
// trailing space, an empty string and other ids are refused.
TEST(GlimmetHarmlessMischiefCapability, OnlyGrandsonEmits) {
    EXPECT_EQ(GlimmetHarmlessMischiefCapability::emitterSpeciesIds().size(), 1u);
    EXPECT_TRUE(GlimmetHarmlessMischiefCapability::canEmit("grandson"));
    for (const char* other : {"abuela", "Grandson", "grandson ", "", "duve"}) {
        EXPECT_FALSE(GlimmetHarmlessMischiefCapability::canEmit(other)) << other;
    }
}

// hooks() holds the single family hook, and hooks(member) returns it for either member. Names that
// are not members, including "Abuela" with a capital letter, return no hooks.
TEST(GlimmetPairRelationshipCatalog, TheFamilyHookInvolvesAbuelaAndGrandson) {
    const GlimmetPairRelationshipHook family{
        "abuela-grandson-family", {"abuela", "grandson"}, "chancla-returning-prop"};
    EXPECT_EQ(GlimmetPairRelationshipCatalog::hooks(), std::vector<GlimmetPairRelationshipHook>{family});
    for (const char* member : {"abuela", "grandson"}) {
        EXPECT_EQ(GlimmetPairRelationshipCatalog::hooks(member), std::vector<GlimmetPairRelationshipHook>{family})
            << member;
    }
    for (const char* other : {"Abuela", "pirate", ""}) {
        EXPECT_TRUE(GlimmetPairRelationshipCatalog::hooks(other).empty()) << other;
    }
}
