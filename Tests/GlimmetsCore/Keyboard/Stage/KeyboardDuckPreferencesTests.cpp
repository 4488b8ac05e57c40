/*
 * Exercises KeyboardDuckPreferencesStore against in-memory preference suites. The tests cover the
 * three allowed key names and the forbidden key list, strict parsing on load with fallback to safe
 * defaults, and cold-session plans that restore no live state. They also cover setters that write
 * all three allowed keys, clearing, forbidden-key detection and how a store picks its suite. Each
 * case builds a fresh empty suite so no writes leak between cases, and the tests check the suite's
 * raw dictionary as well as the store's own view.
 */
#include "Keyboard/Stage/KeyboardDuckPreferences.h"

#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace glimmets;
using Preferred = KeyboardDuckPreferredMode;
using Persisted = KeyboardDuckPersistedPreferences;
using Store = KeyboardDuckPreferencesStore;
namespace Keys = KeyboardDuckPersistKeys;

namespace {

// A shared pointer, because the test keeps writing to and reading from the same suite the store
// works on.
std::shared_ptr<InMemoryPreferencesSuite> emptySuite() { return std::make_shared<InMemoryPreferencesSuite>(); }

}  // namespace

TEST(KeyboardDuckPreferencesStore, KeysAndModes) {
    EXPECT_EQ(Keys::preferredMode, "desktopglimmets.keyboardDuck.preferredMode");
    EXPECT_EQ(Keys::rearViewEnabled, "desktopglimmets.keyboardDuck.rearViewEnabled");
    EXPECT_EQ(Keys::liveSyncEducationDismissed, "desktopglimmets.keyboardDuck.liveSyncEducationDismissed");
    // Collecting allowedKeys into a set and expecting three entries shows that the three names are
    // distinct.
    EXPECT_EQ(std::set<std::string_view>(Keys::allowedKeys.begin(), Keys::allowedKeys.end()).size(), 3u);

    const auto forbidden = Keys::forbiddenKeys();
    // Forbidden keys are built in suffix order under the keyboardDuck prefix, and none of them may
    // appear among the allowed keys.
    ASSERT_EQ(forbidden.size(), 14u);
    EXPECT_EQ(forbidden.front(), "desktopglimmets.keyboardDuck.pressedKeys");
    EXPECT_EQ(forbidden.back(), "desktopglimmets.keyboardDuck.sessionToken");
    for (std::size_t index = 0; index < forbidden.size(); ++index) {
        EXPECT_EQ(forbidden[index], "desktopglimmets.keyboardDuck." + std::string(Keys::forbiddenSuffixes[index]));
        EXPECT_EQ(std::count(Keys::allowedKeys.begin(), Keys::allowedKeys.end(), forbidden[index]), 0);
    }

    EXPECT_EQ(allKeyboardDuckPreferredModes,
              (std::array<Preferred, 3>{Preferred::off, Preferred::autoplay, Preferred::liveSync}));
    // Each preferred mode round-trips through its string and through the user-mode conversion, and
    // the user mode uses the same spelling.
    for (const Preferred mode : allKeyboardDuckPreferredModes) {
        EXPECT_EQ(keyboardDuckPreferredModeFromString(toString(mode)), mode);
        EXPECT_EQ(keyboardDuckPreferredMode(asUserMode(mode)), mode);
        EXPECT_EQ(toString(asUserMode(mode)), toString(mode));
    }
    // Safe defaults are mode off, with rear view and education dismissal both false.
    EXPECT_EQ(Persisted::safeDefaults, (Persisted{Preferred::off, false, false}));
}

