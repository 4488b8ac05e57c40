#pragma once

#include "Characters/RezorErarovud/SunglassesPenguinView.h"
#include "Characters/RezorErarovud/ZororuzezModel.h"

namespace glimmets {

// Zororuzez drawn from shapes while his sprites are missing: the sunglasses penguin.
class PlaceholderZororuzezRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Zororuzez's art and model, hanging from one flipper when he peeks. A click nudges the shades.
struct ZororuzezLook : SunglassesPenguinLook<ZororuzezModel, ZororuzezPersonalityPose, PlaceholderZororuzezRenderer,
                                             &ZororuzezPersonalityPoses::poseTable> {
    static constexpr const char* key = "zororuzez";
    static constexpr const char* hangStem = "zororuzez-window-peek-bottom-one-flipper";
};

using PixelArtZororuzezRenderer = PixelArtSunglassesPenguinRenderer<ZororuzezLook>;
using ZororuzezView = SunglassesPenguinView<ZororuzezLook>;

}  // namespace glimmets
