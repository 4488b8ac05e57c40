// A creature on the real screens: a right-click through its window opens its menu, a size chosen
// there keeps it standing on the same spot, and Put Away takes it off the desktop. Offscreen in the
// unit run; under a virtual X display (xcb) from Tests/EndToEnd.

#include "ContextMenuTestSupport.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct RealScreenHost {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};

    RealScreenHost() { ensureWidgetApplication(); }

    // Runs the event loop until the condition holds or time runs out.
    static bool runUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }

    // A right button press in the middle of the creature, delivered to its window as the server would.
    static QMenu* rightClick(GlimmetWindowController& controller) {
        QWindow* window = controller.panel().windowHandle();
        if (!window) return nullptr;
        QWidget& view = *controller.contentView();
        const QPointF local = view.mapTo(&controller.panel(), view.rect().center().toPointF());
        QMouseEvent press(QEvent::MouseButtonPress, local, window->mapToGlobal(local), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST(ContextMenuEndToEnd, RightClickResizeOnTheSpotAndPutAway) {
    RealScreenHost host;
    auto controller = GlimmetWindowController::make(std::make_unique<FallingModel>(), std::make_unique<BlockView>(),
                                                    std::string("zira"), 0, host.environment);
    int putAway = 0;
    host.environment.didPutAwayFromMenu = [&](GlimmetWindowController&) { ++putAway; };
    controller->show();
    ASSERT_TRUE(RealScreenHost::runUntil([&] {
        QWindow* window = controller->panel().windowHandle();
        return controller->panel().isPanelVisible() && window && window->isExposed();
    }));
    const DesktopRect before = controller->panel().frame();
    const QRect beforeOnServer = controller->panel().geometry();

    QMenu* menu = RealScreenHost::rightClick(*controller);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuTitles(*menu), (std::vector<std::string>{"Free Place", "Size", "", "Put Away"}));
    menuItem(*menuItem(*menu, "Size")->menu(), "2\u00d7")->trigger();
    menu->close();
    // The window system has the new size.
    ASSERT_TRUE(RealScreenHost::runUntil([&] { return controller->panel().geometry().width() > beforeOnServer.width(); }));
    const DesktopRect after = controller->panel().frame();
    EXPECT_NEAR(after.width, before.width * 1.25, 1.0);
    EXPECT_NEAR(after.midX(), before.midX(), 1.0);
    EXPECT_EQ(after.minY(), before.minY());
    // Where the window system placed the panel: its bottom edge and centre did not move.
    const QRect onServer = controller->panel().geometry();
    EXPECT_EQ(onServer.y() + onServer.height(), beforeOnServer.y() + beforeOnServer.height());
    EXPECT_NEAR(onServer.x() + onServer.width() / 2.0, beforeOnServer.x() + beforeOnServer.width() / 2.0, 1.0);
    EXPECT_GT(onServer.width(), beforeOnServer.width());

    menu = RealScreenHost::rightClick(*controller);
    ASSERT_NE(menu, nullptr);
    menuItem(*menu, "Put Away")->trigger();
    menu->close();
    EXPECT_TRUE(RealScreenHost::runUntil([&] { return !controller->panel().isPanelVisible(); }));
    EXPECT_FALSE(controller->isPhysicsLoopRunning());
    EXPECT_EQ(putAway, 1);
}

}  // namespace
