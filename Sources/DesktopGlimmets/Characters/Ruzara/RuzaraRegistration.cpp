/*
 * Registers the "ruzara" species with the catalog: factories for his model and view, the
 * conformance flags the runtime checks, his context-menu items, the sprite stems worth preloading,
 * the fixed resource frames and the art stems the renderer can draw. Attaching a host window adds
 * that window's reduce-motion companion and asks the shared roster to install his per-frame
 * passes.
 */
#include "Characters/Ruzara/RuzaraHostCompanion.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/Ruzara/RuzaraAction.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/Ruzara/RuzaraRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The suffixes below are literal text and joined to the key by Row, while the walk run covers
    // frames 0 to 6 and the actions come from the action table; nothing here ties the literal
    // suffixes to the stems the renderer asks its enums for.
    return Row(key)
        .own({"-idle-blink"})
        .run("-walk", 0, 6)
        .stems(ruzaraActionAllAssetStems())
        .own({"-conjure-rubber-duck", "-conjure-chicken", "-conjure-fish", "-conjure-sandwich", "-conjure-banana",
              "-conjure-cactus", "-conjure-traffic-cone", "-conjure-stool", "-conjure-teacup", "-conjure-boot",
              "-conjure-balloon", "-conjure-garden-gnome"})
        .own({"-react-spell-strain", "-react-expectant-waiting", "-react-confused-at-result",
              "-react-furious-at-result", "-react-dismiss-shoo-away"})
        .own({"-conjure-fx-charge-glow", "-conjure-fx-casting-sparks", "-conjure-fx-pop-flash",
              "-conjure-fx-smoke-poof", "-conjure-fx-ground-portal", "-conjure-fx-disappear-poof"})
        .own({"-spawn-banana-dab", "-spawn-banana-orb"})
        .own({"-window-peek-top", "-window-peek-top-sleep", "-window-peek-top-gnome",
              "-window-peek-top-gnome-fist-bump", "-window-peek-right-blink", "-window-peek-right-bored",
              "-window-peek-right-sleep", "-window-peek-bottom-one-flipper", "-window-peek-bottom-one-hand-duck"})
        .withKit();
}

}  // namespace

// Ruzara: a click conjures, his menu holds "Conjure", his companion pushes reduce motion, and the first
// of him brings the pointer-rivalry and teleport passes.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "ruzara",
    .makeBehavior = [] {
        // Each call builds a fresh model with default tuning and the shared activity-policy
        // source; the empty second argument is passed as it stands.
        return std::make_unique<RuzaraModel>(RuzaraTuning(), std::nullopt, GlimmetCreatureServices::activityPolicySource());
    },
    .makeView = [] { return std::make_unique<RuzaraView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RuzaraModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true,
                                                .usesPointerMicroPhysics = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RuzaraView",
                                              .group = GlimmetViewConformanceGroup::own,
                                              .adoptsAnimationTicking = true},
    .menu = &RuzaraContextMenu::appendRuzaraItems,
    .preloadCandidateNames = preloadCandidates("ruzara"),
    .preloadResourceNames = {"ruzara-grabbed", "ruzara-flying", "ruzara-landing"},
    .attachCompanions =
        [](GlimmetWindowController& host) {
            // Runs for every host window, so each window gets its own companion; installPasses is
            // called each time too, but it keeps a filled slot, so only the first Ruzara's call
            // adds the passes.
            host.addCompanion(std::make_unique<RuzaraHostCompanion>());
            RuzaraHostCompanion::installPasses(GlimmetRoster::shared());
        },
    .artStems = [] { return PixelArtRuzaraRenderer::poseNames(); },
}))

}  // namespace glimmets
