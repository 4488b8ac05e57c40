#include "BoosterMenu.h"
#include "BoosterRocketInteractionCoordinator.h"
#include "BoosterRocketView.h"

#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/Booster/BoosterRocketModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// While its ride flies it off the screen, the ship is kept neither inside the screen's sides nor below its
// top; only the floor still limits it.
class BoosterRocketSidesCompanion final : public GlimmetHostCompanion {
public:
    bool allowsOffscreenHorizontal(const GlimmetWindowController& host) const override { return offscreen(host); }
    bool isLimitedOnlyByFloor(const GlimmetWindowController& host) const override { return offscreen(host); }

private:
    static bool offscreen(const GlimmetWindowController& host) {
        const auto* ship = dynamic_cast<const BoosterRocketModel*>(&host.behavior());
        return ship && ship->allowsOffscreenHorizontal();
    }
};

bool registerBoosterRocket() {
    return registerSpecies({
        .speciesID = std::string(BoosterIdentity::rocketSpeciesID),
        .makeBehavior = [] { return std::make_unique<BoosterRocketModel>(BoosterRocketTuning{-1700, 0.32, 0.02}); },
        .makeView = [] { return std::make_unique<BoosterRocketView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "BoosterRocketModel", .adoptsDragFacing = true},
        .viewConformance = GlimmetViewConformance{.viewName = "BoosterRocketView"},
        .menu = BoosterMenu::appendRocketSection,
        .preloadResourceNames = {BoosterRocketView::stems.begin(), BoosterRocketView::stems.end()},
        .attachCompanions =
            [](GlimmetWindowController& host) {
                BoosterRocketInteractionCoordinator::installIn(GlimmetRoster::shared());
                host.addCompanion(std::make_unique<BoosterRocketSidesCompanion>());
            },
    });
}

}  // namespace

// Rirarez's rocket ship: not a species of the list; Rirarez's menu brings it out beside him.
GLIMMETS_REGISTRATION(registerBoosterRocket())

}  // namespace glimmets
