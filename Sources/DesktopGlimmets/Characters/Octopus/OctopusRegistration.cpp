/*
 * Registers the Octopus species with its model (default tuning), its view, the drag-facing and
 * stand-still conformance rows, its preload names and every art stem its renderer can ask for.
 */
#include "Characters/Octopus/OctopusView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Octopus/OctopusRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle-blink"}).withKit();
}

}  // namespace

// The Octopus: the host hands it the roaming context every frame; it has no click reaction.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(OctopusModel::speciesID),
    .makeBehavior = [] { return std::make_unique<OctopusModel>(OctopusTuning{}); },
    .makeView = [] { return std::make_unique<OctopusView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("OctopusModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "OctopusView"},
    .preloadCandidateNames = preloadCandidates(std::string(OctopusModel::speciesID)),
    .preloadResourceNames = {"octopus-grabbed", "octopus-flying", "octopus-landing"},
    .artStems =
        [] {
            std::vector<std::string> stems;
            // Walks each state value from 0 through landing, once with eyes open and once closed,
            // and flattens each state's stem chain. Nothing removes repeats, so the idle stem,
            // which ends most chains, appears many times in the list.
            for (int state = 0; state <= static_cast<int>(OctopusState::landing); ++state) {
                for (bool eyesClosed : {false, true}) {
                    const auto chain = PixelArtOctopusRenderer::stems(static_cast<OctopusState>(state), eyesClosed);
                    // Only the first `count` slots of the fixed-size chain hold stems; the rest
                    // are unused.
                    for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                }
            }
            return stems;
        },
}))

}  // namespace glimmets
