#include "Characters/Slime/SlimeView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QMouseEvent>

namespace glimmets {

SlimeView::SlimeView() : SlimeView(chooseRenderer()) {}

SlimeView::SlimeView(std::unique_ptr<SlimeRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderSlimeRenderer>()) {
    pointer_.setClickHandler([this](GlimmetContentView&) {
        if (clicked_) clicked_();
    });
}

SlimeView::~SlimeView() = default;

std::unique_ptr<SlimeRenderer> SlimeView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtSlimeRenderer::bodyStems();
    return makeArtOrPlaceholder<PixelArtSlimeRenderer, PlaceholderSlimeRenderer>(stems, hasImages);
}

void SlimeView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* slime = dynamic_cast<const SlimeModel*>(&behavior)) {
        showState(slime->state());
        return;
    }
    SlimeState next = SlimeState::idle;
    if (!behavior.presentation().landing && behavior.isAirborne()) next = SlimeState::airborne;
    showState(next);
}

void SlimeView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void SlimeView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void SlimeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
