// The glimmifier gag with the application's roster, display clock, catalogue and art, and injected rolls:
// Zuva beside Viraze fires, the beam's window shows while frames 5 and 6 play, and Viraze gets the hat,
// whose overlay sways with him; a balloon lift raises a creature to the top of the screen, a press on a
// balloon pixel drops it, and the balloon window takes no input on its transparent corner. Offscreen in
// the unit run; on a virtual X display from Tests/EndToEnd/zuva_glimmifier.sh, where the server's
// windows and input shapes are checked as well (set GLIMMETS_E2E_SCREENSHOT to a folder to keep the screens).

#include "Characters/RezorErarovud/VirazeModel.h"
#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Characters/Zuva/ZuvaGlimmifierCoordinator.h"
#include "Characters/Zuva/ZuvaModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../../Runtime/Interaction/DragTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../ShippedArtTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <deque>

namespace glimmets {
namespace {

using namespace testsupport;

// Creatures made from the catalogue on the shared roster, with a glimmifier whose rolls the test sets.
struct GagDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetRoster& roster = GlimmetRoster::shared();
    std::vector<std::shared_ptr<GlimmetWindowController>> creatures;
    std::shared_ptr<std::deque<double>> rolls = std::make_shared<std::deque<double>>();
    ZuvaGlimmifierCoordinator* gag = nullptr;

    GagDesk() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        ZuvaGlimmifierCoordinator::Services services;
        services.reduceMotion = [] { return false; };
        // After the rolls the test set, every opportunity is declined.
        services.random = [rolls = rolls] {
            if (rolls->empty()) return 0.99;
            const double roll = rolls->front();
            rolls->pop_front();
            return roll;
        };
        auto coordinator = std::make_shared<ZuvaGlimmifierCoordinator>(std::move(services));
        gag = coordinator.get();
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::zuvaGlimmifier, std::move(coordinator));
    }
    ~GagDesk() {
        roster.dismissAllInteractions();
        for (const auto& c : creatures) c->putAway();
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::zuvaGlimmifier, nullptr);
        roster.clearFrameCaches();
        creatures.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
    bool runUntil(const std::function<bool()>& condition, int milliseconds = 8000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
};

QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}

// Keeps the screen when GLIMMETS_E2E_SCREENSHOT names a folder.
void keepScreen(const char* name) {
    if (const QByteArray folder = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !folder.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(folder) + "/" + name);
    }
}

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

}  // namespace

TEST(ZuvaGlimmifierEndToEnd, ZuvaBesideVirazeFiresTheBeamAndTheHatSwaysWithHim) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    // The hat's own window stands in while Viraze's hat sheet is missing.
    const arttest::ShippedBundleWithout bundle({"viraze-glimmifier-hat-sheet"});
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    GagDesk desk;
    const DesktopRect visible = desk.visible();
    *desk.rolls = {0, 0.1};  // fire, and a top hat
    GlimmetWindowController& viraze = desk.spawn("viraze", {visible.x + 420, visible.y});
    GlimmetWindowController& zuva = desk.spawn("zuva", {visible.x + 260, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(zuva) && isExposed(viraze); }));
    auto& zuvaModel = dynamic_cast<ZuvaModel&>(zuva.behavior());
    auto& virazeModel = dynamic_cast<VirazeModel&>(viraze.behavior());

    // The beam's window shows while Zuva plays frame 5 or 6.
    int beamFrame = -1;
    ASSERT_TRUE(desk.runUntil([&] {
        if (!desk.gag->beam().isShown()) return false;
        beamFrame = zuvaModel.glimmifyFrame();
        return true;
    })) << "no beam";
    EXPECT_TRUE(beamFrame == 5 || beamFrame == 6) << beamFrame;
    if (x11) keepScreen("zuva-beam.png");
    EXPECT_TRUE(desk.gag->beam().panel().ignoresMouseEvents());
    if (x11) { EXPECT_TRUE(desk.runUntil([&] { return other->isMapped(desk.gag->beam().panel().windowNumber()); })); }

    // Viraze wears the hat; its overlay follows his sway.
    ASSERT_TRUE(desk.runUntil([&] { return virazeModel.glimmifierGagRemaining() > 0; })) << "no hat";
    ASSERT_TRUE(desk.runUntil([&] { return !desk.gag->beam().isShown() && desk.gag->topHat().isShown(); }));
    std::set<double> hatCentres;
    EXPECT_TRUE(desk.runUntil([&] {
        const DesktopRect hat = desk.gag->topHat().panel().frame();
        EXPECT_NEAR(hat.midX(), viraze.panel().frame().midX() + virazeModel.glimmifierVirazeShift(), 1.5);
        hatCentres.insert(hat.midX() - viraze.panel().frame().midX());
        return hatCentres.size() >= 3;
    })) << "the hat does not sway";
    EXPECT_TRUE(desk.gag->topHat().panel().ignoresMouseEvents());
    if (x11) {
        const std::set<QRgb> felt = arttest::artColours({"zuva-top-hat"});
        EXPECT_TRUE(desk.runUntil([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QImage hat = screen.copy(qtRect(desk.gag->topHat().panel().frame()));
            int count = 0;
            for (int y = 0; y < hat.height(); ++y)
                for (int x = 0; x < hat.width(); ++x) count += felt.contains(hat.pixel(x, y) & 0xffffff);
            return count > 200;
        })) << "the hat is not on the screen";
        keepScreen("zuva-hat.png");
    }
    arttest::waitForAllBackgroundDecodes();
}

