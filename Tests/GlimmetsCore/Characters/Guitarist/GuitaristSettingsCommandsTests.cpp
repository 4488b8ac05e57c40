/*
 * Checks that the Guitarist's settings commands accept only exact raw values, write them to the
 * preferences store and post one settings-changed notice for each accepted write. Each test gets
 * its own in-memory store and counts notices through an observer on the default notification
 * center.
 */
#include "Characters/Guitarist/GuitaristSettingsCommands.h"
#include "Characters/Guitarist/GuitaristSettings.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

// These are the preference keys under which the settings keep raw values, and the tests read the
// store directly through them.
constexpr const char* lightKey = "desktopglimmets.settings.guitarist.stringLightPreference";
constexpr const char* modeKey = "desktopglimmets.settings.guitarist.choreographyMode";

class GuitaristSettingsCommandsTest : public ::testing::Test {
protected:
    GuitaristSettingsCommandsTest()
        : token_(GlimmetNotificationCenter::defaultCenter().addObserver(
              std::string(GlimmetSettings::didChange), [this](std::string_view, const void*) { ++notices; })) {}
    // The center is shared between tests, so the observer must be removed. If it stayed, its
    // lambda would write into a destroyed fixture on the next test's post.
    ~GuitaristSettingsCommandsTest() override { GlimmetNotificationCenter::defaultCenter().removeObserver(token_); }

    InMemoryPreferencesSuite defaults;
    // Declared after defaults, so the store is constructed before the settings that are built on
    // it.
    GlimmetSettings settings{defaults, {}};
    int notices = 0;

private:
    GlimmetNotificationCenter::ObserverToken token_;
};

TEST_F(GuitaristSettingsCommandsTest, StringLightTakesOnlyRawValues) {
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::full);
    // Wrong case, unknown words, the empty string and no value are all refused before anything is
    // stored or posted.
    for (const std::optional<std::string>& ignored : {std::optional<std::string>{"Subtle"}, {"dim"}, {""}, {}}) {
        EXPECT_FALSE(GuitaristSettingsCommands::setStringLight(settings, ignored));
    }
    EXPECT_FALSE(defaults.contains(lightKey));
    EXPECT_EQ(notices, 0);
    // An accepted value is stored as its raw string and posts exactly one notice.
    EXPECT_TRUE(GuitaristSettingsCommands::setStringLight(settings, "off"));
    EXPECT_EQ(defaults.object(lightKey), PreferenceValue("off"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::off);
    // A stored value in the wrong case reads as full.
    defaults.set(lightKey, "Subtle");
    EXPECT_EQ(GuitaristSettings::stringLightPreference(settings), GuitaristStringLightPreference::full);
}

TEST_F(GuitaristSettingsCommandsTest, ChoreographyModeIsWrittenFromRawValues) {
    // The mode command follows the same rules: case matters and nullopt is refused, with nothing
    // written.
    EXPECT_FALSE(GuitaristSettingsCommands::setChoreographyMode(settings, "High"));
    EXPECT_FALSE(GuitaristSettingsCommands::setChoreographyMode(settings, std::nullopt));
    EXPECT_FALSE(defaults.contains(modeKey));
    EXPECT_TRUE(GuitaristSettingsCommands::setChoreographyMode(settings, "low"));
    EXPECT_EQ(defaults.object(modeKey), PreferenceValue("low"));
    EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace glimmets
