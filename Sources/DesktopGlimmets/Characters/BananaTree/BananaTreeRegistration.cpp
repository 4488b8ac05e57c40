#include "Characters/BananaTree/BananaTreeView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle", "-pick"}).unique();
}

}  // namespace

// The Banana Tree: placed, dragged and thrown by the user.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BananaTreeModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BananaTreeModel>(BananaTreeTuning{}); },
    .makeView = [] { return std::make_unique<BananaTreeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BananaTreeModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "BananaTreeView"},
    .preloadCandidateNames = preloadCandidates(BananaTreeModel::speciesID),
}))

}  // namespace glimmets
