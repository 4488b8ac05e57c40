// The tiny kaiju on a real display clock and panel, spawned by id from the application's catalogue:
// each stands on the floor in a 104 x 104 panel, walks (or scoots), and shows its pixel art on screen; a
// real click on walking Vodizada stops it for its poke, "Roar & Stomp" from its menu stops it for the
// roar, and "Grab / Wrap" from Rareduzude's keeps it in place for the wrap. Runs only under a virtual X
// display (Tests/EndToEnd/tiny_kaiju_on_the_desktop.sh, Tests/EndToEnd/tiny_kaiju_personalities.sh):
// the walks take seconds of real time, and the pointer is the X server's (xdotool). Set
// GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last screen capture.

#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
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
using State = TinyKaijuState;

// The real pointer: moves there and clicks a button (1 left, 3 right) through the X server.
void xdotoolClick(DesktopPoint at, int button) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click",
                              QString::number(button)});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(xdotool.waitForFinished(8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
}

// Where the panel takes clicks: the middle of the kaiju's belly.
DesktopPoint belly(const DesktopRect& frame) { return {frame.midX(), frame.y + 36}; }

// Dropped onto the floor of the screen, standing in its 104 x 104 panel.
void dropOntoTheFloor(HostLaunch& launch, TinyKaijuWalkerModel& model) {
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::idle; }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 104);
    expectServerAgrees(launch.controller->panel());
}

// The first idle ends in a walk along the floor (Vaziver's and Rareduzude's may end in a pose first; the
// next one then walks, since a pose holds the next one off). The host steps an idle model every 0.1 s
// and the model counts at most 0.05 s of each step, so the idle lasts about twice its time.
void walksAlongTheFloor(HostLaunch& launch, TinyKaijuWalkerModel& model) {
    const double startX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::walking; }, 15000));
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, 4000));
    EXPECT_EQ(launch.frame().y, launch.floor());
    EXPECT_EQ(launch.frame().width, 104) << "a walking kaiju keeps its panel";
}

// The screen shows the kaiju's pixel art where its panel is: its colours, none of the placeholders'.
void showsItsArt(HostLaunch& launch, const TinyKaijuPixelArtRenderer& renderer) {
    std::vector<std::string> stems{renderer.idleStem(), renderer.idleStem() + "-blink"};
    for (const auto& walk : renderer.walkStems()) stems.push_back(walk);
    const auto art = arttest::artColours(stems);
    const std::set<QRgb> placeholders{PlaceholderVodizadaRenderer::bodyColour().rgb() & 0xffffff,
                                      PlaceholderVodizadaRenderer::spikeColour().rgb() & 0xffffff,
                                      PlaceholderZidavivudeRenderer::bodyColour().rgb() & 0xffffff,
                                      PlaceholderZozizaviroRenderer::bodyColour().rgb() & 0xffffff,
                                      PlaceholderVaziverRenderer::bodyColour().rgb() & 0xffffff,
                                      PlaceholderRareduzudeRenderer::bodyColour().rgb() & 0xffffff};
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QImage screen;
    arttest::ColourCount seen{};
    launch.runUntil([&] {
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, placeholders);
        return seen.art > 2000 && seen.banned == 0;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GT(seen.art, 2000) << renderer.idleStem() << ": art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << renderer.idleStem() << ": placeholder pixels on screen";
}

// Stays in the action, standing where it stopped, until the action ends; the seconds it took.
double secondsStoppedInAction(HostLaunch& launch, TinyKaijuWalkerModel& model) {
    QElapsedTimer timer;
    timer.start();
    const double midX = launch.frame().midX();
    double drift = 0;
    launch.runUntil(
        [&] {
            drift = std::max(drift, std::abs(launch.frame().midX() - midX));
            return model.state() != State::action;
        },
        8000);
    // Frames of other widths re-size the panel around its bottom centre, each rounded to whole points;
    // a walk would have carried it 28 points a second.
    EXPECT_LE(drift, 4) << "it stood still through the action";
    EXPECT_EQ(launch.frame().y, launch.floor());
    return timer.elapsed() / 1000.0;
}

TEST(TinyKaijuEndToEndX11, EachStandsWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const char* id : {"zidavivude", "zozizaviro"}) {
        SCOPED_TRACE(id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), id);
        auto& model = dynamic_cast<TinyKaijuWalkerModel&>(launch.controller->behavior());
        dropOntoTheFloor(launch, model);
        walksAlongTheFloor(launch, model);
        if (std::string(id) == "zidavivude") {
            showsItsArt(launch, PixelArtZidavivudeRenderer());
        } else {
            showsItsArt(launch, PixelArtZozizaviroRenderer());
        }
        launch.controller.reset();
    }
}

