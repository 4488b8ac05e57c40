#pragma once

#include "Characters/RezorErarovud/SunglassesPenguinView.h"
#include "Characters/RezorErarovud/ZororuzezModel.h"

namespace glimmets {

// Zororuzez drawn from shapes while his sprites are missing: the sunglasses penguin.
class PlaceholderZororuzezRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Zororuzez's view and sprites; he hangs from one flipper when he peeks. A click nudges the shades.
inline constexpr SunglassesPenguinArtNames zororuzezArtNames{"zororuzez", "zororuzez-window-peek-bottom-one-flipper",
                                                             &ZororuzezPersonalityPoses::poseTable};
using ZororuzezView =
    SunglassesPenguinView<ZororuzezModel, ZororuzezPersonalityPose, PlaceholderZororuzezRenderer, zororuzezArtNames>;
using PixelArtZororuzezRenderer = ZororuzezView::PixelArt;

}  // namespace glimmets
