// The plain walkers on a real display clock and panel, spawned by id from the application's catalogue:
// each stands on the floor in a 104 x 80 panel, walks, and shows its pixel art on screen; a real click on
// walking Beaker stops it for its blink and it walks on the same way. Runs only under a virtual X display
// (Tests/EndToEnd/walkers_on_the_desktop.sh): the walks take seconds of real time, and the pointer is the
// X server's (xdotool). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last screen capture.

#include "Characters/Beaker/BeakerView.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Grok/GrokView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QWindow>

namespace glimmets {
namespace {

using namespace testsupport;

void xdotoolClick(DesktopPoint at) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click", "1"});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(xdotool.waitForFinished(8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
}

struct Walker {
    const char* id;
    WalkerArtStems stems;
    std::vector<QColor> placeholderColours;
};

std::vector<Walker> walkers() {
    return {{"beaker", PixelArtBeakerRenderer::artStems(),
             {PlaceholderBeakerRenderer::beakerBody(), PlaceholderBeakerRenderer::mouth()}},
            {"crumpet", PixelArtCrumpetRenderer::artStems(),
             {PlaceholderCrumpetRenderer::crumpetBody(), PlaceholderBeakerRenderer::mouth()}},
            {"caffeinated-chibi", PixelArtCaffeinatedChibiRenderer::artStems(),
             {PlaceholderCaffeinatedChibiRenderer::body(), PlaceholderCaffeinatedChibiRenderer::cup(),
              PlaceholderCaffeinatedChibiRenderer::coffee()}},
            {"grok", PixelArtGrokRenderer::artStems(),
             {PlaceholderGrokRenderer::body(), PlaceholderGrokRenderer::band()}}};
}

void dropOntoTheFloorAndWalk(HostLaunch& launch, WalkerModel& model) {
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    expectServerAgrees(launch.controller->panel());
    const double startX = launch.frame().x;
    // The host steps an idle walker every 0.1 s and the model counts 0.05 s of it: Grok's 2.6 s idle
    // takes about 5.2 s.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 15000));
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, 4000));
    EXPECT_EQ(launch.frame().y, launch.floor());
}

void showsItsArt(HostLaunch& launch, const Walker& walker) {
    const auto art = arttest::artColours(walker.stems.allStems());
    std::set<QRgb> placeholders;
    for (const QColor& colour : walker.placeholderColours) placeholders.insert(colour.rgb() & 0xffffff);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QImage screen;
    arttest::ColourCount seen{};
    launch.runUntil([&] {
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, placeholders);
        return seen.art > 1200 && seen.banned == 0;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        screen.save(QString::fromUtf8(path));
    }
    EXPECT_GT(seen.art, 1200) << walker.id << ": art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << walker.id << ": placeholder pixels on screen";
}

TEST(WalkersEndToEndX11, EachStandsOnTheFloorWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const auto& walker : walkers()) {
        SCOPED_TRACE(walker.id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), walker.id);
        auto& model = dynamic_cast<WalkerModel&>(launch.controller->behavior());
        dropOntoTheFloorAndWalk(launch, model);
        showsItsArt(launch, walker);
        launch.controller.reset();
    }
}

TEST(WalkersEndToEndX11, AClickOnWalkingBeakerStopsItBrieflyAndItWalksOnTheSameWay) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "beaker");
    auto& model = launch.model<BeakerModel>();
    dropOntoTheFloorAndWalk(launch, model);
    const double facing = model.facing();
    const double x = launch.frame().x;
    xdotoolClick({launch.frame().midX(), launch.frame().y + 30});
    ASSERT_TRUE(launch.runUntil([&] { return model.eyesClosed(); }, 3000));
    EXPECT_EQ(model.state(), WalkerState::idle);
    QElapsedTimer stopped;
    stopped.start();
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 3000));
    // 0.16 s of model time, stepped as an idle creature (0.05 s per 0.1 s host step).
    EXPECT_LT(stopped.elapsed(), 1500);
    EXPECT_EQ(model.facing(), facing) << "it walks on the same way";
    const double resumedX = launch.frame().x;
    EXPECT_NEAR(resumedX, x, 4) << "it stood still through the blink";
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - resumedX) > 4; }, 4000));
    if (model.facing() == facing) {
        EXPECT_GT((launch.frame().x - resumedX) * facing, 0);
    }
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
