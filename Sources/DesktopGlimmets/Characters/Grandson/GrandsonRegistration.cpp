#include "Characters/Grandson/GrandsonView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Grandson/GrandsonRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle-blink", "-pleased", "-sandal-hit-scorpion", "-sandal-hit-prone"}).withKit();
}

}  // namespace

// The Grandson: a click pleases him; the rare-life director offers his check-noticed mischief, so he
// starts none on his own.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(GrandsonModel::speciesID),
    .makeBehavior =
        [] {
            auto model = std::make_unique<GrandsonModel>(Uuid::random(), GrandsonTuning{});
            model->setAutonomousRareLifeOffersEnabled(false);
            return model;
        },
    .makeView = [] { return std::make_unique<GrandsonView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("GrandsonModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "GrandsonView"},
    .preloadCandidateNames = preloadCandidates(std::string(GrandsonModel::speciesID)),
    .preloadResourceNames = {"grandson-grabbed", "grandson-flying", "grandson-landing", "grandson-pleased"},
    // Every pose of the canvas and every state's chain, with or without a blink or a sandal-hit pose.
    .artStems =
        [] {
            std::vector<std::string> stems = PixelArtGrandsonRenderer::poseNames();
            for (int state = 0; state <= static_cast<int>(GrandsonState::landing); ++state) {
                for (bool eyesClosed : {false, true}) {
                    for (auto expression : {std::optional<GrandsonSandalHitExpression>{},
                                            std::optional(GrandsonSandalHitExpression::scorpion),
                                            std::optional(GrandsonSandalHitExpression::prone)}) {
                        const auto chain = PixelArtGrandsonRenderer::stems(
                            {static_cast<GrandsonState>(state), 1, eyesClosed, expression});
                        for (int i = 0; i < chain.count; ++i) {
                            stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                        }
                    }
                }
            }
            return stems;
        },
}))

}  // namespace glimmets
