/*
 * Checks that PixelArtImage recognises frames drawn at a whole-number scale and keeps them in a
 * small form, while bitmap() still returns exactly the pixels given. The full-size copy bitmap()
 * builds is reported by hasScaledCopy, counted in residentBytes and dropped by releaseScaledCopy,
 * which, called without arguments, declines when the copy was used since the last release.
 * visibleRegion returns only the painted area plus a one-block transparent margin. Helpers build
 * seeded random art, write it block by block onto canvases and compare images byte for byte.
 */
#include "Runtime/Rendering/PixelArtImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace glimmets;

namespace {

constexpr auto workingFormat = QImage::Format_RGBA8888_Premultiplied;

// Art of width × height pixels in colours drawn from a seeded generator, some of them transparent.
QImage randomArt(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    QImage image(width, height, workingFormat);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // About one pixel in three is transparent and the rest are opaque random colours, so
            // neighbouring blocks differ and transparency is exercised; the fixed seed makes runs
            // repeat.
            const int alpha = random() % 3 == 0 ? 0 : 255;
            image.setPixelColor(x, y, alpha == 0 ? QColor(0, 0, 0, 0) : QColor::fromRgb(random() & 0xffffff));
        }
    }
    return image;
}

// The art written at a whole scale on a transparent canvas, its top-left art pixel at (left, top),
// the way frames are baked.
QImage writtenAtScale(const QImage& small, int scale, int canvasWidth, int canvasHeight, int left, int top) {
    QImage canvas(canvasWidth, canvasHeight, workingFormat);
    canvas.fill(Qt::transparent);
    for (int y = 0; y < canvasHeight; ++y) {
        for (int x = 0; x < canvasWidth; ++x) {
            // Offsets before the art map to -1 because integer division rounds toward zero, so
            // (−3) / 10 would otherwise give art column 0.
            const int artX = (x - left) < 0 ? -1 : (x - left) / scale;
            const int artY = (y - top) < 0 ? -1 : (y - top) / scale;
            if (artX >= 0 && artY >= 0 && artX < small.width() && artY < small.height()) {
                canvas.setPixel(x, y, small.pixel(artX, artY));
            }
        }
    }
    return canvas;
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y) {
        // Only width × 4 bytes of each row are compared, so padding after the pixels is ignored; a
        // size or format mismatch fails first.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.width()) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(PixelArtImageTest, FramesWrittenAtAWholeScaleAreKeptSmallAndGiveBackTheSamePixels) {
    struct Case {
        const char* name;
        int artWidth, artHeight, scale, canvasWidth, canvasHeight, left, top;
        bool compact;
    };
    const Case cases[] = {
        {"10x, canvas filled", 52, 40, 10, 520, 400, 0, 0, true},
        {"25x centred on a larger canvas", 40, 40, 25, 1024, 1024, 12, 12, true},
        {"4x, art cut by the canvas edge", 35, 42, 4, 138, 166, 0, 0, true},
        {"8x, off-centre margins", 60, 84, 8, 490, 690, 3, 5, true},
        {"1x art stays as it is", 104, 80, 1, 104, 80, 0, 0, false},
        {"2x", 60, 40, 2, 120, 80, 0, 0, true},
        {"too small to bother", 20, 20, 3, 60, 60, 0, 0, false},
    };
    for (const auto& c : cases) {
        const QImage frame = writtenAtScale(randomArt(c.artWidth, c.artHeight, 7), c.scale, c.canvasWidth, c.canvasHeight, c.left, c.top);
        const auto image = PixelArtImage::make(frame);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->isCompact(), c.compact) << c.name;
        EXPECT_EQ(image->width(), c.canvasWidth) << c.name;
        EXPECT_EQ(image->height(), c.canvasHeight) << c.name;
        EXPECT_TRUE(samePixels(image->bitmap(), frame)) << c.name;
        if (c.compact) {
            // Drops the full-size copy made by bitmap() above so that only the small form is
            // measured.
            image->releaseScaledCopy(false);
            // Allows the art's blocks plus two more per axis for offset or cut blocks, four bytes
            // each: for 520 × 400 at 10, 54 × 42 × 4 = 9,072 bytes.
            const long long cells = (c.canvasWidth / c.scale + 2LL) * (c.canvasHeight / c.scale + 2LL);
            EXPECT_LE(image->residentBytes(), cells * 4) << c.name;
        }
    }
}

