#include "VevEruPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& vevEruPersonalityAllAssetStems() {
    // In pose order; the clip frames follow each still stem.
    static const auto stems = stemsWithClipFrames({
        {"veveru-personality-hugging-fish", 0},        // huggingFish
        {"veveru-personality-proud-presentation", 5},  // proudPresentation
        {"veveru-personality-nuzzle-love", 5},         // nuzzleLove
        {"veveru-personality-protective-clutch", 5},   // protectiveClutch
        {"veveru-personality-sleepy-snuggle", 5},      // sleepySnuggle
    });
    return stems;
}

}  // namespace glimmets
