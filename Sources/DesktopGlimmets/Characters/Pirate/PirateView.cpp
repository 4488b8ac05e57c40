#include "Characters/Pirate/PirateView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>

namespace glimmets {

PirateView::PirateView(std::unique_ptr<PirateRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : makePirateRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

PirateView::~PirateView() = default;

void PirateView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* pirate = dynamic_cast<const PirateModel*>(&behavior);
    if (!pirate) return;
    apply({pirate->state(), pirate->facing(), pirate->eyesClosed(), pirate->walkFrame()});
}

bool PirateView::apply(const Presentation& next) {
    if (GlimmetViewDirty::apply(*this, next, presentation_)) return true;
    if (presentation_.state != PirateState::grabbed) return false;
    update();  // the dangle moves with the clock
    return true;
}

void PirateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double phase = presentation_.state == PirateState::grabbed ? GlimmetViewPointer::uptime() : 0;
    renderer_->draw(painter, presentation_.state, presentation_.facing, phase, presentation_.eyesClosed,
                    presentation_.walkFrame, QRectF(rect()));
}

}  // namespace glimmets
