#include "Characters/Octopus/OctopusView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

OctopusView::OctopusView(std::unique_ptr<OctopusRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : makeOctopusRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
}

OctopusView::~OctopusView() = default;

void OctopusView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* octopus = dynamic_cast<const OctopusModel*>(&behavior);
    if (!octopus) return;
    apply({octopus->state(), octopus->facing(), octopus->eyesClosed()});
}

bool OctopusView::apply(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

void OctopusView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.eyesClosed, QRectF(rect()));
}

}  // namespace glimmets
