#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "KeyboardDuckGlimmetView.h"
#include "KeyboardDuckHostCompanion.h"
#include "KeyboardDuckTypingReactionController.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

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
            KeyboardDuckTypingReactionMenuActions::appendReactToTyping(menu,
                                                                       KeyboardDuckTypingReactionController::shared());
        },
    .attachCompanions =
        [](GlimmetWindowController& host) {
            host.addCompanion(
                std::make_unique<KeyboardDuckHostCompanion>(KeyboardDuckTypingReactionController::shared()));
        },
}))

}  // namespace glimmets
