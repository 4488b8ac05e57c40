/*
 * Registers the Beaker as a blinking walker from its model, view and pixel-art renderer.
 */
#include "Characters/Beaker/BeakerView.h"
#include "Characters/Walker/BlinkingWalkerRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies(
    blinkingWalkerRegistration<BeakerModel, BeakerView, PixelArtBeakerRenderer>("BeakerModel", "BeakerView")))

}  // namespace glimmets
