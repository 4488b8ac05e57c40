#include "Characters/NeonGauntlet/VovadView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QPainter>

#include <array>

namespace glimmets {

VovadView::VovadView(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<VovadRenderer> renderer)
    : NeonGauntletFighterView(VovadModel::speciesID, std::move(defaults)),
      renderer_(renderer ? std::move(renderer) : makeVovadRenderer()) {}

VovadView::~VovadView() = default;

void VovadView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const VovadModel*>(&behavior);
    if (!model) return;
    const bool hadOwnCanvas = PixelArtVovadRenderer::hasOwnCanvas(presentation_.state);
    if (!GlimmetViewDirty::apply(*this, VovadPresentation::of(*model), presentation_)) return;
    ++redraws_;
    settleOwnCanvas(hadOwnCanvas, PixelArtVovadRenderer::hasOwnCanvas(presentation_.state));
}

void VovadView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void VovadView::appendMenu(QMenu& menu, GlimmetWindowController& controller) {
    static constexpr std::array kinds{GlimmetWorldObjectKind::beerBottle, GlimmetWorldObjectKind::trashBin};
    appendObjectsMenu(menu, controller, kinds);
}

}  // namespace glimmets
