// The desktop duck on a real display clock and panel under a virtual X display, spawned by id from the
// application's catalogue: it stands on the floor in its 104 x 80 panel, walks and shows its pixel art;
// with React to typing on, keys typed through the X server (xdotool, XTEST) strike its poses; a duck
// thrown with the real pointer flies and lands. Runs only from Tests/EndToEnd/keyboard_duck_on_the_desktop.sh.
// Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last screen capture.

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetView.h"
#include "Characters/KeyboardDuck/KeyboardDuckPlaceholderRenderer.h"
#include "Characters/KeyboardDuck/KeyboardDuckTypingReactionController.h"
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
using State = KeyboardDuckGlimmetState;
using Pose = KeyboardDuckReactionPose;

// Runs xdotool to its end while the event loop (and so the display clock) runs.
void xdotool(HostLaunch& launch, const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(launch.runUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
}

QPoint qtPoint(DesktopPoint p) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(p).toPoint();
}

struct DuckLaunch {
    TemporaryDirectory folder;
    HostLaunch launch{folder / "standard.json"};
    KeyboardDuckGlimmetModel* model = nullptr;
    KeyboardDuckGlimmetView* view = nullptr;

    // Spawned above the floor and dropped onto it, as the app's spawn does.
    DuckLaunch() {
        launch.spawn(GlimmetCatalog::shared(), "keyboard-duck");
        model = &launch.model<KeyboardDuckGlimmetModel>();
        view = dynamic_cast<KeyboardDuckGlimmetView*>(launch.controller->glimmetContentView());
        model->leaveSupport();
    }
    ~DuckLaunch() { launch.controller.reset(); }

    bool onTheFloor() { return !model->isAirborne() && launch.frame().y == launch.floor(); }
};

TEST(KeyboardDuckEndToEndX11, StandsOnTheFloorWalksAndShowsItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    DuckLaunch duck;
    ASSERT_NE(duck.view, nullptr);
    ASSERT_TRUE(duck.launch.runUntil([&] { return duck.onTheFloor(); }));
    EXPECT_EQ(duck.launch.frame().width, 104);
    EXPECT_EQ(duck.launch.frame().height, 80);
    expectServerAgrees(duck.launch.controller->panel());

    // It sits out 2.2 s of model time after landing (stepped at most 0.05 s every 0.1 s while it
    // sits), then walks off.
    const double startX = duck.launch.frame().x;
    ASSERT_TRUE(duck.launch.runUntil([&] { return std::abs(duck.launch.frame().x - startX) > 10; }, 10000));
    EXPECT_EQ(duck.model->state(), State::walking);
    EXPECT_EQ(duck.launch.frame().y, duck.launch.floor()) << "it walks along the floor";

    // The screen shows the duck's art where its panel is, none of the stand-in's colours.
    std::vector<std::string> stems;
    for (std::string_view stem : KeyboardDuckSpriteChoice::desktopStems()) stems.emplace_back(stem);
    const std::set<QRgb> art = arttest::artColours(stems);
    const std::set<QRgb> standIn{KeyboardDuckPlaceholderRenderer::bodyColour().rgb() & 0xffffff,
                                 KeyboardDuckPlaceholderRenderer::billColour().rgb() & 0xffffff,
                                 KeyboardDuckPlaceholderRenderer::wingColour().rgb() & 0xffffff};
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QImage screen;
    arttest::ColourCount seen{};
    duck.launch.runUntil([&] {
        const DesktopRect frame = duck.launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, standIn);
        return seen.art > 1500 && seen.banned == 0;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GT(seen.art, 1500) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "stand-in pixels on screen";
}

TEST(KeyboardDuckEndToEndX11, TypedSpaceReturnAndBackSpaceStrikeItsPoses) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    DuckLaunch duck;
    ASSERT_TRUE(duck.launch.runUntil([&] { return duck.onTheFloor(); }));
    std::vector<std::string> logged;
    KeyboardDuckTypingReactionController::Environment environment;
    environment.liveCreatures = [&] { return KeyboardDuckTypingReactionController::Creatures{duck.launch.controller}; };
    environment.log = [&](std::string_view line) { logged.emplace_back(line); };
    KeyboardDuckTypingReactionController reactions(std::move(environment));
    reactions.startObservation();
    ASSERT_TRUE(reactions.reactToTypingEnabled()) << (logged.empty() ? "" : logged.front());

    struct Key {
        const char* name;
        Pose pose;
        const char* sheet;
    };
    for (const Key& key : {Key{"space", Pose::spaceBothWingSlam, "keyboard-duck-space-both-wing-slam"},
                           Key{"Return", Pose::returnWhap, "keyboard-duck-return-whap"},
                           Key{"BackSpace", Pose::deleteAnnoyPeck, "keyboard-duck-delete-annoy-peck"}}) {
        SCOPED_TRACE(key.name);
        // The walking duck is back to no pose before the next key.
        ASSERT_TRUE(duck.launch.runUntil(
            [&] { return duck.model->reactionPose() == Pose::idle && duck.model->state() == State::walking; }, 10000));
        xdotool(duck.launch, {"key", key.name});
        ASSERT_TRUE(duck.launch.runUntil([&] { return duck.model->reactionPose() == key.pose; }));
        const double x = duck.launch.frame().x;
        EXPECT_TRUE(duck.launch.runUntil([&] { return duck.view->sheetName() == key.sheet; }));
        duck.launch.runFrames(10);
        EXPECT_LE(std::abs(duck.launch.frame().x - x), 1) << "the pose holds the duck where it is";
        // The tick lets the pose go again.
        EXPECT_TRUE(duck.launch.runUntil([&] { return duck.model->reactionPose() == Pose::idle; }, 3000));
    }
    reactions.stopObservation(true);
    EXPECT_FALSE(reactions.isObserving());
}

TEST(KeyboardDuckEndToEndX11, AThrownDuckFliesAndLands) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    DuckLaunch duck;
    ASSERT_TRUE(duck.launch.runUntil([&] {
        QWindow* window = duck.launch.controller->panel().windowHandle();
        return window && window->isExposed() && duck.onTheFloor();
    }));
    // Stand still, so that the duck is where the pointer goes.
    duck.model->setStandStillEnabled(true);
    duck.launch.controller->syncViewFromBehavior();
    duck.launch.runFrames(5);
    const DesktopRect frame = duck.launch.frame();
    const QPoint grip = qtPoint({frame.midX(), frame.y + 22});
    const QPoint high = qtPoint({frame.midX() + 60, frame.y + 260});
    bool sawFlight = false;
    xdotool(duck.launch, {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "sleep", "0.1",
                          "mousedown", "1", "sleep", "0.1", "mousemove", QString::number(grip.x() + 10),
                          QString::number(grip.y() - 20), "sleep", "0.05", "mousemove", QString::number(high.x()),
                          QString::number(high.y()), "sleep", "0.03", "mouseup", "1"});
    ASSERT_TRUE(duck.launch.runUntil([&] {
        sawFlight = sawFlight || duck.model->isAirborne();
        return sawFlight;
    })) << "released into the air";
    EXPECT_GT(duck.launch.frame().y, duck.launch.floor() + 50);
    ASSERT_TRUE(duck.launch.runUntil([&] { return !duck.model->isAirborne(); }, 8000));
    EXPECT_TRUE(duck.launch.runUntil([&] { return duck.onTheFloor() && duck.model->state() == State::idle; }));
    EXPECT_EQ(duck.launch.frame().height, 80);
}

}  // namespace
}  // namespace glimmets
