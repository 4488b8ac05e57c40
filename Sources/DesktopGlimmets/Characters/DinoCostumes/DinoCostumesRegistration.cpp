/*
 * Registers the five dino costume species from their definition rows in one call to
 * registerSpecies. Each registration takes its species id and names from the costume's row,
 * factories for the costume's model and view types, preload names computed at once, and art stems
 * computed on demand. Every costume adopts drag facing, stand-still control and animation ticking.
 */
#include "Characters/DinoCostumes/DinoCostumeView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/DinoCostumes/DinoCostumeRenderers.h"

#include <array>
#include <string>

namespace glimmets {

namespace {

namespace Preload = GlimmetInteractionSpritePreload;

// The costume's stems worth decoding before a first throw, from its id.
using PreloadCandidates = std::vector<std::string> (*)(std::string_view key);

// The costume is a template argument, so the factory lambdas capture nothing; preload lookups must
// be plain functions or captureless lambdas to convert to PreloadCandidates.
template <DinoCostume Costume>
GlimmetSpeciesRegistration registration(PreloadCandidates preloadCandidates) {
    const DinoCostumeDefinition& row = DinoCostumeDefinition::of(Costume);
    return {
        .speciesID = std::string(row.speciesID),
        .makeBehavior = [] { return std::make_unique<DinoCostumeModelOf<Costume>>(); },
        .makeView = [] { return std::make_unique<DinoCostumeViewOf<Costume>>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::string(row.modelName),
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = std::string(row.viewName), .adoptsAnimationTicking = true},
        .preloadCandidateNames = preloadCandidates(row.speciesID),
        .artStems = [] { return DinoCostumeLook::of(Costume).artStems().allStems(); },
    };
}

// The five costumes from their one table; only the row differs.
bool registerEveryDinoCostume() {
    // The array's type and its size of five are deduced; longNeck and raptor call plainWalker with
    // their own count, while the other three share blinkAndIcon.
    std::array rows{
        registration<DinoCostume::hatchling>(Preload::blinkAndIcon),
        registration<DinoCostume::longNeck>([](std::string_view key) { return Preload::plainWalker(key, 5); }),
        registration<DinoCostume::raptor>([](std::string_view key) { return Preload::plainWalker(key, 3); }),
        registration<DinoCostume::triceraTots>(Preload::blinkAndIcon),
        registration<DinoCostume::rexy>(Preload::blinkAndIcon),
    };
    return registerSpecies(rows);
}

}  // namespace

GLIMMETS_REGISTRATION(registerEveryDinoCostume())

}  // namespace glimmets
