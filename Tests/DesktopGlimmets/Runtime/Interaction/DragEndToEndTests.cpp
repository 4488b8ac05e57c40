// A creature on a real display clock and panel, handled as a person would: pressed, dragged, thrown,
// landing; then clicked. Offscreen in the unit run, where the mouse is synthesized events sent to the
// view; under a virtual X display from Tests/EndToEnd, where xdotool moves the real pointer and the
// X server delivers the events (and the pointer source follows XInput2 raw motion).

#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Interaction/GlimmetGrabPointer.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "DragTestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Runs the event loop (and so the display clock) until the condition holds or time runs out.
bool runUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}
// Paces synthesized events so that each carries its own time.
void runFor(int milliseconds) { runUntil([] { return false; }, milliseconds); }

QPoint qtPoint(DesktopPoint p) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return DesktopCoordinateSpace(QRectF(primary->geometry())).toQt(p).toPoint();
}

// The user's hand: the real pointer through xdotool on X11, synthesized events to the view elsewhere.
class Hand {
public:
    explicit Hand(QWidget& view) : view_(view) {}

    // Each step is a pointer action at a desktop point; "down" and "up" press and release the left
    // button there. The steps run as one gesture, as fast as the system delivers them.
    void perform(const std::vector<std::pair<std::string, DesktopPoint>>& steps) {
        if (QGuiApplication::platformName() == "xcb") {
            QStringList args;
            for (const auto& [action, point] : steps) {
                const QPoint q = qtPoint(point);
                args << "mousemove" << QString::number(q.x()) << QString::number(q.y());
                if (action == "down") args << "mousedown" << "1";
                if (action == "up") args << "mouseup" << "1";
                args << "sleep" << "0.01";
            }
            QProcess xdotool;
            xdotool.start("xdotool", args);
            ASSERT_TRUE(xdotool.waitForStarted());
            ASSERT_TRUE(runUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000));
            return;  // what follows waits for the server's events to show their effect
        }
        for (const auto& [action, point] : steps) {
            const QPointF global = qtPoint(point);
            const QPointF local = view_.mapFromGlobal(global);
            const auto type = action == "down" ? QEvent::MouseButtonPress
                              : action == "up" ? QEvent::MouseButtonRelease
                                               : QEvent::MouseMove;
            const Qt::MouseButtons held = action == "up" ? Qt::NoButton : (pressed_ || action == "down" ? Qt::LeftButton : Qt::NoButton);
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            if (type != QEvent::MouseMove || pressed_) {
                QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
                QCoreApplication::sendEvent(&view_, &event);
            }
            pressed_ = action == "down" ? true : action == "up" ? false : pressed_;
            runFor(10);
        }
    }

    // X11 only: moves the pointer by an offset as a mouse does (a warp to a point makes no raw motion).
    void slide(DesktopPoint by) {
        QProcess xdotool;
        xdotool.start("xdotool", {"mousemove_relative", "--", QString::number(qRound(by.x)), QString::number(qRound(-by.y))});
        ASSERT_TRUE(xdotool.waitForStarted());
        ASSERT_TRUE(runUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000));
    }

private:
    QWidget& view_;
    bool pressed_ = false;
};

struct DragDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{{GlimmetPointerSource::shared().microPhysicsProviders(), &GlimmetPointerSource::systemUptime},
                         hub};
    GlimmetGrabPointer grab{GlimmetGrabPointer::systemEnvironment()};
    MacWindowObservationService sampling;
    std::shared_ptr<GlimmetWindowController> controller;
    DraggableModel* model = nullptr;
    PressableBlockView* view = nullptr;

    DragDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        environment.grabPointer = &grab;
        environment.windowObservation = &sampling;
        roster.attach(clock);
        auto m = std::make_unique<DraggableModel>();
        model = m.get();
        model->pointerInterest = true;
        auto v = std::make_unique<PressableBlockView>();
        view = v.get();
        controller = GlimmetWindowController::make(std::move(m), std::move(v), std::string("e2e-dragged"), 0, environment);
        controller->applyFrame({floorLeft() + 300, floor()}, controller->preferredSize());
        controller->show();
    }

    double floor() const { return screens.mainScreen()->visibleFrame.minY(); }
    double floorLeft() const { return screens.mainScreen()->visibleFrame.minX(); }
    DesktopRect frame() const { return controller->panel().frame(); }
    // The middle of the drawn body, where the panel takes clicks.
    DesktopPoint body() const { return {frame().x + 52, frame().y + 30}; }
};

}  // namespace

