/*
 * Exercises the preference schema migration. It reads a stored version, copies keys from the
 * 'tuckitgrommles.' prefix to the 'tuckitglimmets.' prefix without overwriting, renames the
 * visibility flag, copies a key from the legacy shared group into the current one, and ends with
 * the newer version key at 4. schemaVersion is checked on both a plain map and an in-memory suite.
 * apply runs the steps after the stored version on a suite, reaching other suites through a
 * provider; migrate works on a map with the differences its test shows. Both are shown to change
 * nothing once at version 4.
 */
#include "Companion/TuckitPersistSchema.h"
#include "Foundation/GlimmetsIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace glimmets;

namespace {

using Values = std::map<std::string, PreferenceValue>;

// Takes an int64 so the integer alternative of PreferenceValue is built rather than a double or
// Boolean.
PreferenceValue integer(std::int64_t value) { return PreferenceValue(value); }

TEST(TuckitPersistSchema, VersionsAreReadAsIntegersOnly) {
    struct Case {
        Values values;
        int expected;
    };
    // The newer key wins when it holds an integer. A string there falls back to the older key,
    // giving 2. A double or Boolean, even 3.0 or true, is not read, leaving 0 when no older key
    // exists. With no keys the version is 0.
    for (const Case& c : {Case{{}, 0}, Case{{{"tuckitgrommles.schema.version", integer(1)}}, 1},
                          Case{{{"tuckitglimmets.schema.version", integer(3)}, {"tuckitgrommles.schema.version", integer(1)}}, 3},
                          Case{{{"tuckitglimmets.schema.version", PreferenceValue("3")}, {"tuckitgrommles.schema.version", integer(2)}}, 2},
                          Case{{{"tuckitglimmets.schema.version", PreferenceValue(3.0)}}, 0},
                          Case{{{"tuckitglimmets.schema.version", PreferenceValue(true)}}, 0}}) {
        EXPECT_EQ(TuckitPersistSchema::schemaVersion(c.values), c.expected);
        InMemoryPreferencesSuite suite;
        for (const auto& [key, value] : c.values) suite.set(key, value);
        // The suite overload must read the same version as the map overload for the same contents.
        EXPECT_EQ(TuckitPersistSchema::schemaVersion(suite), c.expected);
    }
}

TEST(TuckitPersistSchema, AnEmptySuiteEndsAtOneAndFourWithTheOlderKeysCopiedForward) {
    InMemoryPreferencesSuiteProvider provider;
    auto suite = provider.standardSuite();
    // An older-prefix key with no newer counterpart is copied forward.
    suite->set("tuckitgrommles.care.hungry", PreferenceValue(true));
    suite->set("tuckitglimmets.care.muted", PreferenceValue(true));
    // Both prefixes hold muted, so the newer true must survive the older false.
    suite->set("tuckitgrommles.care.muted", PreferenceValue(false));
    // An integer 0 under the older visibility key; after migration the renamed key holds Boolean
    // false.
    suite->set("tuckitgrommles.system.grommleVisible", integer(0));
    // The older group's companion key reaches the current group.
    provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::legacyTuckitShared))
        ->set("tuckitglimmets.system.snapshot", PreferenceValue("old"));

    // Starting from version 0 runs every step: the older version key ends at 1 and the newer one
    // at 4.
    TuckitPersistSchema::apply(*suite, provider);
    EXPECT_EQ(suite->object("tuckitgrommles.schema.version"), integer(1));
    EXPECT_EQ(suite->object("tuckitglimmets.schema.version"), integer(4));
    EXPECT_EQ(suite->object("tuckitglimmets.care.hungry"), PreferenceValue(true));
    EXPECT_EQ(suite->object("tuckitgrommles.care.hungry"), PreferenceValue(true)) << "older keys stay";
    EXPECT_EQ(suite->object("tuckitglimmets.care.muted"), PreferenceValue(true)) << "never overwritten";
    EXPECT_EQ(suite->object("tuckitglimmets.system.glimmetVisible"), PreferenceValue(false)) << "read as a Boolean";
    EXPECT_EQ(provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::tuckitShared))->object("tuckitglimmets.system.snapshot"),
              PreferenceValue("old"));

    // A second apply must leave the suite exactly as it was.
    const auto before = suite->dictionaryRepresentation();
    TuckitPersistSchema::apply(*suite, provider);
    EXPECT_EQ(suite->dictionaryRepresentation(), before) << "at version 4 nothing changes";
}

