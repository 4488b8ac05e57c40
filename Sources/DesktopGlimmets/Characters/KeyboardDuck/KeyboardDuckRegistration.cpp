/*
 * Registers the keyboard duck species with the catalog at static registration time. It supplies
 * factories for its model and view, their conformance flags and a menu section adding the
 * react-to-typing item. It also gives the sprite names worth decoding early, a companion attached
 * to each window controller, and the full list of art stems. The menu item and every companion are
 * handed the same shared typing-reaction controller, so a choice made from the menu reaches every
 * window's duck.
 */
#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "KeyboardDuckGlimmetView.h"
#include "KeyboardDuckHostCompanion.h"
#include "KeyboardDuckTypingReactionController.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Names are built from the species key by the preload row builder. The wander run, the listed
    // reactions and the kit are the sprites a first throw may need.
    return Row(key)
        .own({"-idle-blink"})
        .run("-wander", 0, 3)
        .own({"-wander", "-planted-squash-bob", "-delete-annoy-peck", "-return-whap", "-return-smug-recover",
              "-space-both-wing-slam", "-wing-tap-left", "-wing-tap-right", "-escape-recoil-hide",
              "-modifier-serious", "-somersault"})
        .withKit();
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(KeyboardDuckIdentity::speciesID),
    .makeBehavior = [] { return std::make_unique<KeyboardDuckGlimmetModel>(KeyboardDuckGlimmetTuning::species); },
    .makeView = [] { return std::make_unique<KeyboardDuckGlimmetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "KeyboardDuckGlimmetModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "KeyboardDuckGlimmetView", .adoptsAnimationTicking = true},
    .menuSection =
        [](QMenu& menu, GlimmetWindowController&) {
            // The window controller is not used. Every window's menu gets the same item bound to
            // the one shared controller.
            KeyboardDuckTypingReactionMenuActions::appendReactToTyping(menu,
                                                                       KeyboardDuckTypingReactionController::shared());
        },
    .preloadCandidateNames = preloadCandidates(std::string(KeyboardDuckIdentity::speciesID)),
    .attachCompanions =
        [](GlimmetWindowController& host) {
            // Each window controller gets its own companion, but all of them share the one
            // controller.
            host.addCompanion(
                std::make_unique<KeyboardDuckHostCompanion>(KeyboardDuckTypingReactionController::shared()));
        },
    .artStems =
        [] {
            // Stems are listed in order: wander frames, the wander fallback, then the desktop
            // sprite stems. Duplicates are not removed.
            std::vector<std::string> stems;
            for (const auto& stem : KeyboardDuckWanderClips::frameStems()) stems.emplace_back(stem);
            stems.emplace_back(KeyboardDuckWanderClips::fallbackStem);
            for (const auto& stem : KeyboardDuckSpriteChoice::desktopStems()) stems.emplace_back(stem);
            return stems;
        },
}))

}  // namespace glimmets
