// The guide bone's shipped sprites (Art/zuvudo-bone, rendered by the build): both frames its renderer
// asks for are there and survive the loader untouched, share one canvas that fills the 24 x 18 panel at
// exactly 2x, differ in shape, and the view the app makes draws the art's colours, not the placeholder's.

#include "Characters/Zuvudo/PixelArtZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/PlaceholderZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/ZuvudoBoneView.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using State = ZuvudoBoneState;

const std::vector<std::string> stems{PixelArtZuvudoBoneRenderer::idleStem, PixelArtZuvudoBoneRenderer::flyingStem};

QImage draw(const ZuvudoBoneRenderer& renderer, State state) {
    QImage image(24, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, QRectF(0, 0, 24, 18));
    painter.end();
    return argb(image);
}

TEST(ZuvudoBoneArt, BothFramesShipOnOneCanvasWithTheirOwnShapes) {
    useShippedBundle();
    for (const auto& stem : stems) {
        expectDecodesIntact(stem);
        EXPECT_EQ(fileImage(stem).size(), QSize(12, 9)) << stem << ": the 24 x 18 panel at 2x";
    }
    EXPECT_NE(silhouette(fileImage(stems[0])), silhouette(fileImage(stems[1])));
    // Lying on the floor: its lowest row is the canvas's.
    EXPECT_EQ(paintedBox(fileImage(stems[0])).bottom(), 8);
    EXPECT_EQ(paintedBox(fileImage(stems[0])).width(), 12);
}

TEST(ZuvudoBoneArt, TheAppPicksThePixelArtAndDrawsItCrispInItsColours) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    ZuvudoBoneView view;
    EXPECT_NE(dynamic_cast<const PixelArtZuvudoBoneRenderer*>(&view.renderer()), nullptr);

    PixelArt::preload(stems);
    const std::set<QRgb> art = artColours(stems);
    const std::set<QRgb> placeholder{PlaceholderZuvudoBoneRenderer::barColour().rgb() & 0xffffff};
    EXPECT_FALSE(art.contains(*placeholder.begin()));

    const PixelArtZuvudoBoneRenderer renderer;
    for (const State state : {State::idle, State::grabbed, State::airborne, State::landing, State::controlled}) {
        SCOPED_TRACE(static_cast<int>(state));
        const std::string stem = state == State::airborne ? stems[1] : stems[0];
        EXPECT_EQ(draw(renderer, state), fileImage(stem).scaled(24, 18)) << "each art pixel a 2 x 2 block";
        const ColourCount count = countColours(draw(renderer, state), QRect(0, 0, 24, 18), art, placeholder);
        EXPECT_EQ(count.other, 0);
        EXPECT_EQ(count.banned, 0);
        EXPECT_GT(count.art, 250);
    }
    waitForBackgroundDecodes(stems);
}

}  // namespace
}  // namespace glimmets
