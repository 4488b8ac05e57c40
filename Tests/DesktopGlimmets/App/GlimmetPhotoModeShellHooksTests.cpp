/*
 * Drives GlimmetPhotoModeShellHooks over a pose-inspector grid session and a photo-mode session.
 * When the grid or the photo-mode panel appears, the hooks' chrome callback hears about it and the
 * window is registered under its role in the shared GlimmetChromeWindows. Each test clears that
 * registration at the end, because the registry is shared and would otherwise still point at a
 * destroyed window.
 */
#include "App/GlimmetChromeWindows.h"
#include "App/GlimmetPhotoModeShellHooks.h"
#include "Features/PhotoMode/PhotoModeHUDController.h"
#include "Features/PhotoMode/PhotoModeSession.h"
#include "Features/PoseInspector/PoseInspectGridSession.h"
#include "Features/PoseInspector/PoseInspectGridWindowController.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace glimmets;

// The shell's chrome callback hears the grid come and go, and the grid counts as the application's own
// window from its first showing on.
TEST(GlimmetPhotoModeShellHooks, ThePoseGridReportsItsChromeAndJoinsTheApplicationsWindows) {
    testsupport::ScopedTestApplication application;
    auto defaults = std::make_shared<InMemoryPreferencesSuite>();
    // The grid presents only when this developer preference is on.
    defaults->set("desktopglimmets.debug.poseInspectorEnabled", true);
    GlimmetNotificationCenter notifications;
    PoseInspectGridSession session({defaults, &notifications, [] { return std::nullopt; }, [](const auto&) {}});
    PhotoModeSession photoMode({});
    GlimmetPhotoModeShellHooks hooks(photoMode, session);
    std::vector<bool> heard;
    hooks.setPoseInspectorChromeCallback([&heard](bool shown) { heard.push_back(shown); });

    // Presenting creates the controller, whose window must be the one registered for the grid
    // role.
    session.present({"duve-idle"}, "Duve", nullptr);
    ASSERT_NE(session.controller(), nullptr);
    EXPECT_EQ(GlimmetChromeWindows::shared().window(GlimmetChromeWindows::Role::poseInspectorGrid),
              &session.controller()->window());
    session.dismiss();
    // The callback hears true when the grid is shown and false when it is dismissed, in that
    // order.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::poseInspectorGrid, nullptr);
}

// Photo mode started through the hooks: its panel reports its chrome, joins the application's windows
// and stays in front of them.
TEST(GlimmetPhotoModeShellHooks, PhotoModeStartsAndItsPanelJoinsTheApplicationsWindows) {
    testsupport::ScopedTestApplication application;
    auto defaults = std::make_shared<InMemoryPreferencesSuite>();
    // Photo mode starts only when this setting is on in the defaults it is given.
    defaults->set("desktopglimmets.settings.photoModeEnabled", true);
    GlimmetNotificationCenter notifications;
    PoseInspectGridSession grid({defaults, &notifications, [] { return std::nullopt; }, [](const auto&) {}});
    PhotoModeSession photoMode({defaults, &notifications, {}, {}});
    GlimmetPhotoModeShellHooks hooks(photoMode, grid);
    std::vector<bool> heard;
    hooks.setPhotoModeChromeCallback([&heard](bool shown) { heard.push_back(shown); });
    hooks.startPhotoMode();
    ASSERT_TRUE(photoMode.isStarted());
    ASSERT_NE(photoMode.hud(), nullptr);
    EXPECT_TRUE(photoMode.hud()->window().isVisible());
    EXPECT_EQ(GlimmetChromeWindows::shared().window(GlimmetChromeWindows::Role::photoModeHud),
              &photoMode.hud()->window());
    ASSERT_FALSE(heard.empty());
    // Only the last report is checked: the panel is shown once startup finishes.
    EXPECT_TRUE(heard.back());
    GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::photoModeHud, nullptr);
}
