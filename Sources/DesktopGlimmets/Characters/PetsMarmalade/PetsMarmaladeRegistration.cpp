#include "Characters/PetsMarmalade/PetView.h"
#include "Catalog/PetsMarmaladeIdentity.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/PetsMarmalade/PetRenderers.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-00", "-grabbed", "-flying", "-walk-00", "-personality-loaf", "-personality-groom",
              "-personality-stretch", "-personality-side-eye", "-personality-pounce-ready",
              "-personality-paw-tap"})
        .unique();
}

}  // namespace

// Marmalade the cat: walks the floor, blinks on a click, sits a while after a throw. Her menu is the
// shared one.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = PetsMarmaladeIdentity::speciesID,
    .makeBehavior = [] { return std::make_unique<PetModel>(PetTuning{}); },
    .makeView = [] { return std::make_unique<PetView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("PetModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "PetView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(PetsMarmaladeIdentity::speciesID),
    .preloadResourceNames = {"pets-marmalade-grabbed", "pets-marmalade-flying"},
    .legacyPositionIDs = {PetsMarmaladeIdentity::legacySpeciesIDs().begin(),
                          PetsMarmaladeIdentity::legacySpeciesIDs().end()},
    .artStems = [] { return PixelArtPetAnimatedRenderer::allStems(); },
}))

}  // namespace glimmets
