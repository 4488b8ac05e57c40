#include "VizudSnowTossCoordinator.h"
#include "VizudView.h"

#include "Characters/OffDuty/VizudModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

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