TEST(TinyKaijuEndToEndX11, VodizadaStopsForItsPokeAndItsRoar) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "vodizada");
    auto& model = launch.model<VodizadaModel>();
    ASSERT_NE(dynamic_cast<VodizadaView*>(launch.controller->glimmetContentView()), nullptr);
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    dropOntoTheFloor(launch, model);
    walksAlongTheFloor(launch, model);
    showsItsArt(launch, PixelArtVodizadaRenderer());

    // A click on the walking kaiju: it stops at once for its 1.01 s poke, then stands idle.
    ASSERT_EQ(model.state(), State::walking);
    xdotoolClick(belly(launch.frame()), 1);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::action; }));
    EXPECT_EQ(model.activeAction(), VodizadaAction::poke);
    // On a busy machine the frame clock caps each step, so the model's time runs behind the wall clock:
    // an action never ends early, and may end up to twice as late.
    const double poke = secondsStoppedInAction(launch, model);
    EXPECT_GE(poke, 1.01 - 0.25);
    EXPECT_LE(poke, 2 * 1.01);
    EXPECT_EQ(model.state(), State::idle);

    // "Actions" → "Roar & Stomp" from its menu: it stops for the 2.52 s roar.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::walking; }, 15000));
    xdotoolClick(belly(launch.frame()), 3);
    ASSERT_TRUE(launch.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* actions = menuItem(*menu, "Actions");
    ASSERT_NE(actions, nullptr);
    ASSERT_NE(actions->menu(), nullptr);
    EXPECT_EQ(menuTitles(*actions->menu()), (std::vector<std::string>{"Coffee Chaos", "Roar & Stomp", "Tiny Kaiju Tantrum"}));
    QAction* roar = menuItem(*actions->menu(), "Roar & Stomp");
    ASSERT_TRUE(roar && roar->isEnabled());
    roar->trigger();
    menu->close();
    EXPECT_EQ(model.state(), State::action);
    EXPECT_EQ(model.activeAction(), VodizadaAction::roarAndStomp);
    const double roarSeconds = secondsStoppedInAction(launch, model);
    EXPECT_GE(roarSeconds, 2.52 - 0.3);
    EXPECT_LE(roarSeconds, 2 * 2.52);
    EXPECT_EQ(launch.frame().width, 104) << "back to its standing panel";
    launch.controller.reset();
}

// Opens the creature's context menu with a real right click and chooses an item of its "Actions".
void chooseFromActions(HostLaunch& launch, const std::string& title, const std::vector<std::string>& titles) {
    xdotoolClick(belly(launch.frame()), 3);
    ASSERT_TRUE(launch.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* actions = menuItem(*menu, "Actions");
    ASSERT_NE(actions, nullptr);
    ASSERT_NE(actions->menu(), nullptr);
    EXPECT_EQ(menuTitles(*actions->menu()), titles);
    QAction* item = menuItem(*actions->menu(), title);
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    menu->close();
}

TEST(TinyKaijuPersonalitiesEndToEndX11, EachStandsMovesAlongTheFloorAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (const char* id : {"rareduzude", "vaziver"}) {
        SCOPED_TRACE(id);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), id);
        auto& model = dynamic_cast<TinyKaijuPersonalityModel&>(launch.controller->behavior());
        dropOntoTheFloor(launch, model);
        walksAlongTheFloor(launch, model);
        if (std::string(id) == "rareduzude") {
            showsItsArt(launch, PixelArtRareduzudeRenderer());
        } else {
            showsItsArt(launch, PixelArtVaziverRenderer());
        }
        EXPECT_EQ(launch.frame().width, 104);
        EXPECT_EQ(launch.frame().height, 104);
        launch.controller.reset();
    }
}

TEST(TinyKaijuPersonalitiesEndToEndX11, RareduzudeStaysPutForItsGrabAndWrap) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "rareduzude");
    auto& model = launch.model<RareduzudeModel>();
    ASSERT_NE(dynamic_cast<RareduzudeView*>(launch.controller->glimmetContentView()), nullptr);
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    dropOntoTheFloor(launch, model);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == RareduzudeModel::scooting; }, 15000));

    // "Actions" → "Grab / Wrap": it stops scooting and holds its place for the 1.92 s wrap.
    chooseFromActions(launch, "Grab / Wrap", {"Curious Reach", "Grab / Wrap"});
    EXPECT_EQ(model.state(), State::action);
    EXPECT_EQ(model.activeAction(), RareduzudeAction::grabWrap);
    const double seconds = secondsStoppedInAction(launch, model);
    EXPECT_GE(seconds, 1.92 - 0.3);
    EXPECT_LE(seconds, 2 * 1.92) << "the model's time may run behind the wall clock on a busy machine";
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_EQ(launch.frame().width, 104) << "it never asks for another panel size";
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
