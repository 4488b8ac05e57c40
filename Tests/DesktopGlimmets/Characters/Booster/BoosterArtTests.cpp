// Rirarez's shipped sprites and his spring toy's: every stem his view and the toy's view ask for ships and
// survives the loader, the measurement finds his head equally large in every pose with his feet on the
// bottom row, the layout places every pose, and each edge rest faces away from its edge.

#include "Characters/Booster/BoosterPoseRegistration.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpReviewArt.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;

QImage decoded(const std::string& stem) {
    const auto image = PixelArt::image(stem);
    return image ? image->bitmap() : QImage();
}

TEST(BoosterArt, EveryPoseAndTheIconShipAndDecodeIntact) {
    useShippedBundle();
    for (std::string_view stem : BoosterPoseRegistration::stems) expectDecodesIntact(std::string(stem));
    expectDecodesIntact("booster-collection-icon");
}

TEST(BoosterArt, TheHeadIsEquallyLargeInEveryPoseAndEveryPoseHasItsPlace) {
    useShippedBundle();
    const auto idle = BoosterPoseRegistration::measure(decoded("booster-idle"));
    EXPECT_GT(idle.headDiameter, 10);
    for (std::string_view stem : BoosterPoseRegistration::stems) {
        const auto m = BoosterPoseRegistration::measure(decoded(std::string(stem)));
        EXPECT_EQ(m.headDiameter, idle.headDiameter) << stem;
        EXPECT_EQ(m.feetFromBottom, 0) << stem;
        EXPECT_EQ(m.canvasHeight, idle.canvasHeight) << stem;
    }
    BoosterPoseRegistration::MetricCache cache;
    const BoosterPoseLayout layout = BoosterPoseRegistration::buildLayout(decoded, cache);
    EXPECT_EQ(layout.rects.size(), BoosterPoseRegistration::stems.size());
    // Same canvas and head in every pose: every pose is drawn at the idle's scale.
    for (const auto& [stem, rect] : layout.rects) EXPECT_DOUBLE_EQ(rect.height, layout.rects.at("booster-idle").height) << stem;
}

// The head's centre column in a pose, from its light-blue pixels.
double headCentre(const QImage& image) {
    double sum = 0;
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            if (c.alpha() == 255 && BoosterPoseRegistration::isHeadPixel(c.red(), c.green(), c.blue())) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / count : -1;
}

TEST(BoosterArt, EachEdgeRestLeansOnItsEdgeAndLooksAway) {
    useShippedBundle();
    const QImage left = decoded("booster-edge-chill-left");
    const QImage right = decoded("booster-edge-chill-right");
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    // At the left edge his head and back are on the left and his legs stretch to the right; the right
    // rest is the same turned round.
    EXPECT_LT(headCentre(left), left.width() / 2.0);
    EXPECT_GT(headCentre(right), right.width() / 2.0);
    EXPECT_EQ(right, left.mirrored(true, false));
    EXPECT_NE(silhouette(left), silhouette(decoded("booster-idle")));
}

TEST(BoosterSpringArt, TheToyShipsEveryFaceItsViewAsksFor) {
    useShippedBundle();
    using Identity = SpringLoadedGrumpIdentity;
    EXPECT_TRUE(SpringLoadedGrumpReviewArt::isAvailable(Identity::booster));
    for (auto expression : {SpringLoadedGrumpExpression::idle, SpringLoadedGrumpExpression::surprised,
                            SpringLoadedGrumpExpression::angry, SpringLoadedGrumpExpression::curious,
                            SpringLoadedGrumpExpression::blink}) {
        const std::string stem = SpringLoadedGrumpReviewArt::stem(expression, Identity::booster);
        EXPECT_TRUE(ModulePNG::hasResource(stem)) << stem;
        expectDecodesIntact(stem);
    }
}

}  // namespace
}  // namespace glimmets
