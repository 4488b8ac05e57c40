// Placing a penguin's prop with the ghost on a virtual X display (Tests/EndToEnd/world_object_placement.sh),
// with the application's roster, world-object coordinator, prop panels, placement overlay and display
// clock around a stand-in "ruriro": "Place Ice Patch…" from its "Objects" items opens a ghost at
// opacity 0.72 directly above the creature that follows the real pointer along the creature's floor
// line; a press elsewhere reaches the window there; a click on the ghost leaves a 72 × 40 ice patch
// where it stood; "Remove One Object…" and a click on the patch take it away. Skipped in the offscreen
// unit run.

#include "Characters/RezorErarovud/RezorErarovudObjectMenu.h"
#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementController.h"

#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

DesktopCoordinateSpace desktopSpace() {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry()));
}
QRect qtRect(const DesktopRect& rect) { return desktopSpace().toQt(rect).toRect(); }
QPoint qtPoint(DesktopPoint point) { return desktopSpace().toQt(point).toPoint(); }
DesktopPoint desktopPoint(QPoint point) { return desktopSpace().toDesktop(QPointF(point)); }
xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// The real pointer, through xdotool: moves to desktop points, "click" presses and releases the left
// button. A move to a point warps the pointer, which the X server reports as no motion at all, so a
// small motion there follows, as a hand would make.
bool pointer(const std::vector<std::pair<std::string, DesktopPoint>>& steps) {
    QStringList args;
    for (const auto& [action, point] : steps) {
        const QPoint q = qtPoint(point);
        args << "mousemove" << QString::number(q.x()) << QString::number(q.y());
        args << "mousemove_relative" << "--" << "1" << "0" << "mousemove_relative" << "--" << "-1" << "0";
        if (action == "click") args << "click" << "1";
        args << "sleep" << "0.02";
    }
    QProcess xdotool;
    xdotool.start("xdotool", args);
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

QAction* actionTitled(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

// A point inside the panel's input shape on the server (desktop space), for a press that reaches it.
std::optional<DesktopPoint> pressablePoint(GlimmetPanel& panel) {
    auto& system = GlimmetPanelWindowSystem::shared();
    const auto geometry = system.serverGeometry(&panel);
    const auto shape = system.serverInputShape(&panel);
    if (!geometry || !shape || shape->empty()) return std::nullopt;
    const QRect largest = *std::max_element(shape->begin(), shape->end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return desktopPoint(geometry->topLeft() + largest.center());
}

// The application's world objects around stand-in creatures, on the shared roster that the menu items
// reach.
struct PlacementDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetRoster& roster = GlimmetRoster::shared();
    std::shared_ptr<GlimmetWorldObjectCoordinator> coordinator;
    std::shared_ptr<GlimmetWorldObjectPlacementController> overlay;
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    PlacementDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        coordinator = GlimmetWorldObjectCoordinator::make(environment);
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
        overlay = GlimmetWorldObjectPlacementController::make(environment);
        roster.setWorldObjectPlacementController(overlay);
    }
    ~PlacementDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.setWorldObjectPlacementController(nullptr);
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A narrow stand-in creature (its body is the middle half of its 24 points) at a height on the screen.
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

bool isShown(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

}  // namespace

TEST(GlimmetWorldObjectPlacementX11, TheGhostFollowsThePointerAlongTheFloorAndAClickLeavesTheIcePatchThere) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    PlacementDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& ruriro = desk.creature("ruriro", {visible.x + 600, visible.y + 200});
    ASSERT_TRUE(spinUntil([&] { return isShown(ruriro); }));
    const DesktopRect owner = ruriro.panel().frame();
    const double floor = owner.minY();
    const auto ghostAt = [&](double x) { return DesktopRect{x - 36, floor, 72, 40}; };

    // "Place Ice Patch…" from the creature's Objects items, with the pointer well to its left.
    const DesktopPoint first{owner.minX() - 300, floor + 260};
    ASSERT_TRUE(pointer({{"move", first}}));
    QMenu menu;
    RezorErarovudObjectMenu::appendRezorErarovudObjectItems(menu, ruriro);
    QAction* place = actionTitled(menu, QStringLiteral("Place Ice Patch\u2026"));
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->isEnabled());
    place->trigger();
    ASSERT_TRUE(desk.overlay->isPlacing());
    GlimmetPanel* ghost = desk.overlay->ghostPanel();
    ASSERT_NE(ghost, nullptr);
    const xcb_window_t ghostWindow = idOf(*ghost);

    // Translucent on the server, directly above the creature, on its floor line under the pointer.
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(ghost);
        return other.isMapped(ghostWindow) && server && *server == qtRect(ghostAt(first.x));
    })) << "the ghost stands at " << ghost->frame().x << ", " << ghost->frame().y;
    const auto opacity = other.cardinal(ghostWindow, "_NET_WM_WINDOW_OPACITY");
    ASSERT_TRUE(opacity);
    EXPECT_NEAR(*opacity / 4294967295.0, 0.72, 0.002);
    EXPECT_TRUE(spinUntil([&] { return other.level(ghostWindow) == other.level(idOf(ruriro.panel())) + 1; }));

    // It follows the pointer along the floor, whatever the pointer's height.
    const DesktopPoint second{owner.minX() - 120, floor + 40};
    ASSERT_TRUE(pointer({{"move", {first.x + 60, first.y - 100}}, {"move", second}}));
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(ghost);
        return server && *server == qtRect(ghostAt(second.x));
    })) << "the ghost stands at " << ghost->frame().x << ", " << ghost->frame().y;

    // A press away from the ghost reaches the window there and leaves the ghost as it is.
    const DesktopRect elsewhere{owner.minX() - 420, floor + 200, 120, 80};
    const xcb_window_t window = other.makeWindow(qtRect(elsewhere).x(), qtRect(elsewhere).y(), 120, 80);
    ASSERT_TRUE(pointer({{"click", elsewhere.centre()}}));
    const auto heard = other.presses([&](const auto& h) { return !h.empty(); }, 3000);
    ASSERT_EQ(heard, std::vector<xcb_window_t>{window});
    EXPECT_TRUE(desk.overlay->isPlacing());
    EXPECT_TRUE(desk.coordinator->objects().empty());

    // Back along the floor, and a click on the ghost: the ice patch is left where the ghost stood.
    const DesktopPoint third{owner.minX() - 200, floor + 20};
    ASSERT_TRUE(pointer({{"move", third}}));
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(ghost);
        return server && *server == qtRect(ghostAt(third.x));
    }));
    std::optional<DesktopPoint> onGhost;
    ASSERT_TRUE(spinUntil([&] { return (onGhost = pressablePoint(*ghost)).has_value(); }));
    ASSERT_TRUE(pointer({{"move", {onGhost->x, onGhost->y}}}));
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(ghost);
        return server && *server == qtRect(ghostAt(onGhost->x));
    }));
    const DesktopRect dropped = ghostAt(onGhost->x);
    ASSERT_TRUE(pointer({{"click", *onGhost}}));
    ASSERT_TRUE(spinUntil([&] { return !desk.overlay->isPlacing(); }));
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(ghostWindow); }));
    ASSERT_EQ(desk.coordinator->objects().size(), 1u);
    const auto& [id, patch] = *desk.coordinator->objects().begin();
    EXPECT_EQ(patch.kind(), K::icePatch);
    EXPECT_EQ(patch.origin(), GlimmetWorldObjectOrigin::user);
    EXPECT_NEAR(patch.frame.x, dropped.x, 1);
    EXPECT_EQ(patch.frame.y, dropped.y);
    EXPECT_EQ(patch.frame.size(), (DesktopSize{72, 40}));
    GlimmetPanel* panel = desk.host().panel(id);
    ASSERT_NE(panel, nullptr);
    const xcb_window_t patchWindow = idOf(*panel);
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(panel);
        return other.isMapped(patchWindow) && server && server->size() == QSize(72, 40) &&
               std::abs(server->x() - qtRect(dropped).x()) <= 1 && server->y() == qtRect(dropped).y();
    }));

    // "Remove One Object…", then a click on the patch: its panel goes.
    QMenu again;
    RezorErarovudObjectMenu::appendRezorErarovudObjectItems(again, ruriro);
    EXPECT_FALSE(actionTitled(again, QStringLiteral("Place Ice Patch\u2026"))->isEnabled()) << "one patch at a time";
    QAction* removeOne = actionTitled(again, QStringLiteral("Remove One Object\u2026"));
    ASSERT_TRUE(removeOne && removeOne->isEnabled());
    removeOne->trigger();
    EXPECT_EQ(desk.host().removalOwnerId(), std::optional<std::string>("ruriro"));
    std::optional<DesktopPoint> onPatch;
    ASSERT_TRUE(spinUntil([&] { return (onPatch = pressablePoint(*panel)).has_value(); }));
    EXPECT_TRUE(spinUntil([&] { return other.level(patchWindow) > other.level(idOf(ruriro.panel())); }))
        << "armed props stand above their owner";
    ASSERT_TRUE(pointer({{"click", *onPatch}}));
    ASSERT_TRUE(spinUntil([&] { return desk.coordinator->objects().empty(); }));
    EXPECT_EQ(desk.host().panel(id), nullptr);
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(patchWindow); }));
    EXPECT_FALSE(desk.host().removalOwnerId());
}

}  // namespace glimmets
