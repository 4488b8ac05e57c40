#include "ZevirizPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& zevirizPersonalityAllAssetStems() {
    // In pose order; the clip frames follow each still stem.
    static const auto stems = stemsWithClipFrames({
        {"zeviriz-personality-happy-idle", 0},               // happyIdle
        {"zeviriz-personality-takeoff-dash", 9},             // takeoffDash
        {"zeviriz-personality-wing-dreamy-flight-rest", 5},  // dreamyFlightRest
        {"zeviriz-personality-wing-proud-salute", 5},        // proudSalute
        {"zeviriz-personality-wing-spread-glide", 0},        // wingSpreadGlide
    });
    return stems;
}

}  // namespace glimmets
