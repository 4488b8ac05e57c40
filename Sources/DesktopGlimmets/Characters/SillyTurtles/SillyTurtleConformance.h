#pragma once

#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Core/GlimmetViewConformance.h"

#include <string>
#include <utility>

namespace glimmets::SillyTurtleConformance {

// Every turtle's model turns where it is dragged and honours Stand Still.
inline GlimmetModelConformance model(std::string modelName) {
    return {.modelName = std::move(modelName), .adoptsDragFacing = true, .adoptsStandStillControlling = true};
}

// Every turtle's view ticks its animation.
inline GlimmetViewConformance view(std::string viewName) {
    return {.viewName = std::move(viewName), .adoptsAnimationTicking = true};
}

}  // namespace glimmets::SillyTurtleConformance
