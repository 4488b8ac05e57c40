#include "Characters/Mopson/MopsonContextMenu.h"
#include "Characters/Mopson/MopsonFloorPropsCompanion.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Mopson: his acts come from his own menu, the duck gag also from the rare-life host (never from his own
// walk), and his floor props live in panels his host companion keeps.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "mopson",
    .makeBehavior = [] { return MopsonModel::catalogued(); },
    .makeView = [] { return std::make_unique<MopsonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "MopsonModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "MopsonView", .adoptsAnimationTicking = true},
    .menu = &MopsonContextMenu::appendMopsonItems,
    .preloadResourceNames = {"mopson-grabbed", "mopson-flying", "mopson-landing"},
    .attachCompanions = [](GlimmetWindowController& host) { MopsonFloorPropsCompanion::attachTo(host); },
}))

}  // namespace glimmets
