/*
 * Tests that DesktopAchievementHooks starts the unlock banner controller with the shell's route
 * callback and that silencing it tears everything down. The controller gets a manual scheduler, an
 * always-active application and no visible frame. Unlocks are pushed through the static
 * AchievementUnlockPresentationSink handler, which starting sets and silencing clears. A click on
 * the banner hands its achievement id to the route and hides the panel.
 */
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "../Features/Achievements/DesktopAchievementUnlockBannerTestSupport.h"
#include "App/DesktopAchievementHooks.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerController.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "ScopedTestApplication.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

TEST(DesktopAchievementHooks, LaunchStartsTheBannerWithTheShellsRouteAndTerminationSilencesIt) {
    ScopedTestApplication app;
    ManualScheduler scheduler;
    DesktopAchievementUnlockBannerController::Environment environment;
    environment.isApplicationActive = [] { return true; };
    // Timed work goes to the test's own scheduler, which this test never advances.
    environment.scheduleAfter = [&](double seconds, std::function<void()> work) {
        return scheduler.schedule(seconds, std::move(work));
    };
    environment.announce = [](const std::string&) {};
    environment.accessibility = std::make_shared<FixedAccessibilitySettings>();
    environment.visibleFrame = [] { return std::nullopt; };
    DesktopAchievementUnlockBannerController banner(std::move(environment));
    DesktopAchievementHooks hooks(banner);

    std::vector<std::optional<std::string>> routed;
    // The route records each id it is handed, so the click below can be checked against it.
    hooks.startUnlockBanner([&](const std::optional<std::string>& id) { routed.push_back(id); });
    EXPECT_TRUE(banner.isStarted());
    // Calling the sink's handler stands in for an unlock; the banner shows only after the event
    // loop runs.
    AchievementUnlockPresentationSink::handler.callIfSet({{AchievementID{"slime.firstSplat"}, AchievementDate{}}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(banner.panel().isPanelVisible());
    EXPECT_EQ(banner.panel().frame(), (DesktopRect{504, 16, 280, 56}));

    // A left press at (5, 5) lands inside the 280 by 56 banner, which routes "slime.firstSplat"
    // and dismisses it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&banner.bannerView(), &press);
    EXPECT_EQ(routed, (std::vector<std::optional<std::string>>{std::string("slime.firstSplat")}));
    EXPECT_FALSE(banner.panel().isPanelVisible());

    AchievementUnlockPresentationSink::handler.callIfSet({{AchievementID{"slime.repeatedSplat"}, AchievementDate{}}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(banner.panel().isPanelVisible());
    // Silenced while a second banner is on screen, so the checks after it show that a showing
    // banner is hidden and the queue emptied, not just future unlocks dropped.
    hooks.silenceUnlockBanner();
    EXPECT_FALSE(AchievementUnlockPresentationSink::handler.isSet());
    EXPECT_FALSE(banner.isStarted());
    EXPECT_FALSE(banner.panel().isPanelVisible());
    EXPECT_TRUE(banner.queue().isEmpty());
}
