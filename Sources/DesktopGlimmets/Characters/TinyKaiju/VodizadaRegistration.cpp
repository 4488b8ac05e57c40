/*
 * Registers the "vodizada" species with the catalogue when the program loads. The registration
 * bundles its model and view factories, its conformance flags, the Tiny Kaiju species menu
 * section, the sprite stems worth decoding early, and its claim on the coffee mug as a Tiny Kaiju
 * desk prop. The preload list is built once from the species key by chaining a row builder. The
 * registration macro then hands everything over in a single designated-initializer block.
 */
#include "VodizadaViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Suffixes passed to own() are joined to the key, and run() adds the numbered walk frames from
    // 0 to 5. stems() adds the coffee mug's stem exactly as it is, because the mug's art is not
    // named after this species. withKit() closes the row.
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .stems({TinyKaijuIdentity::coffeeMugSpriteStem})
        .own({"-coffee-proud", "-coffee-big-sip", "-coffee-spill", "-coffee-horrified", "-coffee-denial"})
        .own({"-mug-mayhem-target-sighted-alt", "-mug-mayhem-step-closer", "-mug-mayhem-threat-display",
              "-mug-mayhem-wind-up", "-mug-mayhem-reach", "-mug-mayhem-shove", "-mug-mayhem-lean-in",
              "-mug-mayhem-maximum-effort", "-mug-mayhem-spill", "-mug-mayhem-release"})
        .own({"-roar-stomp-side-eye", "-roar-stomp-stomp-wind-up", "-roar-stomp-dramatic-stomp",
              "-roar-stomp-looks-down", "-roar-stomp-confused", "-roar-stomp-triumphant-roar"})
        .own({"-tantrum-annoyed", "-tantrum-foot-stomp", "-personality-poke"})
        .withKit();
}

}  // namespace

// The mug claim goes into the desk-prop family slot, and the family factory builds a new
// TinyKaijuDeskPropFamily on each call. The model binding pairs VodizadaModel with the vodizada
// world-object model class.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vodizada",
    .makeBehavior = [] { return std::make_unique<VodizadaModel>(); },
    .makeView = makeVodizadaView,
    .modelConformance = GlimmetModelConformance{.modelName = "VodizadaModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VodizadaView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .preloadCandidateNames = preloadCandidates("vodizada"),
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<VodizadaModel>(GlimmetWorldObjectModelClass::vodizada),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::coffeeMug}},
    .makeWorldObjectFamily = [] { return std::make_shared<TinyKaijuDeskPropFamily>(); },
}))

}  // namespace glimmets
