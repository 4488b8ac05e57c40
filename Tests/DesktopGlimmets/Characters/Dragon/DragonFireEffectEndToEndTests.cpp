// The fire overlay over a Dragon the catalogue made: grown up and breathing fire, the flame from its mouth
// to a point on the other side shows as a click-through window at the computed frame, directly above the
// Dragon's panel, and dismissing it unmaps it. Offscreen in the unit run; on a virtual X display from
// Tests/EndToEnd/dragon_on_the_desktop.sh, where the server's windows, stacking and input shape are checked
// as well (set GLIMMETS_E2E_SCREENSHOT to a folder to keep the screen).

#include "Characters/Dragon/DragonFireEffect.h"
#include "Characters/Dragon/DragonModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "../ShippedArtTestSupport.h"

#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// A host environment built from in-memory preferences, the Qt screens, a display clock and a
// notification centre. Members initialise in declaration order, so the probe and environment come
// after everything they are given. The Dragon's controller is the only window this desk owns.
struct DragonDesk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    std::shared_ptr<GlimmetWindowController> dragon;

    // The Dragon is put away before the controller is dropped. Posted deferred deletes are then
    // delivered, so Qt objects released with deleteLater are freed before the next test starts.
    ~DragonDesk() {
        if (dragon) dragon->putAway();
        dragon.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void spawn(DesktopPoint origin) {
        // The Dragon comes from the catalogue's definition, with the behaviour, view, id and x
        // offset the application would use. If the definition is missing, the assert leaves spawn
        // without a controller, and the caller's check on dragon catches it.
        auto definition = GlimmetCatalog::constructibleDefinition("dragon");
        ASSERT_TRUE(definition);
        dragon = GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(), definition->id,
                                               definition->defaultXOffset, environment);
        dragon->applyFrame(origin, dragon->preferredSize());
        dragon->show();
    }
    // Runs the event loop in slices of up to 5 ms until the condition holds or the time is up. The
    // condition is evaluated once more at the end, so a success on the last slice still counts.
    static bool runUntil(const std::function<bool()>& condition, int milliseconds = 8000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
};

void keepScreen(const char* name) {
    // Nothing is saved unless the variable names a folder. The whole primary screen is grabbed and
    // saved there under the given name.
    if (const QByteArray folder = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !folder.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(folder) + "/" + name);
    }
}

TEST(DragonFireEffectEndToEnd, TheBreathShowsAClickThroughFlameAboveTheDragonUntilDismissed) {
    ensureWidgetApplication();
    // On a virtual X display the checks below also ask the X server. Offscreen, only the
    // application-side state is checked.
    const bool x11 = expectX11();
    arttest::useShippedBundle();
    // A second X connection, apart from the application's own. It sees mapping, stacking and shape
    // as another client on the server would.
    std::optional<X11OtherClient> other;
    if (x11) {
        other.emplace();
        ASSERT_TRUE(other->connected());
    }
    DragonDesk desk;
    const DesktopRect visible = desk.screens.mainScreen()->visibleFrame;
    desk.spawn({visible.x + 200, visible.y + 300});
    ASSERT_TRUE(desk.dragon);
    // Frames and stacking are read only once the Dragon's window is exposed.
    ASSERT_TRUE(desk.runUntil([&] {
        QWindow* window = desk.dragon->panel().windowHandle();
        return window && window->isExposed();
    }));
    auto& model = dynamic_cast<DragonModel&>(desk.dragon->behavior());
    // Three pokes hatch it, stepping grows it up, and only then can it start breathing fire.
    for (int i = 0; i < 3; ++i) model.poke();
    while (model.state() != DragonState::adult) model.step(0.05);
    ASSERT_TRUE(model.beginFire());
    model.setHoldStation(true);

    DragonFireEffect fire;
    const DesktopRect panel = desk.dragon->panel().frame();
    // Facing is +1 or -1. The mouth sits 0.34 of the panel's width from its centre toward the
    // facing side, at 0.42 of its height above minY. For a 104 × 80 panel facing right, that is
    // 35.36 points right and 33.6 up.
    const DesktopPoint mouth{panel.midX() + model.facing() * panel.width * 0.34, panel.minY() + panel.height * 0.42};
    const DesktopPoint target{mouth.x + model.facing() * 220, mouth.y + 12};
    // The last argument is the degraded flag. False asks for the full three-layer flame.
    fire.show(mouth, target, desk.dragon->panel(), false);
    // The shown panel must sit exactly at the frame the static helper computes for the same two
    // ends.
    EXPECT_EQ(fire.panel().frame(), DragonFireEffect::frame(mouth, target));
    EXPECT_TRUE(fire.isShown());
    EXPECT_TRUE(fire.panel().ignoresMouseEvents());
    if (x11) {
        // The window numbers are X window ids, which the second client queries.
        const auto flameWindow = static_cast<xcb_window_t>(fire.panel().windowNumber());
        const auto dragonWindow = static_cast<xcb_window_t>(desk.dragon->panel().windowNumber());
        ASSERT_TRUE(desk.runUntil([&] { return other->isMapped(flameWindow); })) << "the flame is not mapped";
        EXPECT_TRUE(desk.runUntil([&] { return serverAgrees(fire.panel()); })) << "the flame is not where it says";
        // The flame must stack above the Dragon's own panel as the server sees it.
        EXPECT_TRUE(desk.runUntil([&] { return other->level(flameWindow) > other->level(dragonWindow); }))
            << "the flame is not above the Dragon";
        // An empty server input shape means no part of the flame window takes pointer input, so
        // clicks fall through to what lies beneath.
        const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&fire.panel());
        ASSERT_TRUE(shape);
        EXPECT_TRUE(shape->empty()) << "the flame takes clicks";
        // The flame's colours are on the screen where the window is.
        const QRect onScreen = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry()))
                                   .toQt(fire.panel().frame())
                                   .toRect();
        // Only the RGB bits are compared, ignoring alpha. More than 200 pixels of exactly the
        // middle flame's colour inside the window's screen rect count as the flame being drawn.
        const QRgb middleFlame = QColor::fromRgbF(1.0f, 0.38f, 0.02f).rgb();
        EXPECT_TRUE(desk.runUntil([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(onScreen);
            int count = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x) count += (screen.pixel(x, y) & 0xffffff) == (middleFlame & 0xffffff);
            return count > 200;
        })) << "no flame on the screen";
        keepScreen("dragon-fire.png");
    }
    // Dismissing hides the effect at once, and on X the window must also become unmapped.
    fire.dismiss();
    EXPECT_FALSE(fire.isShown());
    if (x11) {
        const auto flameWindow = static_cast<xcb_window_t>(fire.panel().windowNumber());
        EXPECT_TRUE(desk.runUntil([&] { return !other->isMapped(flameWindow); })) << "dismissed but still mapped";
    }
    // Waits for the image decodes started by using the shipped bundle, so none is still running
    // after the test ends.
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
