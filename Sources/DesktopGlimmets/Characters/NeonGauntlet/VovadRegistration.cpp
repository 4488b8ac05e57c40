#include "Characters/NeonGauntlet/VovadView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// Vovad: his menu is "Objects" (the shared tail follows), and he claims the bottle and the bin of the
// street fighters' props.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(VovadModel::speciesID),
    .makeBehavior = [] { return std::make_unique<VovadModel>(VovadTuning::standard()); },
    .makeView = [] { return std::make_unique<VovadView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "VovadModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VovadView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true},
    .menu = &VovadView::appendMenu,
    .preloadResourceNames = {"vovad-grabbed", "vovad-flying", "vovad-landing", "vovad-idle-blink"},
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VovadModel>(GlimmetWorldObjectModelClass::vovad),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::neonGauntletProps,
                                                .kinds = {GlimmetWorldObjectKind::beerBottle,
                                                          GlimmetWorldObjectKind::trashBin},
                                                .passesOtherKindsOn = true},
    // The street fight with Razor, as soon as either lives.
    .attachCompanions = [](GlimmetWindowController&) { VovadRazorFightCoordinator::installIn(GlimmetRoster::shared()); },
}))

}  // namespace glimmets