TEST(KeyboardDuckPreferencesStore, LoadReadsOnlyExactValues) {
    struct Row {
        std::optional<PreferenceValue> mode;
        Preferred expected;
    };
    // Only the exact strings off, autoplay and liveSync are read. A missing key, a case or
    // whitespace variant, or a number or boolean all give off.
    const std::vector<Row> rows{
        {std::nullopt, Preferred::off},
        {PreferenceValue("off"), Preferred::off},
        {PreferenceValue("autoplay"), Preferred::autoplay},
        {PreferenceValue("liveSync"), Preferred::liveSync},
        {PreferenceValue("Autoplay"), Preferred::off},
        {PreferenceValue("livesync"), Preferred::off},
        {PreferenceValue(" autoplay"), Preferred::off},
        {PreferenceValue(2), Preferred::off},
        {PreferenceValue(true), Preferred::off},
    };
    for (const auto& row : rows) {
        auto suite = emptySuite();
        if (row.mode) suite->set(Keys::preferredMode, *row.mode);
        EXPECT_EQ(Store(suite).load().preferredMode, row.expected);
    }

    auto suite = emptySuite();
    // The store reads the suite on every load, so this const store sees the writes made to the
    // suite later.
    const Store store(suite);
    EXPECT_EQ(store.load(), Persisted::safeDefaults);
    suite->set(Keys::rearViewEnabled, true);
    suite->set(Keys::liveSyncEducationDismissed, "yes");  // the suite's boolean reading
    EXPECT_EQ(store.load(), (Persisted{Preferred::off, true, true}));
    // An unparseable boolean string reads as false; the earlier true is not kept.
    suite->set(Keys::rearViewEnabled, "nonsense");
    EXPECT_FALSE(store.load().rearViewEnabled);
}

TEST(KeyboardDuckPreferencesStore, ColdSessionPlanRestoresNoLiveState) {
    auto suite = emptySuite();
    Store store(suite);
    const auto empty = store.coldSessionPlan();
    EXPECT_EQ(empty.preferences, Persisted::safeDefaults);
    EXPECT_EQ(empty.sessionState(), KeyboardDuckProductModeState::initial);

    // Even with Live Sync, rear view and dismissal saved, the plan's session state is all off, and
    // it asks neither to start observation nor to deploy the stage.
    store.save({Preferred::liveSync, true, true});
    const auto plan = store.coldSessionPlan();
    EXPECT_EQ(plan, KeyboardDuckColdSessionPlan::from({Preferred::liveSync, true, true}));
    EXPECT_EQ(plan.sessionState(), (KeyboardDuckProductModeState{false, KeyboardDuckUserMode::off, false, false}));
    EXPECT_FALSE(plan.mustStartObservation());
    EXPECT_FALSE(plan.mustDeployStage());

    // A controller in a fully live state is reset by applyColdRestore to exactly the plan's
    // session state.
    KeyboardDuckProductModeController controller(KeyboardDuckApprovedCapability::exact,
                                                 {true, KeyboardDuckUserMode::liveSync, true, true});
    controller.applyColdRestore(plan);
    EXPECT_EQ(controller.state(), plan.sessionState());
}

TEST(KeyboardDuckPreferencesStore, EverySetterWritesAllThreeKeys) {
    const std::vector<std::pair<const char*, std::function<void(Store&)>>> setters{
        {"setPreferredMode", [](Store& store) { store.setPreferredMode(Preferred::autoplay); }},
        {"setRearViewEnabled", [](Store& store) { store.setRearViewEnabled(true); }},
        {"setLiveSyncEducationDismissed", [](Store& store) { store.setLiveSyncEducationDismissed(true); }},
    };
    for (const auto& [name, set] : setters) {
        auto suite = emptySuite();
        // An unrelated key must survive, so the dictionary ends with four entries: that key plus
        // the three allowed ones.
        suite->set("somethingElse", 4);
        Store store(suite);
        set(store);
        const auto values = suite->dictionaryRepresentation();
        EXPECT_EQ(values.size(), 4u) << name;
        for (const auto key : Keys::allowedKeys) EXPECT_EQ(values.count(std::string(key)), 1u) << name << " " << key;
        EXPECT_EQ(values.at("somethingElse"), PreferenceValue(4));
    }

    // Setting the rear view on an empty suite writes "off" and false beside it, with their types.
    auto suite = emptySuite();
    Store store(suite);
    // Writing the rear view on an empty suite fills the other two keys with typed defaults: the
    // string off and the boolean false.
    EXPECT_TRUE(store.setRearViewEnabled(true));
    EXPECT_EQ(suite->object(Keys::preferredMode), PreferenceValue("off"));
    EXPECT_EQ(suite->object(Keys::rearViewEnabled), PreferenceValue(true));
    EXPECT_EQ(suite->object(Keys::liveSyncEducationDismissed), PreferenceValue(false));

    // Each setter keeps the other two values.
    store.setPreferredMode(Preferred::liveSync);
    store.setLiveSyncEducationDismissed(true);
    store.setRearViewEnabled(false);
    EXPECT_EQ(store.load(), (Persisted{Preferred::liveSync, false, true}));
    EXPECT_EQ(suite->object(Keys::preferredMode), PreferenceValue("liveSync"));
    // None of these writes touches a forbidden key.
    EXPECT_FALSE(store.hasAnyForbiddenKeyWritten());

    // A suite that refuses writes is reported.
    Store refused(std::make_shared<InMemoryPreferencesSuite>("managed", true));
    EXPECT_FALSE(refused.setPreferredMode(Preferred::autoplay));
    EXPECT_EQ(refused.load(), Persisted::safeDefaults);
}

