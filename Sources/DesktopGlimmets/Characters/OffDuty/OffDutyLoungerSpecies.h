#pragma once

#include "World/OffDutyAmbientAdmission.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace glimmets {

// The registration every off-duty lounger shares: a model of its own tuning that reads the activity
// mode as the settings hold it at each offer and takes the one prop-gag token of all the loungers, its
// view, the conformance rows of the user-resizable, animation-ticking views, its preload names and its
// art stems.
// A lounger adds what is its own (companions) to the result.
template <class Model, class View>
GlimmetSpeciesRegistration offDutyLoungerSpecies(std::string modelName, std::string viewName,
                                                 std::vector<std::string> preloadCandidateNames,
                                                 std::vector<std::string> preloadResourceNames,
                                                 GlimmetArtStemsMaker artStems) {
    using Tuning = std::decay_t<decltype(std::declval<const Model&>().tuning())>;
    return {
        .speciesID = std::string(Model::speciesID),
        .makeBehavior =
            [] {
                typename Model::Sources sources;
                sources.activityPolicy = GlimmetCreatureServices::activityPolicySource();
                sources.adopt(OffDutyPropAdmission::make(Model::speciesID));
                return std::make_unique<Model>(Tuning(), std::move(sources));
            },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill(std::move(modelName)),
        .viewConformance = GlimmetConformanceRows::userResizableView(std::move(viewName), true),
        .preloadCandidateNames = std::move(preloadCandidateNames),
        .preloadResourceNames = std::move(preloadResourceNames),
        .artStems = std::move(artStems),
    };
}

}  // namespace glimmets
