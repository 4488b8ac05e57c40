/*
 * Tests the prefix key builders and the persist bridge, which reads a preference under a canonical
 * key with a legacy key as fallback and writes to both. Reads prefer the canonical key. A value
 * found only under the legacy key is copied to the canonical key on first read, and the typed
 * reads (data, double, integer, bool) convert after that copy. CountingSuite counts observer
 * notifications so a test can show that a read wrote nothing or wrote once. set and removeObject
 * touch both keys, and copyLegacyPrefix fills absent canonical keys from a whole legacy prefix.
 */
#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// One setting under its canonical and legacy names; each test seeds one key, both, or neither.
constexpr const char* canonical = "desktopglimmets.settings.pixelScale";
constexpr const char* legacy = "macgrommles.settings.pixelScale";

// Counts the changes a suite hears, so that "writes nothing" can be checked.
struct CountingSuite {
    InMemoryPreferencesSuite suite;
    int changes = 0;
    CountingSuite() {
        // The observer captures this, so the counter it bumps is tied to this object's address;
        // each test keeps its CountingSuite in place.
        suite.addObserver([this](const std::string&) { ++changes; });
    }
};

}  // namespace

// Each builder joins its prefix and the name with a dot; the tuckit builders are checked against
// the named snapshot constants instead of literals.
TEST(GlimmetsPersistPrefixes, BuildsKeysUnderEachPrefix) {
    EXPECT_EQ(GlimmetsPersistPrefixes::macKey("persist.v2"), "desktopglimmets.persist.v2");
    EXPECT_EQ(GlimmetsPersistPrefixes::legacyMacKey("persist.v2"), "macgrommles.persist.v2");
    EXPECT_EQ(GlimmetsPersistPrefixes::tuckitKey("system.snapshot"), GlimmetsPersistPrefixes::systemSnapshot);
    EXPECT_EQ(GlimmetsPersistPrefixes::legacyTuckitKey("system.snapshot"),
              GlimmetsPersistPrefixes::systemSnapshotLegacy);
    EXPECT_EQ(GlimmetsPersistPrefixes::macAppearanceKey("zira"), "desktopglimmets.appearance.zira");
    EXPECT_EQ(GlimmetsPersistPrefixes::legacyMacAppearanceKey("zira"), "macgrommles.appearance.zira");
}

// With both keys set, every read uses the canonical value 2, which also reads as true, and none of
// the four reads sends a notification.
TEST(GlimmetsPersistBridge, CanonicalValueWinsAndNothingIsWritten) {
    CountingSuite counted;
    counted.suite.seed(canonical, 2);
    counted.suite.seed(legacy, 1);
    EXPECT_EQ(GlimmetsPersistBridge::object(canonical, legacy, counted.suite), PreferenceValue(2));
    EXPECT_EQ(GlimmetsPersistBridge::integerValue(canonical, legacy, counted.suite), 2);
    EXPECT_TRUE(GlimmetsPersistBridge::boolValue(canonical, legacy, counted.suite));
    EXPECT_TRUE(GlimmetsPersistBridge::hasValue(canonical, legacy, counted.suite));
    EXPECT_EQ(counted.changes, 0);
}

// The first read copies the legacy value to the canonical key, which is the single notification,
// and leaves the legacy key in place.
TEST(GlimmetsPersistBridge, LegacyOnlyValueIsCopiedForwardOnce) {
    CountingSuite counted;
    counted.suite.seed(legacy, "two");
    EXPECT_EQ(GlimmetsPersistBridge::object(canonical, legacy, counted.suite), PreferenceValue("two"));
    EXPECT_EQ(counted.suite.object(canonical), PreferenceValue("two"));
    EXPECT_EQ(counted.suite.object(legacy), PreferenceValue("two"));
    EXPECT_EQ(counted.changes, 1);
    GlimmetsPersistBridge::object(canonical, legacy, counted.suite);
    EXPECT_EQ(counted.changes, 1);  // served from the canonical key
}

// A key missing under both names gives empty optionals, 0.0, 0 and false, and nothing is written.
TEST(GlimmetsPersistBridge, AbsentEverywhereReadsEmptyAndWritesNothing) {
    CountingSuite counted;
    EXPECT_FALSE(GlimmetsPersistBridge::hasValue(canonical, legacy, counted.suite));
    EXPECT_FALSE(GlimmetsPersistBridge::object(canonical, legacy, counted.suite));
    EXPECT_FALSE(GlimmetsPersistBridge::data(canonical, legacy, counted.suite));
    EXPECT_EQ(GlimmetsPersistBridge::doubleValue(canonical, legacy, counted.suite), 0.0);
    EXPECT_EQ(GlimmetsPersistBridge::integerValue(canonical, legacy, counted.suite), 0);
    EXPECT_FALSE(GlimmetsPersistBridge::boolValue(canonical, legacy, counted.suite));
    EXPECT_EQ(counted.changes, 0);
}

