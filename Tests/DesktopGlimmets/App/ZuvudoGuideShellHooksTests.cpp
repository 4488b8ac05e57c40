/*
 * Checks that the guide shell hooks, driven by a real AppDelegate, record lessons on the one guide
 * progress the creatures read. The test seeds guide keys under the legacy prefix of an in-memory
 * suite and installs that suite as the store's standard suite. It then launches the delegate and
 * opens Settings, checking the current-prefix keys after each call. The legacy keys stay as they
 * were seeded, and the suite is uninstalled at the end.
 */
#include "AppShellTestSupport.h"

#include "App/ZuvudoGuideShellHooks.h"
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Hosting/GlimmetSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::apptest;

namespace {

// Keys written by the store; the seeded values are expected to appear under this prefix after
// launch.
const std::string current = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";
// The prefix the values are seeded under, and the test expects every key under it to be left
// unchanged.
const std::string legacy = "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.";

// The shell's window openings reach the one guide progress the creatures read, through the real
// delegate's launch and its Settings command.
TEST(ZuvudoGuideShellHooks, TheLaunchAndTheSettingsRecordTheirLessonsOnTheSharedGuideProgress) {
    ensureWidgetApplication();
    auto defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
    const std::vector<std::pair<std::string, PreferenceValue>> legacyValues{
        {"guideVersionSeen", 2}, {"guideStep", 3}, {"guideAchievements", 3}, {"ambientTipsEnabled", false}};
    for (const auto& [suffix, value] : legacyValues) defaults->seed(legacy + suffix, value);
    GlimmetSettings(*defaults).setZuvudoLaunchOnStartEnabled(false);
    // Makes this suite the one ZuvudoGuideProgressStore::shared() reads; the nullptr install at
    // the end undoes it for later tests.
    ZuvudoGuideProgressStore::installStandardSuite(defaults);

    AppDelegate::Dependencies deps;
    deps.defaults = defaults;
    deps.arguments = {"DesktopGlimmets"};
    // No identifier resolves to a definition, so the launch has no glimmets to build.
    deps.definition = [](std::string_view) { return std::optional<GlimmetDefinition>(); };
    deps.quitApplication = [] {};
    deps.activateApplication = [] {};
    deps.hooks.guide = std::make_shared<ZuvudoGuideShellHooks>();
    AppDelegate delegate(std::move(deps));
    delegate.applicationDidFinishLaunching();

    // The seeded 3 is kept, and launch ORs in 32 on top of it.
    EXPECT_EQ(defaults->integerValue(current + "guideAchievements"), 3 | 32) << "the launch opens the collection";
    EXPECT_EQ(defaults->object(current + "guideStep"), PreferenceValue(3));
    EXPECT_EQ(defaults->object(current + "ambientTipsEnabled"), PreferenceValue(false));
    for (const auto& [suffix, value] : legacyValues) EXPECT_EQ(defaults->object(legacy + suffix), value) << suffix;

    delegate.openSettings();
    // Settings adds 64 on top of the bits the launch left, without clearing them.
    EXPECT_EQ(defaults->integerValue(current + "guideAchievements"), 3 | 32 | 64);
    EXPECT_EQ(ZuvudoGuideProgressStore::shared()->step(), ZuvudoGuideStep::contextMenu);
    delegate.applicationWillTerminate();
    ZuvudoGuideProgressStore::installStandardSuite(nullptr);
}

}  // namespace
