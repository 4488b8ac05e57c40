// Zuvudo's shipped sprites (Art/zuvudo, rendered by the build): every frame her renderer and her peek
// stills can ask for is there and survives the loader untouched, the poses differ, the bone and blink
// frames change only what they should, every pose is drawn at exactly twice its pixels, and the view
// the app makes draws her art's colours rather than her placeholder's.

#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Rendering/SpriteStemNaming.h"
#include "../ShippedArtTestSupport.h"
#include "ZuvudoTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using State = ZuvudoState;

std::vector<std::string> figureStems() {
    std::vector<std::string> stems = PixelArtZuvudoRenderer::poseNames();
    for (const std::string& stem : numberedStems("zuvudo-walk-bone", 0, 5)) stems.push_back(stem);
    return stems;
}

std::vector<std::string> peekStems() {
    return {ZuvudoView::windowPeekStem(WindowPeekPose::top), ZuvudoView::windowPeekStem(WindowPeekPose::bottom),
            ZuvudoView::windowPeekStem(WindowPeekPose::side)};
}

// Every figure the view can hand its renderer.
std::vector<ZuvudoFigure> everyFigure() {
    std::vector<ZuvudoFigure> all{{State::idle, 1, false, 0, false}, {State::idle, 1, true, 0, false},
                                  {State::grabbed, 1, false, 0, false}, {State::flying, 1, false, 0, false},
                                  {State::landing, 1, false, 0, false}, {State::idle, 1, false, 0, true}};
    for (int frame = 0; frame < ZuvudoTuning::walkFrameCount; ++frame) {
        all.push_back({State::walking, 1, false, frame, false});
        all.push_back({State::walking, 1, false, frame, true});
    }
    return all;
}

QImage drawFigure(const ZuvudoRenderer& renderer, const ZuvudoFigure& figure) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, figure, QRectF(0, 0, 104, 80));
    painter.end();
    return argb(image);
}

TEST(ZuvudoArt, EveryFrameHerViewAsksForShipsAndDecodesIntact) {
    useShippedBundle();
    std::set<std::string> asked;
    for (const ZuvudoFigure& figure : everyFigure()) asked.insert(PixelArtZuvudoRenderer::frameStem(figure));
    for (const std::string& stem : figureStems()) EXPECT_TRUE(asked.contains(stem)) << stem << " is never shown";
    EXPECT_EQ(asked.size(), figureStems().size());
    for (const auto& stem : figureStems()) expectDecodesIntact(stem);
    for (const auto& stem : peekStems()) expectDecodesIntact(stem);
    EXPECT_EQ(PixelArtZuvudoRenderer::sharedPoseCanvas(), QSizeF(52, 40));
}

TEST(ZuvudoArt, PosesHaveTheirOwnSilhouettesAndBlinkAndBoneChangeOnlyTheirPart) {
    useShippedBundle();
    std::vector<std::string> poses;
    std::vector<Silhouette> shapes;
    for (const auto& stem : figureStems()) {
        const QImage image = fileImage(stem);
        EXPECT_EQ(image.size(), QSize(52, 40)) << stem << ": one canvas for every frame";
        if (stem == "zuvudo-idle-blink") continue;
        poses.push_back(stem);
        shapes.push_back(silhouette(image));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
    }
    // The blink closes the eyes: the same outline, a few pixels changed in the upper part of her head.
    const QImage open = fileImage("zuvudo-idle"), closed = fileImage("zuvudo-idle-blink");
    EXPECT_EQ(silhouette(open), silhouette(closed));
    QRect changed;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 52; ++x) {
            if (open.pixel(x, y) != closed.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_LE(changed.height(), 2);
    EXPECT_GT(changed.left(), 26) << "her head is on the right";
    // Walking with the bone is the walk with the bone at her mouth: the body and legs are untouched.
    for (int frame = 0; frame < 6; ++frame) {
        const QImage walk = fileImage(numberedStem("zuvudo-walk", frame));
        const QImage bone = fileImage(numberedStem("zuvudo-walk-bone", frame));
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 30; ++x) ASSERT_EQ(walk.pixel(x, y), bone.pixel(x, y)) << frame << " at " << x << "," << y;
        }
    }
    for (const auto& stem : peekStems()) EXPECT_FALSE(silhouette(fileImage(stem)).empty()) << stem;
}

