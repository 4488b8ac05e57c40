// The Dock probe of the running application follows the desktop's work area: when a panel takes a
// strip of the screen (the root window's _NET_WORKAREA changes, as a desktop panel sets it), the
// delegate hears the screen change and the probe samples again. Runs on a virtual X display from
// Tests/EndToEnd, where xprop sets the property on the root window.

#include "App/AppDelegate.h"
#include "App/MacWindowObservationShellHooks.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"

#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace glimmets;

namespace {

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

bool runUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// Sets the root window's work area as a desktop panel's window manager does.
bool setWorkArea(const QRect& area) {
    QProcess xprop;
    xprop.start("xprop", {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                          QString("%1, %2, %3, %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())});
    return xprop.waitForFinished(5000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0;
}

// The latest sample of the primary screen, if any.
std::optional<MacDockGeometrySample> latest(const MacDockGeometryProbe& probe) {
    if (probe.latestSamples().empty()) return std::nullopt;
    return probe.latestSamples().front();
}

}  // namespace

TEST(DockProbeScreenChangeX11, AWorkAreaChangeOnTheRootWindowRefreshesTheDockSamples) {
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    catalogtest::ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QtGlimmetScreenSource screens;
    MacDockGeometryProbe probe(screens, GlimmetDisplayClock::systemEnvironment().uptime);
    AppDelegate::Dependencies deps;
    deps.defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
    deps.arguments = {"DesktopGlimmets"};
    deps.hooks.windowObservation = std::make_shared<MacWindowObservationShellHooks>(MacWindowObservationService::shared(), probe);
    AppDelegate delegate(std::move(deps));
    delegate.becomeApplicationDelegate();
    ASSERT_TRUE(probe.latestSamples().empty());

    // A 48-point panel along the bottom of the screen.
    ASSERT_TRUE(setWorkArea(QRect(screen.x(), screen.y(), screen.width(), screen.height() - 48)));
    ASSERT_TRUE(runUntil([&] {
        const auto sample = latest(probe);
        return sample && sample->orientation == MacDockOrientation::bottom;
    })) << "the probe never sampled the new work area";
    auto sample = *latest(probe);
    EXPECT_EQ(sample.stripInset, 48);
    EXPECT_EQ(sample.visibleFrame.minY(), sample.screenFrame.minY() + 48);
    EXPECT_EQ(sample.samplePolicy, MacDockGeometrySamplePolicy::screenParametersChanged);

    // The panel moves to the left edge and grows.
    ASSERT_TRUE(setWorkArea(QRect(screen.x() + 64, screen.y(), screen.width() - 64, screen.height())));
    ASSERT_TRUE(runUntil([&] {
        const auto s = latest(probe);
        return s && s->orientation == MacDockOrientation::left;
    }));
    EXPECT_EQ(latest(probe)->stripInset, 64);

    // The panel goes away.
    ASSERT_TRUE(setWorkArea(screen));
    ASSERT_TRUE(runUntil([&] {
        const auto s = latest(probe);
        return s && s->orientation == MacDockOrientation::hidden;
    }));
}
