/*
 * Registers every Tuckit Pudgies id in a single call. Each id gets its own registration, but they
 * all share the TuckitPudgiesModel and TuckitPudgiesView classes and one pair of conformance
 * records. The view is marked user-resizable.
 */
#include "TuckitPudgiesView.h"

#include "Catalog/TuckitPudgiesIdentity.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"

namespace glimmets {

namespace {

// The six from the line's id list: one model class and one view class, made for each id.
bool registerLine() {
    std::vector<GlimmetSpeciesRegistration> registrations;
    // The lambdas capture id as a string_view, so they rely on the strings in the id list
    // outliving the factories.
    for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
        const std::string prefix(id);
        registrations.push_back({
            .speciesID = prefix,
            .makeBehavior =
                [id]() -> std::unique_ptr<GlimmetBehavior> {
                    auto model = std::make_unique<TuckitPudgiesModel>(id);
                    // Each new model is put into its fall straight away, before it is handed back.
                    model->startFalling();
                    return model;
                },
            .makeView = [id] { return std::make_unique<TuckitPudgiesView>(id); },
            // The throw's poses.
            .preloadResourceNames = {prefix + "-grabbed", prefix + "-flying", prefix + "-landing"},
            .artStems = [prefix] { return PixelArtSquishyDeskPetRenderer::allStems(prefix); },
        });
    }
    // The whole list is registered together, and the result is passed on to the registration
    // macro.
    return registerSpecies(registrations,
                           GlimmetModelConformance{.modelName = "TuckitPudgiesModel", .adoptsDragFacing = true},
                           GlimmetViewConformance{.viewName = "TuckitPudgiesView",
                                                  .group = GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true});
}

}  // namespace

GLIMMETS_REGISTRATION(registerLine())

}  // namespace glimmets
