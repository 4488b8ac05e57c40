#pragma once

// The application's world around creatures made from its catalogue, on the shared roster and display
// clock: for the end-to-end cases of joint acts.

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "../Runtime/Windowing/WindowingLaunchSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace glimmets::testsupport {

struct CatalogueDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetRoster& roster = GlimmetRoster::shared();
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;

    CatalogueDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
    }
    ~CatalogueDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CatalogueDesk(const CatalogueDesk&) = delete;
    CatalogueDesk& operator=(const CatalogueDesk&) = delete;

    // A creature of the species with its companions, shown at the origin in its preferred size.
    GlimmetWindowController& spawn(std::string_view id, DesktopPoint origin) {
        auto definition = GlimmetCatalog::constructibleDefinition(id);
        EXPECT_TRUE(definition) << id;
        creatures.push_back(GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(),
                                                          definition->id, definition->defaultXOffset, environment));
        GlimmetWindowController& made = *creatures.back();
        GlimmetSpeciesRegistrations::attachCompanions(made);
        made.applyFrame(origin, made.preferredSize());
        made.show();
        return made;
    }
    // Runs the event loop until the condition holds or the time is up; whether it holds.
    bool runUntil(const std::function<bool()>& condition, int milliseconds = 6000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

}  // namespace glimmets::testsupport
