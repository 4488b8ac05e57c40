#include "VozeruzoView.h"

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerVozeruzo() {
    return registerSpecies({
        .speciesID = std::string(VozeruzoModel::speciesID),
        .makeBehavior =
            [] {
                VozeruzoModel::Sources sources;
                // The activity mode as the settings hold it at each offer; one lawn chair at a time
                // across the off-duty loungers.
                sources.activityPolicy = GlimmetCreatureServices::activityPolicySource();
                sources.adopt(OffDutyPropAdmission::make(VozeruzoModel::speciesID));
                return std::make_unique<VozeruzoModel>(VozeruzoTuning(), std::move(sources));
            },
        .makeView = [] { return std::make_unique<VozeruzoView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VozeruzoModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VozeruzoView",
                                                  .group = GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true,
                                                  .adoptsAnimationTicking = true},
        .preloadResourceNames = {"vozeruzo-grabbed-hand", "vozeruzo-flying", "vozeruzo-landing"},
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerVozeruzo())

}  // namespace glimmets
