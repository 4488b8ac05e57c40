// Vuzi's shipped sprites (Art/vuzi, rendered by the build): every frame the renderers and the view can
// ask for is there and survives the loader, on one canvas; poses differ, the blink only closes the eyes,
// each pose's still is its held last frame, the peek art reaches the edge the view puts it on, and none
// of the placeholder's colours is used.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/RezorErarovud/VuziView.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Rendering/SpriteStemNaming.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;

namespace {

std::vector<std::string> stateStems() {
    std::vector<std::string> stems{"vuzi-idle", "vuzi-idle-blink", "vuzi-grabbed", "vuzi-flying", "vuzi-landing"};
    for (const auto& stem : numberedStems("vuzi-walk", 0, 3)) stems.push_back(stem);
    return stems;
}

std::vector<std::string> peekStems() {
    std::vector<std::string> stems;
    for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        for (WindowPeekExpression e : {WindowPeekExpression::rest, WindowPeekExpression::blink, WindowPeekExpression::bored,
                                       WindowPeekExpression::sleep, WindowPeekExpression::lookingUp}) {
            const std::string& stem = VuziWindowPeekArt::stem(pose, e);
            if (std::find(stems.begin(), stems.end(), stem) == stems.end()) stems.push_back(stem);
        }
    }
    return stems;
}

std::vector<std::string> everyStem() {
    auto stems = stateStems();
    for (const auto& stem : VuziPersonalityPoses::allAssetStems()) stems.push_back(stem);
    for (const auto& stem : peekStems()) stems.push_back(stem);
    return stems;
}

}  // namespace

TEST(VuziArt, EveryFrameShipsDecodesIntactAndSharesOneCanvas) {
    useShippedBundle();
    ASSERT_EQ(everyStem().size(), 9u + 20u + 16u);
    for (const auto& stem : everyStem()) {
        expectDecodesIntact(stem);
        EXPECT_EQ(fileImage(stem).size(), QSize(52, 40)) << stem;
    }
}

TEST(VuziArt, PosesDifferTheBlinkClosesTheEyesAndStillsHoldTheLastFrame) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : stateStems()) poses.push_back(stem);
    for (VuziPersonalityPose pose : VuziPersonalityPoses::allCases) {
        const auto frames = VuziPersonalityPoses::clipFrameStems(pose);
        if (frames.empty()) {
            poses.push_back(VuziPersonalityPoses::assetStem(pose));
            continue;
        }
        for (const auto& frame : frames) poses.push_back(frame);
        EXPECT_EQ(fileImage(VuziPersonalityPoses::assetStem(pose)), fileImage(frames.back()));
    }
    std::erase(poses, std::string("vuzi-idle-blink"));
    for (const auto& stem : poses) shapes.push_back(silhouette(fileImage(stem)));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_FALSE(shapes[i].empty()) << poses[i];
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_FALSE(shapes[i] == shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("vuzi-idle"), closed = fileImage("vuzi-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    EXPECT_NE(open, closed);
    // Each peek face keeps its pose's outline except where the dream shows.
    EXPECT_EQ(silhouette(fileImage("vuzi-window-peek-top")), silhouette(fileImage("vuzi-window-peek-top-bored")));
    EXPECT_NE(fileImage("vuzi-window-peek-top"), fileImage("vuzi-window-peek-top-bored"));
}

TEST(VuziArt, ThePeekArtMeetsTheEdgesTheViewPutsItOn) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    const auto pads = [](const std::string& stem) { return VuziWindowPeekArt::measuredPads(PixelArt::image(stem)); };
    for (const auto& stem : peekStems()) ASSERT_TRUE(pads(stem)) << stem;
    // Each peek frame's figure must leave room on the side the view closes onto the window, so it
    // reads as being behind or on the edge: the pads are measured away when placed.
    for (WindowPeekExpression e : {WindowPeekExpression::rest, WindowPeekExpression::sleep}) {
        EXPECT_GT(pads(VuziWindowPeekArt::stem(WindowPeekPose::top, e))->bottom, 0);
        EXPECT_GT(pads(VuziWindowPeekArt::stem(WindowPeekPose::bottomHang, e))->top, 0);
    }
    // Placed, the figure touches the view's edge exactly.
    const QRectF bounds(0, 0, 104, 80);
    for (WindowPeekPose pose : {WindowPeekPose::top, WindowPeekPose::bottom, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        const std::string& stem = VuziWindowPeekArt::stem(pose, WindowPeekExpression::rest);
        const auto p = pads(stem);
        const QRectF placed = VuziWindowPeekArt::placement(pose, QSizeF(52, 40), p, bounds);
        switch (pose) {
        case WindowPeekPose::top: EXPECT_DOUBLE_EQ(placed.bottom() - 2 * p->bottom, 80) << stem; break;
        case WindowPeekPose::side: EXPECT_DOUBLE_EQ(placed.left() + 2 * p->left, 0) << stem; break;
        default: EXPECT_DOUBLE_EQ(placed.top() + 2 * p->top, 0) << stem; break;
        }
    }
}

TEST(VuziArt, NoneOfThePlaceholdersColours) {
    useShippedBundle();
    const std::set<QRgb> art = artColours(everyStem());
    const auto palette = PlaceholderVuziRenderer::palette();
    for (const QColor& colour : {palette.head, palette.body, palette.belly, palette.beak, palette.eyes}) {
        EXPECT_FALSE(art.contains(colour.rgb() & 0xffffff)) << std::hex << colour.rgb();
    }
    EXPECT_GE(art.size(), 16u);
}
