/*
 * Builds the repair drone's two play-once clips and its preload name list from the stems and rates
 * declared in the header. Each result lives in a function-local static, so it is built on the
 * first call and then returned by reference.
 */
#include "RepairDroneClipPreviewClips.h"

namespace glimmets::RepairDroneClipPreviewClips {

namespace {

// Copies the stems into the clip's frame list and plays them once with the rest frame as fallback,
// so a finished clip shows the idle stem. It accepts any range with begin and end, here the stem
// arrays.
GlimmetAnimationClip onceClip(std::string_view id, const auto& frames, double rate) {
    return GlimmetAnimationClip{.id = {std::string(id)},
                                .frames = {frames.begin(), frames.end()},
                                .framesPerSecond = rate,
                                .playback = GlimmetAnimationPlaybackMode::once,
                                .fallbackFrameID = std::string(restFrameID)};
}

}  // namespace

const GlimmetAnimationClip& armCycle() {
    static const GlimmetAnimationClip clip = onceClip("repair-drone-arm-cycle", frameIDs, framesPerSecond);
    return clip;
}

const GlimmetAnimationClip& lensScan() {
    static const GlimmetAnimationClip clip = onceClip("repair-drone-lens-scan", lensFrameIDs, lensFramesPerSecond);
    return clip;
}

const std::vector<std::string>& allResourceNames() {
    // Order is rest, four arm, three lens, three pose, then the icon: 1+4+3+3+1 = 13 names.
    // Nothing is deduplicated.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{std::string(restFrameID)};
        all.insert(all.end(), frameIDs.begin(), frameIDs.end());
        all.insert(all.end(), lensFrameIDs.begin(), lensFrameIDs.end());
        all.insert(all.end(), poseFrameIDs.begin(), poseFrameIDs.end());
        all.emplace_back(collectionIconID);
        return all;
    }();
    return names;
}

}  // namespace glimmets::RepairDroneClipPreviewClips
