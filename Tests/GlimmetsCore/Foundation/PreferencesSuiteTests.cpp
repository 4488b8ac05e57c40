#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <gtest/gtest.h>
#include <vector>

using namespace glimmets;

TEST(PreferencesSuite, AbsentKeysReadAsDefaults) {
    InMemoryPreferencesSuite suite;
    EXPECT_FALSE(suite.boolValue("a"));
    EXPECT_EQ(suite.integerValue("a"), 0);
    EXPECT_EQ(suite.doubleValue("a"), 0.0);
    EXPECT_FALSE(suite.stringValue("a"));
    EXPECT_FALSE(suite.contains("a"));
}

TEST(PreferencesSuite, TypedReadsConvertLikeUserPreferences) {
    struct Case {
        PreferenceValue value;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
    };
    const std::vector<Case> cases = {
        {PreferenceValue(true), true, 1, 1.0},
        {PreferenceValue(0), false, 0, 0.0},
        {PreferenceValue(2.75), true, 2, 2.75},
        {PreferenceValue("YES"), true, 0, 0.0},
        {PreferenceValue("12"), false, 12, 12.0},
        {PreferenceValue("1.5"), false, 0, 1.5},
        {PreferenceValue("banana"), false, 0, 0.0},
        {PreferenceValue(PreferenceValue::Array{}), false, 0, 0.0},
    };
    InMemoryPreferencesSuite suite;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        suite.set("k", cases[i].value);
        EXPECT_EQ(suite.boolValue("k"), cases[i].asBool) << i;
        EXPECT_EQ(suite.integerValue("k"), cases[i].asInteger) << i;
        EXPECT_EQ(suite.doubleValue("k"), cases[i].asDouble) << i;
    }
}

TEST(PreferencesSuite, ObserversHearEachChangeUntilRemoved) {
    InMemoryPreferencesSuite suite;
    std::vector<std::string> heard;
    auto id = suite.addObserver([&](const std::string& key) { heard.push_back(key); });
    suite.set("a", 1);
    suite.remove("a");
    suite.remove("a");  // nothing to remove: no change
    suite.removeObserver(id);
    suite.set("b", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
}

// A reader may keep what it read while the count stays: every change moves it, nothing else does.
TEST(PreferencesSuite, TheChangeCountMovesWithEachChange) {
    InMemoryPreferencesSuite suite;
    const auto start = suite.changeCount();
    suite.set("a", 1);
    EXPECT_EQ(suite.changeCount(), start + 1);
    suite.object("a");
    suite.remove("b");  // nothing to remove
    EXPECT_EQ(suite.changeCount(), start + 1);
    suite.remove("a");
    suite.seed("c", 3);
    EXPECT_EQ(suite.changeCount(), start + 3);
    InMemoryPreferencesSuite readOnly("managed", true);
    readOnly.set("x", 1);
    EXPECT_EQ(readOnly.changeCount(), 0u);
}

TEST(PreferencesSuite, ReadOnlySuiteRefusesWrites) {
    InMemoryPreferencesSuiteProvider provider;
    EXPECT_FALSE(provider.managedSuite()->set("x", 1));
    provider.managed().seed("x", 2);
    EXPECT_EQ(provider.managedSuite()->integerValue("x"), 2);
}

TEST(PreferencesSuiteProvider, SameNameSameSuiteAndRefusedNamesGiveNone) {
    InMemoryPreferencesSuiteProvider provider({"group.refused"});
    const auto first = provider.suiteNamed("group.a");
    ASSERT_NE(first, nullptr) << "a name the provider accepts gives a suite";
    EXPECT_EQ(provider.suiteNamed("group.a"), first);
    EXPECT_EQ(first->suiteName(), "group.a");
    EXPECT_EQ(provider.suiteNamed("group.refused"), nullptr);
}
