#include "Characters/Balloon/BalloonView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QMouseEvent>

namespace glimmets {

BalloonView::BalloonView() : BalloonView(chooseRenderer()) {}

BalloonView::BalloonView(std::unique_ptr<BalloonRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderBalloonRenderer>()) {}

BalloonView::~BalloonView() = default;

std::unique_ptr<BalloonRenderer> BalloonView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtBalloonRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtBalloonRenderer, PlaceholderBalloonRenderer>(stems, hasImages);
}

void BalloonView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* balloon = dynamic_cast<const BalloonModel*>(&behavior)) {
        showState(balloon->state());
    } else {
        showState(behavior.isAirborne() ? BalloonState::rising : BalloonState::idle);
    }
}

void BalloonView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void BalloonView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void BalloonView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
