/*
 * Checks how PixelArt::draw fits a frame into a rectangle, pins it and keeps nearest-neighbour
 * scaling, how drawFilling stretches with hard edges and restores the painter, how
 * FeltPuppetDraw::draw blends at a fraction, and how pose canvases and availability are read from
 * PNG files in a temporary bundle. Drawings land on transparent canvases and are judged by the box
 * of pixels with nonzero alpha or by single pixel colours.
 */
#include "PixelArtTestSupport.h"

#include "Runtime/Rendering/FeltPuppetDraw.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;
using PixelArt::Interpolation;
using PixelArt::Pin;

namespace {

// The bounding box of painted pixels in a canvas, or an empty rect.
QRect paintedArea(const QImage& canvas) {
    // Starts null and grows by a one-pixel rect for each pixel with alpha above zero, so a canvas
    // with nothing painted gives a null QRect, which the last case below expects.
    QRect area;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) > 0) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QImage blankCanvas(int width = 100, int height = 100) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

const QImage sprite40x20 = [] {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}();

// A red pixel beside a blue one: scaled with hard edges, the colours meet without a blend.
const QImage twoPixels = [] {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    return image;
}();

// Where a 40 × 20 frame lands in a 100 × 100 rectangle.
QRect drawnArea(Pin pin, std::optional<QSizeF> canvasSize, bool lockHeight, bool fillHeight) {
    QImage canvas = blankCanvas();
    QPainter painter(&canvas);
    PixelArt::draw(painter, sprite40x20, QRectF(0, 0, 100, 100), pin, canvasSize, lockHeight, fillHeight,
                   Interpolation::none);
    painter.end();
    return paintedArea(canvas);
}

}  // namespace

TEST(PixelArtDrawingTest, FramesAreFittedCentredAndPinned) {
    struct Case {
        const char* name;
        Pin pin;
        std::optional<QSizeF> canvas;
        bool lockHeight;
        bool fillHeight;
        QRect expected;  // painter coordinates, y down
    };
    // Without a canvas the 40 × 20 sprite is fitted to the 100-wide rectangle at 100 × 50 and
    // pinned to the bottom (y 50) for feet or the top for top. With a 200 × 100 canvas the
    // rectangle stands for it at half scale, so the sprite shrinks to 20 × 10, centred at x 40 and
    // resting on y 90. Filling height scales it to 200 × 100, clipped to the whole canvas.
    const Case cases[] = {
        {"no canvas, feet", Pin::feet, std::nullopt, false, false, QRect(0, 50, 100, 50)},
        {"no canvas, top", Pin::top, std::nullopt, false, false, QRect(0, 0, 100, 50)},
        {"canvas scale", Pin::feet, QSizeF(200, 100), false, false, QRect(40, 90, 20, 10)},
        {"fill height overflows", Pin::feet, QSizeF(200, 100), true, true, QRect(0, 0, 100, 100)},
        {"lock height fits", Pin::feet, QSizeF(200, 100), true, false, QRect(0, 50, 100, 50)},
        {"lock height without canvas height", Pin::feet, QSizeF(200, 0), true, false, QRect()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawnArea(c.pin, c.canvas, c.lockHeight, c.fillHeight), c.expected) << c.name;
    }
}

TEST(PixelArtDrawingTest, NearestNeighbourKeepsHardEdgesAndStaysSet) {
    QImage canvas = blankCanvas(100, 50);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PixelArt::draw(painter, twoPixels, QRectF(0, 0, 100, 50), Pin::feet, std::nullopt, false, false,
                   Interpolation::none);
    EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // The 2 × 1 image fills 100 × 50 exactly, each source pixel a 50-wide block, so columns 49 and
    // 50 sit on either side of the seam and must be pure red and pure blue.
    EXPECT_EQ(canvas.pixelColor(49, 25), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(50, 25), QColor(Qt::blue));
}

TEST(PixelArtDrawingTest, FillingStretchesWithHardEdgesAndRestoresThePainter) {
    QImage canvas = blankCanvas(10, 30);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    PixelArt::drawFilling(painter, twoPixels, QRectF(0, 0, 10, 30));
    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // The two pixels are stretched over the whole 10 × 30 without keeping their 2:1 shape, so each
    // colour takes five full-height columns.
    EXPECT_EQ(paintedArea(canvas), QRect(0, 0, 10, 30));
    EXPECT_EQ(canvas.pixelColor(4, 29), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 0), QColor(Qt::blue));
}

TEST(PixelArtDrawingTest, FeltDrawingBlendsAtItsOpacity) {
    QImage white(4, 4, QImage::Format_ARGB32);
    white.fill(Qt::white);
    struct Case {
        double fraction;
        int expectedAlpha;
    };
    // Expected alpha is the fraction times 255 for white: 0.02 gives about 5 and 0.5 about 128,
    // 3.0 is held at 255, and 0.01 leaves nothing; EXPECT_NEAR allows one step of rounding.
    for (const Case& c : {Case{0.0, 0}, Case{0.01, 0}, Case{0.02, 5}, Case{0.5, 128}, Case{3.0, 255}}) {
        QImage canvas = blankCanvas(4, 4);
        QPainter painter(&canvas);
        FeltPuppetDraw::draw(painter, white, QRectF(0, 0, 4, 4), c.fraction);
        EXPECT_EQ(painter.testRenderHint(QPainter::SmoothPixmapTransform), c.fraction > 0.01) << c.fraction;
        EXPECT_EQ(painter.opacity(), 1.0);
        painter.end();
        EXPECT_NEAR(qAlpha(canvas.pixel(1, 1)), c.expectedAlpha, 1) << c.fraction;
    }
}

TEST(PixelArtDrawingTest, PoseCanvasAndAvailabilityComeFromTheFiles) {
    auto app = makeTestApplication();
    TemporaryDirectory bundle;
    writeImage(bundle / "pose-a.png", filledImage(32, 48, Qt::green));
    writeImage(bundle / "pose-b.png", filledImage(10, 10, Qt::green));
    ModulePNG::useBundleRoot(bundle.path());

    // Missing stems are skipped; with none found and no fallback the canvas is 104 × 80, and an
    // empty list returns the fallback given.
    EXPECT_EQ(PixelArt::firstPoseCanvas({"missing", "pose-a", "pose-b"}, std::nullopt), QSizeF(32, 48));
    EXPECT_EQ(PixelArt::firstPoseCanvas({"missing"}, std::nullopt), QSizeF(104, 80));
    EXPECT_EQ(PixelArt::firstPoseCanvas({}, QSizeF(64, 64)), QSizeF(64, 64));
    // True for an empty list, false as soon as any stem has no file.
    EXPECT_TRUE(PixelArt::hasImages({}));
    EXPECT_TRUE(PixelArt::hasImages({"pose-a", "pose-b"}));
    EXPECT_FALSE(PixelArt::hasImages({"pose-a", "missing", "pose-b"}));
}
