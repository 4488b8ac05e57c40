#include "Characters/SurfaceCreatures/StarfishView.h"

namespace glimmets {

StarfishView::StarfishView(std::unique_ptr<StarfishRenderer> renderer)
    : SurfaceCreatureView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press,
                          std::move(renderer)) {
    pointer().setClickHandler([this](GlimmetContentView&) { poke(); });
}

void StarfishView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* starfish = dynamic_cast<const StarfishModel*>(&behavior);
    if (!starfish) return;
    // The host hands its own model over as read-only; the poke is the one change the view makes.
    model_ = const_cast<StarfishModel*>(starfish);
    apply({starfish->state(), starfish->mood(), starfish->stateProgress()});
}

void StarfishView::poke() {
    if (model_ && model_->poke()) applyBehavior(*model_);
}

}  // namespace glimmets
