#pragma once

// The application's world-object coordinator, prop panels, roster and display clock around stand-in
// creatures, for the cases that run on a real (virtual) X display.

#include "DesktopCoordinateSpace.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"

#include "../Interaction/DragTestSupport.h"
#include "X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace glimmets::testsupport {

struct WorldObjectDesk {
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

    WorldObjectDesk()
        : roster(GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                             GlimmetDisplayClock::systemEnvironment().uptime,
                                             [] { return std::uint64_t{1}; }},
                                            GlimmetDisplayClock::systemEnvironment().uptime},
                 hub) {
        // Set before make(environment) so the coordinator is built from an environment that
        // already carries the roster hooks.
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        coordinator = GlimmetWorldObjectCoordinator::make(environment);
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
    }
    ~WorldObjectDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        // The roster's frame snapshot holds the creatures too; they go while the roster is here.
        roster.clearFrameCaches();
        creatures.clear();
        // Runs pending deferred deletions now, so the released panels' Qt objects go before the
        // rest of the desk.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A stand-in creature of that size at a point of the screen, stepping every frame.
    GlimmetWindowController& creature(const std::string& storeId, DesktopPoint origin, DesktopSize size) {
        auto model = std::make_unique<DraggableModel>();
        model->useDefaultActivity = false;
        model->activity = GlimmetActivityClass::realtime;
        auto view = std::make_unique<PressableBlockView>();
        view->size = size;
        creatures.push_back(GlimmetWindowController::make(std::move(model), std::move(view), storeId, 0, environment));
        GlimmetWindowController& made = *creatures.back();
        // The frame's size comes from preferredSize, which the view's size set above feeds.
        made.applyFrame(origin, made.preferredSize());
        made.show();
        return made;
    }
    // The reference dynamic_cast throws std::bad_cast if the coordinator's host is any other type.
    GlimmetWorldObjectHost& host() { return dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host()); }
    // Requires a main screen: the optional is dereferenced without a check.
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

inline bool isShown(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    // Counts as shown only when a native window exists and the server reports it exposed.
    return window && window->isExposed();
}

inline DesktopCoordinateSpace desktopSpace() {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry()));
}
inline QRect qtRect(const DesktopRect& rect) { return desktopSpace().toQt(rect).toRect(); }
inline xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

}  // namespace glimmets::testsupport