TEST(ZuvudoArt, EveryPoseIsDrawnAtExactlyTwiceItsPixels) {
    useShippedBundle();
    // Her renderer cuts a frame to its figure and fits that to the 104 x 80 view: only a figure that spans
    // the whole width (at most 40 rows high) or the whole height (at most 52 wide) lands on the 2x grid.
    for (const auto& stem : figureStems()) {
        const QRect box = paintedBox(fileImage(stem));
        EXPECT_TRUE((box.width() == 52 && box.height() <= 40) || (box.height() == 40 && box.width() <= 52))
            << stem << " " << box.width() << " x " << box.height();
    }
    // The peek stills are placed by their margins: the peeked-over edge is where the figure reaches the
    // canvas's edge.
    const auto pads = [](const std::string& stem) {
        return VuziWindowPeekArt::measuredPads(PixelArtImage::make(fileImage(stem)));
    };
    ASSERT_TRUE(pads("zuvudo-window-peek"));
    EXPECT_EQ(pads("zuvudo-window-peek")->left, 0) << "she comes out from behind the window's side";
    ASSERT_TRUE(pads("zuvudo-window-peek-bottom"));
    EXPECT_EQ(pads("zuvudo-window-peek-bottom")->top, 0) << "her paws hold the bottom edge";
}

TEST(ZuvudoArt, TheAppPicksThePixelArtAndDrawsItCrispInHerColours) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    ZuvudoView view;
    EXPECT_NE(dynamic_cast<const PixelArtZuvudoRenderer*>(&view.renderer()), nullptr);

    std::vector<std::string> all = figureStems();
    for (const auto& stem : peekStems()) all.push_back(stem);
    PixelArt::preload(all);
    const std::set<QRgb> art = artColours(all);
    std::set<QRgb> placeholder;
    for (const QColor& colour : {PlaceholderZuvudoRenderer::bodyColour(), PlaceholderZuvudoRenderer::patchColour(),
                                 PlaceholderZuvudoRenderer::pawColour(), PlaceholderZuvudoRenderer::blueEyeColour(),
                                 PlaceholderZuvudoRenderer::brownEyeColour(), PlaceholderZuvudoRenderer::boneColour()}) {
        placeholder.insert(colour.rgb() & 0xffffff);
    }
    for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << std::hex << colour;

    const PixelArtZuvudoRenderer renderer;
    for (const ZuvudoFigure& figure : everyFigure()) {
        const std::string stem = PixelArtZuvudoRenderer::frameStem(figure);
        const QImage frame = fileImage(stem);
        const QRect box = paintedBox(frame);
        const QImage figureOnly = frame.copy(box).scaled(box.size() * 2);
        QImage expected(104, 80, QImage::Format_ARGB32);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.drawImage(QPoint((104 - figureOnly.width()) / 2, 80 - figureOnly.height()), figureOnly);
        painter.end();
        EXPECT_EQ(drawFigure(renderer, figure), expected) << stem;
    }
    ZuvudoFigure left{State::idle, -1, false, 0, false};
    EXPECT_EQ(drawFigure(renderer, left), drawFigure(renderer, {State::idle, 1, false, 0, false}).mirrored(true, false));
    const ColourCount count = countColours(drawFigure(renderer, {State::idle, 1, false, 0, false}), QRect(0, 0, 104, 80),
                                           art, placeholder);
    EXPECT_EQ(count.other, 0);
    EXPECT_EQ(count.banned, 0);
    EXPECT_GT(count.art, 2500);
    waitForBackgroundDecodes(all);
}

}  // namespace
}  // namespace glimmets
