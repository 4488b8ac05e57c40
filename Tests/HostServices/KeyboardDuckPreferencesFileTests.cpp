#include "JsonFilePreferencesSuite.h"
#include "TemporaryDirectory.h"

#include "AtomicFile.h"
#include "Keyboard/Stage/KeyboardDuckPreferences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace glimmets;
namespace fs = std::filesystem;
namespace Keys = KeyboardDuckPersistKeys;
using Preferred = KeyboardDuckPreferredMode;

namespace {

// The document as it is on disk.
std::map<std::string, PreferenceValue, std::less<>> document(const fs::path& file) {
    const auto read = AtomicFile::read(file);
    auto decoded = JsonFilePreferencesSuite::decode(read.contents);
    EXPECT_TRUE(decoded.has_value()) << read.contents;
    if (!decoded) return {};
    EXPECT_TRUE(decoded->droppedKeys.empty()) << read.contents;
    return decoded->values;
}

}  // namespace

TEST(KeyboardDuckPreferencesStore, SetterWritesExactlyTheThreeKeysToTheFile) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "standard.json";
    {
        auto suite = JsonFilePreferencesSuite::open("standard", file);
        KeyboardDuckPreferencesStore store(suite);
        EXPECT_TRUE(store.setRearViewEnabled(true));
        ASSERT_TRUE(suite->flush());
    }
    const std::map<std::string, PreferenceValue, std::less<>> expected{
        {std::string(Keys::preferredMode), PreferenceValue("off")},
        {std::string(Keys::rearViewEnabled), PreferenceValue(true)},
        {std::string(Keys::liveSyncEducationDismissed), PreferenceValue(false)},
    };
    EXPECT_EQ(document(file), expected);

    // A new launch reads the choices back and still starts hidden, off and without observation.
    KeyboardDuckPreferencesStore reopened(JsonFilePreferencesSuite::open("standard", file));
    EXPECT_EQ(reopened.load(), (KeyboardDuckPersistedPreferences{Preferred::off, true, false}));
    EXPECT_EQ(reopened.coldSessionPlan().sessionState(), KeyboardDuckProductModeState::initial);
    EXPECT_FALSE(reopened.hasAnyForbiddenKeyWritten());
}

TEST(KeyboardDuckPreferencesStore, ClearingLeavesTheRestOfTheFile) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "standard.json";
    {
        auto suite = JsonFilePreferencesSuite::open("standard", file);
        suite->set("desktopglimmets.window.frame", "10 20 30 40");
        KeyboardDuckPreferencesStore store(suite);
        store.setPreferredMode(Preferred::liveSync);
        store.setLiveSyncEducationDismissed(true);
        ASSERT_TRUE(suite->flush());
        EXPECT_EQ(document(file).size(), 4u);
        EXPECT_EQ(document(file).at(std::string(Keys::preferredMode)), PreferenceValue("liveSync"));

        store.clearAllSafePreferences();
        ASSERT_TRUE(suite->flush());
    }
    const auto left = document(file);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_EQ(left.count("desktopglimmets.window.frame"), 1u);
}

TEST(KeyboardDuckPreferencesStore, UnopenableSuiteNameFallsBackToTheStandardFile) {
    testsupport::TemporaryDirectory dir;
    JsonFilePreferencesSuiteProvider provider(dir.path(), "standard", dir / "managed.json");
    {
        KeyboardDuckPreferencesStore store(provider, "../outside");
        EXPECT_EQ(&store.defaults(), provider.standardSuite().get());
        store.setPreferredMode(Preferred::autoplay);
    }
    JsonFilePreferencesSuite::flushAll();
    EXPECT_EQ(document(dir / "standard.json").at(std::string(Keys::preferredMode)), PreferenceValue("autoplay"));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.json"));
}
