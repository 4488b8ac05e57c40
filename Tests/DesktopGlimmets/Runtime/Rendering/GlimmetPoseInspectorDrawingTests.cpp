/*
 * Tests how the pose inspector draws a pose, the "missing" text, the name badge, a cell's
 * checkerboard and caption, and the overlay view that covers another widget. Each test builds a
 * DrawingFixture, which registers two stems filled with one red and decodes only one of them ahead
 * of time. Each test then paints through `drawn` onto an opaque white canvas and reads pixels
 * back. The colour predicates and `count` turn those pixels into checks on where each part landed.
 */
#include "../Catalog/CatalogTestSupport.h"
#include "PoseArtBundleTestSupport.h"
#include "Runtime/Rendering/GlimmetPoseInspectorDrawing.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPoseInspectorOverlayView.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// The one fill colour of both fixture poses. Predicates compare loosely, so anti-aliased edges
// still count.
const QColor poseRed(200, 20, 30);
constexpr QRgb checkerLight = 0xfff5f5f5;  // white 0.96
constexpr QRgb checkerDark = 0xffdbdbdb;   // white 0.86

// Sets up the widget application first, because painting text and pixmaps needs one. "kite-wide"
// is 20 × 10, a 2:1 shape the fit tests compute with. "kite-late" is 6 × 6 and is never preloaded.
struct DrawingFixture {
    PoseArtBundle bundle;
    DrawingFixture() {
        catalogtest::ensureWidgetApplication();
        bundle.add("kite-wide", QSize(20, 10), poseRed).add("kite-late", QSize(6, 6), poseRed).use();
        // Only "kite-wide" is decoded before drawing. "kite-late" has a file but no decoded image
        // yet, which the missing-text test relies on.
        PixelArt::preload({"kite-wide"});
    }
};

// Any pixel that is not opaque white afterwards was painted by the code under test.
QImage canvas(int width, int height, QColor fill = Qt::white) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Runs one drawing call on a fresh white canvas of the given size and returns the result.
template <class Draw>
QImage drawn(int width, int height, Draw&& draw) {
    QImage image = canvas(width, height);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Greys as the painter rounds them: within one step.
bool sameGrey(QRgb pixel, QRgb grey) {
    // Only red is compared with the expected grey, within one step. Green and blue must equal red,
    // and alpha must be 255, so tinted or translucent pixels never pass.
    return std::abs(qRed(pixel) - qRed(grey)) <= 1 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) &&
           qAlpha(pixel) == 255;
}

// Accepts poseRed (200, 20, 30). White fails on green, and the badge's dark fails on red.
bool isPoseRed(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 80; }
// "missing: …" is drawn in the system red.
bool isMissingRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 200 && qRed(pixel) - qGreen(pixel) > 40; }
// All three channels under 120. The badge background passes; white text, the white canvas and
// poseRed do not.
bool isBadgeDark(QRgb pixel) { return qRed(pixel) < 120 && qGreen(pixel) < 120 && qBlue(pixel) < 120; }

// The loops run from top() to bottom() and left() to right() inclusive, which is exactly the
// rectangle's pixels. QRect(4, 36, 120, 15) covers x 4..123 and y 36..50.
int count(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// The rightmost dark pixel of a row, or -1.
int rightmostDark(const QImage& image, int y) {
    // Scans from the right edge, so the first dark pixel found is the badge's right end on that
    // row.
    for (int x = image.width() - 1; x >= 0; --x) {
        if (isBadgeDark(image.pixel(x, y))) return x;
    }
    return -1;
}

}  // namespace

TEST(GlimmetPoseInspectorDrawing, APoseFitsItsInsetAreaKeepingItsShapeWithTheBadgeAtTheBottomLeft) {
    DrawingFixture f;
    const QImage image = drawn(200, 100, [](QPainter& p) {
        GlimmetPoseInspectorDrawing::draw(p, "kite-wide", QRectF(0, 0, 200, 100));
    });
    // The area is 196 × 72 from (2, 14); the 2:1 pose fills its height: 144 × 72 from (28, 14).
    EXPECT_TRUE(isPoseRed(image.pixel(100, 50)));
    // Just inside the top corners of the fitted pose. It spans x 28..171, so 30 and 169 lie within
    // it.
    EXPECT_TRUE(isPoseRed(image.pixel(30, 16)));
    EXPECT_TRUE(isPoseRed(image.pixel(169, 16)));
    // x 24 lies in the 26-point margin left of x 28 that centring leaves.
    EXPECT_EQ(image.pixel(24, 50), qRgb(255, 255, 255)) << "left of the fitted pose";
    EXPECT_EQ(image.pixel(100, 10), qRgb(255, 255, 255)) << "above the inset area";
    EXPECT_EQ(count(image, image.rect(), isMissingRed), 0);
    // The badge: from 2 points in at the bottom left, dark behind its white text.
    EXPECT_TRUE(isBadgeDark(image.pixel(3, 96)));
    EXPECT_EQ(image.pixel(1, 96), qRgb(255, 255, 255));
    // The badge stops short of the bottom row.
    EXPECT_EQ(image.pixel(3, 99), qRgb(255, 255, 255));
    EXPECT_GT(rightmostDark(image, 96), 40) << "wide enough for \"kite-wide.png\"";
    // The badge's right end stays below 196, the width less 4.
    EXPECT_LT(rightmostDark(image, 96), 196);
}

