// The side panels of joint acts on a virtual X display (Tests/EndToEnd/joint_act_side_panels.sh): a
// flying prop at scale 2 is a 96 × 96 window centred on its flight, directly above its thrower in the
// server's stacking order, and the stand-in sandal shows on screen over the thrower; a companion stage
// is a window at its frame directly below its creature, over another application's window, to which a
// click on the stage falls through. Both follow their creature when it is raised, neither takes the
// mouse, and both leave the screen when the flight ends or the stage is torn down. Skipped in the
// offscreen unit run. GLIMMETS_E2E_SCREENSHOT keeps the screen capture.

#include "Characters/Abuela/AbuelaSandalProp.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Interaction/GlimmetReturningPropPresentationCoordinator.h"
#include "Runtime/Stage/CompanionStageHost.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include "../Catalog/CatalogTestSupport.h"
#include "../WorldObjects/X11OtherClient.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// The creature and the stage stand in as opaque blocks.
class BlockView : public QWidget {
public:
    explicit BlockView(QColor colour) : colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

int pixelsLike(const QImage& screen, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect clipped = area.intersected(screen.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (std::abs(qRed(pixel) - qRed(colour)) <= 2 && std::abs(qGreen(pixel) - qGreen(colour)) <= 2 &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= 2) {
                ++count;
            }
        }
    }
    return count;
}

