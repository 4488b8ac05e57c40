/*
 * A spider content view that draws through one renderer, chosen once at construction.
 * applyBehavior turns the model into a drawn state and repaints only when that state changes.
 * paintEvent hands the cached state and the whole widget rectangle to the renderer.
 */
#include "Characters/Climber/ClimberView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

namespace glimmets {

ClimberView::ClimberView() : ClimberView(chooseRenderer()) {}

ClimberView::ClimberView(std::unique_ptr<ClimberRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderClimberRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ClimberView::~ClimberView() = default;

std::unique_ptr<ClimberRenderer> ClimberView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtClimberRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtClimberRenderer, PlaceholderClimberRenderer>(stems, hasImages);
}

ClimberState ClimberView::drawnState(const ClimberModel& model) {
    const ClimberState state = model.state();
    const bool nest = state == ClimberState::webbing || state == ClimberState::cocooning;
    // Perched outside the nest states draws as climbing: walking and perched gives climbing, while
    // webbing and perched stays webbing.
    return !nest && model.isPerched() ? ClimberState::climbing : state;
}

GlimmetEdgeInsets ClimberView::contactFrameInsets() const {
    // The insets come from designSize, not the live size: 80 × 0.17 = 13.6, 104 × 0.22 = 22.88
    // twice, and 0. A 52 × 40 hatchling view therefore reports the same values.
    return {designSize.height * 0.17, designSize.width * 0.22, 0, designSize.width * 0.22};
}

void ClimberView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* spider = dynamic_cast<const ClimberModel*>(&behavior);
    // Other behaviors leave the cached state unchanged.
    if (!spider) return;
    const ClimberState next = drawnState(*spider);
    if (next == state_) return;
    state_ = next;
    update();
}

void ClimberView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, state_, QRectF(rect()));
}

}  // namespace glimmets
