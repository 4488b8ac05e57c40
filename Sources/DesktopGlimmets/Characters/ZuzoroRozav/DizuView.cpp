/*
 * Defines Dizu's placeholder shapes, her pixel-art renderer built from the shared single-pose beat
 * art, and the setup the pose-member view reads. That setup holds the roster beats, a tea entry,
 * and a start on staff lean, frame 0.
 */
#include "DizuView.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderDizuRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    // Both eye ovals share this colour.
    const QColor eyes = Qt::black;
    // Lists the body first, then the large beard oval, then two small eyes that are flagged to
    // appear only while the eyes are open.
    return {28, 10, 8,
            {{.kind = Shape::Kind::body, .colour = QColor::fromRgbF(0.42f, 0.32f, 0.22f)},
             {.kind = Shape::Kind::oval, .dx = -18, .fromY = Shape::FromY::maxY, .dy = -40, .width = 36, .height = 28,
              .colour = QColor::fromRgbF(0.92f, 0.92f, 0.92f)},
             {.kind = Shape::Kind::oval, .dx = -6, .fromY = Shape::FromY::maxY, .dy = -30, .width = 4, .height = 3,
              .colour = eyes, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 4, .fromY = Shape::FromY::maxY, .dy = -30, .width = 4, .height = 3,
              .colour = eyes, .onlyWithOpenEyes = true}}};
}

// Each beat has one pose; the large walk comes from Dizu's walk-stem function, and Dizu's
// placeholder is handed to the base.
PixelArtDizuRenderer::PixelArtDizuRenderer()
    : ZuzoroRozavPixelArtRenderer(singlePoseBeatArt<DizuAction>(DizuView::species, &ZizodoVozadIdentity::dizuLargeWalkStem),
                                  PlaceholderDizuRenderer()) {}

ZuzoroRozavView::MemberSetup DizuView::setup() {
    // Tea is the only object entry, and the beats follow the manual roster's order.
    return {menuBeatsOf(DizuActions::manualRoster), {{GlimmetWorldObjectKind::tea, "Place Tea\u2026", true}},
            {.action = static_cast<int>(DizuAction::staffLean), .actionFrame = 0}};
}

}  // namespace glimmets
