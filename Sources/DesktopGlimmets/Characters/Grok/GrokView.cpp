/*
 * Names Grok's art, which the pixel-art renderer and the species registration both read; the walk
 * uses the prefix with GrokTuning's frame count.
 */
#include "Characters/Grok/GrokView.h"

namespace glimmets {

WalkerArtStems PixelArtGrokRenderer::artStems() {
    return {.idle = "grok-idle",
            .idleBlink = "grok-idle-blink",
            .grabbed = "grok-grabbed",
            .flying = "grok-flying",
            .landing = "grok-landing",
            .walkPrefix = "grok-walk",
            .walkFrameCount = GrokTuning::walkFrameCount,
            .layout = WalkerArtStems::Layout::croppedOrPoseCanvas};
}

}  // namespace glimmets
