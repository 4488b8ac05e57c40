#include "Interactions/Circus/CircusJointActs.h"

#include "Characters/Balloon/BalloonModel.h"
#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/ClownModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

void install(GlimmetWindowController&) { CircusJointActs::installIn(GlimmetRoster::shared()); }

}  // namespace

// The circus acts run as soon as their partners exist, whichever came first; the cannon takes its click,
// the clown its balloon check, and the sea lion's menu offers "Clown Launch" while the carry allows it.
GLIMMETS_REGISTRATION(registerPairAct({
    .actName = "circus",
    .partners = {{.speciesID = std::string(ClownModel::speciesID),
                  .attach =
                      [](GlimmetWindowController& clown) {
                          install(clown);
                          CircusJointActs::attachToClown(clown, GlimmetRoster::shared());
                      }},
                 {.speciesID = CannonModel::speciesID,
                  .attach =
                      [](GlimmetWindowController& cannon) {
                          install(cannon);
                          CircusJointActs::attachToCannon(cannon, GlimmetRoster::shared());
                      }},
                 {.speciesID = std::string(SeaLionModel::speciesID),
                  .attach = &install,
                  .menuSection =
                      [](QMenu& menu, GlimmetWindowController& seaLion) {
                          CircusJointActs::appendSeaLionMenu(menu, seaLion, GlimmetRoster::shared());
                      }},
                 {.speciesID = BalloonModel::speciesID, .attach = &install}},
}))

}  // namespace glimmets
