/*
 * Registers Crumpet as a blinking walker species, pairing its model, view and pixel-art renderer
 * under these two names.
 */
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Walker/BlinkingWalkerRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies(
    blinkingWalkerRegistration<CrumpetModel, CrumpetView, PixelArtCrumpetRenderer>("CrumpetModel", "CrumpetView")))

}  // namespace glimmets
