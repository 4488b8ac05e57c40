// Vav's shipped sprites (Art/ame, rendered by the build): every small and large frame the renderer can
// ask for is there and survives the loader untouched, all on the 140 x 168 canvas, the poses differ,
// the frames are the 35 x 42 drawings at 4 (small) and 12 (large) image pixels per art pixel, and the
// view the app makes draws them in the art's colours, never the placeholder's.

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/ZuzoroRozav/AmeView.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::arttest;
using namespace glimmets::testsupport;

namespace {

// Every presentation the view can hand its renderer, one per drawn frame.
std::vector<ZuzoroRozavPresentation> everyPresentation() {
    // One presentation for each drawn frame: idle open and closed, the three airborne states, each
    // walk frame, each frame of every action except rest, then the four rest phases.
    std::vector<ZuzoroRozavPresentation> all;
    for (bool closed : {false, true}) all.push_back({.state = ZuzoroRozavState::idle, .eyesClosed = closed});
    for (auto state : {ZuzoroRozavState::grabbed, ZuzoroRozavState::flying, ZuzoroRozavState::landing}) {
        all.push_back({.state = state});
    }
    for (int frame = 0; frame < ZuzoroRozavTuning::walkFrameCount; ++frame) {
        all.push_back({.state = ZuzoroRozavState::walking, .walkFrame = frame});
    }
    for (AmeAction action : AmeActions::allCases) {
        // Rest is left out here because its frames belong to the rest states added below, each
        // with its own state and frame index.
        if (action == AmeAction::rest) continue;
        for (int frame = 0; frame < frameCount(action); ++frame) {
            all.push_back({.state = ZuzoroRozavState::action, .action = static_cast<int>(action), .actionFrame = frame});
        }
    }
    const int rest = static_cast<int>(AmeAction::rest);
    all.push_back({.state = ZuzoroRozavState::restEntering, .action = rest, .actionFrame = 0});
    all.push_back({.state = ZuzoroRozavState::restEntering, .action = rest, .actionFrame = 1});
    all.push_back({.state = ZuzoroRozavState::resting, .action = rest, .actionFrame = 2});
    all.push_back({.state = ZuzoroRozavState::restExiting, .action = rest, .actionFrame = 3});
    return all;
}

// The loader finds nothing, so only stem names are asked for; empty stems are skipped, and the set
// removes duplicates and sorts the result.
std::vector<std::string> smallStems() {
    const PixelArtAmeRenderer renderer([](const std::string&) { return std::nullopt; });
    std::set<std::string> stems;
    for (const auto& p : everyPresentation()) {
        if (auto stem = renderer.smallStem(p); !stem.empty()) stems.insert(stem);
    }
    return {stems.begin(), stems.end()};
}

// An empty large stem means the presentation has no large frame.
std::vector<std::string> largeStems() {
    const PixelArtAmeRenderer renderer([](const std::string&) { return std::nullopt; });
    std::set<std::string> stems;
    for (const auto& p : everyPresentation()) {
        if (auto stem = renderer.largeStem(p); !stem.empty()) stems.insert(stem);
    }
    return {stems.begin(), stems.end()};
}

// "ame-courtesy-02" → "ame-grid-courtesy-02"; "ame-400-blink-pixel" → "ame-grid-idle-blink".
std::string drawingOf(const std::string& stem) {
    // Drops "ame-". For "ame-400-blink-pixel" this leaves "400-blink-pixel", 15 characters, and
    // substr(4, 15 - 4 - 6) keeps "blink".
    std::string pose = stem.substr(std::string("ame-").size());
    if (pose.starts_with("400-")) {
        pose = pose.substr(4, pose.size() - 4 - std::string("-pixel").size());
        if (pose == "blink") pose = "idle-blink";
    }
    return "ame-grid-" + pose;
}

QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    // A transparent 104 x 80 panel, the size the view is tested at, converted by argb before it is
    // returned.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return argb(image);
}

}  // namespace

