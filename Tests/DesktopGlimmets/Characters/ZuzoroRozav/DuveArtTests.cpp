// Duve's shipped sprites (Art/duve, rendered by the build): every small and large frame the view can
// ask for is there and survives the loader untouched, the poses differ, the large art is the small art
// at ten times, and the view the app makes draws them crisply in the art's colours.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/ZuzoroRozav/DuveView.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;
using namespace glimmets::testsupport;

namespace {

// Every presentation the view can hand its renderer, one per drawn frame.
std::vector<ZuzoroRozavPresentation> everyPresentation() {
    std::vector<ZuzoroRozavPresentation> all;
    for (bool closed : {false, true}) all.push_back({ZuzoroRozavState::idle, 1, closed});
    for (auto state : {ZuzoroRozavState::grabbed, ZuzoroRozavState::flying, ZuzoroRozavState::landing}) {
        all.push_back({state});
    }
    for (int frame = 0; frame < ZuzoroRozavTuning::walkFrameCount; ++frame) {
        all.push_back({ZuzoroRozavState::walking, 1, false, frame});
    }
    for (DuveAction action : DuveActions::manualRoster) {
        for (int frame = 0; frame < DuveActions::wayfarerFrameCount; ++frame) {
            all.push_back({ZuzoroRozavState::action, 1, false, 0, static_cast<int>(action), frame});
        }
    }
    return all;
}

std::vector<std::string> smallStems() {
    const PixelArtDuveRenderer renderer;
    std::set<std::string> stems(PixelArtDuveRenderer::poseNames().begin(), PixelArtDuveRenderer::poseNames().end());
    for (const auto& p : everyPresentation()) stems.insert(renderer.smallStem(p));
    return {stems.begin(), stems.end()};
}

std::vector<std::string> largeStems() {
    const PixelArtDuveRenderer renderer;
    std::set<std::string> stems;
    for (const auto& p : everyPresentation()) {
        if (auto stem = renderer.largeStem(p); !stem.empty()) stems.insert(stem);
    }
    return {stems.begin(), stems.end()};
}

// "duve-400-walk-03-pixel" → "duve-walk-03"; "duve-400-blink-pixel" → "duve-idle-blink".
std::string smallStemOf(const std::string& large) {
    std::string pose = large.substr(std::string("duve-400-").size());
    pose.resize(pose.size() - std::string("-pixel").size());
    return pose == "blink" ? "duve-idle-blink" : "duve-" + pose;
}

QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    return argb(image);
}

}  // namespace

TEST(DuveArt, EveryFrameTheViewAsksForShipsAndDecodesIntact) {
    useShippedBundle();
    EXPECT_EQ(smallStems().size(), 17u);
    EXPECT_EQ(largeStems().size(), 17u);
    for (const auto& stem : smallStems()) expectDecodesIntact(stem);
    for (const auto& stem : largeStems()) expectDecodesIntact(stem);
}

TEST(DuveArt, PosesHaveDistinctSilhouettesAndTheBlinkOnlyClosesTheEyes) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : smallStems()) {
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), QSize(52, 40)) << stem << ": one canvas for every frame";
        EXPECT_FALSE(silhouette(image).empty()) << stem;
        if (stem == "duve-idle-blink") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("duve-idle"), closed = fileImage("duve-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    EXPECT_NE(open, closed);
}

TEST(DuveArt, LargeArtIsTheSmallArtAtTenTimes) {
    useShippedBundle();
    for (const auto& large : largeStems()) {
        const QImage small = fileImage(smallStemOf(large));
        ASSERT_FALSE(small.isNull()) << large;
        EXPECT_EQ(fileImage(large), small.scaled(small.size() * 10)) << large;
    }
}

TEST(DuveArt, TheAppPicksThePixelArtAndDrawsItCrispAtTwice) {
    ensureWidgetApplication();
    useShippedBundle();
    DuveView view;
    EXPECT_NE(dynamic_cast<const PixelArtDuveRenderer*>(&view.renderer()), nullptr);

    std::vector<std::string> all = smallStems();
    for (const auto& stem : largeStems()) all.push_back(stem);
    PixelArt::preload(all);  // decoded now, so the draws below find every frame ready
    const std::set<QRgb> art = artColours(smallStems());
    std::set<QRgb> placeholder;
    const auto palette = PlaceholderDuveRenderer::palette();
    for (const QColor& colour : {palette.body, palette.sash, palette.hat}) placeholder.insert(colour.rgb() & 0xffffff);
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    // The large art, smoothly scaled by a fifth, lands on the 2x grid of the small art: every art pixel
    // a clean 2 x 2 block, no blended edges.
    const PixelArtDuveRenderer renderer;
    for (const auto& p : everyPresentation()) {
        const QImage small = fileImage(renderer.smallStem(p));
        EXPECT_EQ(render(renderer, p), small.scaled(small.size() * 2)) << renderer.smallStem(p);
    }
    ZuzoroRozavPresentation left;
    left.facing = -1;
    const QImage idle = fileImage("duve-idle");
    EXPECT_EQ(render(renderer, left), idle.scaled(idle.size() * 2).mirrored(true, false)) << "facing left";
    const ColourCount count = countColours(render(renderer, {}), QRect(0, 0, 104, 80), art, placeholder);
    EXPECT_EQ(count.other, 0);
    EXPECT_GT(count.art, 1500);
}
