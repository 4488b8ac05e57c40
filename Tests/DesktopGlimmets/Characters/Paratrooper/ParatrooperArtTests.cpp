// The Paratrooper's shipped sprites (Art/paratrooper, rendered by the build): every frame the pixel-art
// renderer asks for is there and survives the loader untouched, the poses differ, and the renderer the
// app picks draws them crisply at a whole scale, in the art's colours rather than the placeholder's.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "ParatrooperRendererTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;
using namespace glimmets::testsupport;

namespace {

constexpr ParatrooperState allStates[] = {ParatrooperState::idle,     ParatrooperState::grabbed,
                                          ParatrooperState::controlled, ParatrooperState::thrown,
                                          ParatrooperState::falling,  ParatrooperState::parachuting,
                                          ParatrooperState::landing,  ParatrooperState::stowed};

std::vector<std::string> bodyStems() {
    std::set<std::string> stems;
    for (ParatrooperState state : allStates) stems.insert(PixelArtParatrooperRenderer::bodyStem(state));
    return {stems.begin(), stems.end()};
}

std::vector<std::string> allStems() {
    auto stems = bodyStems();
    stems.push_back("parachute");
    return stems;
}

std::set<QRgb> placeholderColours() {
    std::set<QRgb> colours;
    for (ParatrooperState state : allStates) {
        for (const auto& piece : PlaceholderParatrooperRenderer::pieces(state, 0.5)) colours.insert(piece.colour.rgb() & 0xffffff);
    }
    return colours;
}

// The renderer with blocking lookups, so a draw shows the art at once.
PixelArtParatrooperRenderer blockingRenderer() {
    return PixelArtParatrooperRenderer([](const std::string& stem) { return PixelArt::image(stem); });
}

}  // namespace

TEST(ParatrooperArt, EveryFrameTheRendererAsksForShipsAndDecodesIntact) {
    useShippedBundle();
    EXPECT_EQ(allStems().size(), 5u);
    for (const auto& stem : allStems()) expectDecodesIntact(stem);
}

TEST(ParatrooperArt, PosesHaveDistinctSilhouettes) {
    useShippedBundle();
    const auto stems = allStems();
    std::vector<Silhouette> shapes;
    for (const auto& stem : stems) {
        const auto decoded = PixelArt::decodedBitmap(stem);
        ASSERT_TRUE(decoded) << stem;
        shapes.push_back(silhouette(*decoded));
        EXPECT_FALSE(shapes.back().empty()) << stem;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << stems[i] << " / " << stems[j];
    }
}

TEST(ParatrooperArt, TheAppPicksThePixelArtAndDrawsItAtAWholeScale) {
    ensureWidgetApplication();
    useShippedBundle();
    const auto chosen = ParatrooperRenderer::makeForNewView();
    EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(chosen.get()), nullptr);

    const std::set<QRgb> art = artColours(allStems());
    const std::set<QRgb> placeholder = placeholderColours();
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    // Trimmed and fitted into the 104 x 80 panel, each body frame comes out exactly twice its size:
    // every art pixel a 2 x 2 block, standing on the bottom edge, centred.
    const PixelArtParatrooperRenderer renderer = blockingRenderer();
    for (ParatrooperState state : {ParatrooperState::idle, ParatrooperState::grabbed, ParatrooperState::falling}) {
        const QImage drawn = argb(paratroopertest::render(renderer, state, 0, 104, 80));
        const QImage frame = argb(*PixelArt::decodedBitmap(PixelArtParatrooperRenderer::bodyStem(state)));
        const QImage expected = frame.scaled(frame.size() * 2);
        const QPoint at((104 - expected.width()) / 2, 80 - expected.height());
        EXPECT_EQ(drawn.copy(QRect(at, expected.size())), expected) << int(state);
        const ColourCount count = countColours(drawn, drawn.rect(), art, placeholder);
        EXPECT_EQ(count.other, 0) << int(state);
        EXPECT_GT(count.art, 1500) << int(state);
    }

    // Under the canopy the lines reach down to the hands on the risers: the canopy's lowest painted
    // pixels sit right above painted pixels of the body.
    const QImage chute = argb(paratroopertest::render(renderer, ParatrooperState::parachuting, 0, 104, 144));
    const ColourCount count = countColours(chute, chute.rect(), art, placeholder);
    EXPECT_EQ(count.other, 0);
    const int seam = 144 - 80;  // first row of the body rectangle, from the top
    int joined = 0;
    for (int x = 0; x < 104; ++x) {
        joined += qAlpha(chute.pixel(x, seam - 1)) != 0 && qAlpha(chute.pixel(x, seam)) != 0 ? 1 : 0;
    }
    EXPECT_GE(joined, 2) << "the lines meet the risers";
}
