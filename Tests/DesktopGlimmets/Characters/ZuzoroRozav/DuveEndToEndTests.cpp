// Duve on a real display clock and panel, spawned by id from the application's catalogue: it stands on
// the bottom of the screen, wanders, plays a beat, is thrown and lands, and its pixel art shows on
// screen. Runs only under a virtual X display (Tests/EndToEnd/duve_on_the_desktop.sh): the wander
// takes seconds of real time.

#include "Characters/ZuzoroRozav/DuveView.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

namespace glimmets {
namespace {

using namespace testsupport;

TEST(DuveEndToEndX11, StandsWandersPlaysIsThrownAndShowsOnScreen) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "duve");
    auto& model = launch.model<DuveModel>();
    auto& view = dynamic_cast<DuveView&>(*launch.controller->glimmetContentView());

    // Spawned above the floor, it drops in (a model that starts on the ground does not fall by itself)
    // and stands on the bottom of the screen.
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    expectServerAgrees(launch.controller->panel());

    // The first idle ends in a wander: the panel moves along the floor. The host steps an idle model
    // every 0.1 s and the model counts at most 0.05 s of each step, so the idle lasts twice its time.
    const double startX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == DuveState::walking; }, 15000))
        << "state " << static_cast<int>(model.state()) << " clock " << launch.clock.isRunning();
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, 3000));
    EXPECT_EQ(launch.frame().y, launch.floor());

    // A beat from the Actions submenu plays and ends.
    ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }));
    view.actionFromContextMenu(static_cast<int>(DuveAction::wayfarer));
    EXPECT_EQ(view.presentation().state, DuveState::action);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() != DuveState::action; }));

    // The screen shows Duve's pixel art where the panel is: its colours, none of the placeholder's,
    // once the server has drawn it there.
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const auto palette = PlaceholderDuveRenderer::palette();
    const std::set<QRgb> placeholder{palette.body.rgb() & 0xffffff, palette.sash.rgb() & 0xffffff,
                                     palette.hat.rgb() & 0xffffff};
    const auto artColours = arttest::artColours(PixelArtDuveRenderer::poseNames());
    DesktopRect frame;
    QImage screen;
    decltype(arttest::countColours(screen, QRect(), artColours, placeholder)) seen{};
    launch.runUntil([&] {
        frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, artColours, placeholder);
        return launch.frame() == frame && seen.art > 1500 && seen.banned == 0;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GT(seen.art, 1500) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "placeholder pixels on screen";

    // Thrown up and sideways, it flies, lands and stands on the floor again.
    model.release({300, 600});
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne(); }, 5000));
    EXPECT_EQ(launch.frame().y, launch.floor());
    EXPECT_NE(launch.frame().x, frame.x);
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
