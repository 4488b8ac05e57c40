/*
 * Shows an Octopus model's state, facing and blink through the renderer it was given or the one
 * makeOctopusRenderer chooses, and a press drags at once.
 */
#include "Characters/Octopus/OctopusView.h"

#include <QPainter>

namespace glimmets {

OctopusView::OctopusView(std::unique_ptr<OctopusRenderer> renderer)
    : GlimmetPresentedPointerView(GlimmetPointerGesture::Mode::immediate, std::move(renderer), &makeOctopusRenderer) {
    // A press drags at once; there is no click for focus to serve.
    setFocusPolicy(Qt::NoFocus);
}

void OctopusView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* octopus = dynamic_cast<const OctopusModel*>(&behavior);
    if (!octopus) return;
    apply({octopus->state(), octopus->facing(), octopus->eyesClosed()});
}

void OctopusView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Presentation& shown = presentation();
    // The widget's own rect, so the renderer fills the whole view.
    renderer().draw(painter, shown.state, shown.facing, shown.eyesClosed, QRectF(rect()));
}

}  // namespace glimmets
