#include "Characters/Guitarist/FoundationGuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"
#include "Characters/Guitarist/GuitaristMenu.h"
#include "Characters/Guitarist/GuitaristModel.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Guitarist/GuitaristView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Every pose the resolver can pick besides the layers the catalogue preloads, so a pose is decoded
// before it is first asked for.
std::vector<std::string> posePreloadNames() {
    std::vector<std::string> names;
    for (const std::string_view stem : GuitaristProductionArt::inspectableStems) {
        if (stem.starts_with("guitarist-light-") || stem == "guitarist-music-note") continue;
        names.emplace_back(stem);
    }
    return names;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "guitarist",
    .makeBehavior = [] { return std::make_unique<GuitaristModel>(); },
    .makeView =
        [] {
            auto view = std::make_unique<GuitaristView>();
            // The layered art when it is all installed now; the layered renderer still falls back to the
            // figure should the art go later.
            if (GuitaristProductionArt::isAvailable()) {
                view->setRenderer(std::make_unique<GuitaristLayeredPixelRenderer>(FoundationGuitaristRenderer{}));
            } else {
                view->setRenderer(std::make_unique<FoundationGuitaristRenderer>());
            }
            return view;
        },
    .modelConformance = GlimmetModelConformance{.modelName = "GuitaristModel", .adoptsDragFacing = true, .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "GuitaristView"},
    .menu = GuitaristMenu::append,
    .preloadResourceNames = posePreloadNames(),
}))

}  // namespace glimmets