TEST(ZuvaGlimmifierEndToEnd, ABalloonLiftRaisesTheCreatureToTheTopAndAPressOnABalloonDropsIt) {
    ensureWidgetApplication();
    const bool x11 = expectX11();
    arttest::useShippedBundle();
    GagDesk desk;
    const DesktopRect visible = desk.visible();
    *desk.rolls = {0, 0.9};  // fire, and a balloon lift
    GlimmetWindowController& viraze = desk.spawn("viraze", {visible.x + 420, visible.y});
    GlimmetWindowController& zuva = desk.spawn("zuva", {visible.x + 260, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(zuva) && isExposed(viraze); }));
    ASSERT_TRUE(desk.runUntil([&] { return desk.gag->lifted() == &viraze; })) << "no lift";
    ZuvaBalloonLiftOverlay& balloon = desk.gag->balloon();
    ASSERT_TRUE(desk.runUntil([&] { return balloon.isShown(); }));

    // Up to the top of the screen, the balloons above him all the way.
    ASSERT_TRUE(desk.runUntil([&] { return viraze.panel().frame().maxY() >= visible.maxY() - 2; }, 15000))
        << viraze.panel().frame().maxY() << " of " << visible.maxY();
    EXPECT_EQ(balloon.panel().frame(), ZuvaGlimmifier::balloonFrame(viraze.panel().frame()));
    EXPECT_FALSE(balloon.panel().ignoresMouseEvents());

    // A transparent corner lets the press through; a balloon pixel takes it.
    ZuvaBalloonLiftOverlayView& view = balloon.view();
    ASSERT_TRUE(desk.runUntil([&] { return ZuvaBalloonLiftOverlayView::drawnImage() != nullptr; }));
    const DesktopPoint corner{1, static_cast<double>(view.height()) - 1};
    if (x11) keepScreen("zuva-balloons.png");
    const DesktopPoint onBalloon{view.width() * 9.5 / 32, view.height() - view.height() * 12.0 / 48};
    EXPECT_FALSE(view.isBalloonPixel(corner));
    ASSERT_TRUE(view.isBalloonPixel(onBalloon));
    if (x11) {
        ASSERT_TRUE(desk.runUntil([&] {
            const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&balloon.panel());
            if (!shape) return false;
            bool cornerIn = false;
            bool balloonIn = false;
            for (const QRect& r : *shape) {
                cornerIn |= r.contains(QPoint(1, 1));
                balloonIn |= r.contains(QPoint(static_cast<int>(onBalloon.x), view.height() - static_cast<int>(onBalloon.y)));
            }
            return !cornerIn && balloonIn;
        })) << "the balloon window's input shape does not follow the balloons";
    }
    QMouseEvent cornerPress(QEvent::MouseButtonPress, QPointF(corner.x, view.height() - corner.y),
                            QPointF(view.mapToGlobal(QPoint(1, 1))), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &cornerPress);
    EXPECT_FALSE(desk.gag->balloonLetGo()) << "a press on a transparent pixel does nothing";
    const QPointF at(onBalloon.x, view.height() - onBalloon.y);
    QMouseEvent press(QEvent::MouseButtonPress, at, QPointF(view.mapToGlobal(at.toPoint())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_TRUE(desk.gag->balloonLetGo());
    EXPECT_FALSE(balloon.isShown());
    // He falls without the balloons and lands on the floor; the ride ends.
    ASSERT_TRUE(desk.runUntil([&] { return viraze.panel().frame().y == visible.y && !viraze.behavior().isAirborne(); },
                              15000));
    EXPECT_TRUE(desk.runUntil([&] { return desk.gag->lifted() == nullptr; }));
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace glimmets
