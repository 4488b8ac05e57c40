#include "DedazContextMenu.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "DedazView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return blinkIconAnd(key, "-ride");
}

// A truck driving off on a ride moves along the floor though it never walks, and may leave the
// screen sideways.
class DedazJoyrideSidesCompanion final : public GlimmetHostCompanion {
public:
    bool allowsOffscreenHorizontal(const GlimmetWindowController& host) const override {
        const auto* truck = dynamic_cast<const DedazModel*>(&host.behavior());
        return truck && truck->allowsOffscreenHorizontal();
    }
    std::optional<DesktopPoint> movementOverride(GlimmetWindowController& host, double deltaTime) override {
        auto* truck = dynamic_cast<DedazModel*>(&host.behavior());
        if (!truck || !truck->isJoyriding()) return std::nullopt;
        return truck->step(deltaTime);
    }
};

bool registerDedaz() {
    const std::string speciesID(RezorErarovudIdentity::dedazSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<DedazModel>(DedazTuning::catalogue()); },
        .makeView = [] { return std::make_unique<DedazView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DedazModel", .adoptsDragFacing = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = "DedazView", .group = GlimmetViewConformanceGroup::vehicle},
        .menu = &DedazContextMenu::presentDedazMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"dedaz-grabbed", "dedaz-flying", "dedaz-landing", "dedaz-ride"},
        // Rides need their coordinator and Viraze's boarding as soon as a truck lives.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
                host.addCompanion(std::make_unique<DedazJoyrideSidesCompanion>());
            },
        .artStems =
            [] {
                std::vector<std::string> stems = DedazView::stateStems();
                stems.emplace_back(PixelArtDedazRenderer::rideStem);
                return stems;
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDedaz())

}  // namespace glimmets
