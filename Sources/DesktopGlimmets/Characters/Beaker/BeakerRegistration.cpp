#include "Characters/Beaker/BeakerView.h"
#include "Characters/Walker/BlinkingWalkerRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies(blinkingWalkerRegistration<BeakerModel, BeakerView>("BeakerModel", "BeakerView")))

}  // namespace glimmets
