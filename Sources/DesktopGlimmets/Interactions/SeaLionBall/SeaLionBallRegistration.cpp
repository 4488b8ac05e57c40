#include "Interactions/SeaLionBall/SeaLionBallInteractionCoordinator.h"

#include "Characters/Ball/BallModel.h"
#include "Characters/Hopper/HopperModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

void attachKnockOff(GlimmetWindowController& host) {
    host.addCompanion(SeaLionBallInteractionCoordinator::makeKnockOffCompanion());
}

}  // namespace

// The first sea lion brings the catch; every ball and hopper can be knocked off its nose.
GLIMMETS_REGISTRATION(registerPairAct({
    .actName = "sea-lion-ball",
    .partners = {{.speciesID = std::string(SeaLionModel::speciesID),
                  .attach = [](GlimmetWindowController&) { SeaLionBallInteractionCoordinator::installIn(GlimmetRoster::shared()); }},
                 {.speciesID = BallModel::speciesID, .attach = &attachKnockOff},
                 {.speciesID = HopperModel::speciesID, .attach = &attachKnockOff}},
}))

}  // namespace glimmets
