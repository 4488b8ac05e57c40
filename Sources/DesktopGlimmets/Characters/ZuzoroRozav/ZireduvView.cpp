/*
 * Supplies Zireduv's drawing and menu: placeholder shapes, a pixel-art renderer built with those
 * shapes as its placeholder, and the setup with its menu beats, the paper slip item and the
 * mask-peek starting pose.
 */
#include "ZireduvView.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderZireduvRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    // Both eyes share this brown, unlike the white eyes of Zadi and Zira, and onlyWithOpenEyes
    // hides them during a blink.
    const QColor eyes = QColor::fromRgbF(0.45f, 0.28f, 0.18f);
    return {28, 10, 8,
            {{.kind = Shape::Kind::body, .colour = QColor::fromRgbF(0.78f, 0.18f, 0.22f)},
             {.kind = Shape::Kind::oval, .fromX = Shape::FromX::maxX, .dx = -30, .fromY = Shape::FromY::maxY, .dy = -36,
              .width = 26, .height = 20, .colour = Qt::white},
             {.kind = Shape::Kind::oval, .dx = -14, .fromY = Shape::FromY::maxY, .dy = -30, .width = 28, .height = 20,
              .colour = QColor::fromRgbF(0.12f, 0.1f, 0.1f)},
             {.kind = Shape::Kind::oval, .dx = -4, .fromY = Shape::FromY::maxY, .dy = -36, .width = 5, .height = 4,
              .colour = eyes, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 6, .fromY = Shape::FromY::maxY, .dy = -36, .width = 5, .height = 4,
              .colour = eyes, .onlyWithOpenEyes = true}}};
}

// Single-pose-beat art keyed by Zireduv's species and large walk stems, with the placeholder
// renderer passed in beside it.
PixelArtZireduvRenderer::PixelArtZireduvRenderer()
    : ZuzoroRozavPixelArtRenderer(singlePoseBeatArt<ZireduvAction>(ZireduvView::species, &ZizodoVozadIdentity::zireduvLargeWalkStem),
                                  PlaceholderZireduvRenderer()) {}

ZuzoroRozavView::MemberSetup ZireduvView::setup() {
    return {menuBeatsOf(ZireduvActions::manualRoster), {{GlimmetWorldObjectKind::paperSlip, "Drop Paper Slip"}},
            {.action = static_cast<int>(ZireduvAction::maskPeek), .actionFrame = 0}};
}

}  // namespace glimmets
