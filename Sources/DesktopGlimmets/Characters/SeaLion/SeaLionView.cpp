#include "Characters/SeaLion/SeaLionView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

SeaLionView::SeaLionView(std::unique_ptr<SeaLionRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : makeSeaLionRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

SeaLionView::~SeaLionView() = default;

void SeaLionView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* seaLion = dynamic_cast<const SeaLionModel*>(&behavior)) {
        apply(seaLion->stagePresentation());
        return;
    }
    SeaLionPresentation fallback;
    if (behavior.presentation().landing) {
        fallback.state = SeaLionState::landing;
    } else if (behavior.isAirborne()) {
        fallback.state = SeaLionState::airborne;
    }
    apply(fallback);
}

bool SeaLionView::apply(const SeaLionPresentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

void SeaLionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

}  // namespace glimmets
