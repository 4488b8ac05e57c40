#include "Characters/Guitarist/FoundationGuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"
#include "Characters/Guitarist/GuitaristMenu.h"
#include "Characters/Guitarist/GuitaristModel.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Guitarist/GuitaristView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-grabbed-alt", "-base", "-hair-rear", "-head", "-hair-front", "-guitar", "-body-lean",
              "-body-brace", "-fret-low", "-fret-alt", "-fret-high", "-pick-up", "-pick-down",
              "-headbang-up", "-headbang-down", "-light-neutral", "-light-green", "-light-yellow",
              "-light-red", "-music-note"})
        .withKit();
}

// The layers the layered renderer draws over each other, then every pose the resolver can pick besides
// them, so a pose is decoded before it is first asked for.
std::vector<std::string> posePreloadNames() {
    std::vector<std::string> names{
        "guitarist-base",        "guitarist-hair-rear",     "guitarist-head",        "guitarist-hair-front",
        "guitarist-guitar",      "guitarist-fret-low",      "guitarist-fret-alt",    "guitarist-pick-up",
        "guitarist-pick-down",   "guitarist-light-neutral", "guitarist-light-green", "guitarist-light-yellow",
        "guitarist-light-red",
    };
    for (const std::string_view stem : GuitaristProductionArt::inspectableStems) {
        if (stem.starts_with("guitarist-light-") || stem == "guitarist-music-note") continue;
        names.emplace_back(stem);
    }
    return names;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "guitarist",
    .makeBehavior = [] { return std::make_unique<GuitaristModel>(); },
    .makeView =
        [] {
            auto view = std::make_unique<GuitaristView>();
            // The layered art when it is all installed now; the layered renderer still falls back to the
            // figure should the art go later.
            if (GuitaristProductionArt::isAvailable()) {
                view->setRenderer(std::make_unique<GuitaristLayeredPixelRenderer>(FoundationGuitaristRenderer{}));
            } else {
                view->setRenderer(std::make_unique<FoundationGuitaristRenderer>());
            }
            return view;
        },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("GuitaristModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "GuitaristView"},
    .menu = GuitaristMenu::append,
    .preloadCandidateNames = preloadCandidates("guitarist"),
    .preloadResourceNames = posePreloadNames(),
    // The layers the art must hold and every pose the resolver or the inspector can show.
    .artStems =
        [] {
            std::vector<std::string> stems;
            for (const auto stem : GuitaristProductionArt::requiredStems) stems.emplace_back(stem);
            for (const auto stem : GuitaristProductionArt::inspectableStems) stems.emplace_back(stem);
            return stems;
        },
}))

}  // namespace glimmets
