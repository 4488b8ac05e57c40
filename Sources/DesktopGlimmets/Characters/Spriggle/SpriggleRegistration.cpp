/*
 * Registers Spriggle as a species with a plain SpriggleModel and SpriggleView; the model is
 * declared to adopt drag facing and stand-still control, and the view to be user resizable. Only
 * the three throw poses are preloaded. artStems lists all five clay stems, copied from the
 * string_view array into strings.
 */
#include "Characters/Spriggle/SpriggleView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Spriggle/SpriggleRenderer.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = SpriggleModel::speciesID,
    .makeBehavior = [] { return std::make_unique<SpriggleModel>(); },
    .makeView = [] { return std::make_unique<SpriggleView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "SpriggleModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "SpriggleView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true},
    // The throw's poses.
    .preloadResourceNames = {"spriggle-grabbed", "spriggle-flying", "spriggle-landing"},
    .artStems =
        [] { return std::vector<std::string>(ClaySpriggleRenderer::stems.begin(), ClaySpriggleRenderer::stems.end()); },
}))

}  // namespace glimmets
