// The five dino costumes on a real display clock and panel, spawned by id from the application's
// catalogue: each stands on the floor at its size, walks, and shows its pixel art on screen; a real click
// on a walking one stops it for its blink and it walks on. Runs only under a virtual X display
// (Tests/EndToEnd/dino_costumes_on_the_desktop.sh). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep
// the last screen capture.

#include "Characters/DinoCostumes/DinoCostumeView.h"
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

void dropOntoTheFloorAndWalk(HostLaunch& launch, DinoCostumeModel& model, const DinoCostumeLook& look) {
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }, 15000));
    EXPECT_EQ(launch.frame().width, look.size.width);
    EXPECT_EQ(launch.frame().height, look.size.height);
    expectServerAgrees(launch.controller->panel());
    const double startX = launch.frame().x;
    // Idle is stepped every 0.1 s and counts 0.05 s: the Long-Neck's 2.6 s takes about 5.2 s.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 20000));
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, 10000));
    EXPECT_EQ(launch.frame().y, launch.floor());
}

void showsItsArt(HostLaunch& launch, const DinoCostumeLook& look) {
    const auto art = arttest::artColours(look.artStems().allStems());
    const std::set<QRgb> placeholders{look.body.fill.colour().rgb() & 0xffffff,
                                      look.part.fill.colour().rgb() & 0xffffff};
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QImage screen;
    arttest::ColourCount seen{};
    launch.runUntil(
        [&] {
            const DesktopRect frame = launch.frame();
            const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                              qRound(frame.width), qRound(frame.height));
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            seen = arttest::countColours(screen, panel, art, placeholders);
            return seen.art > 2000 && seen.banned == 0;
        },
        15000);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        screen.save(QString::fromUtf8(path));
    }
    EXPECT_GT(seen.art, 2000) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "placeholder pixels on screen";
}

TEST(DinoCostumesEndToEndX11, EachStandsOnTheFloorAtItsSizeWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
        const std::string id(look.definition().speciesID);
        SCOPED_TRACE(id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), id);
        auto& model = dynamic_cast<DinoCostumeModel&>(launch.controller->behavior());
        dropOntoTheFloorAndWalk(launch, model, look);
        showsItsArt(launch, look);
        launch.controller.reset();
    }
}

TEST(DinoCostumesEndToEndX11, AClickOnAWalkingDinoStopsItBrieflyAndItWalksOn) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    const DinoCostumeLook& look = DinoCostumeLook::of(DinoCostume::hatchling);
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), std::string(look.definition().speciesID));
    auto& model = dynamic_cast<DinoCostumeModel&>(launch.controller->behavior());
    dropOntoTheFloorAndWalk(launch, model, look);
    // The blink is short (0.16 s of model time); on a busy machine the look may come late, so the
    // stop is caught by the state the click leaves (idle with the eyes shut) and retried if missed.
    bool stopped = false;
    for (int attempt = 0; attempt < 3 && !stopped; ++attempt) {
        ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 10000));
        xdotoolClick({launch.frame().midX(), launch.frame().y + look.size.height / 2});
        stopped = launch.runUntil([&] { return model.eyesClosed(); }, 3000);
    }
    ASSERT_TRUE(stopped) << "a click on the walking dino shuts its eyes";
    EXPECT_EQ(model.state(), WalkerState::idle) << "and stops it";
    const double x = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, 5000)) << "it walks on";
    EXPECT_NEAR(launch.frame().x, x, 4) << "it stood still through the blink";
    const double resumedX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - resumedX) > 4; }, 10000));
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
