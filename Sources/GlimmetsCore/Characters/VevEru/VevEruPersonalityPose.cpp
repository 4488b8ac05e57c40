/*
 * Holds VevEru's five pose definitions and derives from them the lookups, the preload list, the
 * weighted ambient choice and the beat table. These feed the shared walker model. The definitions
 * are a function-local static built on first use, in raw-value order, so a row's index equals its
 * pose's raw value.
 */
#include "VevEruPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace VevEruPersonalityPoses {

namespace {

const std::array<VevEruPersonalityDefinition, 5>& definitions() {
    using Completion = VevEruPersonalityDefinition::Completion;
    // Each row holds an asset stem, a clip frame count (0 for the still fish pose), a duration
    // scale and a completion.
    static const std::array<VevEruPersonalityDefinition, 5> table{{
        {"veveru-personality-hugging-fish", 0, 1.0, Completion::idle},
        {"veveru-personality-proud-presentation", 5, 0.95, Completion::idle},
        {"veveru-personality-nuzzle-love", 5, 1.1, Completion::idle},
        {"veveru-personality-protective-clutch", 5, 0.95, Completion::idle},
        {"veveru-personality-sleepy-snuggle", 5, 1.3, Completion::idle},
    }};
    return table;
}

}  // namespace

std::optional<VevEruPersonalityPose> fromRawValue(int rawValue) {
    // The range comes from allCases. For example, -1 and 5 both give none.
    if (rawValue < 0 || rawValue >= static_cast<int>(allCases.size())) return std::nullopt;
    return static_cast<VevEruPersonalityPose>(rawValue);
}

const VevEruPersonalityDefinition& definition(VevEruPersonalityPose pose) {
    // Clamps the index to the last row, so an out-of-range enum value reads sleepySnuggle's
    // definition instead of running past the array.
    return definitions()[std::min(static_cast<std::size_t>(pose), definitions().size() - 1)];
}

std::optional<int> clipFrameCount(VevEruPersonalityPose pose) {
    const int count = definition(pose).clipFrameCount;
    // A count of zero or less marks the still pose.
    if (count <= 0) return std::nullopt;
    return count;
}

const std::vector<std::string>& allAssetStems() {
    // Built from the definitions once and then cached.
    static const auto stems = personalityPoseAssetStems(definitions());
    return stems;
}

VevEruPersonalityPose selectAmbient(std::optional<VevEruPersonalityPose> excluding, double randomUnit) {
    std::optional<int> excluded;
    // The exclusion is passed as a raw int, with huggingFish as the shared selector's fallback
    // pose.
    if (excluding) excluded = static_cast<int>(*excluding);
    return static_cast<VevEruPersonalityPose>(ZuzoroRozavBeats::selectAmbient(
        ambientRoster, excluded, randomUnit, static_cast<int>(VevEruPersonalityPose::huggingFish)));
}

// Packs VevEru's rules into the shared table. The manual roster is 1…4, ambient poses come on
// every n-th idle end, frame 0 shows outside poses, the walk has four frames and a click plays
// nuzzleLove.
ZuzoroRozavBeatTable beatTable(int everyNthIdle) {
    ZuzoroRozavBeatTable table;
    table.manualRoster = manualRoster;
    table.ambientRoster = ambientRoster;
    table.firstBeat = static_cast<int>(VevEruPersonalityPose::huggingFish);
    table.ambientOffer = ZuzoroRozavAmbientOffer::everyNthIdleEnd;
    table.everyNthIdle = everyNthIdle;
    table.frameOutsideBeats = 0;
    table.walkFrameCount = 4;
    table.clickBeat = static_cast<int>(VevEruPersonalityPose::nuzzleLove);
    return table;
}

}  // namespace VevEruPersonalityPoses

// Forwards to the namespace's cached list.
const std::vector<std::string>& vevEruPersonalityAllAssetStems() { return VevEruPersonalityPoses::allAssetStems(); }

}  // namespace glimmets
