/*
 * Registers Doredu as a silly turtle member through GLIMMETS_REGISTRATION. His behaviour comes
 * from the shared makers with the runtime's activity policy source, and his view supplies the
 * menu. His sprite stems are listed for preloading. He claims the doreduProp kind in the library,
 * mail and mechanic slot, and his placement does not go through the coordinator.
 */
#include "SillyTurtleMemberRegistration.h"
#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "DoreduView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/SillyTurtles/DoreduAction.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The action stems come from doreduActionAssetStems instead of being spelt out, so a new
    // action's art joins the preload list without editing this list.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .stems(doreduActionAssetStems())
        .own({"-mailbox", "-curbside-mailbox", "-mail-sack", "-delivery-cart", "-stack-of-letters", "-dropped-letters",
              "-envelope-standard", "-small-package", "-oversized-package-prop", "-wrapped-parcel", "-stamps",
              "-fire-hydrant"})
        .withKit();
}

bool registerDoredu() {
    // No world-object family factory is given here; Doveva's registration supplies the
    // LibraryMailAndMechanicFamily for this shared slot.
    const bool accepted = registerSillyTurtleMember("Doredu", SillyTurtleLooks::doredu(), {
        .speciesID = "doredu",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoredu(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DoreduView>(); },
        .menu = &DoreduView::appendDoreduMenu,
        .preloadCandidateNames = preloadCandidates("doredu"),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DoreduModel>(SillyTurtlesWorldObjectKeys::doredu),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = SillyTurtlesWorldObjectKeys::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::doreduProp},
                                                    .placedThroughCoordinator = false},
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoredu())

}  // namespace glimmets
