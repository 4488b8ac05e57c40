/*
 * Registers the Window Washer species with the catalog. The registration supplies his model and
 * view factories, conformance rows, menu and art stems, and attaches his companions. When a host
 * is created, the ladder setting is copied into the model and the stain seek companion is
 * attached. The splash uses the process's resource ledger.
 */
#include "Characters/WindowWasher/WasherStainSeekCompanion.h"
#include "Characters/WindowWasher/WindowWasherView.h"

#include "Hosting/GlimmetSettings.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/WindowWasher/WindowWasherRenderers.h"

namespace glimmets {

// The Window Washer: walks, climbs his ladder and rides down the screen scrubbing; Slime stains draw him
// to them. "Show ladder" in his menu.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = WindowWasherModel::speciesID,
    .makeBehavior = [] { return std::make_unique<WindowWasherModel>(WindowWasherTuning{}); },
    .makeView = [] { return std::make_unique<WindowWasherView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("WindowWasherModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "WindowWasherView"},
    .menu = &WindowWasherView::appendMenu,
    .preloadCandidateNames = GlimmetInteractionSpritePreload::kitOnly(WindowWasherModel::speciesID),
    .attachCompanions =
        [](GlimmetWindowController& host) {
            // Only a WindowWasherModel behaviour takes the ladder setting; any other behaviour is
            // left alone.
            if (auto* washer = dynamic_cast<WindowWasherModel*>(&host.behavior())) {
                washer->setLadderEnabled(host.environment().settings().washerShowLadderEnabled());
            }
            // Attaching goes through of(), so a host never gets a second seek companion.
            WasherStainSeekCompanion::of(host);
        },
    .artStems = [] { return PixelArtWindowWasherRenderer::allStems(); },
}))

}  // namespace glimmets
