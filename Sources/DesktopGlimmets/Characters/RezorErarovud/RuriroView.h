#pragma once

#include "Characters/RezorErarovud/RuriroModel.h"
#include "Characters/RezorErarovud/SunglassesPenguinView.h"

namespace glimmets {

// Ruriro drawn from shapes while its sprites are missing: the same sunglasses penguin as Zororuzez.
class PlaceholderRuriroRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Ruriro's art and model; one bottom peek image serves for hanging too. A click startles it.
struct RuriroLook : SunglassesPenguinLook<RuriroModel, RuriroPersonalityPose, PlaceholderRuriroRenderer,
                                          &RuriroPersonalityPoses::poseTable> {
    static constexpr const char* key = "ruriro";
    static constexpr const char* hangStem = "";
};

using PixelArtRuriroRenderer = PixelArtSunglassesPenguinRenderer<RuriroLook>;
using RuriroView = SunglassesPenguinView<RuriroLook>;

}  // namespace glimmets
