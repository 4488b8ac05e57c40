#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinArtStems.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// What every personality penguin registers alike: its model from the catalogue tuning, the view, the
// drag-facing and Stand Still conformance (and the coordinators' control where the row says so: the
// conformance check holds the model to it), the menu, the preload names, the world-object binding and the
// art stems of the view's art. Companions are the species' own.
template <class Model, class Tuning, class View>
GlimmetSpeciesRegistration personalityPenguinRegistration(std::string speciesID, std::string modelName,
                                                          bool adoptsInteractionControlled, std::string viewName,
                                                          GlimmetContextMenu::Section menu,
                                                          std::vector<std::string> preloadCandidateNames,
                                                          std::vector<std::string> preloadResourceNames,
                                                          GlimmetWorldObjectModelClass worldObjectClass) {
    return {
        .speciesID = std::move(speciesID),
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<Model>(Tuning::catalogue(), std::nullopt,
                                               GlimmetCreatureServices::activityPolicySource(), nullptr);
            },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance =
            GlimmetModelConformance{.modelName = std::move(modelName),
                                    .adoptsDragFacing = true,
                                    .adoptsStandStillControlling = true,
                                    .adoptsInteractionControlled = adoptsInteractionControlled},
        .viewConformance = GlimmetViewConformance{.viewName = std::move(viewName), .adoptsAnimationTicking = true},
        .menu = std::move(menu),
        .preloadCandidateNames = std::move(preloadCandidateNames),
        .preloadResourceNames = std::move(preloadResourceNames),
        .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<Model>(worldObjectClass),
        .artStems = [] { return personalityPenguinArtStems(View::art()); },
    };
}

}  // namespace glimmets
