/*
 * Keeps the Knight's state, facing and walk frame, and paints them through its renderer over the
 * whole widget. apply goes through GlimmetViewDirty, so only a changed triple schedules a repaint.
 */
#include "Characters/Knight/KnightView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

// A null renderer is replaced by makeKnightRenderer's choice. The translucent background leaves
// only the figure visible.
KnightView::KnightView(std::unique_ptr<KnightRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : makeKnightRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
}

KnightView::~KnightView() = default;

bool KnightView::apply(KnightState state, double facing, int walkFrame) {
    return GlimmetViewDirty::apply(*this, Presentation{state, facing, walkFrame}, presentation_);
}

// Only a KnightModel supplies its own triple. For any other behaviour, airborne is checked before
// ground motion, so a creature that is both flies. Flying and idle reset the walk frame to 0,
// patrol keeps it, and all three keep the current facing.
void KnightView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* knight = dynamic_cast<const KnightModel*>(&behavior)) {
        apply(knight->state(), knight->facing(), knight->walkFrame());
    } else if (behavior.isAirborne()) {
        apply(KnightState::flying, presentation_.facing, 0);
    } else if (behavior.wantsGroundMotion()) {
        apply(KnightState::patrol, presentation_.facing, presentation_.walkFrame);
    } else {
        apply(KnightState::idle, presentation_.facing, 0);
    }
}

void KnightView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.walkFrame, QRectF(rect()));
}

}  // namespace glimmets
