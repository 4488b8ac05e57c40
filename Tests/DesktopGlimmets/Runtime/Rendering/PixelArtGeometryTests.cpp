/*
 * Checks the measurements PixelArt takes of a frame's painted pixels: the body extent at an alpha
 * threshold, a layout shared by frames of one height, the centre of the soles, padded crops, and
 * geometry installed ahead of measuring. Results are cached per image and threshold, so several
 * tests check that an answer is recorded after the first call, is kept apart by threshold and
 * image id, and goes with its image.
 */
#include "Runtime/Rendering/PixelArtBitmap.h"
#include "Runtime/Rendering/PixelArtGeometry.h"

#include <gtest/gtest.h>

#include <map>

using namespace glimmets;
using namespace glimmets::PixelArt;

namespace {

// A transparent bitmap with the given rectangles painted at the given alpha.
QImage bitmapWith(int width, int height, std::vector<std::pair<QRect, int>> painted) {
    // Pixels are zeroed, then each rectangle is painted including its right and bottom edges in
    // black at its alpha, so coverage is set by alpha alone.
    QImage bitmap(width, height, workingFormat);
    bitmap.fill(0);
    for (const auto& [rect, alpha] : painted) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) bitmap.setPixelColor(x, y, QColor(0, 0, 0, alpha));
        }
    }
    return bitmap;
}

PixelArtImageRef imageWith(int width, int height, std::vector<std::pair<QRect, int>> painted) {
    return PixelArtImage::make(bitmapWith(width, height, std::move(painted)));
}

// Painted rows top…bottom across the full width.
PixelArtImageRef rows(int height, int top, int bottom) {
    return imageWith(8, height, {{QRect(QPoint(0, top), QPoint(7, bottom)), 255}});
}

}  // namespace

TEST(PixelArtGeometryTest, ExtentIsThePaintedBoxAtTheThreshold) {
    const auto image = imageWith(20, 10, {{QRect(QPoint(3, 2), QPoint(9, 6)), 255}, {QRect(15, 8, 1, 1), 100}});
    // Pixels at or above the threshold count: at 250 only the alpha-255 block, at 100 also the
    // alpha-100 pixel at (15, 8), and at 0 every pixel, the whole 20 × 10.
    EXPECT_EQ(bodyExtent(*image, 250), (BodyExtent{20, 10, 3, 2, 9, 6}));
    EXPECT_EQ(bodyExtent(*image, 100), (BodyExtent{20, 10, 3, 2, 15, 8}));
    EXPECT_EQ(bodyExtent(*image, 0), (BodyExtent{20, 10, 0, 0, 19, 9}));
}

TEST(PixelArtGeometryTest, UnpaintedImageIsRememberedAsWithoutExtent) {
    const auto faint = imageWith(4, 4, {{QRect(0, 0, 4, 4), 200}});
    // Every pixel is 200, under 250, so the extent is nullopt; that empty answer is still recorded
    // as prepared, but only for threshold 250.
    EXPECT_FALSE(isBodyExtentPrepared(*faint, 250));
    EXPECT_EQ(bodyExtent(*faint, 250), std::nullopt);
    EXPECT_TRUE(isBodyExtentPrepared(*faint, 250));
    EXPECT_EQ(bodyExtent(*faint, 250), std::nullopt);
    EXPECT_FALSE(isBodyExtentPrepared(*faint, 128));
}

TEST(PixelArtGeometryTest, SharedLayoutSpansEveryFrameOfOneHeight) {
    const auto a = rows(64, 10, 50);
    const auto b = rows(64, 12, 55);
    // The frames paint rows 10–50 and 12–55 of 64, so together they span rows 10–55, 46 rows,
    // leaving 64 − 1 − 55 = 8 rows below; a different height, no frames or an unpainted frame give
    // nullopt.
    EXPECT_EQ(sharedBodyLayout({a, b}, 250), (SharedBodyLayout{46, 8}));
    EXPECT_EQ(sharedBodyLayout({a, b, rows(65, 10, 50)}, 250), std::nullopt);
    EXPECT_EQ(sharedBodyLayout({rows(64, 3, 63)}, 250), (SharedBodyLayout{61, 0}));
    EXPECT_EQ(sharedBodyLayout(std::vector<PixelArtImageRef>{}, 250), std::nullopt);
    EXPECT_EQ(sharedBodyLayout({a, imageWith(8, 64, {})}, 250), std::nullopt);
}

TEST(PixelArtGeometryTest, SharedLayoutByStemsRetriesUntilEveryFrameExists) {
    std::map<std::string, PixelArtImageRef> available{{"walk-0", rows(64, 10, 50)}};
    int fetches = 0;
    auto fetch = [&](const std::string& stem) {
        ++fetches;
        auto found = available.find(stem);
        return found == available.end() ? nullptr : found->second;
    };
    const std::vector<std::string> stems{"walk-0", "walk-1"};
    // walk-1 cannot be fetched yet, so there is no layout; the failure is not kept, because the
    // next call with the frame present succeeds.
    EXPECT_EQ(sharedBodyLayout(stems, 250, fetch), std::nullopt);

    available["walk-1"] = rows(64, 12, 55);
    EXPECT_EQ(sharedBodyLayout(stems, 250, fetch), (SharedBodyLayout{46, 8}));
    const int afterSuccess = fetches;
    EXPECT_EQ(sharedBodyLayout(stems, 250, fetch), (SharedBodyLayout{46, 8}));
    EXPECT_EQ(fetches, afterSuccess) << "a found layout is cached under its stems";
}

