/*
 * Names Crumpet's idle, blink, grabbed, flying and landing frames; the art faces screen left
 * natively, and no walk prefix is set.
 */
#include "Characters/Crumpet/CrumpetView.h"

namespace glimmets {

WalkerArtStems PixelArtCrumpetRenderer::artStems() {
    return {.idle = "crumpet-idle",
            .idleBlink = "crumpet-idle-blink",
            .grabbed = "crumpet-grabbed",
            .flying = "crumpet-flying",
            .landing = "crumpet-landing",
            .nativeFacing = GlimmetArtNativeFacing::screenLeft};
}

}  // namespace glimmets