TEST(KeyboardDuckPreferencesStore, ClearAndForbiddenKeys) {
    auto suite = emptySuite();
    Store store(suite);
    store.save({Preferred::autoplay, true, true});
    // The forbidden key is set directly on the suite, holding an array, next to an unrelated key.
    suite->set("desktopglimmets.keyboardDuck.heldKeys", PreferenceValue::Array{PreferenceValue("a")});
    suite->set("desktopglimmets.somethingElse", "kept");
    EXPECT_TRUE(store.hasAnyForbiddenKeyWritten());

    // Clearing removes only the three allowed keys. The forbidden and unrelated entries remain, so
    // detection still reports a forbidden key afterwards.
    store.clearAllSafePreferences();
    const auto values = suite->dictionaryRepresentation();
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values.count("desktopglimmets.keyboardDuck.heldKeys"), 1u);
    EXPECT_EQ(values.count("desktopglimmets.somethingElse"), 1u);
    EXPECT_EQ(store.load(), Persisted::safeDefaults);
    EXPECT_TRUE(store.hasAnyForbiddenKeyWritten());

    // Any type under any forbidden key counts; the allowed keys never do.
    for (const auto& key : Keys::forbiddenKeys()) {
        auto only = emptySuite();
        only->set(key, 7);
        EXPECT_TRUE(Store(only).hasAnyForbiddenKeyWritten()) << key;
    }
    auto sessionToken = emptySuite();
    sessionToken->set("desktopglimmets.keyboardDuck.sessionToken", 12345);
    EXPECT_TRUE(Store(sessionToken).hasAnyForbiddenKeyWritten());
    // Near misses, with an extra letter or without the desktopglimmets prefix, do not count, so a
    // key must match exactly.
    auto lookalike = emptySuite();
    lookalike->set("desktopglimmets.keyboardDuck.sessionTokens", 1);
    lookalike->set("keyboardDuck.sessionToken", 1);
    EXPECT_FALSE(Store(lookalike).hasAnyForbiddenKeyWritten());
}

TEST(KeyboardDuckPreferencesStore, SuiteByNameFallsBackToTheStandardSuite) {
    // The provider refuses this suite name, so the store falls back to the provider's standard
    // suite, and its writes land there.
    InMemoryPreferencesSuiteProvider provider({"refused.suite"});
    Store fallback(provider, "refused.suite");
    EXPECT_EQ(&fallback.defaults(), provider.standardSuite().get());
    fallback.setPreferredMode(Preferred::autoplay);
    EXPECT_EQ(provider.standardSuite()->stringValue(Keys::preferredMode), "autoplay");

    // A name the provider accepts gives that named suite, which is distinct from the standard one.
    Store named(provider, "com.zentrova.stage");
    EXPECT_EQ(&named.defaults(), provider.suiteNamed("com.zentrova.stage").get());
    EXPECT_NE(&named.defaults(), provider.standardSuite().get());

    // A null suite pointer is rejected at construction with std::invalid_argument.
    EXPECT_THROW(Store(std::shared_ptr<PreferencesSuite>{}), std::invalid_argument);
}
