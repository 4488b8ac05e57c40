#include "VuziPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& vuziPersonalityAllAssetStems() {
    // In pose order; the clip frames follow each still stem.
    static const auto stems = stemsWithClipFrames({
        {"vuzi-personality-blep", 0},        // blep
        {"vuzi-personality-box-grip", 5},    // boxGrip
        {"vuzi-personality-looking-up", 0},  // lookingUp
        {"vuzi-personality-salute", 5},      // salute
        {"vuzi-personality-happy-skip", 5},  // happySkip
    });
    return stems;
}

}  // namespace glimmets
