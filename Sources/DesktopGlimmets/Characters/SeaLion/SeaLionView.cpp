/*
 * Draws the sea lion from its own model's stage presentation, or, for a foreign behaviour, a
 * landing, airborne or default presentation derived from that behaviour.
 */
#include "Characters/SeaLion/SeaLionView.h"

#include <QPainter>

namespace glimmets {

SeaLionView::SeaLionView(std::unique_ptr<SeaLionRenderer> renderer)
    : GlimmetPresentedPointerView(GlimmetPointerGesture::Mode::gated, std::move(renderer),
                                  [] { return makeSeaLionRenderer(); }) {}

void SeaLionView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* seaLion = dynamic_cast<const SeaLionModel*>(&behavior)) {
        apply(seaLion->stagePresentation());
        return;
    }
    // Landing is checked before airborne; any other foreign state draws the default presentation.
    SeaLionPresentation fallback;
    if (behavior.presentation().landing) {
        fallback.state = SeaLionState::landing;
    } else if (behavior.isAirborne()) {
        fallback.state = SeaLionState::airborne;
    }
    apply(fallback);
}

void SeaLionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer().draw(painter, presentation(), QRectF(rect()));
}

}  // namespace glimmets
