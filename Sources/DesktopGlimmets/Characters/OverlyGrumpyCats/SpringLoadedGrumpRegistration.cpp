#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "SpringLoadedGagCoordinators.h"
#include "SpringLoadedGrumpHostCompanion.h"
#include "SpringLoadedGrumpView.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpReviewArt.h"

namespace glimmets {

namespace {

// The idle, spring and pad, every expression and the stone seat and statue where the identity has them.
std::vector<std::string> artStems(SpringLoadedGrumpIdentity identity) {
    namespace Art = SpringLoadedGrumpReviewArt;
    std::vector<std::string> stems{std::string(Art::idleStem(identity)), std::string(Art::springStem),
                                   std::string(Art::lowerPadStem)};
    for (auto expression : SpringLoadedGrumpExpressions::allCases) {
        // Only Grumbleton reaches, for his fish treat.
        if (expression == SpringLoadedGrumpExpression::reaching && identity != SpringLoadedGrumpIdentity::grumbleton) {
            continue;
        }
        stems.push_back(Art::stem(expression, identity));
    }
    if (auto seat = Art::stoneSeatStem(identity)) stems.emplace_back(*seat);
    if (auto statue = Art::statueStem(identity)) stems.emplace_back(*statue);
    return stems;
}

// One model and view class for all thirteen identities: the six cats, the six gargoyles and Rirarez's
// spring. The classes' conformance rows go with the first.
bool registerSpringLoadedGrumps() {
    std::vector<GlimmetSpeciesRegistration> registrations;
    for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
        registrations.push_back({
            .speciesID = std::string(speciesID(identity)),
            .makeBehavior =
                [identity] { return std::make_unique<SpringLoadedGrumpModel>(identity, &GlimmetViewPointer::uptime); },
            .makeView = [] { return std::make_unique<SpringLoadedGrumpView>(); },
            .menu = &SpringLoadedGrumpView::presentSpringLoadedGrump,
            .attachCompanions =
                [](GlimmetWindowController& host) {
                    host.addCompanion(
                        std::make_unique<SpringLoadedGrumpHostCompanion>(SpringLoadedGrumpReducedMotion::shared()));
                    // The multi-cat gags need their coordinators as soon as a cat lives.
                    installSpringLoadedGagCoordinators(GlimmetRoster::shared());
                },
            .artStems = [identity] { return artStems(identity); },
        });
    }
    return registerSpecies(registrations,
                           GlimmetModelConformance{.modelName = "SpringLoadedGrumpModel",
                                                   .adoptsStandStillControlling = true},
                           GlimmetViewConformance{.viewName = "SpringLoadedGrumpView",
                                                  .group = GlimmetViewConformanceGroup::own,
                                                  .adoptsAnimationTicking = true});
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpringLoadedGrumps())

}  // namespace glimmets
