// Vidaz's shipped sprites (Art/vidaz, rendered by the build): every frame his renderer can ask for is
// there on one canvas and survives the loader untouched, the poses differ, the blink changes only the
// eye, and the view the app makes draws his art's colours rather than his placeholder's.

#include "Characters/SillyTurtles/VidazModel.h"
#include "Characters/SillyTurtles/VidazView.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using State = VidazState;

// Five fixed stems plus the renderer's preload list. The size check below expects 36, so the
// preload list must supply 31 entries.
std::vector<std::string> everyStem() {
    std::vector<std::string> stems{"vidaz-idle", "vidaz-idle-blink", "vidaz-grabbed-hand", "vidaz-flying",
                                   "vidaz-landing"};
    for (const std::string& stem : PixelArtVidazRenderer::preloadStems()) stems.push_back(stem);
    return stems;
}

TEST(VidazArt, EveryFrameHisRendererAsksForShipsOnOneCanvasAndDecodesIntact) {
    useShippedBundle();
    ASSERT_EQ(everyStem().size(), 36u);
    for (const std::string& stem : everyStem()) {
        // Every frame shares the 52 by 40 canvas, so the renderer can scale any frame into the
        // same rectangle.
        EXPECT_EQ(fileImage(stem).size(), QSize(52, 40)) << stem;
        expectDecodesIntact(stem);
    }
}

TEST(VidazArt, PosesHaveTheirOwnSilhouettesAndTheBlinkChangesOnlyTheEye) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const std::string& stem : everyStem()) {
        // The blink is left out because it shares the idle silhouette, which is checked separately
        // below.
        if (stem == "vidaz-idle-blink") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(fileImage(stem)));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Every pair of the remaining 35 poses (595 pairs) must have a different silhouette.
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    const QImage open = fileImage("vidaz-idle"), closed = fileImage("vidaz-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    QRect changed;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 52; ++x) {
            // Grows a bounding box over every pixel that differs between open and closed eyes.
            if (open.pixel(x, y) != closed.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_FALSE(changed.isEmpty());
    // At most two rows change and all of them lie right of x 30, so the blink touches only the eye
    // region.
    EXPECT_LE(changed.height(), 2);
    EXPECT_GT(changed.left(), 30) << "his head is on the right";
    // He stands on the bottom of the canvas, across its middle.
    const QRect idle = paintedBox(open);
    // Row 39 is the last of the 40 rows, and 26 is half the 52-pixel width.
    EXPECT_EQ(idle.bottom(), 39);
    EXPECT_LE(std::abs(idle.center().x() - 26), 2);
}

TEST(VidazArt, TheAppPicksThePixelArtAndDrawsItInHisColours) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    VidazView view;
    // With the shipped bundle in use, the view picks the pixel-art renderer over the placeholder.
    EXPECT_NE(dynamic_cast<const PixelArtSillyTurtleRenderer*>(&view.renderer()), nullptr);
    for (const std::string& stem : PixelArtVidazRenderer::preloadStems()) {
        EXPECT_FALSE(PixelArtStore::shared().isDecoding(stem)) << stem << ": nothing decodes before he is shown";
    }
    // Showing starts background decodes of the preload stems; the test waits for them, then loads
    // every stem.
    view.prepareAnimationForHostShow();
    waitForBackgroundDecodes(PixelArtVidazRenderer::preloadStems());
    PixelArt::preload(everyStem());
    const std::set<QRgb> art = artColours(everyStem());
    std::set<QRgb> placeholder;
    for (const QColor& colour : {PlaceholderVidazRenderer::shellColour(), PlaceholderVidazRenderer::bellyColour(),
                                 PlaceholderVidazRenderer::wrenchColour(), PlaceholderVidazRenderer::toolboxColour()}) {
        // Masking with 0xffffff drops alpha so only the RGB values are compared.
        placeholder.insert(colour.rgb() & 0xffffff);
    }
    // If the art contained a placeholder colour, a zero banned count could not tell the two
    // renderers apart.
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    const PixelArtVidazRenderer renderer;
    std::vector<SillyTurtlePresentation> presentations{{State::idle}, {State::grabbed}, {State::flying}, {State::landing}};
    // Six walking frames, one presentation each, alongside the four fixed states and every action.
    for (int frame = 0; frame < 6; ++frame) presentations.push_back({State::walking, {}, false, 1, false, frame});
    for (VidazAction action : VidazActions::allCases) presentations.push_back({State::action, action, true});
    for (const SillyTurtlePresentation& p : presentations) {
        // 104 by 80 is twice the 52 by 40 canvas.
        QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.draw(painter, p, QRectF(0, 0, 104, 80));
        painter.end();
        const ColourCount seen = countColours(argb(image), QRect(0, 0, 104, 80), art, placeholder);
        // Each presentation must paint more than 1500 pixels in art colours and none in
        // placeholder colours.
        EXPECT_GT(seen.art, 1500) << SillyTurtleLooks::vidaz().actionStem(p.action.index) << " in state " << static_cast<int>(p.state);
        EXPECT_EQ(seen.banned, 0);
    }
    // Waits again for the preload stems' decodes, so none is still running when the test returns.
    waitForBackgroundDecodes(PixelArtVidazRenderer::preloadStems());
}

}  // namespace
}  // namespace glimmets
