#include "Characters/RezorErarovud/VuziWindowPeekArt.h"

#include "Runtime/Rendering/PixelArtGeometry.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// A 12 × 10 image, clear but for pixels of the given alphas.
struct Pixel {
    int x, y, alpha;
};
PixelArtImageRef imageWith(const std::vector<Pixel>& pixels) {
    QImage bitmap(12, 10, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    for (const Pixel& p : pixels) bitmap.setPixelColor(p.x, p.y, QColor(200, 40, 40, p.alpha));
    return PixelArtImage::make(bitmap);
}

}  // namespace

TEST(VuziWindowPeekArt, PadsAreTheClearMarginsAroundPixelsOfAlpha17OrMore) {
    // Alpha 17 counts, alpha 16 does not: the faint pixels at the corners are margin.
    const auto image = imageWith({{3, 2, 17}, {8, 6, 255}, {0, 0, 16}, {11, 9, 16}});
    const auto pads = VuziWindowPeekArt::measuredPads(image);
    ASSERT_TRUE(pads);
    EXPECT_EQ(*pads, (VuziWindowPeekPads{12, 10, 3, 3, 2, 3}));

    const auto full = VuziWindowPeekArt::measuredPads(imageWith({{0, 0, 255}, {11, 9, 255}}));
    EXPECT_EQ(full, (VuziWindowPeekPads{12, 10, 0, 0, 0, 0}));
}

TEST(VuziWindowPeekArt, AnUnreadableOrClearImageHasNoPads) {
    EXPECT_FALSE(VuziWindowPeekArt::measuredPads(PixelArtImageRef{}));
    EXPECT_FALSE(PixelArtImage::make(QImage())) << "no image is made of a null bitmap";
    EXPECT_FALSE(VuziWindowPeekArt::measuredPads(imageWith({{4, 4, 16}}))) << "nothing of alpha 17";
}

TEST(VuziWindowPeekArt, EachImageIsMeasuredOnceAndKeptUnderItsOwnId) {
    const auto first = imageWith({{5, 5, 255}});
    const auto pads = VuziWindowPeekArt::measuredPads(first);
    EXPECT_TRUE(PixelArt::isBodyExtentPrepared(*first, VuziWindowPeekArt::opaqueAlpha)) << "kept for the next frame";
    EXPECT_EQ(VuziWindowPeekArt::measuredPads(first), pads);

    // Another image is measured on its own and never mistaken for the first.
    const auto second = imageWith({{1, 1, 255}});
    EXPECT_NE(second->id(), first->id());
    EXPECT_EQ(VuziWindowPeekArt::measuredPads(second), (VuziWindowPeekPads{12, 10, 1, 10, 1, 8}));
    EXPECT_EQ(VuziWindowPeekArt::measuredPads(first), (VuziWindowPeekPads{12, 10, 5, 6, 5, 4}));
}

TEST(VuziWindowPeekArt, AFortyByThirtyImageWithOnePixelAndAnswersThatAreNotKept) {
    QImage bitmap(40, 30, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    bitmap.setPixelColor(5, 2, QColor(0, 0, 0, 255));
    EXPECT_EQ(VuziWindowPeekArt::measuredPads(PixelArtImage::make(bitmap)), (VuziWindowPeekPads{40, 30, 5, 34, 2, 27}));

    // Nothing painted: absent, and not kept, so the next call measures again.
    const auto clear = imageWith({{4, 4, 16}});
    EXPECT_FALSE(VuziWindowPeekArt::measuredPads(clear));
    EXPECT_FALSE(PixelArt::isBodyExtentPrepared(*clear, VuziWindowPeekArt::opaqueAlpha));
    EXPECT_FALSE(VuziWindowPeekArt::measuredPads(clear));
}

TEST(VuziWindowPeekArt, PlacementByPoseWithPadsAbsentPadsAndNoSize) {
    const QRectF bounds(0, 0, 104, 80);
    const VuziWindowPeekPads pads{52, 40, 3, 5, 4, 2};  // scale 2
    const QSizeF size(52, 40);
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::top, size, pads, bounds), QRectF(0, 4, 104, 80));
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::bottom, size, pads, bounds), QRectF(0, -8, 104, 80));
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::bottomHang, size, pads, bounds), QRectF(0, -8, 104, 80));
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::side, size, pads, bounds), QRectF(-6, 0, 104, 80));
    // Absent pads count as zero: the image's edge, not its figure, meets the view's.
    for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::side}) {
        EXPECT_EQ(VuziWindowPeekArt::placement(pose, size, std::nullopt, bounds), bounds);
    }
    // A tall image fits by height, centred; the side pose centres vertically.
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::top, QSizeF(20, 40), std::nullopt, bounds), QRectF(32, 0, 40, 80));
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::side, QSizeF(52, 20), std::nullopt, bounds), QRectF(0, 20, 104, 40));
    // No size: the bounds themselves.
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::top, QSizeF(0, 40), std::nullopt, bounds), bounds);
    EXPECT_EQ(VuziWindowPeekArt::placement(WindowPeekPose::top, size, std::nullopt, QRectF(0, 0, 0, 80)), QRectF(0, 0, 0, 80));
}
