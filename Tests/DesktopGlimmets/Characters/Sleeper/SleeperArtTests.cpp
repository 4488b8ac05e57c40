// The Sleeper's shipped sprites: every stem its renderer asks for and its icon ship and survive the loader,
// on the 52 × 40 grid of its panel, so the view takes the pixel art; the held and thrown poses have
// silhouettes of their own, and no pixel has one of the placeholder's colours.

#include "Characters/Sleeper/SleeperView.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;

TEST(SleeperArt, EveryPoseAndTheIconShipDecodeIntactAndChooseThePixelArt) {
    useShippedBundle();
    for (const std::string& stem : PixelArtSleeperRenderer::allStems()) {
        expectDecodesIntact(stem);
        EXPECT_EQ(fileImage(stem).size(), QSize(52, 40)) << stem;
    }
    expectDecodesIntact("sleeper-collection-icon");
    EXPECT_EQ(fileImage("sleeper-collection-icon").size(), QSize(40, 40));
    const auto renderer = SleeperView::chooseRenderer();
    EXPECT_NE(dynamic_cast<const PixelArtSleeperRenderer*>(renderer.get()), nullptr);
}

TEST(SleeperArt, HeldAndThrownPosesHaveTheirOwnSilhouettesInNoneOfThePlaceholdersColours) {
    useShippedBundle();
    const auto shape = [](const std::string& stem) { return silhouette(fileImage(stem)); };
    EXPECT_NE(shape("sleeper-grabbed"), shape("sleeper-sleeping"));
    EXPECT_NE(shape("sleeper-flying"), shape("sleeper-sleeping"));
    EXPECT_NE(shape("sleeper-grabbed"), shape("sleeper-flying"));
    const std::set<QRgb> art = artColours(PixelArtSleeperRenderer::allStems());
    for (QColor placeholder : {PlaceholderSleeperRenderer::skin(), PlaceholderSleeperRenderer::blanket()}) {
        EXPECT_FALSE(art.contains(placeholder.rgba())) << placeholder.name().toStdString();
    }
}

}  // namespace
}  // namespace glimmets
