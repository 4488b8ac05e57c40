/*
 * Registers JohnStick with the species catalog: a model with the drag, facing and stand-still
 * conformance rows, and a user-resizable view whose resize design size is the same tallDesignSize
 * the view sizes itself from.
 */
#include "Characters/JohnStick/JohnStickView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Preload names the species' own idle-blink sheet, the walk run given by 0 and 5, and the shared
// kit; artStems reuses the renderer's table, so the catalog and the renderer ask for the same
// names.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = JohnStickModel::speciesID,
    .makeBehavior = [] { return std::make_unique<JohnStickModel>(JohnStickTuning{}); },
    .makeView = [] { return std::make_unique<JohnStickView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("JohnStickModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "JohnStickView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true,
                                              .resizableDesignSize = JohnStickView::tallDesignSize},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(JohnStickModel::speciesID)
        .own({"-idle-blink"})
        .run("-walk", 0, 5)
        .withKit(),
    .artStems = [] { return PixelArtJohnStickRenderer::artStems().allStems(); },
}))

}  // namespace glimmets
