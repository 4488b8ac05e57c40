/*
 * Registers every row of the squishy pet member table with the catalogue during static
 * registration. An index sequence expands to one registerMember instantiation per row, so each
 * species gets its own model and view template classes while sharing the renderer's stem list and
 * the throw poses to preload.
 */
#include "SquishyDeskPetView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"

#include <utility>

namespace glimmets {

namespace {

template <SquishyDeskPetKind Kind>
std::unique_ptr<GlimmetBehavior> makeFallingPet() {
    // Each behaviour the catalogue makes starts in its falling phase rather than at rest.
    auto model = std::make_unique<SquishyDeskPetSpeciesModel<Kind>>();
    model->startFalling();
    return model;
}

// One member from its row: its own model and view classes, the shared machine and art rules.
template <SquishyDeskPetKind Kind>
bool registerMember() {
    const SquishyDeskPetMember& member = squishyDeskPetMember(Kind);
    // The species ID doubles as the art stem prefix, so a member's images must be named
    // "<speciesID>-idle", "<speciesID>-grabbed" and so on.
    const std::string prefix(member.speciesID);
    return registerSpecies({
        .speciesID = prefix,
        .makeBehavior = makeFallingPet<Kind>,
        .makeView = [] { return std::make_unique<SquishyDeskPetSpeciesView<Kind>>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::string(member.modelName), .adoptsDragFacing = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::string(member.viewName),
                                                  // Insets of its own make a member's row its own.
                                                  .group = member.contactInsetsFromDesign
                                                               ? GlimmetViewConformanceGroup::own
                                                               : GlimmetViewConformanceGroup::userResizable,
                                                  .adoptsUserResizable = true},
        .menuSection = {},
        // The throw's poses.
        .preloadResourceNames = {prefix + "-grabbed", prefix + "-flying", prefix + "-landing"},
        .artStems = [prefix] { return PixelArtSquishyDeskPetRenderer::allStems(prefix); },
    });
}

template <std::size_t... Index>
bool registerEveryMember(std::index_sequence<Index...>) {
    // The fold uses bitwise & rather than &&, so every member still registers after one fails; the
    // result is true only if all of them succeeded.
    return (registerMember<squishyDeskPetMembers[Index].kind>() & ...);
}

}  // namespace

GLIMMETS_REGISTRATION(registerEveryMember(std::make_index_sequence<squishyDeskPetMembers.size()>{}))

}  // namespace glimmets
