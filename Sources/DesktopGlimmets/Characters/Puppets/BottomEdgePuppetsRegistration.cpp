#include "BottomEdgePuppetView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <algorithm>

namespace glimmets {

namespace {

// One puppet: its own model and view classes over the shared machine, its look and gag rows.
template <class Model>
bool registerPuppet(std::string modelName, std::string viewName) {
    using View = BottomEdgePuppetSpeciesView<Model>;
    const BottomEdgePuppetLook& look = View::speciesLook();
    std::vector<std::string> preload{look.stem("-grabbed"), look.stem("-flying"), look.stem("-landing")};
    for (const std::string& stem : look.allStems()) {
        if (stem.find("-idle") == std::string::npos && std::find(preload.begin(), preload.end(), stem) == preload.end()) {
            preload.push_back(stem);
        }
    }
    return registerSpecies({
        .speciesID = look.speciesID,
        .makeBehavior = [] { return std::make_unique<Model>(); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::move(modelName), .adoptsDragFacing = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::move(viewName),
                                                  .group = GlimmetViewConformanceGroup::largePixel,
                                                  .adoptsAnimationTicking = true},
        // The throw's poses and the gag's art.
        .preloadResourceNames = std::move(preload),
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerPuppet<CaptainCrayonModel>("CaptainCrayonModel", "CaptainCrayonView") &
                      registerPuppet<GhostieModel>("GhostieModel", "GhostieView") &
                      registerPuppet<PrincessDazovovModel>("PrincessDazovovModel", "PrincessDazovovView") &
                      registerPuppet<ProfessorScribblesModel>("ProfessorScribblesModel", "ProfessorScribblesView") &
                      registerPuppet<RexTapeModel>("RexTapeModel", "RexTapeView") &
                      registerPuppet<SirLudwigModel>("SirLudwigModel", "SirLudwigView"))

}  // namespace glimmets
