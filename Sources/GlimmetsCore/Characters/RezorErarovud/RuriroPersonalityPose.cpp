#include "RuriroPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& ruriroPersonalityAllAssetStems() {
    // In pose order; the clip frames follow each still stem.
    static const auto stems = stemsWithClipFrames({
        {"ruriro-personality-excited-ruriro", 0},   // excitedRuriro
        {"ruriro-personality-startled-ruriro", 5},  // startledRuriro
        {"ruriro-personality-belly-slide", 5},      // bellySlide
        {"ruriro-personality-happy-ruriro", 5},     // happyRuriro
        {"ruriro-personality-sleepy-ruriro", 5},    // sleepyRuriro
    });
    return stems;
}

}  // namespace glimmets