// Each row seeds only the legacy key in a fresh suite. The data read copies whatever type it finds
// forward. Then a string never becomes a number, a whole double becomes an integer, while 2.5 and
// 1e300 give integer 0, an integer becomes a double, and bytes give 0 for both.
TEST(GlimmetsPersistBridge, TypedReadsConvertAfterTheCopyForward) {
    struct Case {
        const char* name;
        PreferenceValue legacyValue;
        std::optional<PreferenceValue::Data> data;
        double asDouble;
        std::int64_t asInteger;
    };
    const PreferenceValue::Data bytes{1, 2, 3};
    const std::vector<Case> cases = {
        {"string", PreferenceValue("12"), std::nullopt, 0.0, 0},
        {"fraction", PreferenceValue(2.5), std::nullopt, 2.5, 0},
        {"whole double", PreferenceValue(3.0), std::nullopt, 3.0, 3},
        {"integer", PreferenceValue(7), std::nullopt, 7.0, 7},
        {"data", PreferenceValue(bytes), bytes, 0.0, 0},
        {"huge double", PreferenceValue(1e300), std::nullopt, 1e300, 0},
    };
    for (const auto& c : cases) {
        InMemoryPreferencesSuite suite;
        suite.seed(legacy, c.legacyValue);
        EXPECT_EQ(GlimmetsPersistBridge::data(canonical, legacy, suite), c.data) << c.name;
        EXPECT_EQ(suite.object(canonical), c.legacyValue) << c.name;  // copied even when the type is wrong
        EXPECT_EQ(GlimmetsPersistBridge::doubleValue(canonical, legacy, suite), c.asDouble) << c.name;
        EXPECT_EQ(GlimmetsPersistBridge::integerValue(canonical, legacy, suite), c.asInteger) << c.name;
    }
}

// boolValue stores the boolean it computed, so a stored 0 becomes false and the string YES becomes
// true under the canonical key.
TEST(GlimmetsPersistBridge, BoolCopiesForwardTheBooleanReading) {
    InMemoryPreferencesSuite suite;
    suite.seed(legacy, 0);
    EXPECT_FALSE(GlimmetsPersistBridge::boolValue(canonical, legacy, suite));
    EXPECT_EQ(suite.object(canonical), PreferenceValue(false));  // the boolean, not the stored number

    InMemoryPreferencesSuite yes;
    yes.seed(legacy, "YES");
    EXPECT_TRUE(GlimmetsPersistBridge::boolValue(canonical, legacy, yes));
    EXPECT_EQ(yes.object(canonical), PreferenceValue(true));
}

// set writes the same value to both keys and returns true; passing std::nullopt deletes both,
// leaving the suite empty.
TEST(GlimmetsPersistBridge, WritesGoToBothKeysAndNoValueRemovesBoth) {
    InMemoryPreferencesSuite suite;
    EXPECT_TRUE(GlimmetsPersistBridge::set(true, canonical, legacy, suite));
    EXPECT_EQ(suite.object(canonical), PreferenceValue(true));
    EXPECT_EQ(suite.object(legacy), PreferenceValue(true));
    EXPECT_TRUE(GlimmetsPersistBridge::set(PreferenceValue(1.5), canonical, legacy, suite));
    EXPECT_EQ(suite.object(legacy), PreferenceValue(1.5));
    EXPECT_TRUE(GlimmetsPersistBridge::set(std::nullopt, canonical, legacy, suite));
    EXPECT_TRUE(suite.dictionaryRepresentation().empty());
}

// The read-only suite refuses the write, and set reports it by returning false.
TEST(GlimmetsPersistBridge, WriteToReadOnlySuiteReportsFailure) {
    InMemoryPreferencesSuite managed("managed", /*readOnly=*/true);
    EXPECT_FALSE(GlimmetsPersistBridge::set(true, canonical, legacy, managed));
}

// removeObject drops both keys, so a later read cannot copy a stale legacy value back into the
// canonical key.
TEST(GlimmetsPersistBridge, RemovedPreferenceDoesNotComeBackFromTheLegacyKey) {
    InMemoryPreferencesSuite suite;
    GlimmetsPersistBridge::set(PreferenceValue(2), canonical, legacy, suite);
    EXPECT_TRUE(GlimmetsPersistBridge::removeObject(canonical, legacy, suite));
    EXPECT_FALSE(GlimmetsPersistBridge::object(canonical, legacy, suite));
    EXPECT_FALSE(GlimmetsPersistBridge::hasValue(canonical, legacy, suite));
    EXPECT_FALSE(suite.contains(canonical));
}

// Only keys that start with the legacy prefix and a dot are copied, with the rest of the key,
// nested dots included, kept. An existing canonical key, as for b, keeps its own value 3, and the
// legacy keys stay. A second run finds nothing absent and sends no notifications.
TEST(GlimmetsPersistBridge, CopyLegacyPrefixFillsOnlyAbsentCanonicalKeys) {
    CountingSuite counted;
    auto& suite = counted.suite;
    suite.seed("macgrommles.a", 1);
    suite.seed("macgrommles.b", 2);
    suite.seed("desktopglimmets.b", 3);
    suite.seed("macgrommles", 4);                // the bare word
    suite.seed("macgrommlesExtra.c", 5);         // a word that merely starts with it
    suite.seed("MACGROMMLES.d", 6);              // the test is case-sensitive
    suite.seed("macgrommles.nested.key.e", 7);

    GlimmetsPersistBridge::copyLegacyPrefix(suite, "macgrommles", "desktopglimmets");

    const PreferenceValue::Dictionary expected = {
        {"macgrommles.a", 1},          {"macgrommles.b", 2},         {"desktopglimmets.b", 3},
        {"macgrommles", 4},            {"macgrommlesExtra.c", 5},    {"MACGROMMLES.d", 6},
        {"macgrommles.nested.key.e", 7}, {"desktopglimmets.a", 1},    {"desktopglimmets.nested.key.e", 7},
    };
    EXPECT_EQ(suite.dictionaryRepresentation(), expected);

    const int changesAfterFirstRun = counted.changes;
    GlimmetsPersistBridge::copyLegacyPrefix(suite, "macgrommles", "desktopglimmets");
    EXPECT_EQ(counted.changes, changesAfterFirstRun);
}
