/*
 * Builds the shared pudgy view for a single species id. The view sizes its panel from that
 * species' current shared pose canvas and accepts only a model of its own species.
 */
#include "TuckitPudgiesView.h"

#include "Catalog/TuckitPudgiesIdentity.h"
#include "Rendering/GlimmetPoseLayout.h"

namespace glimmets {

// requireSpeciesID checks the id before the base class is built, so an unknown id throws before
// any renderer is made.
TuckitPudgiesView::TuckitPudgiesView(std::string_view speciesID, std::shared_ptr<PreferencesSuite> defaults)
    : SquishyDeskPetView(std::string(TuckitPudgiesIdentity::requireSpeciesID(speciesID)),
                         std::make_unique<PixelArtTuckitPudgiesRenderer>(std::string(speciesID)), std::move(defaults)) {}

DesktopSize TuckitPudgiesView::fittedPanel() const {
    const QSizeF canvas = PixelArtTuckitPudgiesRenderer::sharedPoseCanvas(speciesID());
    // The canvas is read on every call, so art that arrives later changes the panel size.
    return GlimmetPoseLayout::panelFittingFillHeight({canvas.width(), canvas.height()}, referencePanel());
}

DesktopSize TuckitPudgiesView::preferredSize() const { return fittedPanel() * userDisplayScale(); }

// dynamic_cast gives null for any behaviour that is not a pudgy model. The const_cast is there
// because the override returns a non-const model pointer.
SquishyDeskPetModel* TuckitPudgiesView::ownModel(const GlimmetBehavior& behavior) const {
    auto* model = dynamic_cast<TuckitPudgiesModel*>(const_cast<GlimmetBehavior*>(&behavior));
    // Another pudgy's model is not ours.
    return model && model->speciesID() == speciesID() ? model : nullptr;
}

}  // namespace glimmets
