/*
 * Registers the Caffeinated Chibi species with default tuning, the drag, facing and stand-still
 * conformance row, and a preload row. The row holds its own sip picture, a run of walk frames and
 * the kit. Its art stems are all the stems of the pixel-art renderer.
 */
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = CaffeinatedChibiModel::speciesID,
    .makeBehavior = [] { return std::make_unique<CaffeinatedChibiModel>(CaffeinatedChibiTuning{}); },
    .makeView = [] { return std::make_unique<CaffeinatedChibiView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("CaffeinatedChibiModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "CaffeinatedChibiView"},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(CaffeinatedChibiModel::speciesID)
        .own({"-sip"})
        .run("-walk", 0, 5)
        .withKit(),
    .artStems = [] { return PixelArtCaffeinatedChibiRenderer::artStems().allStems(); },
}))

}  // namespace glimmets
