/*
 * Registers the "zidavivude" species: its model and view factories, its conformance flags, the
 * Tiny Kaiju actions-only menu section and its preload list. Unlike its siblings, it claims no
 * world objects.
 */
#include "ZidavivudeViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/TinyKaiju/TinyKaijuPreloadCandidates.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Built by the shared Tiny Kaiju helper, with no extra own suffixes and with every frame stem
    // of every Zidavivude action, so any action's frames can be decoded before they are first
    // shown.
    return tinyKaijuPreloadCandidates(key, {}, 2, allFrameStems(allZidavivudeActions));
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zidavivude",
    .makeBehavior = [] { return std::make_unique<ZidavivudeModel>(); },
    .makeView = makeZidavivudeView,
    .modelConformance = GlimmetModelConformance{.modelName = "ZidavivudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZidavivudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuActionsSection,
    .preloadCandidateNames = preloadCandidates("zidavivude"),
}))

}  // namespace glimmets
