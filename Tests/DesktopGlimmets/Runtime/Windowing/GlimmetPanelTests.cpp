/*
 * Exercises the base creature panel. It covers the frameless, non-activating, on-top tool-window
 * flags and the mapping of desktop frames (y up from the primary screen's bottom) into widget
 * geometry. It also covers the input shape built from the content view's opaque pixels, repaint
 * counts of a view, and the static left-mouse-down hook. Several tests call settle so that queued
 * show, paint and shape work runs before geometry or counters are read.
 */
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "WindowingTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <array>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Pumps the event loop five times for up to 10 ms each, so pending show, layout and paint work is
// handled before a test reads geometry or counters; it does not wait for any particular event.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct PanelTest : ::testing::Test {
    PanelTest() { ensureWidgetApplication(); }
};

}  // namespace

TEST_F(PanelTest, IsAFramelessFloatingToolWindowThatNeverTakesFocus) {
    GlimmetPanel panel({104, 80});
    const Qt::WindowFlags flags = panel.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // WindowType_Mask strips the hint bits, so the panel must be exactly a Tool window rather than
    // merely share some of its bits.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
    panel.orderFront();
    // The level is changed while the panel is shown, so the test covers rewriting the window flags
    // on a visible panel.
    panel.setFloatingLevel(false);
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.isPanelVisible()) << "changing the level must not hide the panel";
    panel.setFloatingLevel(true);
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PanelTest, FramesAreInDesktopSpaceWithYUpAndWrittenOnlyWhenTheyChange) {
    GlimmetPanel panel({104, 80});
    auto* view = new BlockView;
    panel.setContentView(view);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // setFrame reports whether it wrote anything, so the identical second call returns false.
    EXPECT_TRUE(panel.setFrame({10, 20, 104, 80}));
    EXPECT_FALSE(panel.setFrame({10, 20, 104, 80}));
    panel.orderFront();
    settle();
    // The bottom of the panel is 20 points above the bottom of the primary screen.
    EXPECT_EQ(panel.geometry(), QRect(primary.x() + 10, primary.bottom() + 1 - 20 - 80, 104, 80));
    EXPECT_TRUE(panel.setFrame({10, 20, 140, 100}));
    // Resizing the frame resizes the content view to fill the panel from 0,0.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 140, 100));
    EXPECT_EQ(panel.frame(), (DesktopRect{10, 20, 140, 100}));
}

TEST_F(PanelTest, TheInputShapeFollowsTheOpaquePixelsAndChangesOnlyWithThem) {
    GlimmetPanel panel({100, 80});
    auto* view = new BlockView;
    view->size = {100, 80};
    panel.setContentView(view);
    panel.setFrame({200, 200, 100, 80});
    panel.orderFront();
    settle();
    // The silhouette is a list of rectangles; they are merged into a region because only the
    // covered area is checked, not how it is split.
    ASSERT_FALSE(panel.silhouette().empty());
    QRegion drawn;
    for (const QRect& r : panel.silhouette()) drawn += r;
    EXPECT_EQ(drawn, QRegion(view->body())) << "clicks outside the body fall through";
    // silhouetteChanges counts shape updates, so an equal count after a repaint shows an unchanged
    // shape is not set again.
    const int changes = panel.silhouetteChanges();
    // A repaint that draws the same silhouette does not touch the shape.
    view->update();
    settle();
    EXPECT_EQ(panel.silhouetteChanges(), changes);
}

