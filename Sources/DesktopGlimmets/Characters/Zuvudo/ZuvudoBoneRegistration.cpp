#include "ZuvudoBoneFetchInteractionCoordinator.h"
#include "ZuvudoBoneView.h"
#include "Characters/Zuvudo/ZuvudoBoneModel.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/Zuvudo/PixelArtZuvudoBoneRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle", "-flying", "-collection-icon"}).asGathered();
}

}  // namespace

// The guide bone: a creature of its own, with the shared context menu only. Its view's scaling is its
// own (uniform, at the global pixel scale).
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ZuvudoGlimmetGuideIdentity::boneSpeciesID),
    .makeBehavior = [] { return std::make_unique<ZuvudoBoneModel>(); },
    .makeView = [] { return std::make_unique<ZuvudoBoneView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZuvudoBoneModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZuvudoBoneView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = preloadCandidates(std::string(ZuvudoGlimmetGuideIdentity::boneSpeciesID)),
    // The fetch needs its coordinator as soon as a bone or Zuvudo lives.
    .attachCompanions = [](GlimmetWindowController&) {
        ZuvudoBoneFetchInteractionCoordinator::installIn(GlimmetRoster::shared());
    },
    .artStems =
        [] {
            return std::vector<std::string>{PixelArtZuvudoBoneRenderer::idleStem,
                                            PixelArtZuvudoBoneRenderer::flyingStem};
        },
}))

}  // namespace glimmets
