/*
 * Registers the rareduzude species with its model, view maker and conformance rows, the Tiny Kaiju
 * species menu section and its early-decode sprites. It also claims the computer-mouse desk prop
 * in the Tiny Kaiju desk-props world-object slot.
 */
#include "RareduzudeViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/TinyKaijuPreloadCandidates.h"
#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Uses the shared Tiny Kaiju candidate list for the key, adding the computer-mouse sprite
    // stem, passing the count 7 as given, and including every frame stem of every rareduzude
    // action.
    return tinyKaijuPreloadCandidates(key, {TinyKaijuIdentity::computerMouseSpriteStem}, 7,
                     allFrameStems(allRareduzudeActions));
}

}  // namespace

// Unlike bytewing, it binds RareduzudeModel to its world-object model class and claims computer
// mice in the desk-props slot, alongside the same conformance flags.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "rareduzude",
    .makeBehavior = [] { return std::make_unique<RareduzudeModel>(); },
    .makeView = makeRareduzudeView,
    .modelConformance = GlimmetModelConformance{.modelName = "RareduzudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RareduzudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .preloadCandidateNames = preloadCandidates("rareduzude"),
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<RareduzudeModel>(GlimmetWorldObjectModelClass::rareduzude),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::computerMouse}},
}))

}  // namespace glimmets
