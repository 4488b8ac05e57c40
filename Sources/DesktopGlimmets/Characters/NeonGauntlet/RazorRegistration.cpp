#include "Characters/NeonGauntlet/RazorView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// Razor: his menu is "Objects" (the shared tail follows), and he claims the bottle, the baton and the
// bin of the street fighters' props.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(RazorModel::speciesID),
    .makeBehavior = [] { return std::make_unique<RazorModel>(RazorTuning::standard()); },
    .makeView = [] { return std::make_unique<RazorView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RazorModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RazorView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true},
    .menu = &RazorView::appendMenu,
    .preloadResourceNames = {"razor-grabbed", "razor-flying", "razor-landing", "razor-idle-blink"},
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<RazorModel>(GlimmetWorldObjectModelClass::razor),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::neonGauntletProps,
                                                .kinds = {GlimmetWorldObjectKind::beerBottle,
                                                          GlimmetWorldObjectKind::policeBaton,
                                                          GlimmetWorldObjectKind::trashBin},
                                                .passesOtherKindsOn = true},
    .attachCompanions = [](GlimmetWindowController&) { VovadRazorFightCoordinator::installIn(GlimmetRoster::shared()); },
}))

}  // namespace glimmets
