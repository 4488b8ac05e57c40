/*
 * Registers the vaziver species with the catalog: how its behaviour and view are made, its model
 * and view conformance records, its context-menu section, its sprite preload list and its claim on
 * the pencil in the tiny kaiju desk-prop family.
 */
#include "VaziverViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/VaziverModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/TinyKaijuPreloadCandidates.h"
#include "Characters/TinyKaiju/VaziverAction.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The candidates for the key draw on the pencil sprite stem and on every frame stem of all
    // vaziver actions.
    return tinyKaijuPreloadCandidates(key, {TinyKaijuIdentity::pencilSpriteStem}, 7, allFrameStems(allVaziverActions));
}

}  // namespace

// The menu section is the shared tiny kaiju one, giving vaziver the Actions and Objects submenus;
// the claim makes the pencil the kind it holds in the desk-prop slot.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vaziver",
    .makeBehavior = [] { return std::make_unique<VaziverModel>(); },
    .makeView = makeVaziverView,
    .modelConformance = GlimmetModelConformance{.modelName = "VaziverModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VaziverView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .preloadCandidateNames = preloadCandidates("vaziver"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VaziverModel>(GlimmetWorldObjectModelClass::vaziver),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::pencil}},
}))

}  // namespace glimmets
