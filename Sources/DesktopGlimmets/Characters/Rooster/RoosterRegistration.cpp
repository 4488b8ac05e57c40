#include "Characters/Rooster/RoosterContextMenu.h"
#include "Characters/Rooster/RoosterView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Rooster/RoosterRenderer.h"

namespace glimmets {

// The Rooster: its three signature acts come from its own menu; it has no click reaction.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(RoosterModel::speciesID),
    .makeBehavior = [] { return std::make_unique<RoosterModel>(RoosterTuning::catalogue()); },
    .makeView = [] { return std::make_unique<RoosterView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RoosterModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RoosterView", .adoptsAnimationTicking = true},
    .menu = &RoosterContextMenu::appendRoosterItems,
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(RoosterModel::speciesID)
        .own({"-idle-blink"})
        .run("-walk", 0, 3)
        .run("-run", 0, 3)
        .withKit(),
    .preloadResourceNames = {"rooster-grabbed", "rooster-flying", "rooster-landing"},
    .artStems = [] { return PixelArtRoosterRenderer::allStems(); },
}))

}  // namespace glimmets