// Both stems must read "missing": "kite-late" has a file that is not decoded yet, and
// "kite-nowhere" has no file.
TEST(GlimmetPoseInspectorDrawing, APoseNotDecodedYetOrWithoutAFileReadsMissingInRed) {
    DrawingFixture f;
    for (const std::string stem : {"kite-late", "kite-nowhere"}) {
        const QImage image = drawn(200, 100, [&](QPainter& p) {
            GlimmetPoseInspectorDrawing::draw(p, stem, QRectF(0, 0, 200, 100));
        });
        // The text stands on the middle line, from 4 points in.
        EXPECT_GT(count(image, QRect(4, 36, 120, 15), isMissingRed), 20) << stem;
        // 105: Nothing red is drawn above y 34 or in the first four columns, so the text sits on
        // the middle line and starts 4 points in.
        EXPECT_EQ(count(image, QRect(0, 0, 200, 34), isMissingRed), 0) << stem;
        EXPECT_EQ(count(image, QRect(0, 0, 4, 100), isMissingRed), 0) << stem;
        EXPECT_EQ(count(image, image.rect(), isPoseRed), 0) << stem << ": never waits for the decode";
        // The badge is drawn even when the pose is missing.
        EXPECT_TRUE(isBadgeDark(image.pixel(3, 96))) << stem;
    }
}

// The canvas is 20 points wider than the rectangle, so a badge that spilled past the rectangle
// would show up in `rightmostDark`.
TEST(GlimmetPoseInspectorDrawing, TheBadgeNeverGrowsWiderThanTheRectangleLessFourPoints) {
    DrawingFixture f;
    struct Case {
        std::string stem;
        int width;
        bool clamped;
    };
    // Case one is a short name in a wide rectangle. Case two is a name too long for 300 points.
    // Case three is the short name in 40 points.
    for (const Case& c : std::vector<Case>{{"kite-wide", 300, false},
                                           {"kite-wide-with-a-very-long-name-for-the-badge-to-hold", 300, true},
                                           {"kite-wide", 40, true}}) {
        const QImage image = drawn(c.width + 20, 100, [&](QPainter& p) {
            GlimmetPoseInspectorDrawing::draw(p, c.stem, QRectF(0, 0, c.width, 100));
        });
        const int right = rightmostDark(image, 96);
        // Clamped, the badge ends 2 points inside the rectangle's right edge.
        if (c.clamped) EXPECT_NEAR(right, c.width - 3, 1) << c.stem << " in " << c.width;
        else EXPECT_LT(right, c.width - 20) << c.stem << " in " << c.width;
        // Every case draws some badge.
        EXPECT_GT(right, 10) << c.stem;
    }
}

// With 8-point squares the probes fit as follows. Columns run x 5..12, 13..20 and 21..25, the last
// clipped to 5. Rows run up from y 23 as y 16..23, 8..15 and 5..7, the last clipped to 3. The
// colour is light when row + column is even.
TEST(GlimmetPoseInspectorDrawing, ACellsCheckerboardStartsLightAtTheBottomLeftAndIsClippedAtTopAndRight) {
    DrawingFixture f;
    // 21 × 19 points at (5, 5): rows count up from y 24, columns right from x 5. The pose covers the
    // middle (the rectangle inset by 4); the probes lie in the ring around it.
    const QImage image = drawn(40, 50, [](QPainter& p) {
        // The last argument is the label rectangle. It lies below the image rectangle and nothing
        // in it is probed.
        GlimmetPoseInspectorDrawing::drawCell(p, "kite-wide", QRectF(5, 5, 21, 19), QRectF(5, 36, 21, 10));
    });
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Each probe is read with `sameGrey`, so a one-step rounding difference from the painter still
    // passes.
    for (const Probe& probe : std::vector<Probe>{
             {5, 23, checkerLight},   // row 0, column 0: the origin square
             {13, 23, checkerDark},   // row 0, column 1
             {5, 15, checkerDark},    // row 1, column 0
             {25, 23, checkerLight},  // row 0, column 2, clipped at the right edge
             {25, 15, checkerDark},   // row 1, column 2
             {5, 5, checkerLight},    // row 2, clipped at the top
             {13, 5, checkerDark},
             {26, 15, qRgb(255, 255, 255)},  // right of the rectangle
             {13, 4, qRgb(255, 255, 255)},   // above it
         }) {
        EXPECT_TRUE(sameGrey(image.pixel(probe.x, probe.y), probe.colour)) << probe.x << "," << probe.y;
    }
    // (15, 14) lies inside the image rectangle inset by 4, x 9..21 and y 9..19, where the pose is
    // drawn over the board.
    EXPECT_TRUE(isPoseRed(image.pixel(15, 14))) << "the pose over the board";
}

