#include "Characters/Ruzara/RuzaraHostCompanion.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// Ruzara: a click conjures, his menu holds "Conjure", his companion pushes reduce motion, and the first
// of him brings the pointer-rivalry and teleport passes.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "ruzara",
    .makeBehavior = [] {
        return std::make_unique<RuzaraModel>(RuzaraTuning(), std::nullopt, GlimmetCreatureServices::activityPolicySource());
    },
    .makeView = [] { return std::make_unique<RuzaraView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RuzaraModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true,
                                                .usesPointerMicroPhysics = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RuzaraView",
                                              .group = GlimmetViewConformanceGroup::own,
                                              .adoptsAnimationTicking = true},
    .menu = &RuzaraContextMenu::appendRuzaraItems,
    .preloadResourceNames = {"ruzara-grabbed", "ruzara-flying", "ruzara-landing"},
    .attachCompanions =
        [](GlimmetWindowController& host) {
            host.addCompanion(std::make_unique<RuzaraHostCompanion>());
            RuzaraHostCompanion::installPasses(GlimmetRoster::shared());
        },
}))

}  // namespace glimmets
