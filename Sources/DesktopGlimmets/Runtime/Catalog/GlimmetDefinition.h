#pragma once

#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Catalog/GlimmetPresentationRegistry.h"

#include <optional>
#include <string>

namespace glimmets {

// Everything needed to bring one creature of a species to life, without building it yet. A value:
// copying it is cheap and creating it builds no model and no view.
struct GlimmetDefinition {
    std::string id;           // the species id (canonical for preview definitions)
    std::string displayName;  // the name for people
    double defaultXOffset = 0;
    std::optional<GlimmetPresentationRegistration> presentation;
    // Empty while the species' model or view has not been built; see isConstructible().
    GlimmetBehaviorMaker makeBehavior;
    GlimmetViewMaker makeView;

    bool isConstructible() const { return makeBehavior && makeView; }
};

}  // namespace glimmets
