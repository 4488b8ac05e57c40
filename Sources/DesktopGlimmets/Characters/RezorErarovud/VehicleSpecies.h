#pragma once

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// What the Rezor Erarovud vehicles (Dedaz, the Raridoz Ova) register alike: the model from the catalogue
// tuning, the view in the vehicle conformance group, the drag-facing model, the Split menu, and the
// grabbed, flying, landing and ride sprites named after the id. Rides need their coordinator as soon as
// a vehicle lives: `attachCompanions` installs it.
template <class Model, class Tuning, class View>
GlimmetSpeciesRegistration vehicleSpeciesRegistration(std::string_view speciesID, std::string modelName,
                                                      std::string viewName, GlimmetContextMenu::Section menu,
                                                      std::function<void(GlimmetWindowController&)> attachCompanions) {
    const std::string key(speciesID);
    return {
        .speciesID = key,
        .makeBehavior = [] { return std::make_unique<Model>(Tuning::catalogue()); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::move(modelName), .adoptsDragFacing = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = std::move(viewName), .group = GlimmetViewConformanceGroup::vehicle},
        .menu = std::move(menu),
        // Worth decoding before a first throw, where the bundle has them.
        .preloadCandidateNames = GlimmetInteractionSpritePreload::blinkIconAnd(key, "-ride"),
        .preloadResourceNames = {key + "-grabbed", key + "-flying", key + "-landing", key + "-ride"},
        .attachCompanions = std::move(attachCompanions),
    };
}

}  // namespace glimmets
