/*
 * Tests the preference schema migration. It copies keys under the "macgrommles." prefix to
 * "desktopglimmets." and then stamps the version key with 2. apply works on a live suite and
 * migrate on a plain dictionary, and the tests require both to give the same result. The stored
 * version decides the work: none or an unusable value copies every legacy key, 1 copies appearance
 * keys only, and 2 or above writes nothing.
 */
#include "Foundation/DesktopGlimmetsPersistSchema.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Copied into a std::string so it can index dictionaries and be passed to seed.
const std::string versionKey(DesktopGlimmetsPersistSchema::versionKey);

// Holds legacy keys to copy, a canonical alwaysOnTop that already exists and must win over its
// legacy twin, and a key with another prefix that must stay as it is.
PreferenceValue::Dictionary legacyLayout() {
    return {
        {"macgrommles.settings.soundEnabled", true},
        {"macgrommles.persist.v2", PreferenceValue::Data{1, 2}},
        {"macgrommles.appearance.zira", "night"},
        {"desktopglimmets.settings.alwaysOnTop", false},
        {"macgrommles.settings.alwaysOnTop", true},
        {"glimmet.user-display-scale.zira", 2},
    };
}

}  // namespace

TEST(DesktopGlimmetsPersistSchema, UnversionedSuiteGetsEveryLegacyKeyCopiedAndVersionTwo) {
    // A string "2", zero, a negative number, a boolean and a fraction are all treated as if no
    // version were stored.
    for (const PreferenceValue& version : {PreferenceValue("2"), PreferenceValue(0), PreferenceValue(-1),
                                           PreferenceValue(true), PreferenceValue(1.5)}) {
        InMemoryPreferencesSuite suite;
        for (const auto& [key, value] : legacyLayout()) suite.seed(key, value);
        suite.seed(versionKey, version);

        DesktopGlimmetsPersistSchema::apply(suite);

        auto expected = legacyLayout();
        expected["desktopglimmets.settings.soundEnabled"] = true;
        expected["desktopglimmets.persist.v2"] = PreferenceValue::Data{1, 2};
        expected["desktopglimmets.appearance.zira"] = "night";
        expected[versionKey] = 2;  // and the canonical alwaysOnTop keeps false
        EXPECT_EQ(suite.dictionaryRepresentation(), expected) << *version.stringValue();
    }
}

TEST(DesktopGlimmetsPersistSchema, VersionOneCopiesOnlyAppearanceKeys) {
    InMemoryPreferencesSuite suite;
    suite.seed(versionKey, 1);
    // At version 1 only the appearance key is copied; the settings key stays behind.
    suite.seed("macgrommles.appearance.duve", "day");
    suite.seed("macgrommles.settings.soundEnabled", true);
    DesktopGlimmetsPersistSchema::apply(suite);
    EXPECT_EQ(suite.object("desktopglimmets.appearance.duve"), PreferenceValue("day"));
    EXPECT_FALSE(suite.contains("desktopglimmets.settings.soundEnabled"));
    EXPECT_EQ(suite.object(versionKey), PreferenceValue(2));
}

TEST(DesktopGlimmetsPersistSchema, CurrentOrNewerVersionIsLeftUntouched) {
    // Versions 2 and 7 both count as current. The observer sees no change, the version is not
    // rewritten downwards, and the legacy settings key is not copied.
    for (int version : {2, 7}) {
        InMemoryPreferencesSuite suite;
        suite.seed(versionKey, version);
        suite.seed("macgrommles.settings.soundEnabled", true);
        int changes = 0;
        suite.addObserver([&](const std::string&) { ++changes; });
        DesktopGlimmetsPersistSchema::apply(suite);
        EXPECT_EQ(changes, 0) << version;
        EXPECT_EQ(suite.object(versionKey), PreferenceValue(version));
    }
}

// The first apply runs from an unversioned suite. The second apply sees version 2, and the
// observer counts that it writes nothing.
TEST(DesktopGlimmetsPersistSchema, SecondApplyWritesNothing) {
    InMemoryPreferencesSuite suite;
    for (const auto& [key, value] : legacyLayout()) suite.seed(key, value);
    DesktopGlimmetsPersistSchema::apply(suite);
    const auto afterFirst = suite.dictionaryRepresentation();
    int changes = 0;
    suite.addObserver([&](const std::string&) { ++changes; });
    DesktopGlimmetsPersistSchema::apply(suite);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(suite.dictionaryRepresentation(), afterFirst);
}

TEST(DesktopGlimmetsPersistSchema, DictionaryMigrationMatchesTheSuiteAndLeavesItsInput) {
    // Even an empty input gains the version key.
    EXPECT_EQ(DesktopGlimmetsPersistSchema::migrate({}), (PreferenceValue::Dictionary{{versionKey, 2}}));

    const auto input = legacyLayout();
    InMemoryPreferencesSuite suite;
    for (const auto& [key, value] : input) suite.seed(key, value);
    DesktopGlimmetsPersistSchema::apply(suite);
    EXPECT_EQ(DesktopGlimmetsPersistSchema::migrate(input), suite.dictionaryRepresentation());
    EXPECT_EQ(input, legacyLayout());

    auto current = input;
    current[versionKey] = 3;
    // Version 3 is newer than the schema, so migrate returns the input unchanged.
    EXPECT_EQ(DesktopGlimmetsPersistSchema::migrate(current), current);
}
