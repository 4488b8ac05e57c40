#include "DedazContextMenu.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "DedazView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/VehicleSpecies.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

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
    // Rides need their coordinator and Viraze's boarding as soon as a truck lives.
    auto registration = vehicleSpeciesRegistration<DedazModel, DedazTuning, DedazView>(
        RezorErarovudIdentity::dedazSpeciesID, "DedazModel", "DedazView", &DedazContextMenu::presentDedazMenu,
        [](GlimmetWindowController& host) {
            DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
            host.addCompanion(std::make_unique<DedazJoyrideSidesCompanion>());
        });
    registration.artStems = [] {
        std::vector<std::string> stems = DedazView::stateStems();
        stems.emplace_back(PixelArtDedazRenderer::rideStem);
        return stems;
    };
    return registerSpecies(std::move(registration));
}

}  // namespace

GLIMMETS_REGISTRATION(registerDedaz())

}  // namespace glimmets
