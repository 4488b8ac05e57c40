/*
 * Registers the Viraze species with the catalogue at static startup through GLIMMETS_REGISTRATION.
 * The registration ties together the model factory, built from the tuning catalogue, the view, the
 * context menu, sprite preload lists and the art stems the catalogue may look for. Each host
 * window gets the joyride coordinator installed in the shared roster and an edge-exit companion.
 * That companion uses the same rosterRide callback as the menu, so rides started from the menu and
 * from the companion go through one path.
 */
#include "VirazeContextMenu.h"
#include "VirazeView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Each suffix is joined to the species key; the walk run covers frames 0 through 3, the same
    // range the renderer clamps walkFrame to.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 3)
        .own({"-glimmifier-hat-sheet"})
        .stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key))
        .withKit();
}

bool registerViraze() {
    const std::string speciesID(RezorErarovudIdentity::virazeSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<VirazeModel>(VirazeTuning::catalogue()); },
        .makeView = [] { return std::make_unique<VirazeView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VirazeModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true,
                                                    .adoptsInteractionControlled = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VirazeView", .adoptsAnimationTicking = true},
        .menu = &VirazeContextMenu::presentVirazeMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"viraze-grabbed-hand", "viraze-flying", "viraze-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<VirazeModel>(GlimmetWorldObjectModelClass{"VirazeModel"}),
        // The rides that start without a drop need the coordinator too, and his screen-side step.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                // This runs for every host window the species attaches to, not once per species.
                DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
                // The companion owns its copy of the callback, so each host's ride calls the
                // roster shared at the time of the ride.
                host.addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(VirazeContextMenu::rosterRide()));
            },
        .artStems =
            [] {
                // The list starts from the four stems whose presence picks pixel art.
                std::vector<std::string> stems = VirazeView::stateStems();
                VirazePresentation p;
                for (auto state : {VirazeState::idle, VirazeState::walking, VirazeState::grabbed, VirazeState::flying,
                                   VirazeState::landing, VirazeState::controlled}) {
                    // Six states, four frames and two eye settings give 48 pushes with repeats.
                    // Only walking varies with the frame, and only idle and controlled vary with
                    // shut eyes; grabbed, for example, yields "viraze-grabbed-hand" all eight
                    // times.
                    for (int frame = 0; frame < 4; ++frame) {
                        for (bool closed : {false, true}) {
                            p.state = state;
                            p.walkFrame = frame;
                            p.eyesClosed = closed;
                            // The first choice; the rest of the list stands in only while it is missing.
                            stems.push_back(PixelArtVirazeRenderer::bodyStems(p).front());
                        }
                    }
                }
                // The hat sheet is listed on its own, because no state's first body stem names it.
                stems.emplace_back(PixelArtVirazeRenderer::hatSheetStem);
                // One peek stem is added for each pose in allWindowPeekPoses.
                for (auto pose : allWindowPeekPoses) stems.push_back(VirazeView::peekStem(pose));
                return stems;
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerViraze())

}  // namespace glimmets