TEST(PixelArtImageTest, ASinglePixelOffTheGridKeepsTheFrameExact) {
    QImage frame = writtenAtScale(randomArt(20, 20, 3), 8, 160, 160, 0, 0);
    // One pixel breaks its 8 × 8 block, so the frame is no longer a clean scale, yet bitmap() must
    // still give back every pixel.
    frame.setPixelColor(13, 77, QColor(1, 2, 3));  // a stray pixel inside a block
    const auto image = PixelArtImage::make(frame);
    EXPECT_TRUE(samePixels(image->bitmap(), frame));
}

TEST(PixelArtImageTest, TheFullSizeCopyIsKeptWhileUsedAndMadeAgainAfterRelease) {
    const QImage frame = writtenAtScale(randomArt(26, 20, 5), 10, 260, 200, 0, 0);
    const auto image = PixelArtImage::make(frame);
    ASSERT_TRUE(image->isCompact());
    EXPECT_FALSE(image->hasScaledCopy());
    const QImage drawn = image->bitmap();
    EXPECT_TRUE(image->hasScaledCopy());
    const auto withCopy = image->residentBytes();

    // bitmap() was called since the last release, so this first call declines and the next one
    // succeeds.
    EXPECT_FALSE(image->releaseScaledCopy()) << "used since the last release";
    EXPECT_TRUE(image->releaseScaledCopy()) << "unused since";
    EXPECT_FALSE(image->hasScaledCopy());
    EXPECT_LT(image->residentBytes(), withCopy);
    // The QImage handed out holds its own reference to its data, so it stays valid after the image
    // drops its copy.
    EXPECT_TRUE(samePixels(drawn, frame)) << "a copy handed out stays valid";
    EXPECT_TRUE(samePixels(image->bitmap(), frame));
}

// A layer that is mostly empty hands out only the part that shows, with a transparent margin, at the
// place it has in the whole bitmap.
TEST(PixelArtImageTest, TheVisibleRegionHoldsEveryPixelThatShowsWithATransparentMargin) {
    QImage art(60, 84, QImage::Format_RGBA8888_Premultiplied);
    art.fill(Qt::transparent);
    const QImage head = randomArt(14, 12, 9);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) art.setPixel(25 + x, 23 + y, head.pixel(x, y) | 0xff000000u);
    struct Case {
        const char* name;
        QRect shows;  // in art pixels
    };
    const Case cases[] = {{"inside", {25, 23, 14, 12}}, {"at the top edge", {25, 0, 14, 12}}};
    for (const auto& c : cases) {
        QImage small(60, 84, QImage::Format_RGBA8888_Premultiplied);
        small.fill(Qt::transparent);
        for (int y = 0; y < c.shows.height(); ++y)
            for (int x = 0; x < c.shows.width(); ++x)
                small.setPixel(c.shows.x() + x, c.shows.y() + y, art.pixel(25 + x, 23 + y));
        const QImage frame = writtenAtScale(small, 8, 480, 672, 0, 0);
        const auto image = PixelArtImage::make(frame);
        ASSERT_TRUE(image->isCompact()) << c.name;
        const PixelArtImage::Region region = image->visibleRegion();
        const QRect shows(c.shows.x() * 8, c.shows.y() * 8, c.shows.width() * 8, c.shows.height() * 8);
        // The shown art scaled by 8, grown by one 8-pixel block on each side and cut to the
        // canvas: inside gives (192, 176, 128, 112), at the top edge (192, 0, 128, 104).
        EXPECT_EQ(region.rect, shows.adjusted(-8, -8, 8, 8) & QRect(0, 0, 480, 672)) << c.name;
        EXPECT_TRUE(samePixels(region.pixels, frame.copy(region.rect))) << c.name;
        EXPECT_FALSE(image->hasScaledCopy() && region.pixels.sizeInBytes() >= frame.sizeInBytes()) << c.name;
        EXPECT_LT(image->residentBytes(), frame.sizeInBytes() / 4) << c.name << ": only the region is held";
        EXPECT_TRUE(image->releaseScaledCopy(false)) << c.name;
        EXPECT_FALSE(image->hasScaledCopy()) << c.name;
    }

    QImage clear(480, 672, QImage::Format_RGBA8888_Premultiplied);
    clear.fill(Qt::transparent);
    // A fully transparent frame has no region, and a frame not kept in small form returns its
    // whole bitmap as the region.
    EXPECT_TRUE(PixelArtImage::make(clear)->visibleRegion().pixels.isNull()) << "nothing shows";
    const QImage small = randomArt(20, 20, 4);
    const auto whole = PixelArtImage::make(small);
    EXPECT_TRUE(samePixels(whole->visibleRegion().pixels, small)) << "a frame kept whole is handed out whole";
}
