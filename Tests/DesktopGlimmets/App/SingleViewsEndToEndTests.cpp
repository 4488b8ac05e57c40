// The Magnet's pull over the real delegate, the application's catalogue, real creature windows and the
// X server's pointer (xdotool), under a virtual X display (Tests/EndToEnd/single_views_on_the_desktop.sh):
// launched with the Magnet, a second creature summoned from the control centre is taken hold of and drawn
// toward the Magnet while the user drags it, and let go when the drag ends. GLIMMETS_E2E_SCREENSHOT keeps
// a capture of the pull ("-pull" before ".png").

#include "RealDelegateLaunchSupport.h"
#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "TemporaryDirectory.h"

#include <QMainWindow>
#include <QProcess>
#include <QPushButton>

#include <cmath>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Runs xdotool with the arguments; points are desktop points (y up).
void xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForFinished(8000));
    EXPECT_EQ(process.exitCode(), 0);
}
QStringList at(DesktopPoint point) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(point).toPoint();
    return {QString::number(q.x()), QString::number(q.y())};
}

double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

class SingleViewsEndToEndX11 : public testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        launch = std::make_unique<HostLaunch>(folder / "standard.json");
        // A roster of this launch's own lists the creatures to the pull, as the shared one does in the app.
        launch->environment.roster = makeGlimmetHostRosterHooks(roster);
        delegate = std::make_unique<AppDelegate>(
            realDelegateDependencies(*launch, bridge, {"DesktopGlimmets", "--glimmet", "magnet"}));
        bridge->attach(*delegate);
    }

    void TearDown() override {
        delegate.reset();
        bridge.reset();
        roster.clearFrameCaches();
        launch.reset();
    }

    GlimmetWindowController* host(const std::string& id) {
        const auto& hosts = delegate->controllers();
        const auto found = hosts.find(id);
        if (found == hosts.end() || !found->second->isVisible()) return nullptr;
        auto* made = dynamic_cast<GlimmetWindowControllerHost*>(found->second.get());
        return made ? &made->controller() : nullptr;
    }
    bool resting(const std::string& id) {
        GlimmetWindowController* h = host(id);
        return h && !h->behavior().isAirborne();
    }

    TemporaryDirectory folder;
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{{[] { return DesktopPoint{}; },
                                                     GlimmetDisplayClock::systemEnvironment().uptime,
                                                     [] { return std::uint64_t{1}; }},
                                                    GlimmetDisplayClock::systemEnvironment().uptime},
                         hub};
    std::unique_ptr<HostLaunch> launch;
    std::shared_ptr<GlimmetControlCentreBridge> bridge = std::make_shared<GlimmetControlCentreBridge>();
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(SingleViewsEndToEndX11, DraggingTheMagnetPullsACreatureSummonedFromTheControlCentre) {
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(bridge->exists()) << "the launch opens the control centre";
    ASSERT_TRUE(launch->runUntil([&] { return bridge->controller()->window()->isVisible() && resting("magnet"); }, 20000))
        << "the Magnet sticks to an edge";

    // Show on the Paratrooper row of All Glimmets.
    QWidget* row = bridge->controller()->collectionHost()->row("all-glimmets", "all-glimmets:paratrooper");
    ASSERT_NE(row, nullptr);
    auto* show = row->findChild<QPushButton*>("show");
    ASSERT_NE(show, nullptr);
    show->click();
    ASSERT_TRUE(launch->runUntil([&] { return resting("paratrooper"); }, 20000)) << "it lands";
    GlimmetWindowController& magnet = *host("magnet");
    GlimmetWindowController& other = *host("paratrooper");
    EXPECT_FALSE(MagnetHoldCompanion::of(other).isHeldByMagnet());

    // Pressed on its left arm and dragged to the middle of the screen, then held there.
    const DesktopRect frame = magnet.panelFrame();
    const DesktopPoint arm{frame.x + 0.27 * frame.width, frame.y + 0.5 * frame.height};
    const DesktopRect screen = launch->screens.mainScreen()->visibleFrame;
    const DesktopPoint middle{screen.midX(), screen.midY()};
    xdotool(QStringList{"mousemove"} + at(arm) + QStringList{"mousedown", "1"});
    for (int step = 1; step <= 8; ++step) {
        xdotool(QStringList{"mousemove"} + at(arm + (middle - arm) * (step / 8.0)));
    }
    ASSERT_TRUE(launch->runUntil([&] { return magnet.isUserDragging(); }));
    const double before = distance(other.panelFrame().centre(), magnet.panelFrame().centre());
    ASSERT_TRUE(launch->runUntil([&] { return MagnetHoldCompanion::of(other).isHeldByMagnet(); }))
        << "the drag takes hold of the other creature";
    EXPECT_TRUE(other.isHeldByAnotherCreature());
    // At 280 points a second it closes in on the Magnet, stopping 56 points short of its centre.
    ASSERT_TRUE(launch->runUntil(
        [&] { return distance(other.panelFrame().centre(), magnet.panelFrame().centre()) < before - 100; }, 8000))
        << "from " << before << " points";
    ASSERT_TRUE(launch->runUntil(
        [&] { return distance(other.panelFrame().centre(), magnet.panelFrame().centre()) < 60; }, 10000));
    EXPECT_GE(distance(other.panelFrame().centre(), magnet.panelFrame().centre()), 55);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        QString file = QString::fromUtf8(path);
        if (file.endsWith(".png")) file.chop(4);
        QGuiApplication::primaryScreen()->grabWindow(0).save(file + "-pull.png");
    }

    xdotool({"mouseup", "1"});
    ASSERT_TRUE(launch->runUntil([&] { return !magnet.isUserDragging(); }));
    EXPECT_TRUE(launch->runUntil([&] { return !MagnetHoldCompanion::of(other).isHeldByMagnet(); }))
        << "let go when the drag ends";
    EXPECT_FALSE(other.isHeldByAnotherCreature());
}

}  // namespace
