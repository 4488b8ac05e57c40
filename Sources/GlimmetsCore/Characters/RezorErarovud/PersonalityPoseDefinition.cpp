/*
 * Clamps a pose's raw inputs when it is built, then derives from them its clip frame stems, how
 * long it plays and which frame shows at a given time. The free function flattens every pose's
 * stems into one preload list.
 */
#include "PersonalityPoseDefinition.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

PersonalityPoseDefinition::PersonalityPoseDefinition(std::string assetStem, int clipFrameCount, double durationScale,
                                                     Completion completion)
    : assetStem(std::move(assetStem)),
      clipFrameCount(std::max(clipFrameCount, 0)),
      durationScale(std::isfinite(durationScale) ? std::max(durationScale, 0.1) : 1.0),
      completion(completion) {}

std::vector<std::string> PersonalityPoseDefinition::clipFrameStems() const {
    if (clipFrameCount <= 0) return {};
    return numberedStems(assetStem, 0, clipFrameCount - 1);
}

double PersonalityPoseDefinition::playbackDuration(double basePoseDuration, double clipFrameDuration) const {
    // A base below 0.01 s, or a NaN base (which fails the comparison), is raised to 0.01 before
    // scaling.
    const double base = durationScale * (basePoseDuration >= 0.01 ? basePoseDuration : 0.01);
    if (clipFrameCount <= 0) return base;
    // E.g. scale 0.85, base 1.5 and five frames of 0.18 s gives max(1.275, 0.9) = 1.275 s.
    return std::max(base, clipFrameCount * (clipFrameDuration >= 0.01 ? clipFrameDuration : 0.01));
}

int PersonalityPoseDefinition::frameIndex(double time, double clipFrameDuration) const {
    if (clipFrameCount <= 0) return 0;
    // Negative, infinite or NaN time counts as the clip's start.
    const double t = std::isfinite(time) && time >= 0 ? time : 0;
    // NaN fails the comparison and counts as the shortest frame.
    const double frame = std::floor(t / (clipFrameDuration >= 0.01 ? clipFrameDuration : 0.01));
    // Past the clip's end the floor keeps growing, so the min holds the last frame: five frames of
    // 0.18 s at time 2 gives floor(11.1) = 11, clamped to 4.
    return static_cast<int>(std::min(static_cast<double>(clipFrameCount - 1), frame));
}

std::vector<std::string> personalityPoseAssetStems(std::span<const PersonalityPoseDefinition> definitions) {
    // The lambda lists one pose's still stem followed by its clip frame stems; a five-frame pose
    // gives six.
    return gatheredStems(definitions, [](const PersonalityPoseDefinition& definition) {
        std::vector<std::string> list{definition.assetStem};
        const auto frames = definition.clipFrameStems();
        list.insert(list.end(), frames.begin(), frames.end());
        return list;
    });
}

}  // namespace glimmets
