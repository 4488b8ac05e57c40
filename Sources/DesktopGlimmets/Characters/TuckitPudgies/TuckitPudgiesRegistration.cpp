#include "TuckitPudgiesView.h"

#include "Catalog/TuckitPudgiesIdentity.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// The six from the line's id list: one model class and one view class, made for each id.
bool registerLine() {
    bool registered = true;
    bool first = true;
    for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
        const std::string prefix(id);
        GlimmetSpeciesRegistration registration{
            .speciesID = prefix,
            .makeBehavior =
                [id]() -> std::unique_ptr<GlimmetBehavior> {
                    auto model = std::make_unique<TuckitPudgiesModel>(id);
                    model->startFalling();
                    return model;
                },
            .makeView = [id] { return std::make_unique<TuckitPudgiesView>(id); },
            // The throw's poses.
            .preloadResourceNames = {prefix + "-grabbed", prefix + "-flying", prefix + "-landing"},
        };
        // The shared classes' conformance rows come with the first member.
        if (first) {
            registration.modelConformance =
                GlimmetModelConformance{.modelName = "TuckitPudgiesModel", .adoptsDragFacing = true};
            registration.viewConformance =
                GlimmetViewConformance{.viewName = "TuckitPudgiesView",
                                       .group = GlimmetViewConformanceGroup::userResizable,
                                       .adoptsUserResizable = true};
            first = false;
        }
        registered = registerSpecies(std::move(registration)) && registered;
    }
    return registered;
}

}  // namespace

GLIMMETS_REGISTRATION(registerLine())

}  // namespace glimmets
