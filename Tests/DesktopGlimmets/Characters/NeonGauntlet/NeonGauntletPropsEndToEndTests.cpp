// The street fighters' props on a virtual X display (Tests/EndToEnd/neon_gauntlet_props.sh), with the
// application's prop family (as registered), coordinator, prop panels, roster and display clock around
// stand-in fighters whose draws never let Razor catch: a bottle placed for "vovad" stands 96 points
// ahead of him; his throw beat sends a bottle flying at a "razor", which it hits, breaking at Razor's
// feet, and it is gone about 1.63 seconds after the throw. Skipped in the offscreen unit run.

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

#include "NeonGauntletFighterDoubles.h"
#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using Vovad = VovadDouble<DraggableModel>;
using Razor = RazorDouble<DraggableModel>;

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}
xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// Seconds of display-clock time: what the fighters' steps, and so the flights, are made of.
struct ClockTime final : GlimmetDisplayClockClient {
    double elapsed = 0;
    void displayClockTick(double deltaTime) override { elapsed += deltaTime; }
};

struct StreetDesk {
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

    StreetDesk()
        : roster(GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                             GlimmetDisplayClock::systemEnvironment().uptime,
                                             [] { return std::uint64_t{1}; }},
                                            GlimmetDisplayClock::systemEnvironment().uptime},
                 hub) {
        registerFighterDoubles<Vovad, Razor>();
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        // The app's coordinator, but with draws that never let Razor catch (nor spawn anything soon).
        coordinator = std::make_shared<GlimmetWorldObjectCoordinator>(
            GlimmetWorldObjectCoordinator::Environment{screens, [] { return 1.0; },
                                                       [] { return GlimmetActivityMode::normal; },
                                                       [] { return 0.9; }, [] { return 0.9; },
                                                       [this] {
                                                           std::vector<GlimmetInteractionParticipant*> live;
                                                           for (const auto& c : roster.allControllers()) {
                                                               live.push_back(c.get());
                                                           }
                                                           return live;
                                                       }},
            std::make_unique<GlimmetWorldObjectHost>());
        const auto slot = GlimmetWorldObjectFamilySlot::neonGauntletProps;
        coordinator->setFamily(slot, GlimmetWorldObjectFamilies::shared().make(slot));
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
    }
    ~StreetDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class Model>
    GlimmetWindowController& fighter(const std::string& storeId, DesktopPoint origin, Model** model) {
        auto made = std::make_unique<Model>();
        made->useDefaultActivity = false;
        made->activity = GlimmetActivityClass::realtime;
        *model = made.get();
        auto view = std::make_unique<PressableBlockView>();
        view->size = {100, 80};
        creatures.push_back(GlimmetWindowController::make(std::move(made), std::move(view), storeId, 0, environment));
        GlimmetWindowController& c = *creatures.back();
        c.applyFrame(origin, c.preferredSize());
        c.show();
        return c;
    }
    GlimmetWorldObjectHost& host() { return dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host()); }
    const GlimmetWorldObject* bottle(int variant) const {
        for (const auto& [id, object] : coordinator->objects()) {
            if (object.kind() == K::beerBottle && object.presentationVariant == variant) return &object;
        }
        return nullptr;
    }
};

bool isShown(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

}  // namespace

TEST(NeonGauntletPropsX11, APlacedBottleStandsAheadAndAThrownOneFliesAtRazorBreaksAtItsFeetAndGoes) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    StreetDesk desk;
    const DesktopRect visible = desk.screens.mainScreen()->visibleFrame;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    GlimmetWindowController& vovad = desk.fighter("vovad", {visible.x + 300, visible.y}, &v);
    // Far enough that the bottle hits late in its flight.
    GlimmetWindowController& razor = desk.fighter("razor", {visible.x + 300 + 50 + 210, visible.y}, &r);
    ASSERT_TRUE(spinUntil([&] { return isShown(vovad) && isShown(razor); }));
    const DesktopRect thrower = vovad.panel().frame();
    const DesktopRect target = razor.panel().frame();
    ASSERT_EQ(thrower.minY(), target.minY());

    // From the menu: 36 × 18, 96 points ahead on his floor line.
    ASSERT_TRUE(desk.coordinator->place(K::beerBottle, vovad, GlimmetWorldObjectOrigin::user, std::nullopt));
    const GlimmetWorldObject* placed = desk.bottle(0);
    ASSERT_NE(placed, nullptr);
    const DesktopRect ahead{thrower.midX() + 96 - 18, thrower.minY(), 36, 18};
    EXPECT_EQ(placed->frame, ahead);
    GlimmetPanel* placedPanel = desk.host().panel(placed->id());
    ASSERT_NE(placedPanel, nullptr);
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(placedPanel);
        return other.isMapped(idOf(*placedPanel)) && server && *server == qtRect(ahead);
    }));
    desk.coordinator->removeAllObjects(vovad);

    // The throw beat: a 38 × 14 bottle flies right, toward Razor.
    auto time = std::make_shared<ClockTime>();
    desk.clock.add(time);
    v->stateValue = VovadState::beer;
    v->beer = VovadBeerBeat::throw_;
    ASSERT_TRUE(spinUntil([&] { return desk.bottle(1) != nullptr; }));
    const double thrownAt = time->elapsed;
    const int id = desk.bottle(1)->id();
    GlimmetPanel* flying = desk.host().panel(id);
    ASSERT_NE(flying, nullptr);
    const xcb_window_t flyingWindow = idOf(*flying);
    std::optional<QRect> first;
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(flying);
        if (!other.isMapped(flyingWindow) || !server || server->size() != QSize(38, 14)) return false;
        if (!first) first = *server;
        return server->x() > first->x() + 20;
    })) << "no bottle seen flying right";
    EXPECT_EQ(first->y(), qtRect({0, thrower.minY() + 36, 38, 14}).y());

    // It hits: the 36 × 34 impact stands at Razor's feet, and Razor is hit, not catching.
    const DesktopRect impact{target.midX() - 18, target.minY(), 36, 34};
    ASSERT_TRUE(spinUntil([&] {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(flying);
        return desk.coordinator->object(id) && server && *server == qtRect(impact);
    })) << "no impact at Razor's feet";
    EXPECT_EQ(r->bottleHits.size(), 1u);
    EXPECT_TRUE(r->catchOffers.empty());

    // Gone about 1.63 s after the throw, its window with it.
    double goneAfter = -1;
    ASSERT_TRUE(spinUntil(
        [&] {
            if (desk.coordinator->object(id)) return false;
            if (goneAfter < 0) goneAfter = time->elapsed - thrownAt;
            return !other.isMapped(flyingWindow);
        },
        8000));
    EXPECT_GT(goneAfter, 1.45);
    EXPECT_LT(goneAfter, 1.63 + 3 * GlimmetDisplayClock::maxDeltaTime);
    desk.clock.remove(*time);
}

}  // namespace glimmets
