#pragma once

// What the walkers' end-to-end cases share under a virtual X display: a real click through the X server,
// the drop onto the floor and the first walk, and the art's colours counted on screen.

#include "Characters/Walker/WalkerModel.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QProcess>
#include <QWindow>

#include <cmath>
#include <set>

namespace glimmets::walkere2e {

inline void xdotoolClick(DesktopPoint at) {
    const QPoint q = DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(at).toPoint();
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(q.x()), QString::number(q.y()), "click", "1"});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(xdotool.waitForFinished(8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
}

// Drops the walker onto the floor, checks its panel, and waits until it has walked a few points.
// The host steps an idle walker every 0.1 s and the model counts 0.05 s of it: an idle of 2.6 s takes
// about 5.2 s.
inline void dropOntoTheFloorAndWalk(testsupport::HostLaunch& launch, WalkerModel& model, DesktopSize size,
                                    int walkWithinMs = 15000, int movedWithinMs = 4000,
                                    int landWithinMs = 4000) {
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); },
                                landWithinMs));
    EXPECT_EQ(launch.frame().width, size.width);
    EXPECT_EQ(launch.frame().height, size.height);
    testsupport::expectServerAgrees(launch.controller->panel());
    const double startX = launch.frame().x;
    ASSERT_TRUE(launch.runUntil([&] { return model.state() == WalkerState::walking; }, walkWithinMs));
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(launch.frame().x - startX) > 4; }, movedWithinMs));
    EXPECT_EQ(launch.frame().y, launch.floor());
}

// Waits until the panel shows more than `minimum` pixels of the art's colours and none of the
// placeholder's; set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the last capture.
inline void showsItsArt(testsupport::HostLaunch& launch, const std::vector<std::string>& stems,
                        const std::vector<QColor>& placeholderColours, int minimum, int withinMs = 4000) {
    const auto art = arttest::artColours(stems);
    std::set<QRgb> placeholders;
    for (const QColor& colour : placeholderColours) placeholders.insert(colour.rgb() & 0xffffff);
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
            return seen.art > minimum && seen.banned == 0;
        },
        withinMs);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        screen.save(QString::fromUtf8(path));
    }
    EXPECT_GT(seen.art, minimum) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "placeholder pixels on screen";
}

}  // namespace glimmets::walkere2e
