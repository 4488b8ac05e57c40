#include "Characters/Climber/ClimberView.h"

namespace glimmets {

ClimberView::ClimberView() : ClimberView(chooseRenderer()) {}

ClimberView::ClimberView(std::unique_ptr<ClimberRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetPointerGesture::Mode::immediate) {}

ClimberView::~ClimberView() = default;

ClimberState ClimberView::drawnState(const ClimberModel& model) {
    const ClimberState state = model.state();
    const bool nest = state == ClimberState::webbing || state == ClimberState::cocooning;
    return !nest && model.isPerched() ? ClimberState::climbing : state;
}

GlimmetEdgeInsets ClimberView::contactFrameInsets() const {
    return {designSize.height * 0.17, designSize.width * 0.22, 0, designSize.width * 0.22};
}

void ClimberView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* spider = dynamic_cast<const ClimberModel*>(&behavior);
    if (!spider) return;
    showState(drawnState(*spider));
}

}  // namespace glimmets
