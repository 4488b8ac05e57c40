#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinArtStems.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// A sunglasses penguin (Ruriro, Zororuzez), whose sprites are named after its id: walk frames 0…3, its
// poses and its signature prop worth decoding ahead, its grabbed, flying and landing sprites preloaded;
// the coordinators never steer it.
template <class Model, class Tuning, class View>
GlimmetSpeciesRegistration sunglassesPenguinRegistration(std::string_view speciesID, std::string modelName,
                                                         std::string viewName, GlimmetContextMenu::Section menu,
                                                         const std::vector<std::string>& poseStems,
                                                         GlimmetWorldObjectModelClass worldObjectClass) {
    const std::string key(speciesID);
    return personalityPenguinRegistration<Model, Tuning, View>(
        key, std::move(modelName), false, std::move(viewName), std::move(menu),
        penguinPreloadCandidates(key, 3, poseStems), {key + "-grabbed", key + "-flying", key + "-landing"},
        std::move(worldObjectClass));
}

}  // namespace glimmets
