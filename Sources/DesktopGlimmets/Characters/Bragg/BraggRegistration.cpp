/*
 * Registers Bragg with the species catalog: factories for the model (default tuning) and the view,
 * the conformance rows each is checked against, the names to preload (its own blink and icon, the
 * boast and walk runs, and the shared kit), and the art stems taken from the pixel-art renderer.
 */
#include "Characters/Bragg/BraggView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BraggModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BraggModel>(BraggTuning{}); },
    .makeView = [] { return std::make_unique<BraggView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("BraggModel"),
    .viewConformance = GlimmetConformanceRows::userResizableView("BraggView", true),
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(BraggModel::speciesID)
        .own({"-idle-blink", "-collection-icon"})
        .run("-boast", 0, 4)
        .run("-walk", 0, 5)
        .withKit(),
    .artStems = [] { return PixelArtBraggRenderer::artStems().allStems(); },
}))

}  // namespace glimmets
