#include "Characters/NeonGauntlet/RazorView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QPainter>

#include <array>

namespace glimmets {

RazorView::RazorView(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<RazorRenderer> renderer)
    : NeonGauntletFighterView(RazorModel::speciesID, std::move(defaults)),
      renderer_(renderer ? std::move(renderer) : makeRazorRenderer()) {}

RazorView::~RazorView() = default;

void RazorView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const RazorModel*>(&behavior);
    if (!model) return;
    const bool hadOwnCanvas = PixelArtRazorRenderer::hasOwnCanvas(presentation_.state);
    if (!GlimmetViewDirty::apply(*this, RazorPresentation::of(*model), presentation_)) return;
    ++redraws_;
    settleOwnCanvas(hadOwnCanvas, PixelArtRazorRenderer::hasOwnCanvas(presentation_.state));
}

void RazorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void RazorView::appendMenu(QMenu& menu, GlimmetWindowController& controller) {
    static constexpr std::array kinds{GlimmetWorldObjectKind::beerBottle, GlimmetWorldObjectKind::policeBaton,
                                      GlimmetWorldObjectKind::trashBin};
    appendObjectsMenu(menu, controller, kinds);
}

}  // namespace glimmets
