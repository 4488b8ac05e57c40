/*
 * Registers Vidaz as a Silly Turtle member. The registration carries his look, makers for his
 * behaviour and view, and his context menu. It also carries the sprite names worth decoding early,
 * his world-object model bound to VidazModel, and his claim on the library, mail and mechanic
 * family slot.
 */
#include "SillyTurtleMemberRegistration.h"
#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "VidazView.h"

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
    // Every name is built on the species key: his grabbed-hand and idle-blink frames, then the
    // walk run from 0 to 5, then each action pose, then his toolbox and part props, ending with
    // withKit.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 5)
        .own({"-tighten-bolt",
              "-hammer", "-inspect", "-kneel-repair", "-open-toolbox", "-reach-for-tool", "-carry-toolbox",
              "-hold-part", "-wrench-up", "-tinker", "-oops-wrench-slips", "-surprise-part-pops",
              "-confused-which-part", "-proud-repair", "-startled-sparks", "-frustrated-bolt", "-thinking",
              "-idea", "-too-heavy", "-tired", "-messy-grease", "-clean-up", "-check-list", "-help",
              "-happy-dance"})
        .own({"-toolbox-closed", "-toolbox-open", "-toolbox-with-tools", "-toolbox-side", "-toolbox-tipped",
              "-toolbox-damaged", "-crate", "-gear", "-large-box", "-metal-plate", "-pipe", "-small-box",
              "-bolt", "-can", "-nut", "-screw", "-spring", "-washer"})
        .withKit();
}

// One ID serves both the species registration and the preload names, so the sprite names always
// follow the species ID.
constexpr const char* speciesID = "vidaz";

bool registerVidaz() {
    // His props are claimed for the vidazProp kind only, and they are placed directly rather than
    // through the coordinator. The behaviour maker reads the activity policy source each time a
    // behaviour is made.
    const bool accepted = registerSillyTurtleMember("Vidaz", SillyTurtleLooks::vidaz(), {
        .speciesID = speciesID,
        // His wander beats follow the activity mode as the settings hold it at each idle end.
        .makeBehavior = [] { return SillyTurtleMakers::makeVidaz(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<VidazView>(); },
        .menu = &VidazView::appendVidazMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VidazModel>(SillyTurtlesWorldObjectKeys::vidaz),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = SillyTurtlesWorldObjectKeys::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::vidazProp},
                                                    .placedThroughCoordinator = false},
    });
    return accepted;
}

}  // namespace

// Runs registerVidaz through the same registration macro the other species use.
GLIMMETS_REGISTRATION(registerVidaz())

}  // namespace glimmets
