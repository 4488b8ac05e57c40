// Rirarez's rocket ship's shipped sprites: the seven stems its view asks for decode intact on one canvas
// that fills the 148 × 240 panel, the ship stands nose up, Rirarez looks out of the porthole from
// "occupied" to "flowers" (never in the empty ship), and each ride pose has its own silhouette.

#include "Characters/Booster/BoosterPoseRegistration.h"
#include "Characters/Booster/BoosterRocketView.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;

QImage decoded(std::string_view stem) {
    const auto image = PixelArt::image(std::string(stem));
    return image ? argb(image->bitmap()) : QImage();
}

// Rirarez's light-blue head pixels.
int headPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && BoosterPoseRegistration::isHeadPixel(c.red(), c.green(), c.blue())) ++count;
        }
    }
    return count;
}

TEST(BoosterRocketArt, EveryStemShipsOnOneCanvasThatFillsThePanel) {
    useShippedBundle();
    for (std::string_view stem : BoosterRocketView::stems) {
        expectDecodesIntact(std::string(stem));
        const QImage image = decoded(stem);
        ASSERT_FALSE(image.isNull()) << stem;
        EXPECT_EQ(image.size(), QSize(74, 120)) << stem;
        // Painted to within the opaque scan's growth of every edge: every pose is fitted at one scale.
        const QRect box = paintedBox(image);
        EXPECT_LE(box.left(), 8) << stem;
        EXPECT_GE(box.right(), 73 - 8) << stem;
        EXPECT_LE(box.top(), 8) << stem;
        EXPECT_EQ(box.bottom(), 119) << stem;
    }
}

TEST(BoosterRocketArt, TheShipStandsNoseUpWithRirarezAboardFromOccupiedOn) {
    useShippedBundle();
    for (std::string_view stem : BoosterRocketView::stems) {
        const QImage image = decoded(stem);
        ASSERT_FALSE(image.isNull()) << stem;
        // The nose: the topmost painted row is narrow and centred.
        const QRect box = paintedBox(image);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, box.top() + 2).alpha() == 255) {
                if (first < 0) first = x;
                last = x;
            }
        }
        EXPECT_LE(last - first, 12) << stem;
        EXPECT_NEAR((first + last) / 2.0, image.width() / 2.0, 2) << stem;
        if (stem == "booster-rocket-idle") {
            EXPECT_EQ(headPixels(image), 0) << "the empty ship shows nobody";
        } else {
            EXPECT_GT(headPixels(image), 60) << stem << ": Rirarez looks out of the porthole";
        }
    }
}

TEST(BoosterRocketArt, EachRidePoseHasItsOwnSilhouette) {
    useShippedBundle();
    const std::vector<std::string_view> poses{"booster-rocket-idle",   "booster-rocket-boarded",
                                              "booster-rocket-liftoff", "booster-rocket-flying",
                                              "booster-rocket-landing", "booster-rocket-flowers"};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        for (std::size_t j = i + 1; j < poses.size(); ++j) {
            EXPECT_NE(silhouette(decoded(poses[i])), silhouette(decoded(poses[j]))) << poses[i] << " / " << poses[j];
        }
    }
}

}  // namespace
}  // namespace glimmets
