#include "Characters/DinoCostumes/DinoCostumeView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <array>
#include <string>

namespace glimmets {

namespace {

template <DinoCostume Costume>
GlimmetSpeciesRegistration registration() {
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
    };
}

// The five costumes from their one table; only the row differs.
bool registerEveryDinoCostume() {
    bool accepted = true;
    std::array rows{registration<DinoCostume::hatchling>(), registration<DinoCostume::longNeck>(),
                    registration<DinoCostume::raptor>(), registration<DinoCostume::triceraTots>(),
                    registration<DinoCostume::rexy>()};
    for (GlimmetSpeciesRegistration& each : rows) {
        accepted = registerSpecies(std::move(each)) && accepted;
    }
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerEveryDinoCostume())

}  // namespace glimmets