TEST_F(PanelTest, OpaqueRectanglesAreBandsOfRowsAtHalfAlpha) {
    QImage image(8, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(1, 1, 3, 2), QColor(0, 0, 0, 255));
    painter.fillRect(QRect(5, 1, 2, 2), QColor(0, 0, 0, 128));
    painter.fillRect(QRect(0, 4, 8, 1), QColor(0, 0, 0, 127));  // too faint to catch clicks
    painter.end();
    // Each filled block comes back as one rectangle spanning both its rows, so equal runs on
    // neighbouring rows merge into a band. The block at alpha 128 is included and the row at 127
    // is not, so 128 is the threshold.
    EXPECT_EQ(GlimmetPanel::opaqueRectangles(image), (std::vector<QRect>{QRect(1, 1, 3, 2), QRect(5, 1, 2, 2)}));
    QImage empty(4, 4, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_TRUE(GlimmetPanel::opaqueRectangles(empty).empty());

    // Wide rows of long and short runs at 127, 128 and more: the region covered is exactly the pixels
    // at half alpha or more, in part of the image as in all of it.
    QImage wide(61, 40, QImage::Format_ARGB32_Premultiplied);
    // A fixed-seed linear congruential generator gives the same pseudo-random image on every run,
    // so a failure reproduces.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < wide.height(); ++y) {
        int x = 0;
        while (x < wide.width()) {
            // Runs are 1 to 19 pixels long; the last run of a row is cut at the image width by the
            // min in the fill loop.
            const int length = 1 + static_cast<int>(next() % 19);
            const int alpha = std::array{0, 127, 128, 200, 255}[next() % 5];
            for (int i = x; i < std::min(x + length, wide.width()); ++i) wide.setPixel(i, y, qPremultiply(qRgba(9, 9, 9, alpha)));
            x += length;
        }
    }
    // The second area is a sub-rectangle; rectangles returned for an area are relative to its
    // top-left, which is why expected pixels are shifted by area.left() and area.top().
    for (const QRect area : {wide.rect(), QRect(5, 3, 50, 30)}) {
        QRegion expected;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qAlpha(wide.pixel(x, y)) >= 128) expected += QRect(x - area.left(), y - area.top(), 1, 1);
        QRegion covered;
        for (const QRect& r : GlimmetPanel::opaqueRectangles(wide, area)) covered += r;
        // Streaming area.x() tells the two areas apart in a failure message, 0 for the whole image
        // and 5 for the part.
        EXPECT_EQ(covered, expected) << area.x();
    }
}

TEST_F(PanelTest, AViewRepaintsOnceWhenItsPresentationChangesAndNotWhenThePanelMoves) {
    GlimmetPanel panel({104, 80});
    auto* view = new BlockView;
    panel.setContentView(view);
    panel.setFrame({300, 300, 104, 80});
    panel.orderFront();
    FallingModel model;
    view->applyBehavior(model);
    settle();
    // before is taken after the first apply and settle, so the view's first paints are not
    // counted.
    const int before = view->paints;
    view->applyBehavior(model);
    // 39 one-point moves must not repaint the view: moving the panel leaves its content as drawn.
    for (int x = 301; x < 340; ++x) panel.setFrame({double(x), 300, 104, 80});
    settle();
    EXPECT_EQ(view->paints, before);
    model.airborne = true;
    // The second apply with the same airborne state adds no paint, so paints grows by exactly one
    // for the one change.
    view->applyBehavior(model);
    view->applyBehavior(model);
    settle();
    EXPECT_EQ(view->paints, before + 1);
}

TEST_F(PanelTest, ALeftPressReachesPhotoModeOnlyWhileItIsOnAndTheHostLives) {
    HostFixture fixture;
    auto made = fixture.make();
    int hooked = 0;
    // The hook is static rather than per panel, so the test clears it at the end to keep it from
    // firing in later tests.
    GlimmetPanel::setLeftMouseDownHook([&](GlimmetWindowController& host) {
        EXPECT_EQ(&host, made.controller.get());
        ++hooked;
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so hooked can be checked right after each press.
    QCoreApplication::sendEvent(made.view, &press);
    EXPECT_EQ(hooked, 0);
    // With photo mode off the press did not reach the hook; setting the preference lets the next
    // press reach it with the panel's host controller.
    fixture.defaults.set("desktopglimmets.settings.photoModeEnabled", true);
    QCoreApplication::sendEvent(made.view, &press);
    EXPECT_EQ(hooked, 1);
    // Detaching the host controller stops delivery even though photo mode is still on.
    made.controller->panel().setHostController(nullptr);
    QCoreApplication::sendEvent(made.view, &press);
    EXPECT_EQ(hooked, 1);
    GlimmetPanel::setLeftMouseDownHook(nullptr);
}
