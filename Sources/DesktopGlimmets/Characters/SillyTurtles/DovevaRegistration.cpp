/*
 * Registers Doveva as a silly turtle member through GLIMMETS_REGISTRATION. The behaviour comes
 * from the shared makers with the runtime's activity policy source, and the view supplies the
 * menu. A preload list of Doveva's sprite stems and a binding of DovevaModel as a world-object
 * model are registered too.
 */
#include "SillyTurtleMemberRegistration.h"
#include "DovevaView.h"

#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Both groups are spelt out by hand rather than taken from an action table, so a new pose or
    // prop stem must be added here before it is preloaded.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 5)
        .own({"-adjusting-glasses", "-aha-moment", "-carrying-stack", "-confused", "-lying-down-reading",
              "-reading", "-thinking", "-turning-page", "-calm-reading", "-confused-reader", "-deep-focus",
              "-excited-discovery", "-page-turn", "-reach-for-book", "-book-opening", "-book-closing",
              "-book-overhead", "-book-drop"})
        .own({"-open-book", "-closed-book-red", "-closed-book-blue", "-closed-book-green", "-book-stack-small",
              "-book-stack-tall", "-bookmark-and-paper", "-glasses"})
        .withKit();
}

bool registerDoveva() {
    // Doveva claims dovevaProp in the same library, mail and mechanic slot that Doredu uses. This
    // is the registration that supplies that slot's LibraryMailAndMechanicFamily. Placement does
    // not go through the coordinator.
    const bool accepted = registerSillyTurtleMember("Doveva", SillyTurtleLooks::doveva(), {
        .speciesID = "doveva",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoveva(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DovevaView>(); },
        .menu = &DovevaView::appendDovevaMenu,
        .preloadCandidateNames = preloadCandidates("doveva"),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DovevaModel>(SillyTurtlesWorldObjectKeys::doveva),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = SillyTurtlesWorldObjectKeys::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::dovevaProp},
                                                    .placedThroughCoordinator = false},
        .makeWorldObjectFamily = [] { return std::make_shared<LibraryMailAndMechanicFamily>(); },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoveva())

}  // namespace glimmets
