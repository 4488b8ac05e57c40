#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// Registers a Zuzoro Rozav member with what every member shares: its classes "<name>Model" and
// "<name>View", drag facing, standing still while controlled, ticking views and the family's species
// section.
inline bool registerZuzoroRozavMember(std::string_view name, GlimmetSpeciesRegistration registration) {
    registration.modelConformance = GlimmetModelConformance{
        .modelName = std::string(name) + "Model", .adoptsDragFacing = true, .adoptsStandStillControlling = true};
    registration.viewConformance =
        GlimmetViewConformance{.viewName = std::string(name) + "View", .adoptsAnimationTicking = true};
    registration.menuSection = &ZuzoroRozavView::appendSpeciesSection;
    return registerSpecies(std::move(registration));
}

}  // namespace glimmets
