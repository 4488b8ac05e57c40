// The street fighters' props on a virtual X display, with the application's prop family (as registered),
// coordinator, prop panels, roster and display clock. Around stand-in fighters whose draws never let Razor
// catch (Tests/EndToEnd/neon_gauntlet_props.sh): a bottle placed for "vovad" stands 96 points ahead of
// him; his throw beat sends a bottle flying at a "razor", which it hits, breaking at Razor's feet, and it
// is gone about 1.63 seconds after the throw. Around the real fighters in their own views, with draws that
// let Razor catch (Tests/EndToEnd/razor_on_the_desktop.sh): Vovad picks up a bottle dropped in front of
// him, drinks and throws it, and Razor catches it and plays the catch. Skipped in the offscreen unit run.

#include "DesktopCoordinateSpace.h"
#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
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

#include "Characters/NeonGauntlet/RazorView.h"
#include "Characters/NeonGauntlet/VovadView.h"

#include "NeonGauntletFighterDoubles.h"
#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "World/GlimmetRosterSlots.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using DraggableVovad = VovadDouble<DraggableModel>;
using DraggableRazor = RazorDouble<DraggableModel>;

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
    // What the coordinator draws: 0.9 never lets Razor catch (nor spawns anything soon).
    double coordinatorDraw = 0.9;

    StreetDesk()
        : roster(GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                             GlimmetDisplayClock::systemEnvironment().uptime,
                                             [] { return std::uint64_t{1}; }},
                                            GlimmetDisplayClock::systemEnvironment().uptime},
                 hub) {
        registerFighterDoubles<DraggableVovad, DraggableRazor>();
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        // The app's coordinator, with the test's draws.
        coordinator = std::make_shared<GlimmetWorldObjectCoordinator>(
            GlimmetWorldObjectCoordinator::Environment{screens, [] { return 1.0; },
                                                       [] { return GlimmetActivityMode::normal; },
                                                       [this] { return coordinatorDraw; },
                                                       [this] { return coordinatorDraw; },
                                                       [this] {
                                                           std::vector<GlimmetInteractionParticipant*> live;
                                                           for (const auto& c : roster.allControllers()) {
                                                               live.push_back(c.get());
                                                           }
                                                           return live;
                                                       }},
            std::make_unique<GlimmetWorldObjectHost>());
        const auto slot = NeonGauntletWorldObjectKeys::neonGauntletProps;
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
        return host(storeId, origin, std::move(made), std::move(view));
    }
    GlimmetWindowController& host(const std::string& storeId, DesktopPoint origin,
                                  std::unique_ptr<GlimmetBehavior> model, std::unique_ptr<GlimmetContentView> view) {
        creatures.push_back(GlimmetWindowController::make(std::move(model), std::move(view), storeId, 0, environment));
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
    DraggableVovad* v = nullptr;
    DraggableRazor* r = nullptr;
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

TEST(RazorCatchX11, VovadThrowsTheBottlePlacedForHimAndRazorCatchesItAndPlaysTheCatch) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    StreetDesk desk;
    desk.coordinatorDraw = 0.1;  // below the catch chance of 0.45
    const DesktopRect visible = desk.screens.mainScreen()->visibleFrame;
    // The fighters' own draws pass no chance: they stay where they stand until a prop calls them.
    const auto never = [] { return 0.99; };
    VovadTuning vovadTuning = VovadTuning::standard();
    vovadTuning.idleDuration = 1000;
    RazorTuning razorTuning = RazorTuning::standard();
    razorTuning.idleDuration = 1000;
    auto vovadModel = std::make_unique<VovadModel>(vovadTuning, [] { return 1.0; }, [] { return 1000.0; }, never);
    auto razorModel = std::make_unique<RazorModel>(razorTuning, [] { return 1.0; }, [] { return 1000.0; }, never);
    VovadModel* v = vovadModel.get();
    RazorModel* r = razorModel.get();
    GlimmetWindowController& vovad =
        desk.host("vovad", {visible.x + 300, visible.y}, std::move(vovadModel), std::make_unique<VovadView>());
    GlimmetWindowController& razor =
        desk.host("razor", {visible.x + 520, visible.y}, std::move(razorModel), std::make_unique<RazorView>());
    ASSERT_TRUE(spinUntil([&] { return isShown(vovad) && isShown(razor); }));

    // Dropped just in front of him, within his reach; Razor stands within a bottle's flight of where Vovad
    // picks it up (it flies about 180 points, then falls short).
    const DesktopRect thrower = vovad.panel().frame();
    ASSERT_TRUE(desk.coordinator->place(K::beerBottle, vovad, GlimmetWorldObjectOrigin::user,
                                        DesktopPoint{thrower.minX() + 120, thrower.minY()}));
    ASSERT_NE(desk.bottle(0), nullptr);
    // Razor has let this one be. Otherwise, both being free, Razor (whose id sorts first) would claim any
    // bottle on the screen, walk up to it and drink it himself, and Vovad passes over a claimed prop.
    desk.coordinator->markHandled(desk.bottle(0)->id(), "razor");
    auto time = std::make_shared<ClockTime>();
    desk.clock.add(time);
    // He picks it up, drinks and throws it at Razor.
    ASSERT_TRUE(spinUntil([&] { return v->state() == VovadState::beer; }, 15000)) << "Vovad never took the bottle";
    ASSERT_TRUE(spinUntil([&] { return desk.bottle(1) != nullptr; }, 8000)) << "no bottle was thrown";
    const int id = desk.bottle(1)->id();
    GlimmetPanel* flying = desk.host().panel(id);
    ASSERT_NE(flying, nullptr);
    // Razor catches it: his catch runs inspect, drink, ready, and the bottle is gone.
    ASSERT_TRUE(spinUntil([&] { return r->state() == RazorState::beer; }, 8000)) << "Razor never caught it";
    EXPECT_TRUE(r->isBeerCatchSequence());
    EXPECT_EQ(r->facing(), -1) << "he turns to the thrower";
    EXPECT_EQ(desk.coordinator->object(id), nullptr);
    std::vector<RazorBeerBeat> beats;
    const double caughtAt = time->elapsed;
    ASSERT_TRUE(spinUntil(
        [&] {
            if (r->state() == RazorState::beer && (beats.empty() || beats.back() != r->beerBeat())) {
                beats.push_back(r->beerBeat());
            }
            return r->state() == RazorState::idle;
        },
        8000));
    EXPECT_EQ(beats, (std::vector<RazorBeerBeat>{RazorBeerBeat::inspect, RazorBeerBeat::drink, RazorBeerBeat::ready}));
    EXPECT_LT(time->elapsed - caughtAt, 0.9 + 4 * GlimmetDisplayClock::maxDeltaTime);
    const auto* view = dynamic_cast<const RazorView*>(razor.contentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->presentation().state, RazorState::idle) << "his view follows him";
    desk.clock.remove(*time);
}

}  // namespace glimmets
