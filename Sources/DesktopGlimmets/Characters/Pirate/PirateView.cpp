/*
 * Feeds the Pirate model's state, facing, blink and walk frame into the stored presentation, then
 * paints it through the renderer, passing the uptime as the dangle phase only while he is grabbed.
 */
#include "Characters/Pirate/PirateView.h"

#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>

namespace glimmets {

PirateView::PirateView(std::unique_ptr<PirateRenderer> renderer)
    : GlimmetPresentedPointerView(GlimmetPointerGesture::Mode::gated, std::move(renderer), &makePirateRenderer) {}

void PirateView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* pirate = dynamic_cast<const PirateModel*>(&behavior);
    if (!pirate) return;
    apply({pirate->state(), pirate->facing(), pirate->eyesClosed(), pirate->walkFrame()});
}

bool PirateView::apply(const Presentation& next) {
    if (store(next)) return true;
    // When store marks no repaint, a grabbed pirate still repaints, because his phase comes from
    // the clock rather than the model; in other states nothing changed and the call reports false.
    if (presentation().state != PirateState::grabbed) return false;
    update();  // the dangle moves with the clock
    return true;
}

void PirateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Presentation& shown = presentation();
    // A zero phase keeps the dangle still outside the grab, while uptime in seconds drives the
    // sway and squash while he is held.
    const double phase = shown.state == PirateState::grabbed ? GlimmetViewPointer::uptime() : 0;
    renderer().draw(painter, shown.state, shown.facing, phase, shown.eyesClosed, shown.walkFrame, QRectF(rect()));
}

}  // namespace glimmets