TEST(AmeArt, EveryFrameTheRendererAsksForShipsAndDecodesIntact) {
    useShippedBundle();
    // The small stems must number nine plus one for each beat frame stem, and the large ones
    // eleven, with no duplicates after the set.
    EXPECT_EQ(smallStems().size(), 5u + 4u + AmeActions::allFrameStems().size());
    EXPECT_EQ(largeStems().size(), 11u);
    for (const auto& stem : smallStems()) expectDecodesIntact(stem);
    for (const auto& stem : largeStems()) expectDecodesIntact(stem);
    // The large core and walk stems need not come from everyPresentation; only their presence in
    // the bundle is checked.
    for (const auto& stem : ZizodoVozadIdentity::largePixelCoreStems("ame")) EXPECT_TRUE(ModulePNG::url(stem)) << stem;
    for (const auto& stem : ZizodoVozadIdentity::ameLargeWalkStems()) EXPECT_TRUE(ModulePNG::url(stem)) << stem;
    EXPECT_FALSE(ModulePNG::url("ame-scale-reference")) << "Vav's frames are drawn to the canvas: no scale reference";
}

TEST(AmeArt, OneCanvasDistinctPosesAndABlinkThatOnlyClosesTheEyes) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : smallStems()) {
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), QSize(140, 168)) << stem << ": one canvas for every frame";
        EXPECT_FALSE(silhouette(image).empty()) << stem;
        // The blink is left out of the distinctness check because it must share the idle's
        // silhouette, which is checked after the loop.
        if (stem == "ame-idle-blink") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("ame-idle"), closed = fileImage("ame-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    // Same outline, different pixels: the blink changes only what lies inside the figure.
    EXPECT_NE(open, closed);
}

TEST(AmeArt, FramesAreTheDrawingsAtFourAndTwelve) {
    useShippedBundle();
    for (const auto& stem : smallStems()) {
        const QImage drawing = fileImage(drawingOf(stem));
        ASSERT_EQ(drawing.size(), QSize(35, 42)) << stem;
        // QImage::scaled defaults to fast, unsmoothed scaling, so each art pixel becomes a 4 x 4
        // block: 35 x 42 becomes 140 x 168.
        EXPECT_EQ(fileImage(stem), drawing.scaled(drawing.size() * 4)) << stem;
    }
    for (const auto& stem : largeStems()) {
        const QImage drawing = fileImage(drawingOf(stem));
        ASSERT_FALSE(drawing.isNull()) << stem;
        // Large frames are the same kind of drawing, at 12 image pixels per art pixel.
        EXPECT_EQ(fileImage(stem), drawing.scaled(drawing.size() * 12)) << stem;
    }
}

TEST(AmeArt, TheAppPicksThePixelArtAndDrawsItInItsColours) {
    ensureWidgetApplication();
    useShippedBundle();
    AmeView view;
    EXPECT_NE(dynamic_cast<const PixelArtAmeRenderer*>(&view.renderer()), nullptr);

    std::vector<std::string> all = smallStems();
    for (const auto& stem : largeStems()) all.push_back(stem);
    PixelArt::preload(all);  // decoded now, so the draws below find every frame ready
    const std::set<QRgb> art = artColours(smallStems());
    std::set<QRgb> placeholder;
    // Alpha is masked off so colours compare as RGB only, as artColours gives them.
    for (const QColor& colour : PlaceholderAmeRenderer().colours()) placeholder.insert(colour.rgb() & 0xffffff);
    placeholder.erase(0xffffff);  // the placeholder's white eyes
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    const PixelArtAmeRenderer renderer;
    for (const auto& p : everyPresentation()) {
        // Each render is split into pixels in art colours, in placeholder colours (banned) and in
        // any other colour.
        const ColourCount count = countColours(render(renderer, p), QRect(0, 0, 104, 80), art, placeholder);
        EXPECT_EQ(count.banned, 0) << renderer.smallStem(p);
        EXPECT_GT(count.art, 1200) << renderer.smallStem(p);
        // Other colours are checked only for frames with no large stem.
        if (renderer.largeStem(p).empty()) {
            EXPECT_EQ(count.other, 0) << renderer.smallStem(p) << ": crisp small art";
        }
    }
    // The small frames fill the panel's height: feet on the bottom edge, the figure 66 points wide at most.
    const QImage idle = render(renderer, {.state = ZuzoroRozavState::resting,
                                          .action = static_cast<int>(AmeAction::rest), .actionFrame = 2});
    const QRect box = paintedBox(idle);
    // The figure stands on row 79, the last of the 80-point panel; 140 wide at 80/168 is about
    // 66.7, so at most 67 columns.
    EXPECT_EQ(box.bottom(), 79);
    EXPECT_LE(box.width(), 67);
    std::vector<std::string> background = AmeActions::allFrameStems();
    background.push_back("ame-idle");
    // Waits for the background decodes that the draws started to finish before the test returns.
    waitForBackgroundDecodes(background);
}
