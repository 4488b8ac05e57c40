/*
 * Registers the VevEru species: how to build its model (given the activity policy source) and its
 * view, its conformance names and flags, its context menu, the sprites worth preloading and the
 * full list of art stems it may use.
 */
#include "VevEruContextMenu.h"
#include "VevEruView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Characters/VevEru/VevEruPersonalityPose.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The preload list is built from the species key together with every personality-pose asset
    // stem.
    return penguinPreloadCandidates(key, 3, vevEruPersonalityAllAssetStems());
}

constexpr const char* speciesID = "veveru";

bool registerVevEru() {
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<VevEruModel>(VevEruTuning(), std::nullopt,
                                                     GlimmetCreatureServices::activityPolicySource());
            },
        .makeView = [] { return std::make_unique<VevEruView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VevEruModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VevEruView", .adoptsAnimationTicking = true},
        .menu = &VevEruContextMenu::presentVevEruMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .artStems =
            [] {
                // The stems are the shared Zuzoro Rozav stems for "veveru" plus VevEru's pose
                // stems, then one peek stem per window-peek pose; bottom and bottomHang map to the
                // same stem, so that stem is pushed twice.
                std::vector<std::string> stems =
                    zuzoroRozavArtStems("veveru", {VevEruPersonalityPoses::allAssetStems()});
                for (auto pose : allWindowPeekPoses) stems.push_back(VevEruView::peekStem(pose));
                return stems;
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerVevEru())

}  // namespace glimmets