TEST(GlimmetPoseInspectorDrawing, ACellShowsItsPoseInsideItsImageRectangleAndItsCaptionBelow) {
    DrawingFixture f;
    const QImage image = drawn(120, 100, [](QPainter& p) {
        GlimmetPoseInspectorDrawing::drawCell(p, "kite-wide", QRectF(0, 0, 120, 70), QRectF(0, 70, 120, 22));
    });
    // Inset by 4: 112 × 62 holds the 2:1 pose as 112 × 56, centred from y 7.
    EXPECT_TRUE(isPoseRed(image.pixel(60, 35)));
    // Inset by 4, the area is 112 × 62 from (4, 4). The 2:1 pose is 112 × 56, centred by (62 − 56)
    // / 2 = 3, so it spans y 7..62. (5, 8) is just inside its top left.
    EXPECT_TRUE(isPoseRed(image.pixel(5, 8)));
    // (2, 35) falls in row 4 (y 30..37, counting up from y 70) and column 0, an even square, so
    // light.
    EXPECT_TRUE(sameGrey(image.pixel(2, 35), checkerLight)) << "the checkerboard shows in the inset";
    // The pose never reaches into the label rectangle below.
    EXPECT_EQ(count(image, QRect(0, 70, 120, 22), isPoseRed), 0);
    int captionPixels = 0;
    // Counts any non-white pixel as caption text, whatever colour the caption uses.
    for (int y = 70; y < 92; ++y) {
        for (int x = 0; x < 120; ++x) captionPixels += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(captionPixels, 20) << "the caption is drawn in the label rectangle";
    // Rows 92..99 lie below the label rectangle and stay white, so the caption is kept inside it.
    EXPECT_EQ(count(image, QRect(0, 92, 120, 8), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
}

TEST(GlimmetPoseInspectorDrawing, TheOverlayFillsItsBackdropOnlyWhenAskedAndLetsTheMouseThrough) {
    DrawingFixture f;
    // The overlay takes `covered` as the widget it sits over. It must start with the same geometry
    // and move with it.
    QWidget covered;
    covered.resize(104, 80);
    GlimmetPoseInspectorOverlayView overlay(covered);
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 104, 80));
    EXPECT_FALSE(overlay.fillsBackdrop());
    // The opaque-paint attribute is off while there is no backdrop, so the widget below shows
    // through.
    EXPECT_FALSE(overlay.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(overlay.focusPolicy(), Qt::NoFocus);

    // Premultiplied and fully transparent, so any alpha above zero was painted by the overlay.
    QImage clear(104, 80, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    // What the overlay paints itself, without the window background a render adds.
    overlay.render(&clear, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qAlpha(clear.pixel(50, 5)), 0) << "no backdrop, no stem: nothing drawn";

    overlay.setFillsBackdrop(true);
    overlay.setStem("kite-wide");
    // Turning the backdrop on also turns on the opaque-paint attribute.
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_OpaquePaintEvent));
    QImage filled(104, 80, QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::transparent);
    overlay.render(&filled, QPoint(), QRegion(), QWidget::RenderFlags());
    // With a backdrop the overlay fills with grey 235 even where the pose is not.
    EXPECT_TRUE(sameGrey(filled.pixel(50, 5), qRgb(235, 235, 235)));
    EXPECT_TRUE(isPoseRed(filled.pixel(52, 40)));

    // The resize comes after show, and the overlay's geometry must follow it.
    covered.show();
    covered.resize(160, 120);
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 160, 120)) << "it follows the view it covers";
}
