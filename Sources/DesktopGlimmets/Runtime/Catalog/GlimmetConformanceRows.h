#pragma once

#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Core/GlimmetViewConformance.h"

#include <string>
#include <utility>

namespace glimmets::GlimmetConformanceRows {

// The row of a model that turns toward a drag and can be told to stand still, as most walkers do.
inline GlimmetModelConformance dragFacingAndStandStill(std::string modelName) {
    return {.modelName = std::move(modelName), .adoptsDragFacing = true, .adoptsStandStillControlling = true};
}

// The row of a view in the user-resizable group that adopts user resizing, ticking its own animation
// or not.
inline GlimmetViewConformance userResizableView(std::string viewName, bool adoptsAnimationTicking = false) {
    return {.viewName = std::move(viewName),
            .group = GlimmetViewConformanceGroup::userResizable,
            .adoptsUserResizable = true,
            .adoptsAnimationTicking = adoptsAnimationTicking};
}

}  // namespace glimmets::GlimmetConformanceRows
