// Zuvudo on a real display clock and panel, spawned from the application's catalogue with the guide
// over a fresh preferences file: she drops onto the floor in a 104 x 80 panel and shows her art; the
// guide's welcome shows in her bubble above her and the bubble follows her walk; a real click pets her
// with a "Woof!"; a real toss records the guide's lessons; her menu from a real right-click records its
// own. Runs only under a virtual X display (Tests/EndToEnd/zuvudo_on_the_desktop.sh): the pointer is the
// X server's (xdotool). Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a screen capture with her
// bubble.

#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "Characters/Zuvudo/ZuvudoSpeechBubbleOverlay.h"
#include "Characters/Zuvudo/ZuvudoSpeechBubbleView.h"
#include "Characters/Zuvudo/ZuvudoTipCopy.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"
#include "ZuvudoTestSupport.h"

#include <QMenu>
#include <QProcess>
#include <QWindow>

namespace glimmets {
namespace {

using namespace testsupport;
using State = ZuvudoState;

QPoint qtPoint(DesktopPoint p) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(p).toPoint();
}

// The real pointer through the X server; the event loop runs while xdotool does, so that every event
// arrives with its own time.
void xdotool(HostLaunch& launch, const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(launch.runUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(process.exitCode(), 0);
}

QStringList at(DesktopPoint p) {
    const QPoint q = qtPoint(p);
    return {"mousemove", QString::number(q.x()), QString::number(q.y())};
}

// Where her panel takes clicks: the middle of her body.
DesktopPoint body(const DesktopRect& frame) { return {frame.midX(), frame.y + 24}; }

ZuvudoSpeechBubbleOverlay* bubbleOf(GlimmetWindowController& controller) {
    auto* companion = controller.companion<GlimmetSpeechBubbleCompanion>();
    return companion ? dynamic_cast<ZuvudoSpeechBubbleOverlay*>(companion->overlay()) : nullptr;
}

bool bubbleShows(GlimmetWindowController& controller, std::string_view text) {
    ZuvudoSpeechBubbleOverlay* bubble = bubbleOf(controller);
    return bubble && bubble->panel().isPanelVisible() && bubble->bubbleView().text() == text;
}

void saveScreenshot() {
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
    }
}

// The screen shows her pixel art where her panel is: its colours, none of her placeholder's.
void showsHerArt(HostLaunch& launch) {
    std::vector<std::string> stems = PixelArtZuvudoRenderer::poseNames();
    const auto art = arttest::artColours(stems);
    std::set<QRgb> placeholder;
    for (const QColor& colour : {PlaceholderZuvudoRenderer::bodyColour(), PlaceholderZuvudoRenderer::patchColour(),
                                 PlaceholderZuvudoRenderer::pawColour()}) {
        placeholder.insert(colour.rgb() & 0xffffff);
    }
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    arttest::ColourCount seen{};
    launch.runUntil([&] {
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, placeholder);
        return seen.art > 2000 && seen.banned == 0;
    });
    EXPECT_GT(seen.art, 2000) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "placeholder pixels on screen";
}

TEST(ZuvudoEndToEndX11, SheWelcomesTheUserWalksWithHerBubbleAndLearnsFromAClickATossAndHerMenu) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    ZuvudoGuideProgressStore::installStandardSuite(launch.defaults);
    const auto guide = ZuvudoGuideProgressStore::shared();
    ASSERT_EQ(guide->step(), ZuvudoGuideStep::welcome);

    launch.spawn(GlimmetCatalog::shared(), "zuvudo");
    GlimmetSpeciesRegistrations::attachCompanions(*launch.controller);
    auto& model = launch.model<ZuvudoModel>();
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::idle && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().size(), (DesktopSize{104, 80}));
    expectServerAgrees(launch.controller->panel());
    showsHerArt(launch);

    // The welcome, in her bubble over the top of her panel.
    ASSERT_TRUE(launch.runUntil([&] { return bubbleShows(*launch.controller, ZuvudoTipCopy::guideWelcome); }, 10000));
    ZuvudoSpeechBubbleOverlay& bubble = *bubbleOf(*launch.controller);
    const auto expectAboveHer = [&] {
        const DesktopRect her = launch.frame();
        const DesktopRect frame = bubble.panel().frame();
        EXPECT_NEAR(frame.midX(), her.midX(), 0.5);
        EXPECT_NEAR(frame.y, her.y + 0.78 * her.height + 4, 0.5);
        EXPECT_GE(frame.width, 200) << "the welcome wraps at 240 points";
        expectServerAgrees(bubble.panel());
    };
    expectAboveHer();
    launch.runFrames(6);  // the bubble's first paint reaches the screen
    saveScreenshot();

    // She sets off while the welcome is on: the bubble keeps to her.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::walking; }, 8000));
    const double startX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) >= 12; }, 4000));
    if (bubble.panel().isPanelVisible()) expectAboveHer();

    // After the welcome comes the first lesson.
    ASSERT_TRUE(launch.runUntil([&] { return guide->step() == ZuvudoGuideStep::pickUp; }, 10000));

    // A real click pets her.
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::idle || model.state() == State::walking; }));
    xdotool(launch, at(body(launch.frame())) << "click" << "1");
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::petting; }));
    EXPECT_TRUE(launch.runUntil([&] { return bubbleShows(*launch.controller, ZuvudoTipCopy::petReact); }));
    ASSERT_TRUE(launch.runUntil([&] { return model.state() != State::petting; }));

    // A real toss: picked up, flung up and to the side, landed again.
    const DesktopPoint grip = body(launch.frame());
    QStringList toss = at(grip) << "mousedown" << "1" << "sleep" << "0.05";
    for (int step = 1; step <= 6; ++step) toss << at({grip.x + 8 * step, grip.y + 20 * step}) << "sleep" << "0.015";
    toss << "mouseup" << "1";
    xdotool(launch, toss);
    EXPECT_TRUE(launch.runUntil([&] { return model.state() == State::flying || model.state() == State::landing; }, 2000));
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == State::idle && launch.frame().y == launch.floor(); }, 8000));
    EXPECT_EQ(guide->step(), ZuvudoGuideStep::contextMenu) << "picked up and tossed";

    // Her menu from a real right-click: the lesson is recorded before it shows the "Guide" submenu.
    xdotool(launch, at(body(launch.frame())) << "click" << "3");
    ASSERT_TRUE(launch.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(guide->step(), ZuvudoGuideStep::bone);
    QAction* guideItem = menuItem(*menu, "Guide");
    ASSERT_TRUE(guideItem && guideItem->menu());
    EXPECT_EQ(menuTitles(*guideItem->menu()), (std::vector<std::string>{"Restart Guide", "Tips", "Launch on Start"}));
    menu->close();
    launch.controller->putAway();
    launch.controller.reset();
    ZuvudoGuideProgressStore::installStandardSuite(std::make_shared<InMemoryPreferencesSuite>("standard"));
}

}  // namespace
}  // namespace glimmets
