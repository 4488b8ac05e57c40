#pragma once

#include "Characters/RezorErarovud/RuriroModel.h"
#include "Characters/RezorErarovud/SunglassesPenguinView.h"

namespace glimmets {

// Ruriro drawn from shapes while its sprites are missing: the same sunglasses penguin as Zororuzez.
class PlaceholderRuriroRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Ruriro's view and sprites; one bottom peek image serves for hanging too. A click startles it.
inline constexpr SunglassesPenguinArtNames ruriroArtNames{"ruriro", "", &RuriroPersonalityPoses::poseTable};
using RuriroView = SunglassesPenguinView<RuriroModel, RuriroPersonalityPose, PlaceholderRuriroRenderer, ruriroArtNames>;
using PixelArtRuriroRenderer = RuriroView::PixelArt;

}  // namespace glimmets
