// The penguins' props on a virtual X display (Tests/EndToEnd/world_objects_penguin_props.sh), with the
// application's coordinator, prop panels, roster and display clock around stand-in creatures: a
// "ruriro" gets its 72 × 40 ice patch on its floor line, directly below it; the user drags the patch
// with the real pointer and it lands at the bottom of the screen under the pointer; dragging the
// creature takes the patch away; a "viraze" tosses a snowball that flies and is gone within its 2.6
// seconds. Skipped in the offscreen unit run.

#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"

#include "../Interaction/DragTestSupport.h"
#include "../Windowing/WindowingLaunchSupport.h"
#include "WorldObjectDeskTestSupport.h"
#include "X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

QPoint qtPoint(DesktopPoint point) { return desktopSpace().toQt(point).toPoint(); }

// The real pointer: each step moves to a desktop point, "down" and "up" press and release there.
bool gesture(const std::vector<std::pair<std::string, DesktopPoint>>& steps) {
    QStringList args;
    for (const auto& [action, point] : steps) {
        const QPoint q = qtPoint(point);
        args << "mousemove" << QString::number(q.x()) << QString::number(q.y());
        if (action == "down")
            args << "mousedown"
                 << "1";
        if (action == "up")
            args << "mouseup"
                 << "1";
        args << "sleep"
             << "0.02";
    }
    QProcess xdotool;
    xdotool.start("xdotool", args);
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

// Seconds of display-clock time: what the creatures' steps, and so the props' lives, are made of.
struct ClockTime final : GlimmetDisplayClockClient {
    double elapsed = 0;
    void displayClockTick(double deltaTime) override { elapsed += deltaTime; }
};

struct PenguinDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster;
    std::shared_ptr<GlimmetWorldObjectCoordinator> coordinator;
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    PenguinDesk()
        : roster(GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                             GlimmetDisplayClock::systemEnvironment().uptime,
                                             [] { return std::uint64_t{1}; }},
                                            GlimmetDisplayClock::systemEnvironment().uptime},
                 hub) {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        coordinator = GlimmetWorldObjectCoordinator::make(environment);
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
    }
    ~PenguinDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        // The roster's frame snapshot holds the creatures too; they go while the roster is here.
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A narrow stand-in creature (its opaque body is the middle half of its 24 points) standing at
    // a height on the screen, stepping every frame.
    GlimmetWindowController& creature(const std::string& storeId, DesktopPoint origin) {
        auto model = std::make_unique<DraggableModel>();
        model->useDefaultActivity = false;
        model->activity = GlimmetActivityClass::realtime;
        auto view = std::make_unique<PressableBlockView>();
        view->size = {24, 80};
        creatures.push_back(GlimmetWindowController::make(std::move(model), std::move(view), storeId, 0, environment));
        GlimmetWindowController& made = *creatures.back();
        made.applyFrame(origin, made.preferredSize());
        made.show();
        return made;
    }
    GlimmetWorldObjectHost& host() { return dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host()); }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

}  // namespace

