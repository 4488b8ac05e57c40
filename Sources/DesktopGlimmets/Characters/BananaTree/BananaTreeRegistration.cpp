#include "Characters/BananaTree/BananaTreeView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/BananaTree/BananaTreeRenderers.h"

namespace glimmets {

// The Banana Tree: placed, dragged and thrown by the user.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BananaTreeModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BananaTreeModel>(BananaTreeTuning{}); },
    .makeView = [] { return std::make_unique<BananaTreeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BananaTreeModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "BananaTreeView"},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(BananaTreeModel::speciesID)
        .own({"-idle", "-pick"})
        .unique(),
    .artStems = [] { return PixelArtBananaTreeRenderer::allStems(); },
}))

}  // namespace glimmets
