/*
 * Tests GlimmetUserScaleStore::load. A stored scale is clamped to the standard profile, and
 * non-numeric or non-finite values fall back to 1. A one-time migration turns the loaded species'
 * stored former step into 1 and records a flag so that later values stay as stored.
 */
#include "Runtime/Persistence/GlimmetUserScaleStore.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;

TEST(GlimmetUserScaleStore, StoredScalesAreClampedToTheProfile) {
    struct Case {
        const char* name;
        std::optional<PreferenceValue> stored;
        double expected;
    };
    const Case cases[] = {
        {"nothing stored", {}, 1.0},   {"5.0", PreferenceValue(5.0), 2.0},
        {"0.1", PreferenceValue(0.1), 0.75}, {"1.25", PreferenceValue(1.25), 1.25},
        {"not a number", PreferenceValue("big"), 1.0},
        {"not finite", PreferenceValue(std::numeric_limits<double>::quiet_NaN()), 1.0},
    };
    for (const auto& c : cases) {
        InMemoryPreferencesSuite defaults;
        if (c.stored) defaults.set("glimmet.user-display-scale.zira", *c.stored);
        EXPECT_EQ(GlimmetUserScaleStore::load("zira", GlimmetResizeProfile::standard(), defaults), c.expected) << c.name;
    }
}

TEST(GlimmetUserScaleStore, TheFormerNamedStepBecomesOneOnceForStandardSpecies) {
    InMemoryPreferencesSuite defaults;
    defaults.set("glimmet.user-display-scale.zira", 1.152);
    defaults.set("glimmet.user-display-scale.duve", 1.16);
    defaults.set("glimmet.user-display-scale.grumble", 1.15);  // a desk toy
    defaults.set("glimmet.user-display-scale.not-a-species", 1.15);
    // Only the loaded species' value is rewritten; the other keys below keep theirs after this
    // load.
    EXPECT_EQ(GlimmetUserScaleStore::load("zira", GlimmetResizeProfile::standard(), defaults), 1.0);
    EXPECT_EQ(defaults.doubleValue("glimmet.user-display-scale.duve"), 1.16);
    EXPECT_EQ(defaults.doubleValue("glimmet.user-display-scale.grumble"), 1.15);
    EXPECT_EQ(defaults.doubleValue("glimmet.user-display-scale.not-a-species"), 1.15);
    EXPECT_TRUE(defaults.boolValue("glimmet.size-ladder.one-two-x.v2-migrated"));
    // With the migration flag now set, a later 1.15 is returned as stored.
    defaults.set("glimmet.user-display-scale.zira", 1.15);  // after the migration it stays
    EXPECT_EQ(GlimmetUserScaleStore::load("zira", GlimmetResizeProfile::standard(), defaults), 1.15);
}
