#include "Characters/PeanutButterJelly/PeanutButterJellyContextMenu.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Every frame a standalone sandwich can show, decoded ahead so that its view's lookups find them ready.
std::vector<std::string> standaloneFrames(PeanutButterJellyStandaloneKind kind) {
    static constexpr const char* suffixes[] = {"-idle",   "-idle-blink", "-grabbed", "-flying",          "-landing",
                                               "-notice", "-approach",   "-reach",   "-fingertip-touch"};
    std::vector<std::string> stems;
    for (const char* suffix : suffixes) stems.push_back(std::string(speciesID(kind)) + suffix);
    return stems;
}

// Every frame of the sandwich, and nothing else.
std::vector<std::string> combinedFrames() {
    return GlimmetInteractionSpritePreload::Row(PeanutButterJellyIdentity::combinedFormID)
        .own({"-idle", "-viraze", "-waddle-00", "-waddle-01", "-grabbed", "-flying", "-landing", "-click",
              "-separate-sag", "-separate-break"})
        .asGathered();
}

// Peanut Butter and Jelly on their own, and the sandwich they make together (its frames are its only
// preload names; as a temporary form it has no factory row, so no conformance rows).
// The standalone classes' rows come with Peanut Butter.
bool registerSandwiches() {
    bool accepted = true;
    for (const auto kind : {PeanutButterJellyStandaloneKind::peanutButter, PeanutButterJellyStandaloneKind::jelly}) {
        const bool first = kind == PeanutButterJellyStandaloneKind::peanutButter;
        GlimmetSpeciesRegistration registration{
            .speciesID = std::string(speciesID(kind)),
            .makeBehavior = [kind] { return std::make_unique<PeanutButterJellyStandaloneModel>(kind); },
            .makeView = [kind] { return std::make_unique<PeanutButterJellyStandaloneView>(kind); },
            .menuSection = &PeanutButterJellyContextMenu::appendStandaloneItems,
            .preloadCandidateNames = GlimmetInteractionSpritePreload::blinkAndIcon(speciesID(kind)),
            .preloadResourceNames = standaloneFrames(kind),
        };
        if (first) {
            registration.modelConformance = GlimmetModelConformance{.modelName = "PeanutButterJellyStandaloneModel",
                                                                    .adoptsDragFacing = true,
                                                                    .adoptsStandStillControlling = true};
            registration.viewConformance = GlimmetViewConformance{.viewName = "PeanutButterJellyStandaloneView"};
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    accepted = registerSpecies({
                   .speciesID = std::string(PeanutButterJellyIdentity::combinedFormID),
                   .makeBehavior = [] { return std::make_unique<PeanutButterJellyCombinedModel>(); },
                   .makeView = [] { return std::make_unique<PeanutButterJellyCombinedView>(); },
                   .menuSection = &PeanutButterJellyContextMenu::appendCombinedItems,
                   .preloadCandidateNames = combinedFrames(),
               }) &&
               accepted;
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSandwiches())

}  // namespace glimmets