TEST(TuckitPersistSchema, ASuiteAtVersionTwoStartsWithTheSharedStorageStep) {
    InMemoryPreferencesSuiteProvider provider;
    InMemoryPreferencesSuite elsewhere;  // not one of the provider's write suites
    // Starting at 2 skips the version-1 prefix step, so this suite's own older-prefix key is never
    // copied.
    elsewhere.set("tuckitglimmets.schema.version", integer(2));
    elsewhere.set("tuckitgrommles.care.hungry", PreferenceValue(true));
    elsewhere.set("tuckitglimmets.system.grommleVisible", PreferenceValue(true));
    // The shared-storage step copies in the provider's write suites, not in the suite passed in,
    // so this value lands in the standard suite.
    provider.standardSuite()->set("tuckitgrommles.care.hungry", PreferenceValue(false));
    TuckitPersistSchema::apply(elsewhere, provider);
    EXPECT_FALSE(elsewhere.contains("tuckitglimmets.care.hungry")) << "the prefix step of version 1 is skipped";
    EXPECT_EQ(provider.standardSuite()->object("tuckitglimmets.care.hungry"), PreferenceValue(false))
        << "the shared-storage step copies in every write suite";
    // The rename step reads the newer-prefix grommleVisible key set above and writes
    // glimmetVisible.
    EXPECT_EQ(elsewhere.object("tuckitglimmets.system.glimmetVisible"), PreferenceValue(true));
    EXPECT_EQ(elsewhere.object("tuckitglimmets.schema.version"), integer(4));
    // The older version key is written only by the version-1 step, which did not run.
    EXPECT_FALSE(elsewhere.contains("tuckitgrommles.schema.version"));
}

TEST(TuckitPersistSchema, AMapMigratesWithItsThreeDifferences) {
    // Unlike apply, migrate sets the older version to 1 even over the string "x" and keeps the
    // visibility flag as an integer rather than a Boolean. The copy step also leaves
    // tuckitglimmets.system.grommleVisible alongside the renamed key.
    const Values migrated = TuckitPersistSchema::migrate({{"tuckitgrommles.care.hungry", integer(7)},
                                                          {"tuckitgrommles.care.muted", PreferenceValue(true)},
                                                          {"tuckitglimmets.care.muted", PreferenceValue(false)},
                                                          {"tuckitgrommles.schema.version", PreferenceValue("x")},
                                                          {"tuckitgrommles.system.grommleVisible", integer(0)}});
    const Values expected{{"tuckitgrommles.care.hungry", integer(7)},
                          {"tuckitglimmets.care.hungry", integer(7)},
                          {"tuckitgrommles.care.muted", PreferenceValue(true)},
                          {"tuckitglimmets.care.muted", PreferenceValue(false)},
                          {"tuckitgrommles.schema.version", integer(1)},
                          {"tuckitglimmets.schema.version", integer(4)},
                          {"tuckitgrommles.system.grommleVisible", integer(0)},
                          {"tuckitglimmets.system.grommleVisible", integer(0)},
                          {"tuckitglimmets.system.glimmetVisible", integer(0)}};
    EXPECT_EQ(migrated, expected) << "the older version set to 1 whatever it held; the flag copied unchanged";
    // Migrating an already migrated map changes nothing.
    EXPECT_EQ(TuckitPersistSchema::migrate(migrated), migrated);
    // A map at version 3 gets only the final step: the version moves to 4 and the older-prefix
    // care key is not copied.
    const Values atThree = TuckitPersistSchema::migrate({{"tuckitglimmets.schema.version", integer(3)},
                                                         {"tuckitgrommles.care.hungry", integer(1)}});
    EXPECT_EQ(atThree, (Values{{"tuckitglimmets.schema.version", integer(4)}, {"tuckitgrommles.care.hungry", integer(1)}}));
}

}  // namespace
