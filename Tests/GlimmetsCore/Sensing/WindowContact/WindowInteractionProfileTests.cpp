/*
 * Checks the window-interaction profile types. It covers exact, case-sensitive string round trips
 * for trait IDs and overrides, and validation in WindowInteractionTuning::make. It also covers the
 * one-to-one link between profile flags and traits, and how a global switch and an override choose
 * the effective profile. Trait suppression and the species catalogue, with its check of assignment
 * keys, are tested as well. onlyTrait builds single-trait profiles by suppression, so the flag
 * test also depends on suppressing.
 */
#include "Sensing/WindowContact/GlimmetWindowInteractionCatalog.h"
#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include "../SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using T = WindowInteractionTraitID;

// Starts from a profile with every flag set and zero tuning, then suppresses every trait in
// allWindowInteractionTraitIDs except the one given, leaving a profile that should enable that
// trait alone.
WindowInteractionProfile onlyTrait(T trait) {
    return WindowInteractionProfileResolution::suppressing(
        WindowInteractionProfile{true, true, true, true, true, true, true, WindowInteractionTuning::zero},
        [&] {
            WindowInteractionTraitSet others(allWindowInteractionTraitIDs.begin(), allWindowInteractionTraitIDs.end());
            others.erase(trait);
            return others;
        }());
}

}  // namespace

// A round trip over every trait, then exact-spelling checks: a capital first letter, any other
// change of case and the empty string all fail to parse.
TEST(WindowInteractionProfile, TraitsAndOverridesDecodeFromTheirExactStringsOnly) {
    for (T trait : allWindowInteractionTraitIDs) {
        EXPECT_EQ(windowInteractionTraitIDFromString(toString(trait)), trait) << toString(trait);
    }
    EXPECT_EQ(toString(T::squishesBetweenSurfaces), "squishesBetweenSurfaces");
    EXPECT_EQ(windowInteractionTraitIDFromString("StandsOnWindowEdges"), std::nullopt);
    EXPECT_EQ(windowInteractionTraitIDFromString(""), std::nullopt);

    EXPECT_EQ(windowInteractionOverrideFromString("inheritGlobal"), WindowInteractionOverride::inheritGlobal);
    EXPECT_EQ(windowInteractionOverrideFromString("enabled"), WindowInteractionOverride::enabled);
    EXPECT_EQ(windowInteractionOverrideFromString("disabled"), WindowInteractionOverride::disabled);
    EXPECT_EQ(windowInteractionOverrideFromString("InheritGlobal"), std::nullopt);
    EXPECT_EQ(windowInteractionOverrideFromString("inheritglobal"), std::nullopt);
    EXPECT_EQ(toString(WindowInteractionOverride::inheritGlobal), "inheritGlobal");
}

// make returns nullopt unless all six values are finite and non-negative and scale is at most 1. A
// value of -0.0 passes as non-negative, and an accepted tuning holds the values unchanged.
TEST(WindowInteractionProfile, TuningIsValidOnlyWithFiniteNonNegativeValuesAndAScaleUpToOne) {
    struct Case {
        const char* name;
        double grip, threshold, friction, bounce, scale, speed;
        bool valid;
    };
    const Case cases[] = {
        {"all zeros", 0, 0, 0, 0, 0, 0, true},
        {"scale exactly 1", 6, 3, 0.4, 0.1, 1, 90, true},
        {"scale 1.0001", 6, 3, 0.4, 0.1, 1.0001, 90, false},
        {"minus zero", -0.0, -0.0, -0.0, -0.0, -0.0, -0.0, true},
        {"negative speed", 0, 0, 0, 0, 0.5, -1, false},
        {"infinite speed", 0, 0, 0, 0, 0.5, inf, false},
        {"negative grip", -1, 0, 0, 0, 0, 0, false},
        {"not-a-number threshold", 0, notANumber, 0, 0, 0, 0, false},
        {"infinite friction", 0, 0, inf, 0, 0, 0, false},
        {"negative bounce", 0, 0, 0, -0.1, 0, 0, false},
        {"not-a-number scale", 0, 0, 0, 0, notANumber, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tuning = WindowInteractionTuning::make(c.grip, c.threshold, c.friction, c.bounce, c.scale, c.speed);
        ASSERT_EQ(tuning.has_value(), c.valid);
        if (tuning) {
            EXPECT_EQ(*tuning,
                      (WindowInteractionTuning{c.grip, c.threshold, c.friction, c.bounce, c.scale, c.speed}));
        }
    }
    EXPECT_EQ(WindowInteractionTuning::make(0, 0, 0, 0, 0, 0), WindowInteractionTuning::zero);
}

// For each trait, the single-trait profile must report exactly that trait as enabled, with
// supports() true for it and false for every other. The disabled profile enables nothing.
TEST(WindowInteractionProfile, EachFlagAnswersForItsOwnTraitOnly) {
    for (T trait : allWindowInteractionTraitIDs) {
        SCOPED_TRACE(std::string(toString(trait)));
        const auto profile = onlyTrait(trait);
        EXPECT_EQ(profile.enabledTraits(), WindowInteractionTraitSet{trait});
        for (T other : allWindowInteractionTraitIDs) EXPECT_EQ(profile.supports(other), other == trait);
    }
    EXPECT_TRUE(WindowInteractionProfile::disabled.enabledTraits().empty());
}

// With the global switch off, every override, even enabled, yields the disabled profile. With it
// on, only a disabled override blocks the authored profile; inheritGlobal and enabled pass it
// through unchanged.
TEST(WindowInteractionProfile, GlobalSwitchAndOverrideDecideTheEffectiveProfile) {
    // Mixed flags and non-zero tuning make a passed-through authored profile distinguishable from
    // the disabled one.
    const WindowInteractionProfile authored{true, true, false, false, true, false, true,
                                            *WindowInteractionTuning::make(6, 3, 0.4, 0.1, 0.25, 90)};
    struct Case {
        bool global;
        WindowInteractionOverride override;
        bool authoredComesThrough;
    };
    const Case cases[] = {
        {false, WindowInteractionOverride::enabled, false},
        {false, WindowInteractionOverride::inheritGlobal, false},
        {false, WindowInteractionOverride::disabled, false},
        {true, WindowInteractionOverride::inheritGlobal, true},
        {true, WindowInteractionOverride::enabled, true},
        {true, WindowInteractionOverride::disabled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.global ? "global on, " : "global off, ") + std::string(toString(c.override)));
        EXPECT_EQ(WindowInteractionParticipation::profile(c.global, c.override, authored),
                  c.authoredComesThrough ? authored : WindowInteractionProfile::disabled);
    }
}

