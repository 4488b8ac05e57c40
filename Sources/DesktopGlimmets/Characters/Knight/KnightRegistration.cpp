#include "Characters/Knight/KnightView.h"

#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Knight/KnightRenderer.h"

namespace glimmets {

// The Knight: a click reaches his slash and victory through the host's click reaction.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(KnightModel::speciesID),
    .makeBehavior = [] { return std::make_unique<KnightModel>(KnightTuning{}); },
    .makeView = [] { return std::make_unique<KnightView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("KnightModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "KnightView"},
    .preloadResourceNames = {"knight-grabbed", "knight-flying", "knight-landing"},
    // Every state's chain of stand-ins, with either walk frame or either eye, and the pose canvas's stems.
    .artStems =
        [] {
            std::vector<std::string> stems = PixelArtKnightRenderer::poseStems();
            for (int state = 0; state <= static_cast<int>(KnightState::victory); ++state) {
                for (int walkFrame : {0, 1}) {
                    const auto chain = PixelArtKnightRenderer::stems(static_cast<KnightState>(state), walkFrame);
                    for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                }
            }
            return stems;
        },
}))

}  // namespace glimmets
