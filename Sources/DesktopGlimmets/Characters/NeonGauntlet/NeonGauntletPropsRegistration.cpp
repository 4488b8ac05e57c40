// The street fighters' props fill their slot of every world-object coordinator the app makes.

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Hosting/GlimmetRegistrationTable.h"

#include <memory>

namespace glimmets {

GLIMMETS_REGISTRATION(GlimmetWorldObjectFamilies::shared().add(GlimmetWorldObjectFamilySlot::neonGauntletProps, [] {
    return std::make_shared<NeonGauntletWorldObjectFamily>();
}))

}  // namespace glimmets
