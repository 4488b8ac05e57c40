/*
 * Flips each developer toggle twice against an in-memory preferences suite. It checks the stored
 * value, the check mark it reads back, and that every flip posts GlimmetSettings::didChange from
 * the settings object on the shared default notification center.
 */
#include "App/GlimmetDeveloperToggles.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

// `absent` is the check mark shown before the key has ever been written. Animated pet preview
// reads as on while the key is missing; pose inspector reads as off.
TEST(GlimmetDeveloperToggles, EachToggleWritesTheNegationAsAPlainBooleanAndPostsWithTheSettings) {
    struct Case {
        const char* name;
        const char* key;
        bool (*checkMark)(const GlimmetSettings&);
        void (*toggle)(GlimmetSettings&);
        bool absent;
    };
    const std::vector<Case> cases = {
        {"animated pet preview", "desktopglimmets.debug.animatedPetPreview",
         GlimmetDeveloperToggles::animatedPetPreviewCheckMark, GlimmetDeveloperToggles::toggleAnimatedPetPreview, true},
        {"pose inspector", "desktopglimmets.debug.poseInspectorEnabled", GlimmetDeveloperToggles::poseInspectorCheckMark,
         GlimmetDeveloperToggles::togglePoseInspector, false},
    };
    auto& center = GlimmetNotificationCenter::defaultCenter();
    for (const Case& c : cases) {
        InMemoryPreferencesSuite suite;
        GlimmetSettings settings(suite);
        std::vector<const void*> senders;
        const auto token = center.addObserver(std::string(GlimmetSettings::didChange),
                                              [&](std::string_view, const void* object) { senders.push_back(object); });
        const std::string key = c.key;

        EXPECT_EQ(c.checkMark(settings), c.absent) << c.name;
        c.toggle(settings);
        ASSERT_TRUE(suite.object(key)) << c.name;
        // The value must be stored as a boolean, not as a number or string that merely reads as
        // true.
        EXPECT_TRUE(suite.object(key)->isBool()) << c.name;
        EXPECT_EQ(suite.boolValue(key), !c.absent) << c.name;
        EXPECT_EQ(c.checkMark(settings), !c.absent) << c.name;
        c.toggle(settings);
        EXPECT_EQ(suite.boolValue(key), c.absent) << c.name;
        EXPECT_EQ(senders, (std::vector<const void*>{&settings, &settings})) << c.name;
        // The default center outlives the loop, so the observer is removed before `senders` goes
        // out of scope.
        center.removeObserver(token);
    }
}

}  // namespace
}  // namespace glimmets
