#include "VozeruzoView.h"

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand", "-walk-sheet", "-poke-sheet", "-edge-chill", "-edge-chill-sheet",
              "-camouflage-still", "-lawn-chair", "-lawn-chair-lounge", "-lawn-chair-away", "-drink-sheet",
              "-window-peek-top-sheet", "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-still",
              "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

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
        .preloadCandidateNames = preloadCandidates(std::string(VozeruzoModel::speciesID)),
        .preloadResourceNames = {"vozeruzo-grabbed-hand", "vozeruzo-flying", "vozeruzo-landing"},
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerVozeruzo())

}  // namespace glimmets
