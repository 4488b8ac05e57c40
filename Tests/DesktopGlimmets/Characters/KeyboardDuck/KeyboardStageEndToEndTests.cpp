// The product's keyboard stage on a virtual X display (Tests/EndToEnd/keyboard_stage_panel.sh): deployed
// behind the preview duck, the stage is a window at the solved frame directly below the duck's in the
// server's stacking order, over another application's window, to which a click on the stage falls
// through; it shows plain key caps; a duck near the left edge is moved right with the clamped stage; a
// synthetic "a" lights key "a" cyan on screen; the teardown unmaps the stage. Skipped in the offscreen
// unit run. GLIMMETS_E2E_SCREENSHOT keeps the screen capture.

#include "Characters/KeyboardDuck/KeyboardDuckProductPreviewHost.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageCoordinator.h"
#include "Characters/KeyboardDuck/KeyboardStagePlaceholderRenderer.h"
#include "DesktopCoordinateSpace.h"
#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "KeyboardStageTestSupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using namespace stagetest;
namespace Caps = KeyboardStagePlaceholderRenderer;

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Where a panel at `rect` stands in Qt's coordinates: its corner and its size each in whole points.
QRect qtRect(const DesktopRect& rect) {
    const QRectF r = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect);
    return {QPoint(qRound(r.x()), qRound(r.y())), QSize(qRound(r.width()), qRound(r.height()))};
}

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

bool serverHas(GlimmetPanel& panel, const DesktopRect& frame) {
    const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&panel);
    return server && *server == qtRect(frame);
}

bool click(QPoint at) {
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// A key's rectangle on screen, for a stage panel at `stage`.
QRect keyOnScreen(const char* key, const DesktopRect& stage) {
    const KeyboardLayout& layout = KeyboardDuckProductionLayout::v2();
    const QRectF local = Caps::keyRect(*layout.key(KeyboardKeyID(key)), QSizeF(stage.width, stage.height), layout);
    const QRectF face = Caps::keyFace(local, QSizeF(stage.width, stage.height), layout);
    return face.translated(qtRect(stage).topLeft()).toAlignedRect().adjusted(2, 2, -2, -2);
}

TEST(KeyboardStagePanelX11, TheProductStageStandsUnderThePreviewDuckAndLightsTheStruckKey) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(GlimmetPanelWindowSystem::shared().isX11());
    X11OtherClient other;
    ASSERT_TRUE(other.connected());

    QtGlimmetScreenSource screens;
    ASSERT_TRUE(screens.mainScreen());
    const DesktopRect visible = screens.mainScreen()->visibleFrame;
    KeyboardDuckProductPreviewHost preview(screens, 1);
    GlimmetPanel& duck = preview.show();
    const DesktopRect shownAt = duck.frame();
    ASSERT_EQ(shownAt, KeyboardDuckPreviewDrawing::defaultFrame(screens, {104, 80}));

    // Another application's window where the stage's left end will be.
    const auto placement = CompanionStagePlacementSolver::solve(
        {shownAt, visible, 1, CompanionStageAttachmentMode::front, KeyboardDuckProductionLayout::v2()});
    const QRect stageArea = qtRect(placement.stageFrame);
    const xcb_window_t below = other.makeWindow(stageArea.x() + 4, stageArea.y() + 20, 60, 60);

    KeyboardDuckStageCoordinator stage("keyboard-duck-product", screens);
    stage.deploy(duck, 1, visible);
    GlimmetOverlayPanel& panel = stage.presenter().host().panel();
    ASSERT_EQ(panel.frame(), placement.stageFrame);
    ASSERT_EQ(duck.frame().origin(), placement.duckTargetOrigin) << "the duck stands on the clamped stage";

    const xcb_window_t duckId = idOf(duck), stageId = idOf(panel);
    ASSERT_TRUE(spinUntil([&] { return other.isMapped(duckId) && other.isMapped(stageId); }));
    EXPECT_TRUE(spinUntil([&] { return serverHas(panel, placement.stageFrame) && serverHas(duck, duck.frame()); }));
    EXPECT_TRUE(spinUntil([&] {
        return other.level(stageId) == other.level(duckId) - 1 && other.level(below) < other.level(stageId);
    })) << "directly below the duck, over the other window";

    // Click-through: no input shape, and a click on the stage reaches the window under it.
    const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&panel);
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->empty());
    ASSERT_TRUE(click({stageArea.x() + 30, stageArea.y() + 45}));
    EXPECT_EQ(other.presses([](const std::vector<xcb_window_t>& h) { return !h.empty(); }, 4000),
              std::vector<xcb_window_t>{below});

    // On screen: plain caps; then a synthetic "a" lights key "a" and no other.
    const QRect a = keyOnScreen("a", placement.stageFrame), s = keyOnScreen("s", placement.stageFrame);
    QImage screen;
    EXPECT_TRUE(spinUntil([&] {
        screen = grabScreen();
        return countNear(screen, s, Caps::keyFaceColour().rgb()) > s.width() * s.height() / 2;
    })) << "plain key caps on the stage";

    KeyboardInputCoalescer coalescer(KeyboardSemanticInputState{});
    KeyboardLightStateEngine lights;
    const double now = 10;
    KeyboardSemanticInputEvent down;
    down.monotonicTimestamp = now;
    down.keyID = KeyboardKeyID::a;
    down.role = KeyboardKeyRole::character;
    down.sourceMode = KeyboardSemanticInputSourceMode::exact;
    ASSERT_TRUE(coalescer.ingestExact(down));
    const KeyboardInputPresentationIntent intent = coalescer.presentationIntent(now);
    const KeyboardPresentationSnapshot snapshot = lights.apply(intent, now);
    ASSERT_TRUE(snapshot[KeyboardKeyID::a]);
    stage.applyPerformanceIntent(intent, now);
    stage.applyPresentationSnapshot(snapshot);

    const QRgb litCap = blended(Caps::keyFaceColour(), KeyboardStageColours::cyan(),
                                snapshot[KeyboardKeyID::a]->intensity() * KeyboardStageView::keyGlowAlpha);
    const bool lit = spinUntil([&] {
        screen = grabScreen();
        return countNear(screen, a, litCap) > a.width() * a.height() / 2;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_TRUE(lit) << "key a glows cyan over its cap";
    EXPECT_EQ(countNear(screen, s, litCap), 0) << "key s stays unlit";
    EXPECT_GT(countNear(screen, s, Caps::keyFaceColour().rgb()), s.width() * s.height() / 2);

    // Near the left edge: the stage is clamped to it and the duck moved right onto it.
    duck.setFrame({10, 300, 104, 80});
    const auto edge = CompanionStagePlacementSolver::solve(
        {duck.frame(), visible, 1, CompanionStageAttachmentMode::front, KeyboardDuckProductionLayout::v2()});
    ASSERT_TRUE(edge.usedEdgeFallback);
    stage.showStage(duck, 1, visible, CompanionStageAttachmentMode::front);
    EXPECT_EQ(panel.frame().x, visible.x);
    EXPECT_GT(duck.frame().x, 10);
    EXPECT_EQ(duck.frame().origin(), edge.duckTargetOrigin);
    EXPECT_TRUE(spinUntil([&] { return serverHas(panel, edge.stageFrame) && serverHas(duck, duck.frame()); }));
    EXPECT_TRUE(spinUntil([&] { return other.level(stageId) == other.level(duckId) - 1; }));

    // The teardown takes the stage off the screen; the preview stays until its owner drops it.
    stage.teardown();
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(stageId); }));
    EXPECT_TRUE(other.isMapped(duckId));
}

}  // namespace
}  // namespace glimmets
