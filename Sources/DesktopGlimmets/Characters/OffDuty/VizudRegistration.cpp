#include "VizudSnowTossCoordinator.h"
#include "VizudView.h"

#include "Characters/OffDuty/VizudModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand", "-idle-00-sheet"})
        .run("-walk", 0, 6)
        .run("-poke", 0, 2)
        .own({"-edge-chill", "-edge-chill-00-sheet", "-thermos-drink-sheet", "-snow-toss-sheet"})
        .run("-lawn-chair-deploy", 0, 4)
        .own({"-lawn-chair-lounge", "-lawn-chair-away", "-window-peek-top-sheet",
              "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

bool registerVizud() {
    return registerSpecies({
        .speciesID = std::string(VizudModel::speciesID),
        .makeBehavior =
            [] {
                VizudModel::Sources sources;
                // The activity mode as the settings hold it at each offer; one prop gag at a time
                // across the off-duty loungers.
                sources.activityPolicy = GlimmetCreatureServices::activityPolicySource();
                sources.adopt(OffDutyPropAdmission::make(VizudModel::speciesID));
                return std::make_unique<VizudModel>(VizudTuning(), std::move(sources));
            },
        .makeView = [] { return std::make_unique<VizudView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VizudModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VizudView",
                                                  .group = GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true,
                                                  .adoptsAnimationTicking = true},
        .preloadCandidateNames = preloadCandidates(std::string(VizudModel::speciesID)),
        .preloadResourceNames = {"vizud-grabbed-hand", "vizud-flying", "vizud-landing"},
        // The snow toss needs its coordinator as soon as a Vizud lives.
        .attachCompanions = [](GlimmetWindowController&) {
            VizudSnowTossCoordinator::installIn(GlimmetRoster::shared());
        },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerVizud())

}  // namespace glimmets
