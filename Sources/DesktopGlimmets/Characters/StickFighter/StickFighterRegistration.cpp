/*
 * Registers the two stick fighter inks as separate species that share one model class and one view
 * class. Only the black registration carries the model and view conformance rows, so each class
 * name is listed once. The ink is captured by value in both factories.
 */
#include "Characters/StickFighter/StickFighterView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Both inks share one model and one view class; the black one brings their rows.
bool registerInk(StickFighterInk ink) {
    // The black ink is the one carrying the rows; the red one passes nullopt for both.
    const bool first = ink == StickFighterInk::black;
    return registerSpecies({
        .speciesID = std::string(StickFighterIdentity::speciesID(ink)),
        .makeBehavior = [ink] { return std::make_unique<StickFighterModel>(ink); },
        .makeView = [ink] { return std::make_unique<StickFighterView>(ink); },
        .modelConformance = first ? std::optional(GlimmetModelConformance{.modelName = "StickFighterModel",
                                                                          .adoptsDragFacing = true,
                                                                          .adoptsStandStillControlling = true})
                                  : std::nullopt,
        .viewConformance = first ? std::optional(GlimmetViewConformance{.viewName = "StickFighterView",
                                                                        .adoptsAnimationTicking = true})
                                 : std::nullopt,
        // Drawn with lines: no frame at all.
        .artStems = [] { return std::vector<std::string>{}; },
    });
}

}  // namespace

// Bitwise & makes both inks register even if the black one fails.
GLIMMETS_REGISTRATION(registerInk(StickFighterInk::black) & registerInk(StickFighterInk::red))

}  // namespace glimmets
