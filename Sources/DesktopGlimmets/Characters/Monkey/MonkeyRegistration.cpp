#include "Characters/Monkey/MonkeySpeechBubbleOverlay.h"
#include "Characters/Monkey/MonkeyView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/Monkey/MonkeyRenderer.h"

namespace glimmets {

// The Monkey: its hunt is driven from outside; its click only knocks the banana away while it eats, and
// its sulk shows "My Buhnana!" in a bubble of its own beside the perch.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(MonkeyModel::speciesID),
    .makeBehavior = [] { return std::make_unique<MonkeyModel>(MonkeyTuning{}); },
    .makeView = [] { return std::make_unique<MonkeyView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "MonkeyModel", .adoptsDragFacing = true},
    .viewConformance = GlimmetViewConformance{.viewName = "MonkeyView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(MonkeyModel::speciesID)
        .own({"-idle-blink"})
        .withKit(),
    .preloadResourceNames = {"monkey-grabbed", "monkey-flying", "monkey-landing"},
    .attachCompanions = [](GlimmetWindowController& host) { host.addCompanion(MonkeySpeechBubbleOverlay::makeCompanion()); },
    // Every still and clip frame the presenter names, and the two bananas.
    .artStems = [] { return PixelArtMonkeyRenderer::allStems(); },
}))

}  // namespace glimmets