TEST(DragEndToEnd, ACreatureIsPressedDraggedThrownLandsAndAnswersAClick) {
    ensureWidgetApplication();
    if (expectX11()) {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(GlimmetPointerSource::shared().listensToRawMotion());
    }
    DragDesk desk;
    // Mapped and drawn on the server (a pointer there reaches it) and standing on the floor.
    ASSERT_TRUE(runUntil([&] {
        QWindow* window = desk.controller->panel().windowHandle();
        return window && window->isExposed() && desk.frame().y == desk.floor();
    }));
    Hand hand(*desk.view);

    // Pressed and dragged up and to the right: grabbed, pointer hidden, window sampling paused.
    const DesktopPoint start = desk.body();
    hand.perform({{"move", start}, {"down", start}, {"move", {start.x + 6, start.y + 10}},
                  {"move", {start.x + 40, start.y + 120}}, {"move", {start.x + 60, start.y + 200}}});
    ASSERT_TRUE(runUntil([&] { return desk.controller->isUserDragging(); }));
    EXPECT_EQ(desk.model->grabs, 1);
    EXPECT_TRUE(desk.grab.isHidingPointer());
    EXPECT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(desk.sampling.userDragSamplingPauses(), 1);
    ASSERT_TRUE(runUntil([&] { return desk.frame().y > desk.floor() + 150; }));
    EXPECT_FALSE(desk.model->facings.empty());  // it turned toward the drag
    EXPECT_GT(desk.model->facings.back(), 0);

    // Flung on and let go: thrown faster than a placement, the pointer is back.
    hand.perform({{"move", {start.x + 100, start.y + 240}}, {"move", {start.x + 160, start.y + 290}},
                  {"up", {start.x + 160, start.y + 290}}});
    ASSERT_TRUE(runUntil([&] { return !desk.controller->isUserDragging(); }));
    ASSERT_EQ(desk.model->releases.size(), 1u);
    const DesktopPoint v = desk.model->releases[0];
    EXPECT_GT(std::hypot(v.x, v.y), 140);
    EXPECT_GT(v.x, 0);
    EXPECT_FALSE(desk.grab.isHidingPointer());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_EQ(desk.sampling.userDragSamplingPauses(), 0);

    // It flies on to the right (the wall may send it back) and lands on the floor.
    const double releasedX = desk.frame().x;
    double furthest = releasedX;
    ASSERT_TRUE(runUntil(
        [&] {
            furthest = std::max(furthest, desk.frame().x);
            return !desk.model->isAirborne() && desk.frame().y == desk.floor();
        },
        6000));
    EXPECT_GT(furthest, releasedX + 50);

    // A click without movement reaches the model's reaction and throws nothing.
    const DesktopPoint here = desk.body();
    hand.perform({{"move", here}, {"down", here}, {"up", here}});
    ASSERT_TRUE(runUntil([&] { return desk.model->clicks == 1; }));
    EXPECT_EQ(desk.model->grabs, 1);
    EXPECT_EQ(desk.model->releases.size(), 1u);
    EXPECT_FALSE(desk.grab.isHidingPointer());
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    if (QGuiApplication::platformName() == "xcb") {
        // The frame's pointer comes from raw motion and event positions, never from asking for the
        // cursor: away from our windows it follows through queries sent without waiting.
        auto& pointer = GlimmetPointerSource::shared();
        const int queries = pointer.pointerQueriesSent();
        const DesktopPoint away{here.x - 250, here.y + 400};
        hand.slide({away.x - here.x, away.y - here.y});
        ASSERT_TRUE(runUntil([&] {
            const DesktopPoint seen = pointer.position();
            return std::fabs(seen.x - away.x) < 1.5 && std::fabs(seen.y - away.y) < 1.5;
        }));
        EXPECT_GT(pointer.pointerQueriesSent(), queries);
        EXPECT_EQ(pointer.cursorPositionReads(), 0);
    }
}
