// Abuela and Grandson made from the application's catalogue on its roster and display clock: "Throw sandal"
// from her real menu (a right click through the X server) sends the sandal in a click-through window of
// its own past Grandson and back into her hand, drawn from its sprite; the two face each other for the hug,
// and a second throw asked for within the 4 s cooldown is refused. Runs only under a virtual X display
// (Tests/EndToEnd/abuela_on_the_desktop.sh); set GLIMMETS_E2E_SCREENSHOT to a path to keep a capture of
// the flight.

#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"
#include "Characters/Abuela/AbuelaView.h"
#include "Characters/Grandson/GrandsonModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "World/HarmlessMischiefLog.h"

#include "../CatalogueDeskTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

// Clicks the button at the point through the X server, then moves the pointer out of the way.
bool xdotoolClick(DesktopPoint at, int button) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click",
                              QString::number(button)});
    return xdotool.waitForStarted() && xdotool.waitForFinished(8000) && xdotool.exitCode() == 0;
}

bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

// Her menu from a real right click on her dress; "Throw sandal" chosen from it. False when no menu opened.
bool throwSandalFromHerMenu(CatalogueDesk& desk, GlimmetWindowController& abuela, std::vector<std::string>* titles) {
    QMenu* menu = nullptr;
    // A busy server may take a click late: each try waits before clicking again.
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        const DesktopRect frame = abuela.panel().frame();
        if (!xdotoolClick({frame.midX(), frame.y + 30}, 3)) return false;
        desk.runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 5000);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    if (!menu) return false;
    if (titles) *titles = menuTitles(*menu);
    QAction* item = menuItem(*menu, "Throw sandal");
    if (!item) return false;
    item->trigger();
    menu->close();
    return true;
}

// The sandal's own colours in a capture of the screen under its window.
int sandalPixels(const QImage& image) {
    static const std::vector<QRgb> colours{qRgb(0xd9, 0x7e, 0x28), qRgb(0x9a, 0x4f, 0x16), qRgb(0xf2, 0xad, 0x55),
                                           qRgb(0x2d, 0x5f, 0x99), qRgb(0x4f, 0x8a, 0xd0)};
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (std::find(colours.begin(), colours.end(), pixel) != colours.end()) ++count;
        }
    }
    return count;
}