TEST(PixelArtGeometryTest, SoleCentreUsesTheBottomTenRowsOfTheBody) {
    // Lowest painted row 5: rows 0…5 count, painted in columns 3 and 8.
    const auto low = imageWith(12, 12, {{QRect(3, 5, 1, 1), 255}, {QRect(8, 4, 1, 1), 255}});
    // The centre lies midway between the outermost painted columns of the counted rows: (3 + 8) /
    // 2 = 5.5.
    EXPECT_EQ(soleCenterX(*low, 250), 5.5);
    // A wide top more than ten rows above the soles does not count.
    const auto tall = imageWith(30, 30, {{QRect(0, 0, 30, 2), 255}, {QRect(10, 12, 5, 15), 255}});
    // The body ends at row 26, so rows 17–26 count, columns 10–14, centre 12; the 30-wide top at
    // rows 0–1 is left out.
    EXPECT_EQ(soleCenterX(*tall, 250), 12.0);
    EXPECT_EQ(soleCenterX(*imageWith(4, 4, {}), 250), std::nullopt);
}

TEST(PixelArtGeometryTest, CropsGrowByTheirPadsWithinTheImage) {
    const auto image = imageWith(30, 30, {{QRect(QPoint(0, 10), QPoint(5, 15)), 255}});
    const auto cropped = opaqueCropped(image, 4, 13);
    ASSERT_NE(cropped, nullptr);
    // Left edge clamped at column 0, four more on the other sides.
    EXPECT_EQ(cropped->bitmap().size(), QSize(10, 14));
    EXPECT_EQ(opaqueCropped(image, 4, 13), cropped) << "the same object each time";
    EXPECT_EQ(opaqueCropped(nullptr, 0, 13), nullptr);

    const auto dragon = croppedBitmap(bitmapWith(100, 100, {{QRect(QPoint(40, 40), QPoint(49, 59)), 255}}), 24, 0, 13);
    ASSERT_TRUE(dragon);
    // The 10 × 20 painted block gets 24 columns on each side and 24 rows on top but, with bottom
    // pad 0, none below, so (24, last row) is its lower-left painted corner.
    EXPECT_EQ(dragon->size(), QSize(10 + 48, 20 + 24));
    EXPECT_EQ(qAlpha(dragon->pixel(24, dragon->height() - 1)), 255) << "the lowest painted row is the bottom edge";
    EXPECT_FALSE(croppedBitmap(bitmapWith(5, 5, {}), 0, std::nullopt, 13));
}

TEST(PixelArtGeometryTest, InstalledGeometryAnswersAtItsThresholdOnly) {
    const auto image = imageWith(10, 10, {{QRect(2, 2, 3, 3), 255}});
    // Deliberately not what measuring would give: answers must come from the installed values.
    installPreparedGeometry(PreparedGeometry{BodyExtent{10, 10, 0, 0, 1, 1}, 7.5}, *image);
    EXPECT_TRUE(isBodyExtentPrepared(*image, 250));
    EXPECT_EQ(bodyExtent(*image, 250), (BodyExtent{10, 10, 0, 0, 1, 1}));
    EXPECT_EQ(soleCenterX(*image, 250), 7.5);
    // Any threshold other than the installed one measures afresh: the 3 × 3 block at (2, 2) spans
    // 2–4 on both axes.
    EXPECT_EQ(bodyExtent(*image, 128), (BodyExtent{10, 10, 2, 2, 4, 4}));

    const auto measured = preparedGeometry(image->bitmap(), 250);
    EXPECT_EQ(measured.extent, (BodyExtent{10, 10, 2, 2, 4, 4}));
    EXPECT_EQ(measured.soleCenter, 3.0);
    EXPECT_FALSE(preparedGeometry(QImage(), 250).extent);
}

TEST(PixelArtGeometryTest, MeasurementsBelongToOneImageAndGoWithIt) {
    std::uint64_t firstId = 0;
    std::weak_ptr<const PixelArtImage> crop;
    {
        const auto first = imageWith(10, 10, {{QRect(2, 2, 3, 3), 255}});
        firstId = first->id();
        bodyExtent(*first, 250);
        crop = opaqueCropped(first, 0, 13);
        EXPECT_FALSE(crop.expired());
    }
    EXPECT_TRUE(crop.expired()) << "a cached crop goes with its image";
    const auto second = imageWith(10, 10, {{QRect(2, 2, 3, 3), 255}});
    // Ids keep rising, so a new image with the same pixels finds none of the first one's recorded
    // measurements.
    EXPECT_GT(second->id(), firstId);
    EXPECT_FALSE(isBodyExtentPrepared(*second, 250));
}
