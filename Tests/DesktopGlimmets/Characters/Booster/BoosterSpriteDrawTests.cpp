// The sprite routines Rirarez and his rocket share: the opaque source rectangle (grown, clipped, read in
// either byte order, scanned once per stem) and the fitted destination, upright and turned.

#include "Characters/Booster/BoosterSpriteDraw.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glimmets {
namespace {

namespace Draw = BoosterSpriteDraw;

QImage withBlock(QImage::Format format, QSize size, QRect block, int alpha = 255) {
    QImage image(size, format);
    image.fill(Qt::transparent);
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) image.setPixelColor(x, y, QColor(200, 40, 40, alpha));
    }
    return image;
}

TEST(BoosterSpriteDraw, TheOpaqueRectIsGrownByEightPointsInEitherByteOrder) {
    // Rows 20..29 from the top of 100 are y 70..80 from the bottom.
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGBA8888, QImage::Format_ARGB32_Premultiplied}) {
        const QImage image = withBlock(format, {100, 100}, QRect(30, 20, 10, 10));
        EXPECT_EQ(Draw::scannedOpaqueRect(image), (DesktopRect{22, 62, 26, 26})) << format;
    }
    // Near the corner the growth is cut at the image's bounds.
    EXPECT_EQ(Draw::scannedOpaqueRect(withBlock(QImage::Format_ARGB32, {40, 40}, QRect(0, 0, 4, 4))),
              (DesktopRect{0, 28, 12, 12}));
    // Points, not pixels: a 2x image halves the rectangle.
    QImage retina = withBlock(QImage::Format_ARGB32, {100, 100}, QRect(30, 20, 10, 10));
    retina.setDevicePixelRatio(2);
    EXPECT_EQ(Draw::scannedOpaqueRect(retina), (DesktopRect{7, 27, 21, 21}));
}

TEST(BoosterSpriteDraw, FaintEmptyAndShallowImagesHaveNoOpaqueRect) {
    EXPECT_FALSE(Draw::scannedOpaqueRect(withBlock(QImage::Format_ARGB32, {20, 20}, QRect(5, 5, 4, 4), 8)));
    EXPECT_TRUE(Draw::scannedOpaqueRect(withBlock(QImage::Format_ARGB32, {20, 20}, QRect(5, 5, 4, 4), 9)));
    EXPECT_FALSE(Draw::scannedOpaqueRect(QImage()));
    QImage shallow(20, 20, QImage::Format_RGB16);
    shallow.fill(Qt::red);
    EXPECT_FALSE(Draw::scannedOpaqueRect(shallow));
}

TEST(BoosterSpriteDraw, TheOpaqueContentRectIsScannedOncePerStemAndFallsBackToTheImage) {
    Draw::OpaqueRectCache cache;
    const QImage block = withBlock(QImage::Format_ARGB32, {100, 100}, QRect(30, 20, 10, 10));
    EXPECT_EQ(cache.opaqueContentRect("rocket", block), (DesktopRect{22, 62, 26, 26}));
    EXPECT_EQ(cache.opaqueContentRect("rocket", withBlock(QImage::Format_ARGB32, {100, 100}, QRect(0, 0, 2, 2))),
              (DesktopRect{22, 62, 26, 26}));
    EXPECT_EQ(cache.scannedCount(), 1);
    QImage empty(30, 20, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    EXPECT_EQ(cache.opaqueContentRect("empty", empty), (DesktopRect{0, 0, 30, 20}));
}

TEST(BoosterSpriteDraw, AnUprightFitStandsOnTheBottomCentredAcross) {
    const DesktopRect r{10, 20, 100, 50};
    EXPECT_EQ(Draw::fittedDest(4, r), (DesktopRect{10, 20, 100, 25}));   // wider: full width
    EXPECT_EQ(Draw::fittedDest(1, r), (DesktopRect{35, 20, 50, 50}));    // taller: full height
    EXPECT_EQ(Draw::fittedDest(2, r, 0.005), (DesktopRect{10, 20, 100, 50}));
    // A rectangle at most 1 high compares the aspect with its width.
    EXPECT_EQ(Draw::fittedDest(3, DesktopRect{0, 0, 2, 1}), (DesktopRect{0, 0, 2, 2.0 / 3}));
}

TEST(BoosterSpriteDraw, ATurnedFitKeepsItsRotatedOutlineInside) {
    const DesktopRect r{0, 0, 100, 60};
    for (double angle : {0.3, -0.8, std::numbers::pi / 2, 2.5}) {
        const double aspect = 2;
        const DesktopRect d = Draw::fittedDest(aspect, r, angle);
        EXPECT_NEAR(d.width / d.height, aspect, 1e-9);
        EXPECT_NEAR(d.midX(), 50, 1e-9);
        EXPECT_NEAR(d.midY(), 30, 1e-9);
        const double s = std::abs(std::sin(angle)), c = std::abs(std::cos(angle));
        const double outlineW = d.width * c + d.height * s;
        const double outlineH = d.width * s + d.height * c;
        EXPECT_LE(outlineW, 100 + 1e-9) << angle;
        EXPECT_LE(outlineH, 60 + 1e-9) << angle;
        EXPECT_TRUE(std::abs(outlineW - 100) < 1e-9 || std::abs(outlineH - 60) < 1e-9) << "it touches one side";
    }
}

}  // namespace
}  // namespace glimmets
