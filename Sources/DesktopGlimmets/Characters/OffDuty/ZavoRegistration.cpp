#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerZavo() {
    return registerSpecies({
        .speciesID = std::string(ZavoModel::speciesID),
        .makeBehavior =
            [] {
                ZavoModel::Sources sources;
                // The activity mode as the settings hold it at each idle end; one prop gag at a time
                // across the off-duty loungers.
                sources.activityPolicy = GlimmetCreatureServices::activityPolicySource();
                sources.adopt(OffDutyPropAdmission::make(ZavoModel::speciesID));
                return std::make_unique<ZavoModel>(ZavoTuning(), std::move(sources));
            },
        .makeView = [] { return std::make_unique<ZavoView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "ZavoModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "ZavoView",
                                                  .group = GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true,
                                                  .adoptsAnimationTicking = true},
        .preloadResourceNames = {"zavo-grabbed-hand", "zavo-flying", "zavo-landing"},
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerZavo())

}  // namespace glimmets
