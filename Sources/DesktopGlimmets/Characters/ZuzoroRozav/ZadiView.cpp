/*
 * Supplies Zadi's drawing and menu: placeholder shapes, a pixel-art renderer built with those
 * shapes as its placeholder, and the member setup giving the menu beats, the gyoza placement item
 * and the starting pose.
 */
#include "ZadiView.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

// The eye ovals carry onlyWithOpenEyes, so a blink drops them; the hair and eyes are placed by
// offsets from the maxY edge, not the top.
ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderZadiRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    return {28, 10, 8,
            {{.kind = Shape::Kind::body, .colour = QColor::fromRgbF(0.42f, 0.52f, 0.28f)},
             {.dx = -18, .dy = 18, .width = 36, .height = 10, .colour = QColor::fromRgbF(0.72f, 0.18f, 0.2f),
              .cornerRadius = 3},
             {.kind = Shape::Kind::oval, .dx = -16, .fromY = Shape::FromY::maxY, .dy = -28, .width = 32, .height = 22,
              .colour = QColor::fromRgbF(0.2f, 0.16f, 0.12f)},
             {.kind = Shape::Kind::oval, .dx = -6, .fromY = Shape::FromY::maxY, .dy = -34, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 4, .fromY = Shape::FromY::maxY, .dy = -34, .width = 5, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true}}};
}

PixelArtZadiRenderer::PixelArtZadiRenderer()
    : ZuzoroRozavPixelArtRenderer(singlePoseBeatArt<ZadiAction>(ZadiView::species, &ZizodoVozadIdentity::zadiLargeWalkStem),
                                  PlaceholderZadiRenderer()) {}

// Menu beats come from Zadi's manual roster, and the first presentation is the stir beat at frame
// 0.
ZuzoroRozavView::MemberSetup ZadiView::setup() {
    return {menuBeatsOf(ZadiActions::manualRoster), {{GlimmetWorldObjectKind::gyoza, "Place Gyoza"}},
            {.action = static_cast<int>(ZadiAction::stir), .actionFrame = 0}};
}

}  // namespace glimmets
