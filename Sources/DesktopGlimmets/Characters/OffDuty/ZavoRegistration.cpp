#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand"})
        .run("-walk", 0, 6)
        .run("-poke", 0, 2)
        .own({"-edge-chill", "-edge-chill-drink-sheet", "-drink-sheet", "-lawn-chair-deploy-00",
              "-lawn-chair-lounge", "-lawn-chair-away"})
        .run("-mountain-mug", 0, 2)
        .run("-lunch", 0, 2)
        .own({"-snowball-impact-sheet", "-window-peek-top-sheet", "-window-peek-bottom-one-flipper",
              "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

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
        .preloadCandidateNames = preloadCandidates(std::string(ZavoModel::speciesID)),
        .preloadResourceNames = {"zavo-grabbed-hand", "zavo-flying", "zavo-landing"},
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerZavo())

}  // namespace glimmets
