/*
 * Registers the bytewing species with its model, its view maker, the conformance rows for model
 * and view, the Tiny Kaiju actions menu section and a list of sprites worth decoding early.
 */
#include "BytewingViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/BytewingModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Stems are built from the key: its own blink and collection icon, numbered walk and
    // fire-breath frames over the given ranges, the wing stretch, and the shared kit.
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-personality-wing-stretch"})
        .run("-fire-breath", 0, 6)
        .withKit();
}

}  // namespace

// The view comes from makeBytewingView, so this file needs none of the view's headers. The rows
// record the model's drag facing and stand-still control, and the view's large-pixel group with
// animation ticking.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "bytewing",
    .makeBehavior = [] { return std::make_unique<BytewingModel>(); },
    .makeView = makeBytewingView,
    .modelConformance = GlimmetModelConformance{.modelName = "BytewingModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BytewingView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuActionsSection,
    .preloadCandidateNames = preloadCandidates("bytewing"),
}))

}  // namespace glimmets
