#include "BiscuitView.h"
#include "SillyBillyView.h"

#include "SillyBillyBaleEnsembleCoordinator.h"
#include "SillyBillyGroupStareCoordinator.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

void installGroupGags(GlimmetRoster& roster) {
    SillyBillyBaleEnsembleCoordinator::installIn(roster);
    SillyBillyGroupStareCoordinator::installIn(roster);
}

// One goat: its model and view classes over the shared goat behaviour and view.
template <class Model, class View>
bool registerGoat(const SillyBillyLook& look, std::string modelName, std::string viewName) {
    return registerSpecies({
        .speciesID = std::string(Model::speciesID),
        .makeBehavior = [] { return std::make_unique<Model>(); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::move(modelName),
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::move(viewName),
                                                  .group = GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true},
        .menuSection = {},
        // The throw's poses.
        .preloadResourceNames = {look.stem("-grabbed"), look.stem("-flying"), look.stem("-landing")},
        // The goats' group gags need their coordinators as soon as a goat lives.
        .attachCompanions = [](GlimmetWindowController&) { installGroupGags(GlimmetRoster::shared()); },
    });
}

bool registerGoats() {
    return registerGoat<EarlModel, EarlView>(SillyBillyLooks::earl(), "EarlModel", "EarlView") &
           registerGoat<NibblesModel, NibblesView>(SillyBillyLooks::nibbles(), "NibblesModel", "NibblesView") &
           registerGoat<PlonkModel, PlonkView>(SillyBillyLooks::plonk(), "PlonkModel", "PlonkView") &
           registerGoat<StumpsModel, StumpsView>(SillyBillyLooks::stumps(), "StumpsModel", "StumpsView") &
           registerGoat<TippyModel, TippyView>(SillyBillyLooks::tippy(), "TippyModel", "TippyView") &
           registerGoat<BiscuitModel, BiscuitView>(SillyBillyLooks::biscuit(), "BiscuitModel", "BiscuitView");
}

}  // namespace

GLIMMETS_REGISTRATION(registerGoats())

}  // namespace glimmets
