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
