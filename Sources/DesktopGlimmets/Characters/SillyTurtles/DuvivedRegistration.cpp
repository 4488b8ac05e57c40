/*
 * Registers Duvived with the species table when the program's registrations run. One call hands
 * over his look, the factories for his behavior and view, his menu builder, the sprite names worth
 * preloading, the world-object binding for his model, and his claim on clue notes in the shared
 * clue-note-and-dig-site family. It also hooks the tractor-beam saucer onto every host that shows
 * him.
 */
#include "DuvivedUFOEffect.h"
#include "SillyTurtleMemberRegistration.h"
#include "DuvivedView.h"

#include "Characters/SillyTurtles/ClueNoteAndDigSiteFamily.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The names are built from the key, so "duvived" yields his own grab and blink frames, a run
    // of walk frames, his action and prop frames, and then the shared kit.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 5)
        .own({"-study-map", "-suspicious-glance", "-frantic-investigation", "-discover-clue", "-attach-clue",
              "-realization", "-point-evidence", "-conspiracy-confirmed", "-grabbed-ufo", "-thought-ufo",
              "-ufo-actor", "-clue-note"})
        .withKit();
}

bool registerDuvived() {
    // The lambdas wait until a glimmet is created before making a behavior or view, but the
    // preload list is built here, once, at registration.
    const bool accepted = registerSillyTurtleMember("Duvived", SillyTurtleLooks::duvived(), {
        .speciesID = "duvived",
        .makeBehavior = [] { return SillyTurtleMakers::makeDuvived(); },
        .makeView = [] { return std::make_unique<DuvivedView>(); },
        .menu = &DuvivedView::appendDuvivedMenu,
        .preloadCandidateNames = preloadCandidates("duvived"),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DuvivedModel>(SillyTurtlesWorldObjectKeys::duvived),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = SillyTurtlesWorldObjectKeys::clueNoteAndDigSite,
                                                    .kinds = {GlimmetWorldObjectKind::clueNote}},
        .makeWorldObjectFamily = [] { return std::make_shared<ClueNoteAndDigSiteFamily>(); },
        // The saucer that beams him up.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                // Each host gets its own companion, fed the screens of that host's environment, so
                // every Duvived window has its own saucer overlay.
                host.addCompanion(std::make_unique<DuvivedUFOEffectCompanion>(host.environment().screens));
            },
    });
    return accepted;
}

}  // namespace

// The registration's result reports whether the member was accepted.
GLIMMETS_REGISTRATION(registerDuvived())

}  // namespace glimmets
