/*
 * Shows the paratrooper. applyBehavior takes the presentation from any behavior, but the state
 * only from a ParatrooperModel, and hands the result to GlimmetViewDirty. paintEvent passes that
 * state, the landing progress and the full view rectangle to the renderer. Mouse events go to the
 * pointer helper first.
 */
#include "GlimmetView.h"

#include "Characters/Paratrooper/ParatrooperModel.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

// A null renderer is replaced by ParatrooperRenderer::makeForNewView().
GlimmetView::GlimmetView(std::unique_ptr<ParatrooperRenderer> renderer)
    : renderer_(renderer ? std::move(renderer) : ParatrooperRenderer::makeForNewView()) {
    // Qt then leaves the parts the renderer doesn't paint transparent.
    setAttribute(Qt::WA_TranslucentBackground);
}

GlimmetView::~GlimmetView() = default;

DesktopSize GlimmetView::preferredSize() const {
    return {designWidth, shown_.presentation.isParachuteVisible ? parachuteHeight : bodyHeight};
}

void GlimmetView::applyBehavior(const GlimmetBehavior& behavior) {
    Shown next{behavior.presentation(), shown_.state};
    // Any other behavior keeps the state last shown.
    if (const auto* paratrooper = dynamic_cast<const ParatrooperModel*>(&behavior)) next.state = paratrooper->state();
    GlimmetViewDirty::apply(*this, next, shown_);
}

GlimmetEdgeInsets GlimmetView::contactFrameInsets() const {
    return {shown_.presentation.isParachuteVisible ? 24.48 : 13.6, 22.88, 0, 22.88};
}

void GlimmetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(&painter, shown_.state, shown_.presentation.landingProgress, QRectF(rect()));
}

void GlimmetView::mousePressEvent(QMouseEvent* event) {
    // The base class gets the event only when pointer_ reports it unhandled.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void GlimmetView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GlimmetView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