TEST(AbuelaSandalThrowEndToEndX11, ThrowSandalFromHerMenuSailsPastGrandsonIntoHerHandTheyHugAndASecondThrowWaits) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    HarmlessMischiefLog::reset();
    X11OtherClient other;
    ASSERT_TRUE(other.connected());

    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& abuela = desk.spawn("abuela", {visible.x + 300, visible.y});
    GlimmetWindowController& grandson = desk.spawn("grandson", {visible.x + 520, visible.y});
    ASSERT_TRUE(desk.runUntil([&] { return isExposed(abuela) && isExposed(grandson); }, 20000));
    auto& her = dynamic_cast<AbuelaModel&>(abuela.behavior());
    auto& him = dynamic_cast<GrandsonModel&>(grandson.behavior());
    // Both stay where they were put.
    her.setStandStillEnabled(true);
    him.setStandStillEnabled(true);
    ASSERT_NE(dynamic_cast<const PixelArtAbuelaRenderer*>(&dynamic_cast<AbuelaView&>(*abuela.contentView()).renderer()),
              nullptr)
        << "her art is installed";
    AbuelaSandalThrowCoordinator* gag = AbuelaSandalThrowCoordinator::installed(desk.roster);
    ASSERT_NE(gag, nullptr) << "her companions fill the roster's slot";
    ASSERT_TRUE(desk.runUntil([&] { return gag->cooldownRemaining() <= 0; }, 10000));

    std::vector<std::string> titles;
    ASSERT_TRUE(throwSandalFromHerMenu(desk, abuela, &titles));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Throw sandal");
    ASSERT_TRUE(gag->isBusy());
    EXPECT_EQ(gag->target(), &grandson) << "he is 220 points away";

    // The flight: a click-through window above her, drawn from the sandal's sprite, past him and back.
    GlimmetOverlayPanel& prop = gag->presentation().host().panel();
    EXPECT_TRUE(prop.ignoresMouseEvents());
    ASSERT_TRUE(desk.runUntil([&] { return gag->isFlying(); }, 8000));
    const double hisCentre = grandson.panel().frame().midX();
    const DesktopPoint launch = AbuelaSandalThrowCoordinator::launchPoint(abuela);
    double farthest = -1e9;
    DesktopPoint last{};
    bool caught = false, mapped = false, clickThrough = false;
    int shownPixels = 0;
    auto& system = GlimmetPanelWindowSystem::shared();
    desk.runUntil(
        [&] {
            caught = caught || her.isCatchPresentation();
            if (prop.isVisible()) {
                const DesktopRect frame = prop.frame();
                last = {frame.midX(), frame.midY()};
                farthest = std::max(farthest, last.x);
                if (!mapped && other.isMapped(static_cast<xcb_window_t>(prop.windowNumber()))) {
                    mapped = true;
                    const auto shape = system.serverInputShape(&prop);
                    clickThrough = shape && shape->empty();
                }
                if (mapped && shownPixels < 150) {
                    if (const auto server = system.serverGeometry(&prop)) {
                        const QImage capture =
                            QGuiApplication::primaryScreen()
                                ->grabWindow(0, server->x(), server->y(), server->width(), server->height())
                                .toImage();
                        shownPixels = std::max(shownPixels, sandalPixels(capture));
                        if (shownPixels >= 150) {
                            if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
                                QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
                            }
                        }
                    }
                }
            }
            return !gag->isFlying();
        },
        15000);
    ASSERT_FALSE(gag->isFlying());
    EXPECT_TRUE(mapped) << "the sandal's window was on the server";
    EXPECT_TRUE(clickThrough) << "its window takes no input";
    EXPECT_GE(shownPixels, 150) << "the sandal's sprite was on screen";
    EXPECT_FALSE(gag->presentation().host().view().lastDrawUsedPlaceholder());
    EXPECT_GT(farthest, hisCentre) << "it sailed past him";
    const DesktopRect hers = abuela.panel().frame();
    EXPECT_TRUE(last.x >= hers.minX() && last.x <= hers.maxX() && last.y >= hers.minY() && last.y <= hers.maxY())
        << "and came back to her (" << last.x << ", " << last.y << "; her hand at " << launch.x << ", " << launch.y << ")";
    EXPECT_TRUE(caught) << "she caught it";

    // The hug: the two face each other.
    ASSERT_TRUE(gag->isHugging());
    ASSERT_TRUE(desk.runUntil([&] { return her.isReconcilePresentation() || !gag->isHugging(); }));
    ASSERT_TRUE(her.isReconcilePresentation());
    EXPECT_EQ(her.facing(), 1) << "she faces him";
    EXPECT_EQ(him.facing(), -1) << "he faces her";
    EXPECT_EQ(dynamic_cast<AbuelaView&>(*abuela.contentView()).figure().isReconcilePresentation, true);
    ASSERT_TRUE(desk.runUntil([&] { return !gag->isHugging(); }, 8000));
    EXPECT_FALSE(prop.isVisible());
    EXPECT_TRUE(desk.runUntil([&] { return !other.isMapped(static_cast<xcb_window_t>(prop.windowNumber())); }));

    // Within the 4 s cooldown her menu's throw is refused.
    ASSERT_GT(gag->cooldownRemaining(), 0);
    ASSERT_TRUE(throwSandalFromHerMenu(desk, abuela, nullptr));
    EXPECT_FALSE(gag->isBusy());
    EXPECT_GT(gag->cooldownRemaining(), 0);
}

}  // namespace
}  // namespace glimmets