bool click(QPoint at) {
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

const QColor creatureColour(120, 40, 160);
const QColor stageColour(40, 150, 90);
const QRgb sole = QColor::fromRgbF(0.22f, 0.16f, 0.12f).rgb();
const QRgb strap = QColor::fromRgbF(0.55f, 0.38f, 0.22f).rgb();

// Thrown from the creature's top-right corner to the right; no target to touch.
GlimmetReturningPropSessionInputs throwFrom(DesktopPoint hand) {
    GlimmetReturningPropSessionInputs in;
    in.identity = {"throw-1", "thrower", std::nullopt};
    in.tuning = {0.5, 0.1, 0.5, 0.1, 0.2};
    in.path = GlimmetReturningPropPath{hand, {hand.x + 400, hand.y + 40}, {hand.x + 400, hand.y}, 0, hand};
    return in;
}

TEST(GlimmetJointActSidePanelsX11, APropAboveItsThrowerAndAStageBehindItsCreatureOnTheServer) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(GlimmetPanelWindowSystem::shared().isX11());
    X11OtherClient other;
    ASSERT_TRUE(other.connected());

    const DesktopRect creatureFrame{400, 300, 104, 80};
    const DesktopRect stageFrame{300, 250, 320, 120};
    // Another application's window under the stage's left part, there first.
    const QRect stageArea = qtRect(stageFrame);
    const xcb_window_t below = other.makeWindow(stageArea.x() - 10, stageArea.y() + 10, 80, 80);

    GlimmetPanel creature({104, 80});
    creature.setContentView(new BlockView(creatureColour));
    creature.setFrame(creatureFrame);
    creature.orderFront();
    // One of our panels above the creature: the prop goes between them, not to the very top.
    GlimmetPanel cover({60, 60});
    cover.setContentView(new BlockView(Qt::gray));
    cover.setFrame({900, 600, 60, 60});
    cover.orderFront();

    QtGlimmetScreenSource screens;
    CompanionStageHost stage(screens);
    stage.panel().setContentView(new BlockView(stageColour));
    stage.present(stageFrame, &creature);

    // The stand-in's two blocks, which the screen check counts, whatever sprite the bundle ships.
    GlimmetReturningPropPresentationCoordinator presentation(AbuelaSandalProp::art(),
                                                             [](const std::string&) { return PixelArtImageRef(); });
    presentation.session().emplace(throwFrom({creatureFrame.maxX(), creatureFrame.maxY()}));
    presentation.session()->begin();
    presentation.driver().attach();
    presentation.tick(1.0 / 60, &creature, 2);
    GlimmetOverlayPanel& prop = presentation.host().panel();
    const DesktopRect propFrame = GlimmetReturningPropHost::frame(presentation.session()->sample().position, 2);
    ASSERT_EQ(prop.frame(), propFrame);
    ASSERT_EQ(propFrame.width, 96);

    const xcb_window_t creatureId = idOf(creature), propId = idOf(prop), stageId = idOf(stage.panel()),
                       coverId = idOf(cover);
    ASSERT_TRUE(spinUntil([&] {
        return other.isMapped(creatureId) && other.isMapped(propId) && other.isMapped(stageId);
    }));

    // Where the server has them.
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const auto propOnServer = system.serverGeometry(&prop);
    ASSERT_TRUE(propOnServer);
    EXPECT_EQ(*propOnServer, qtRect(propFrame));
    EXPECT_EQ(propOnServer->size(), QSize(96, 96));
    const auto stageOnServer = system.serverGeometry(&stage.panel());
    ASSERT_TRUE(stageOnServer);
    EXPECT_EQ(*stageOnServer, stageArea);

    // The prop directly above the creature, the stage directly below it, over the other window.
    const auto inOrder = [&] {
        const int c = other.level(creatureId);
        return other.level(propId) == c + 1 && other.level(stageId) == c - 1 && other.level(coverId) > c + 1 &&
               other.level(below) < c - 1;
    };
    EXPECT_TRUE(spinUntil(inOrder));

    // Neither takes the mouse: a click on the stage reaches the window under it.
    for (GlimmetPanel* panel : {static_cast<GlimmetPanel*>(&prop), static_cast<GlimmetPanel*>(&stage.panel())}) {
        const auto shape = system.serverInputShape(panel);
        ASSERT_TRUE(shape);
        EXPECT_TRUE(shape->empty());
    }
    ASSERT_TRUE(click({stageArea.x() + 20, stageArea.y() + 40}));
    EXPECT_EQ(other.presses([](const std::vector<xcb_window_t>& h) { return !h.empty(); }, 4000),
              std::vector<xcb_window_t>{below});

    // On screen: the stand-in sandal over the creature, its strap at the centre of the prop.
    const QRect propArea = qtRect(propFrame);
    QImage screen;
    spinUntil([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return pixelsLike(screen, propArea, sole) >= 1500 && pixelsLike(screen, propArea, strap) >= 400;
    });
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GE(pixelsLike(screen, propArea, sole), 1500);  // 0.76 × 0.36 of 96², less the strap
    EXPECT_GE(pixelsLike(screen, propArea, strap), 400);
    EXPECT_EQ(screen.pixel(propArea.center()) & 0xffffff, strap & 0xffffff);
    EXPECT_GT(pixelsLike(screen, propArea, creatureColour.rgb()), 0) << "the prop overlaps its thrower";
    EXPECT_GE(pixelsLike(screen, qtRect(stageFrame), stageColour.rgb()), 320 * 120 - 104 * 80 - 96 * 96);

    // The creature is raised: the next frame puts the prop above it and the stage below it again.
    creature.orderFront();
    EXPECT_TRUE(spinUntil([&] { return other.level(creatureId) > other.level(coverId); }));
    presentation.tick(1.0 / 60, &creature, 2);
    stage.present(stageFrame, &creature);
    EXPECT_TRUE(spinUntil([&] {
        const int c = other.level(creatureId);
        return other.level(propId) == c + 1 && other.level(stageId) == c - 1;
    }));
    EXPECT_TRUE(spinUntil([&] {
        const auto server = system.serverGeometry(&prop);
        return server && *server == qtRect(prop.frame());
    }));

    // The flight ends: the prop leaves the screen; so does the stage when it is torn down.
    for (int i = 0; i < 200 && !presentation.session()->isTerminal(); ++i) presentation.tick(1.0 / 60, &creature, 2);
    ASSERT_TRUE(presentation.session()->isTerminal());
    stage.teardown();
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(propId) && !other.isMapped(stageId); }));
    EXPECT_TRUE(other.isMapped(creatureId));
}

}  // namespace
}  // namespace glimmets
