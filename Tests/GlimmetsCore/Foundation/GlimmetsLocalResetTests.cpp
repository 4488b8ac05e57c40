/*
 * Tests the device-local reset, which deletes preference keys under a target's prefixes from the
 * standard suite and any shared suites, reports what it removed, and then writes the target's
 * schema version. Each case seeds in-memory suites through suiteWith, runs resetDeviceLocalData
 * with a testing or production configuration, and compares the report (removed count, removed
 * keys, suitesTouched) and the suites' remaining contents.
 */
#include "Foundation/GlimmetsIdentifiers.h"
#include "Foundation/GlimmetsLocalReset.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Seeds each pair into a new shared suite so the configuration and the test can both hold it and
// inspect it after the reset.
std::shared_ptr<InMemoryPreferencesSuite> suiteWith(const PreferenceValue::Dictionary& values) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>();
    for (const auto& [key, value] : values) suite->seed(key, value);
    return suite;
}

}  // namespace

// Only keys under desktopglimmets. and macgrommles., dot included, are removed; the bare word, a
// longer word that merely starts with it, and other apps' or system keys stay. The old schema
// version counts as removed and then comes back as 2, giving 3 removed keys and 1 suite.
TEST(GlimmetsLocalReset, DesktopResetRemovesOnlyTheDesktopPrefixesAndWritesTheSchemaVersion) {
    auto standard = suiteWith({
        {"desktopglimmets.settings.soundEnabled", true},
        {"desktopglimmets.schema.version", 2},
        {"macgrommles.persist.v2", "x"},
        {"desktopglimmets", 1},
        {"desktopglimmetsExtra.a", 1},
        {"tuckitglimmets.system.snapshot", "s"},
        {"tuckitgrommles.system.snapshot", "s"},
        {"glimmet.user-display-scale.zira", 2},
        {"AppleLanguages", "en"},
    });
    const auto report = GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::desktop, GlimmetsLocalResetConfiguration::testing(standard, {}));

    const GlimmetsLocalResetReport expectedReport{
        3, {"desktopglimmets.schema.version", "desktopglimmets.settings.soundEnabled", "macgrommles.persist.v2"}, 1};
    EXPECT_EQ(report, expectedReport);
    const PreferenceValue::Dictionary expected = {
        {"desktopglimmets.schema.version", 2},    {"desktopglimmets", 1},
        {"desktopglimmetsExtra.a", 1},           {"tuckitglimmets.system.snapshot", "s"},
        {"tuckitgrommles.system.snapshot", "s"}, {"glimmet.user-display-scale.zira", 2},
        {"AppleLanguages", "en"},
    };
    EXPECT_EQ(standard->dictionaryRepresentation(), expected);

    // A second reset finds only the version it wrote.
    const auto again = GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::desktop, GlimmetsLocalResetConfiguration::testing(standard, {}));
    EXPECT_EQ(again, (GlimmetsLocalResetReport{1, {"desktopglimmets.schema.version"}, 1}));
}

// Even with nothing to remove, the suite counts as touched and gains version 2.
TEST(GlimmetsLocalReset, EmptySuiteStillGetsItsVersion) {
    auto standard = suiteWith({});
    const auto report = GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::desktop, GlimmetsLocalResetConfiguration::testing(standard, {}));
    EXPECT_EQ(report, (GlimmetsLocalResetReport{0, {}, 1}));
    EXPECT_EQ(standard->object("desktopglimmets.schema.version"), PreferenceValue(2));
}

// The shared list names group twice and repeats the standard suite, yet 2 suites are reported, so
// duplicates are counted once. The key tuckitglimmets.a, found in two suites, is listed once.
// Version 4 is written under both tuckit prefixes in the standard suite only, and the desktop key
// is left alone.
TEST(GlimmetsLocalReset, CompanionResetCountsKeysAndSuitesOnce) {
    auto standard = suiteWith({{"tuckitglimmets.a", 1}, {"desktopglimmets.b", 1}});
    auto group = suiteWith({{"tuckitglimmets.a", 2}, {"tuckitgrommles.c", 3}, {"other", 4}});
    const auto report = GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::tuckit,
        GlimmetsLocalResetConfiguration::testing(standard, {group, standard, group}));

    EXPECT_EQ(report, (GlimmetsLocalResetReport{2, {"tuckitglimmets.a", "tuckitgrommles.c"}, 2}));
    EXPECT_EQ(standard->dictionaryRepresentation(), (PreferenceValue::Dictionary{
                                                        {"desktopglimmets.b", 1},
                                                        {"tuckitglimmets.schema.version", 4},
                                                        {"tuckitgrommles.schema.version", 4},
                                                    }));
    EXPECT_EQ(group->dictionaryRepresentation(), (PreferenceValue::Dictionary{{"other", 4}}));
}

// A provider built with both app-group identifiers supplies no shared suite for them here, so only
// the standard suite is touched; a default provider supplies both. The desktop presets use no
// shared suites.
TEST(GlimmetsLocalReset, ProductionPresetsUseTheProvidersSuites) {
    const std::string current(GlimmetsAppGroupIdentifiers::tuckitShared);
    const std::string legacy(GlimmetsAppGroupIdentifiers::legacyTuckitShared);
    InMemoryPreferencesSuiteProvider none({current, legacy});
    const auto tuckit = GlimmetsLocalResetConfiguration::productionTuckit(none);
    EXPECT_EQ(GlimmetsLocalReset::resetDeviceLocalData(GlimmetsLocalResetTarget::tuckit, tuckit).suitesTouched, 1);

    InMemoryPreferencesSuiteProvider both;
    EXPECT_EQ(GlimmetsLocalResetConfiguration::productionTuckit(both).sharedDefaultsSuites.size(), 2u);
    const auto desktop = GlimmetsLocalResetConfiguration::productionDesktop(both);
    EXPECT_EQ(desktop.standardDefaults, both.standardSuite());
    EXPECT_TRUE(desktop.sharedDefaultsSuites.empty());
    // The settings window's form over the suite it holds.
    const auto held = GlimmetsLocalResetConfiguration::productionDesktop(both.standardSuite());
    EXPECT_EQ(held.standardDefaults, both.standardSuite());
    EXPECT_TRUE(held.sharedDefaultsSuites.empty());
}

// The read-only suite keeps its key, so the key is left out of the count and the list, but that
// suite still counts as touched, giving 2 with the standard one.
TEST(GlimmetsLocalReset, KeysASuiteRefusesToRemoveAreNotReported) {
    auto standard = suiteWith({});
    auto readOnly = std::make_shared<InMemoryPreferencesSuite>("managed", /*readOnly=*/true);
    readOnly->seed("desktopglimmets.settings.soundEnabled", true);
    const auto report = GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::desktop, GlimmetsLocalResetConfiguration::testing(standard, {readOnly}));
    EXPECT_EQ(report, (GlimmetsLocalResetReport{0, {}, 2}));
}
