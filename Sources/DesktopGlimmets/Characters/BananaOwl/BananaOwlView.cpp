#include "Characters/BananaOwl/BananaOwlView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

BananaOwlView::BananaOwlView(std::unique_ptr<BananaOwlRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press),
      renderer_(renderer ? std::move(renderer) : makeBananaOwlRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // A click is the owl's own: the host's click reaction is not used.
    pointer().setClickHandler([this](GlimmetContentView&) { poke(); });
}

BananaOwlView::~BananaOwlView() = default;

void BananaOwlView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* owl = dynamic_cast<const BananaOwlModel*>(&behavior);
    if (!owl) return;
    // The host hands its own model over as read-only; the click reaction is the one change the view makes.
    model_ = const_cast<BananaOwlModel*>(owl);
    apply({owl->state(), owl->facing(), owl->walkFrame(), owl->cakePiece()});
}

bool BananaOwlView::apply(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

void BananaOwlView::poke() {
    if (model_ && model_->poke()) applyBehavior(*model_);
}

void BananaOwlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.walkFrame, presentation_.cakePiece,
                    QRectF(rect()));
}

}  // namespace glimmets
