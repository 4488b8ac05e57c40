/*
 * Registers the "zozizaviro" species: its model and view factories, its conformance flags, the
 * Tiny Kaiju species menu section, the sprites to decode early, and its claim on the Esc key and
 * the stapler as Tiny Kaiju desk props. The view's setup gives it no "Actions" list, so its
 * actions begin through those props. Unlike Vodizada's registration, this one supplies no
 * world-object family factory of its own.
 */
#include "ZozizaviroViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // stems() adds the Esc key's and the stapler's stems exactly as they are, since that art is
    // not named after this species. The walk run goes from 0 to 7, and the Esc-push and
    // stapler-challenge runs each go from 0 to 9.
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .stems({TinyKaijuIdentity::escKeySpriteStem, TinyKaijuIdentity::deskStaplerSpriteStem})
        .run("-walk", 0, 7)
        .own({"-personality-shove"})
        .run("-esc-push", 0, 9)
        .run("-stapler-challenge", 0, 9)
        .withKit();
}

}  // namespace

// No "Actions": its props start its actions, placed from its "Objects".
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zozizaviro",
    .makeBehavior = [] { return std::make_unique<ZozizaviroModel>(); },
    .makeView = makeZozizaviroView,
    .modelConformance = GlimmetModelConformance{.modelName = "ZozizaviroModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZozizaviroView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .preloadCandidateNames = preloadCandidates("zozizaviro"),
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<ZozizaviroModel>(GlimmetWorldObjectModelClass::zozizaviro),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::escKey,
                                                          GlimmetWorldObjectKind::stapler}},
}))

}  // namespace glimmets
