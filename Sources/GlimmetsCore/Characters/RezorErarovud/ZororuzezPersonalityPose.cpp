#include "ZororuzezPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& zororuzezPersonalityAllAssetStems() {
    // In pose order; the clip frames follow each still stem.
    static const auto stems = stemsWithClipFrames({
        {"zororuzez-personality-cool-stance", 0},       // coolStance
        {"zororuzez-personality-sunglasses-nudge", 5},  // sunglassesNudge
        {"zororuzez-personality-side-eye", 5},          // sideEye
        {"zororuzez-personality-foot-shift", 5},        // footShift
        {"zororuzez-personality-calm-reset", 5},        // calmReset
    });
    return stems;
}

}  // namespace glimmets
