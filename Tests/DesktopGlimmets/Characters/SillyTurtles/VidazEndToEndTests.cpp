// Vidaz on a real display clock and panel, spawned by id from the application's catalogue: he stands
// on the floor in a 104 x 80 panel, walks, shows his pixel art on screen, stops for his inspect on a
// real click and plays "Hammer" from his menu. Runs only under a virtual X display
// (Tests/EndToEnd/vidaz_on_the_desktop.sh): the walks take seconds of real time, and the pointer is
// the X server's (xdotool). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last screen capture.

#include "Characters/SillyTurtles/VidazModel.h"
#include "Characters/SillyTurtles/VidazView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QWindow>

namespace glimmets {
namespace {

using namespace testsupport;
using State = VidazState;

void xdotoolClick(DesktopPoint at, int button) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click",
                              QString::number(button)});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(xdotool.waitForFinished(8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
}

// The middle of his shell, where the panel takes clicks.
DesktopPoint shell(const DesktopRect& frame) { return {frame.midX() - 10, frame.y + 40}; }

void showsHisArt(HostLaunch& launch) {
    std::vector<std::string> stems{"vidaz-idle", "vidaz-idle-blink"};
    for (const std::string& stem : PixelArtVidazRenderer::preloadStems()) stems.push_back(stem);
    const auto art = arttest::artColours(stems);
    const std::set<QRgb> placeholder{PlaceholderVidazRenderer::shellColour().rgb() & 0xffffff,
                                     PlaceholderVidazRenderer::bellyColour().rgb() & 0xffffff};
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QImage screen;
    arttest::ColourCount seen{};
    launch.runUntil([&] {
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, placeholder);
        return seen.art > 2000 && seen.banned == 0;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GT(seen.art, 2000) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "placeholder pixels on screen";
}

TEST(VidazEndToEndX11, StandsWalksShowsHisArtAndAnswersClicksAndHisMenu) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "vidaz");
    auto& model = launch.model<VidazModel>();
    ASSERT_NE(dynamic_cast<VidazView*>(launch.controller->glimmetContentView()), nullptr);
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    expectServerAgrees(launch.controller->panel());

    // His first idle ends in a walk along the floor.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::walking; }, 15000));
    const double startX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, 4000));
    EXPECT_EQ(launch.frame().y, launch.floor());
    showsHisArt(launch);

    // A real click on the walking turtle: he stops for his inspect.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::walking; }, 15000));
    xdotoolClick(shell(launch.frame()), 1);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::action; }));
    EXPECT_EQ(model.action(), VidazAction::inspect);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() != State::action; }, 4000));

    // "Actions" → "Hammer" from a real right-click.
    ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }, 8000));
    xdotoolClick(shell(launch.frame()), 3);
    ASSERT_TRUE(launch.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(menuTitles(*menu).front(), "Actions");
    QAction* actions = menuItem(*menu, "Actions");
    ASSERT_TRUE(actions && actions->menu());
    QAction* hammer = menuItem(*actions->menu(), "Hammer");
    ASSERT_TRUE(hammer);
    if (model.canBeginAction()) {
        ASSERT_TRUE(hammer->isEnabled());
        hammer->trigger();
        EXPECT_EQ(model.action(), VidazAction::hammer);
        EXPECT_EQ(model.state(), State::action);
    }
    menu->close();
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
