#include "Characters/Magnet/MagnetPullCompanion.h"
#include "Characters/Magnet/MagnetView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Magnet/MagnetRenderers.h"

namespace glimmets {

// The Magnet: picked up at the press, and while the user drags it its pull draws the other creatures in.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = MagnetModel::speciesID,
    .makeBehavior = [] { return std::make_unique<MagnetModel>(MagnetTuning{}); },
    .makeView = [] { return std::make_unique<MagnetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "MagnetModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "MagnetView"},
    .attachCompanions = [](GlimmetWindowController& host) { MagnetPullCompanion::of(host); },
    .artStems = [] { return PixelArtMagnetRenderer::allStems(); },
}))

}  // namespace glimmets
