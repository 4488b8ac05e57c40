/*
 * Implements the Dragon view. The constructor sets a gated, press-anchored gesture and routes
 * clicks to poke. applyBehavior keeps the model and updates presentation_ through
 * GlimmetViewDirty, and paintEvent hands that presentation to the renderer.
 */
#include "Characters/Dragon/DragonView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

DragonView::DragonView(std::unique_ptr<DragonRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press),
      renderer_(renderer ? std::move(renderer) : makeDragonRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    pointer().setClickHandler([this](GlimmetContentView&) { poke(); });
}

DragonView::~DragonView() = default;

void DragonView::applyBehavior(const GlimmetBehavior& behavior) {
    // Const is cast away because the kept model is later poked, which changes it; any other
    // behaviour is ignored.
    auto* dragon = dynamic_cast<DragonModel*>(const_cast<GlimmetBehavior*>(&behavior));
    if (!dragon) return;
    model_ = dragon;
    // A held Dragon shows the stage it rests in.
    GlimmetViewDirty::apply(*this, Presentation{dragon->displayState(), dragon->facing()}, presentation_);
}

void DragonView::poke() {
    if (model_ && model_->poke()) applyBehavior(*model_);
}

void DragonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, QRectF(rect()));
}

}  // namespace glimmets
