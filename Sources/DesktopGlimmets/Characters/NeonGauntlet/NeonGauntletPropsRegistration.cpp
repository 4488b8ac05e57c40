// The street fighters' props fill their slot of every world-object coordinator the app makes. Each
// fighter's registration claims his kinds.

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Hosting/GlimmetRegistrationTable.h"

#include <memory>

namespace glimmets {

namespace {

bool registerNeonGauntletProps() {
    return GlimmetWorldObjectFamilies::shared().add(NeonGauntletWorldObjectKeys::neonGauntletProps, [] {
        return std::make_shared<NeonGauntletWorldObjectFamily>();
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerNeonGauntletProps())

}  // namespace glimmets
