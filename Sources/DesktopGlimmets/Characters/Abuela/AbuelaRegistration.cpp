#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"
#include "Characters/Abuela/AbuelaSandalProp.h"
#include "Characters/Abuela/AbuelaView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/Abuela/AbuelaRenderer.h"

#include <QMenu>

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-deadpan-1", "-grabbed-expression-intensity-3", "-wind-up", "-catch",
              "-hug", "-sandal-wind-up", "-sandal-flying", "-sandal-near-miss", "-sandal-cartoon-impact",
              "-sandal-catch", "-sandal-cancel", "-grandson-family"})
        .withKit();
}

// "Throw sandal" and nothing else of her own ahead of the shared tail.
void appendAbuelaMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Throw sandal"), controller,
                                   [](GlimmetWindowController& abuela, const QAction*) {
                                       AbuelaSandalThrowCoordinator::requestThrowFromContextMenu(abuela);
                                   });
}

bool registerAbuela() {
    return registerSpecies({
        .speciesID = std::string(AbuelaModel::speciesID),
        .makeBehavior = [] { return std::make_unique<AbuelaModel>(AbuelaTuning{}); },
        .makeView = [] { return std::make_unique<AbuelaView>(); },
        .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("AbuelaModel"),
        .viewConformance = GlimmetViewConformance{.viewName = "AbuelaView"},
        .menu = appendAbuelaMenu,
        .preloadCandidateNames = preloadCandidates(std::string(AbuelaModel::speciesID)),
        // The gag's poses and the sandal too, so that the first throw does not show stand-ins.
        .preloadResourceNames = {"abuela-grabbed", "abuela-flying", "abuela-landing", "abuela-wind-up",
                                 "abuela-catch", "abuela-hug", std::string(AbuelaSandalProp::flyingStem)},
        // Her gag needs its coordinator as soon as an Abuela lives.
        .attachCompanions = [](GlimmetWindowController&) {
            AbuelaSandalThrowCoordinator::installIn(GlimmetRoster::shared());
        },
        // Every pose of the canvas, every state's chain with each held face and gag flag, and her sandal.
        .artStems =
            [] {
                std::vector<std::string> stems = PixelArtAbuelaRenderer::poseNames();
                for (int state = 0; state <= static_cast<int>(AbuelaState::landing); ++state) {
                    for (auto expression : AbuelaGrabbedExpressions::allCases) {
                        for (int flags = 0; flags < 16; ++flags) {
                            const auto chain = PixelArtAbuelaRenderer::stems(
                                {static_cast<AbuelaState>(state), 1, (flags & 1) != 0, expression, (flags & 2) != 0,
                                 (flags & 4) != 0, (flags & 8) != 0});
                            for (int i = 0; i < chain.count; ++i) {
                                stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                            }
                        }
                    }
                }
                stems.emplace_back(AbuelaSandalProp::flyingStem);
                return stems;
            },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerAbuela())

}  // namespace glimmets
