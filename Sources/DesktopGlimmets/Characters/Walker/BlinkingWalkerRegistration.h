#pragma once

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <memory>
#include <string>

namespace glimmets {

// The registration of a click-blink walker: its model on its standard tuning, its view made bare, drag
// facing, standing still while controlled, a ticking view and its blink and icon worth decoding before
// a first throw, and every frame of its pixel-art renderer's table row.
template <class Model, class View, class PixelArtRenderer>
GlimmetSpeciesRegistration blinkingWalkerRegistration(std::string modelName, std::string viewName) {
    return {
        .speciesID = std::string(Model::speciesID),
        .makeBehavior = [] { return std::make_unique<Model>(Model::standardTuning); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::move(modelName),
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::move(viewName), .adoptsAnimationTicking = true},
        .preloadCandidateNames = GlimmetInteractionSpritePreload::blinkAndIcon(Model::speciesID),
        .artStems = [] { return PixelArtRenderer::artStems().allStems(); },
    };
}

}  // namespace glimmets
