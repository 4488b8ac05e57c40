#include "Characters/Ghost/GhostView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Ghost/GhostRenderers.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .stems({"felt-ghost-idle", "felt-ghost-idle-blink", "felt-ghost-grabbed", "felt-ghost-flying",
                "felt-ghost-landing"})
        .withKit();
}

}  // namespace

// The Ghost: its view pokes the model on a click; the right-click is the appearance menu.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(GhostModel::speciesID),
    .makeBehavior = [] { return std::make_unique<GhostModel>(GhostTuning{}); },
    .makeView = [] { return std::make_unique<GhostView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "GhostModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "GhostView", .group = GlimmetViewConformanceGroup::own, .adoptsAppearance = true},
    .menu = &GlimmetContextMenu::appendAlternateLookIfSupported,
    .preloadCandidateNames = preloadCandidates(std::string(GhostModel::speciesID)),
    .preloadResourceNames = {"ghost-grabbed", "ghost-flying", "ghost-landing", "ghost-sheet-detached",
                             "felt-ghost-grabbed", "felt-ghost-flying", "felt-ghost-landing"},
    // The sheet look's frames and the felt look of every state.
    .artStems =
        [] {
            std::vector<std::string> stems = PixelArtGhostRenderer::allStems();
            for (int state = 0; state <= static_cast<int>(GhostState::landing); ++state) {
                stems.push_back(GhostArtSheet::displayAssetName(static_cast<GhostState>(state),
                                                                GlimmetArtVariant::alternate, 0, 0,
                                                                [](const std::string&) { return true; }));
            }
            return stems;
        },
}))

}  // namespace glimmets