// Suppression clears only the named flags and leaves tuning alone. Vuzi loses clinging but keeps
// standing, suppressing every trait keeps the sticky tuning, and an empty set returns the profile
// unchanged.
TEST(WindowInteractionProfile, SuppressingSwitchesOffOnlyTheNamedTraitsAndKeepsTheTuning) {
    const auto vuzi = GlimmetWindowInteractionCatalog::profile("vuzi");
    const auto suppressed = WindowInteractionProfileResolution::suppressing(vuzi, {T::clingsToWindowEdges});
    EXPECT_EQ(suppressed.enabledTraits(), WindowInteractionTraitSet{T::standsOnWindowEdges});

    const auto sticky = *WindowInteractionTuning::make(6, 3, 0.45, 0.1, 0.25, 90);
    const WindowInteractionProfile full{true, true, true, true, true, true, true, sticky};
    const auto none = WindowInteractionProfileResolution::suppressing(
        full, WindowInteractionTraitSet(allWindowInteractionTraitIDs.begin(), allWindowInteractionTraitIDs.end()));
    EXPECT_TRUE(none.enabledTraits().empty());
    EXPECT_EQ(none.tuning, sticky);
    EXPECT_EQ(WindowInteractionProfileResolution::suppressing(full, {}), full);
}

// Lookup is by exact species name. An unknown name such as veveru, or a differently cased Vuzi,
// gets the disabled profile, and the catalogue holds a single entry.
TEST(WindowInteractionProfile, CatalogueAuthorsVuziAndNothingElse) {
    const auto vuzi = GlimmetWindowInteractionCatalog::profile("vuzi");
    EXPECT_EQ(vuzi, (WindowInteractionProfile{true, false, false, false, true, false, false,
                                              WindowInteractionTuning::zero}));
    EXPECT_EQ(vuzi.enabledTraits(), (WindowInteractionTraitSet{T::standsOnWindowEdges, T::clingsToWindowEdges}));
    EXPECT_EQ(GlimmetWindowInteractionCatalog::profile("veveru"), WindowInteractionProfile::disabled);
    EXPECT_EQ(GlimmetWindowInteractionCatalog::profile("Vuzi"), WindowInteractionProfile::disabled);
    EXPECT_EQ(GlimmetWindowInteractionCatalog::profiles().size(), 1u);
}

// Keys that do not exactly name a catalogued species come back sorted in byte order, so uppercase
// Vuzi precedes the lowercase keys, and the valid vuzi key is dropped. An empty table, or the
// catalogue's own table, yields no keys.
TEST(WindowInteractionProfile, InvalidAssignmentKeysAreTheNonSpeciesKeysSorted) {
    const WindowInteractionProfileTable table{
        {"zz-not-a-species", WindowInteractionProfile::disabled},
        {"vuzi", WindowInteractionProfile::disabled},
        {"Vuzi", WindowInteractionProfile::disabled},
        {"aa-not-a-species", WindowInteractionProfile::disabled},
    };
    EXPECT_EQ(GlimmetWindowInteractionCatalog::invalidAssignmentKeys(table),
              (std::vector<std::string>{"Vuzi", "aa-not-a-species", "zz-not-a-species"}));
    EXPECT_TRUE(GlimmetWindowInteractionCatalog::invalidAssignmentKeys({}).empty());
    const auto& authored = GlimmetWindowInteractionCatalog::profiles();
    EXPECT_TRUE(GlimmetWindowInteractionCatalog::invalidAssignmentKeys(authored).empty());
}