TEST(GlimmetWorldObjectPenguinPropsX11, AnIcePatchStandsBelowItsOwnerFollowsTheUsersDragAndGoesWhenTheOwnerIsDragged) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    PenguinDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& ruriro = desk.creature("ruriro", {visible.x + 600, visible.y + 200});
    ASSERT_TRUE(spinUntil([&] { return isShown(ruriro); }));
    const DesktopRect owner = ruriro.panel().frame();

    // Its ice patch: 72 × 40 on the creature's floor line under its middle, directly below it.
    ASSERT_TRUE(desk.coordinator->place(K::icePatch, ruriro, GlimmetWorldObjectOrigin::user, std::nullopt));
    const int id = desk.coordinator->objects().begin()->first;
    GlimmetPanel* patch = desk.host().panel(id);
    ASSERT_NE(patch, nullptr);
    const DesktopRect expected{owner.midX() - 36, owner.minY(), 72, 40};
    EXPECT_EQ(desk.coordinator->object(id)->frame, expected);
    const xcb_window_t patchWindow = idOf(*patch);
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(patch);
        return other.isMapped(patchWindow) && server && *server == qtRect(expected);
    }));
    EXPECT_TRUE(spinUntil([&] { return other.level(patchWindow) == other.level(idOf(ruriro.panel())) - 1; }));
    // It takes presses (the user may drag it).
    ASSERT_TRUE(spinUntil([&] {
        const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(patch);
        return shape && !shape->empty();
    }));

    // Dragged by its left end, clear of the creature's body, up and to the left: it lands on the
    // bottom of the screen under the pointer.
    const DesktopPoint grip{expected.minX() + 6, expected.minY() + 15};
    const DesktopPoint drop{grip.x - 300, grip.y + 150};
    ASSERT_TRUE(gesture({{"move", grip},
                         {"down", grip},
                         {"move", {grip.x - 10, grip.y + 5}},
                         {"move", {grip.x - 150, grip.y + 80}},
                         {"move", drop},
                         {"up", drop}}));
    const DesktopRect landed{drop.x - 36, visible.minY(), 72, 40};
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(patch);
        return server && *server == qtRect(landed);
    })) << "the patch stands at "
        << desk.coordinator->object(id)->frame.x << ", " << desk.coordinator->object(id)->frame.y;
    EXPECT_EQ(desk.coordinator->object(id)->frame, landed);

    // Picking the creature up takes the patch away at once.
    const DesktopPoint body{owner.midX(), owner.minY() + 40};
    ASSERT_TRUE(gesture(
        {{"move", body}, {"down", body}, {"move", {body.x + 10, body.y + 10}}, {"move", {body.x + 60, body.y + 40}}}));
    ASSERT_TRUE(spinUntil([&] { return ruriro.isUserDragging(); }));
    EXPECT_TRUE(desk.coordinator->objects().empty());
    EXPECT_EQ(desk.host().panel(id), nullptr);
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(patchWindow); }));
    ASSERT_TRUE(gesture({{"up", {body.x + 60, body.y + 40}}}));
}

TEST(GlimmetWorldObjectPenguinPropsX11, ATossedSnowballFliesAndIsGoneWithinItsLife) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    PenguinDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& viraze = desk.creature("viraze", {visible.x + 100, visible.y});
    ASSERT_TRUE(spinUntil([&] { return isShown(viraze); }));
    auto time = std::make_shared<ClockTime>();
    desk.clock.add(time);

    // No spot can be chosen for it; tossed, it starts beside the creature.
    EXPECT_FALSE(desk.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, DesktopPoint{600, 300}));
    ASSERT_TRUE(desk.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));
    const double tossedAt = time->elapsed;
    const int id = desk.coordinator->objects().begin()->first;
    GlimmetPanel* ball = desk.host().panel(id);
    ASSERT_NE(ball, nullptr);
    const xcb_window_t ballWindow = idOf(*ball);
    const QRect start = qtRect(desk.coordinator->object(id)->frame);
    EXPECT_EQ(start.size(), QSize(32, 32));
    // A second one waits until this one is gone.
    EXPECT_FALSE(desk.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));

    // It flies right at 240 points a second.
    ASSERT_TRUE(spinUntil([&] { return time->elapsed - tossedAt >= 1; }));
    const auto flying = GlimmetPanelWindowSystem::shared().serverGeometry(ball);
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->x(), start.x() + 180);
    EXPECT_EQ(flying->y(), start.y());

    // Gone within its life of the creature's steps.
    double goneAfter = -1;
    ASSERT_TRUE(spinUntil(
        [&] {
            if (desk.coordinator->object(id)) return false;
            if (goneAfter < 0) goneAfter = time->elapsed - tossedAt;
            return !other.isMapped(ballWindow);
        },
        8000));
    EXPECT_GT(goneAfter, 2.4);
    EXPECT_LE(goneAfter, 2.6 + 2 * GlimmetDisplayClock::maxDeltaTime);
    desk.clock.remove(*time);
}

}  // namespace glimmets
