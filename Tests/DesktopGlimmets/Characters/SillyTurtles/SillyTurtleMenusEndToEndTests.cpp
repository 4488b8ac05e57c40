// The turtles' menus and walking-speech bubble on a real display clock and panels, spawned by id from
// the application's catalogue: a real right-click on Radov shows his menu, "Walk monologuing" brings a
// bubble above him that moves with him; Duvived's "UFO Tractor Beam" brings the saucer's window and Didida's
// "T-Rex Reveal" runs the chase to its end. Runs only under a virtual X display
// (Tests/EndToEnd/silly_turtle_menus.sh).

#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/RadovModel.h"
#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QWindow>

#include <algorithm>

namespace glimmets {
namespace {

using namespace testsupport;
using State = SillyTurtleState;

void xdotoolClick(DesktopPoint at, int button) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click",
                              QString::number(button)});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(xdotool.waitForFinished(8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
}

DesktopPoint shell(const DesktopRect& frame) { return {frame.midX(), frame.y + 30}; }

// Spawns the turtle with its companions and waits until it stands exposed on the floor.
void launchOnFloor(HostLaunch& launch, const char* id) {
    launch.spawn(GlimmetCatalog::shared(), id);
    GlimmetSpeciesRegistrations::attachCompanions(*launch.controller);
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    launch.controller->behavior().leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !launch.controller->behavior().isAirborne() && launch.frame().y == launch.floor(); }, 8000));
}

// A real right-click on the turtle; the menu that opened. A walking turtle may have moved on by the time
// a busy server delivers the click, so each try aims at his frame afresh and waits up to 5 s.
QMenu* rightClick(HostLaunch& launch) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        xdotoolClick(shell(launch.frame()), 3);
        if (launch.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 5000)) {
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
    }
    return nullptr;
}

// A shown top-level window of this size (the overlays are windows of their own).
bool showsWindowOfSize(QSize size) {
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [&](QWindow* window) { return window->isVisible() && window->geometry().size() == size; });
}

QAction* subItem(QMenu& menu, const std::string& submenu, const std::string& title) {
    QAction* parent = menuItem(menu, submenu);
    return parent && parent->menu() ? menuItem(*parent->menu(), title) : nullptr;
}

TEST(SillyTurtleMenusEndToEndX11, RadovsMenuAndHisMonologueBubbleThatFollowsHim) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launchOnFloor(launch, "radov");
    auto& model = launch.model<RadovModel>();

    QMenu* menu = rightClick(launch);
    ASSERT_NE(menu, nullptr) << "no menu on a right-click";
    const std::vector<std::string> titles = menuTitles(*menu);
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
              (std::vector<std::string>{"Actions", "Comedy", "Walk monologuing"}));
    EXPECT_EQ(titles.back(), "Put Away");
    QAction* toggle = menuItem(*menu, "Walk monologuing");
    ASSERT_TRUE(toggle);
    toggle->trigger();
    menu->close();
    EXPECT_TRUE(model.isWalkingSpeechEnabled());

    // Within seconds of walking he mutters a line in a bubble just above him.
    auto* companion = launch.controller->companion<GlimmetSpeechBubbleCompanion>();
    ASSERT_NE(companion, nullptr);
    const auto bubbleShows = [&] {
        auto* overlay = dynamic_cast<SillyTurtleWalkingSpeechBubbleOverlay*>(companion->overlay());
        return overlay && overlay->panel().isPanelVisible() && model.state() == State::walking;
    };
    ASSERT_TRUE(launch.runUntil(bubbleShows, 30000)) << "no bubble above the walking Radov";
    auto* overlay = dynamic_cast<SillyTurtleWalkingSpeechBubbleOverlay*>(companion->overlay());
    EXPECT_EQ(overlay->bubbleView().text(), model.walkingSpeechText().value_or(""));
    const DesktopRect first = overlay->panel().frame();
    EXPECT_NEAR(first.y, launch.frame().maxY() + 2, 0.5);
    EXPECT_TRUE(launch.runUntil([&] { return serverAgrees(overlay->panel()); }));

    // It moves with him while the line lasts.
    const bool moved = launch.runUntil([&] {
        return overlay->panel().isPanelVisible() && std::abs(overlay->panel().frame().x - first.x) >= 3;
    }, 8000);
    if (overlay->panel().isPanelVisible()) {
        EXPECT_TRUE(moved);
        EXPECT_NEAR(overlay->panel().frame().midX(), launch.frame().midX(), 8.5);
        EXPECT_TRUE(launch.runUntil([&] { return serverAgrees(overlay->panel()); }));
    }
    launch.controller.reset();
}

TEST(SillyTurtleMenusEndToEndX11, DuvivedsUfoBeamAndDididasTrexRevealStartFromTheirMenus) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    {
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launchOnFloor(launch, "duvived");
        auto& model = launch.model<DuvivedModel>();
        // Past his landing.
        ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }, 8000));
        QMenu* menu = rightClick(launch);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuTitles(*menu).front(), "Actions");
        QAction* beam = subItem(*menu, "Actions", "UFO Tractor Beam");
        ASSERT_TRUE(beam);
        ASSERT_TRUE(beam->isEnabled());
        beam->trigger();
        menu->close();
        EXPECT_EQ(model.state(), State::action);
        EXPECT_EQ(model.action(), DuvivedAction::ufoTractorBeam);
        EXPECT_TRUE(launch.runUntil([] { return showsWindowOfSize({168, 180}); }, 5000)) << "no saucer above him";
        launch.controller.reset();
    }
    {
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launchOnFloor(launch, "didida");
        auto& model = launch.model<DididaModel>();
        ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }, 8000));
        QMenu* menu = rightClick(launch);
        ASSERT_NE(menu, nullptr);
        QAction* reveal = subItem(*menu, "Actions", "T-Rex Reveal");
        ASSERT_TRUE(reveal);
        if (model.canBeginAction()) {
            ASSERT_TRUE(reveal->isEnabled());
            const DesktopRect panel = launch.frame();
            reveal->trigger();
            EXPECT_EQ(model.trexPhase(), DididaTrexPhase::dig);
            ASSERT_TRUE(model.digSiteAnchor());
            EXPECT_EQ(model.digSiteAnchor()->y, panel.y) << "on his floor line";
            EXPECT_EQ(model.digSiteAnchor()->size(), (DesktopSize{56, 40}));
        }
        menu->close();
        // The T-rex rises at the dig site, the reveal runs on to the flee, and the chase ends off the screen.
        EXPECT_TRUE(launch.runUntil([] { return showsWindowOfSize({200, 220}); }, 8000)) << "no T-rex";
        EXPECT_TRUE(launch.runUntil([&] { return model.trexPhase() == DididaTrexPhase::flee; }, 15000));
        EXPECT_TRUE(launch.runUntil([&] { return model.trexPhase() == DididaTrexPhase::inactive; }, 20000))
            << "the chase did not end";
        EXPECT_TRUE(launch.runUntil([] { return !showsWindowOfSize({200, 220}); }, 3000)) << "the T-rex stayed";
        launch.controller.reset();
    }
}

}  // namespace
}  // namespace glimmets
