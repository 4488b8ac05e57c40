// VevEru's shipped sprites (Art/veveru, rendered by the build): every frame the renderers and the view
// can ask for is there and survives the loader untouched, on one canvas; the poses differ, the blink
// only closes the eyes, each pose's still is its held last frame, and none of the placeholder's
// colours is used.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/RezorErarovud/VevEruView.h"
#include "Rendering/SpriteStemNaming.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;

namespace {

// Every stem the renderers and the view ask for.
std::vector<std::string> everyStem() {
    std::vector<std::string> stems{"veveru-idle", "veveru-idle-blink", "veveru-grabbed", "veveru-flying",
                                   "veveru-landing"};
    for (const auto& stem : numberedStems("veveru-walk", 0, 3)) stems.push_back(stem);
    for (const auto& stem : VevEruPersonalityPoses::allAssetStems()) stems.push_back(stem);
    for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        stems.push_back(VevEruView::peekStem(pose));
    }
    return stems;
}

bool isStill(const std::string& stem) {
    for (VevEruPersonalityPose pose : VevEruPersonalityPoses::allCases) {
        if (stem == VevEruPersonalityPoses::assetStem(pose) && VevEruPersonalityPoses::clipFrameCount(pose)) return true;
    }
    return false;
}

}  // namespace

TEST(VevEruArt, EveryFrameShipsDecodesIntactAndSharesOneCanvas) {
    useShippedBundle();
    ASSERT_EQ(everyStem().size(), 37u);
    for (const auto& stem : everyStem()) {
        expectDecodesIntact(stem);
        EXPECT_EQ(fileImage(stem).size(), QSize(52, 40)) << stem;
    }
}

TEST(VevEruArt, PosesDifferTheBlinkClosesTheEyesAndStillsHoldTheLastFrame) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : everyStem()) {
        const QImage image = fileImage(stem);
        EXPECT_FALSE(silhouette(image).empty()) << stem;
        if (stem == "veveru-idle-blink" || isStill(stem)) continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("veveru-idle"), closed = fileImage("veveru-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    EXPECT_NE(open, closed);
    for (VevEruPersonalityPose pose : VevEruPersonalityPoses::allCases) {
        const auto frames = VevEruPersonalityPoses::definition(pose).clipFrameStems();
        if (frames.empty()) continue;
        EXPECT_EQ(fileImage(VevEruPersonalityPoses::assetStem(pose)), fileImage(frames.back()));
    }
}

TEST(VevEruArt, ThePeekArtMeetsTheEdgesTheViewPutsItOn) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    const auto pads = [](const std::string& stem) { return VuziWindowPeekArt::measuredPads(PixelArt::image(stem)); };
    // Each peek frame reaches the edge of its own canvas that the view leaves open: a margin there
    // would only be measured away again, elsewhere it keeps the figure inside the panel.
    ASSERT_TRUE(pads("veveru-window-peek-top"));
    EXPECT_EQ(pads("veveru-window-peek-top")->bottom, 0);
    EXPECT_EQ(pads("veveru-window-peek-bottom-one-flipper")->top, 0);
    EXPECT_EQ(pads("veveru-window-peek")->left, 0);
}

TEST(VevEruArt, NoneOfThePlaceholdersColours) {
    useShippedBundle();
    const std::set<QRgb> art = artColours(everyStem());
    const auto palette = PlaceholderVevEruRenderer::palette();
    for (const QColor& colour : {palette.body, palette.belly, palette.beak, palette.eyes}) {
        EXPECT_FALSE(art.contains(colour.rgb() & 0xffffff)) << std::hex << colour.rgb();
    }
    EXPECT_GE(art.size(), 16u);
}
