/*
 * Builds Zeviriz's five pose definitions once, in a static table indexed by raw pose value, and
 * answers pose lookups, frame timing, the preload list and the ambient choice from it. A
 * definition's frames are its entry stems followed by its return stems. playbackDuration and
 * frameIndex walk the same timeline: paced entry frames, a hold on the last entry frame, then
 * paced return frames. Every lookup by pose goes through definition, which clamps the index into
 * the table.
 */
#include "ZevirizPersonalityPose.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// NaN fails std::isfinite, so it takes the fallback instead of reaching std::max, where a NaN
// comparison would give an unreliable result.
ZevirizPersonalityDefinition::ZevirizPersonalityDefinition(std::string assetStem, std::vector<std::string> entryFrameStems,
                                                           std::vector<std::string> returnFrameStems,
                                                           double frameDuration, double holdDuration,
                                                           Completion completion)
    : assetStem(std::move(assetStem)),
      entryFrameStems(std::move(entryFrameStems)),
      returnFrameStems(std::move(returnFrameStems)),
      frameDuration(std::isfinite(frameDuration) ? std::max(frameDuration, 0.01) : 0.18),
      holdDuration(std::isfinite(holdDuration) ? std::max(holdDuration, 0.0) : 0.0),
      completion(completion) {}

std::vector<std::string> ZevirizPersonalityDefinition::frameStems() const {
    std::vector<std::string> stems = entryFrameStems;
    stems.insert(stems.end(), returnFrameStems.begin(), returnFrameStems.end());
    return stems;
}

std::optional<double> ZevirizPersonalityDefinition::playbackDuration() const {
    if (entryFrameStems.empty()) return std::nullopt;
    return frameDuration * static_cast<double>(entryFrameStems.size() + returnFrameStems.size()) + holdDuration;
}

// Example, dreamy rest (n = 5, 0.22 s, hold 1.0): at t = 0.5, floor(0.5 / 0.22) = 2 gives frame 2.
// At t = 1.5 it is past 1.1 but before 2.1, so frame 4 is held. With no return frames, frame 4
// also stays after 2.1. Negative or NaN time counts as 0.
int ZevirizPersonalityDefinition::frameIndex(double time) const {
    const auto n = static_cast<double>(entryFrameStems.size());
    if (n == 0) return 0;
    const double t = std::isfinite(time) && time >= 0 ? time : 0;
    if (t < frameDuration * n) return static_cast<int>(std::min(n - 1, std::floor(t / frameDuration)));
    const double holdEnd = frameDuration * n + holdDuration;
    if (t < holdEnd) return static_cast<int>(n - 1);
    const auto r = static_cast<double>(returnFrameStems.size());
    if (r == 0) return static_cast<int>(n - 1);
    // Return frames are numbered after the entry frames (n + k). The elapsed time is capped at
    // frameDuration × r, so the last return frame stays shown once they have all played.
    return static_cast<int>(n + std::min(r - 1, std::floor(std::min(frameDuration * r, t - holdEnd) / frameDuration)));
}

namespace ZevirizPersonalityPoses {

namespace {

const std::array<ZevirizPersonalityDefinition, 5>& definitions() {
    using Completion = ZevirizPersonalityDefinition::Completion;
    // The entry stems are built from `stem` before it is moved into the definition. A count of 0
    // gives a still pose.
    const auto clip = [](std::string stem, int frames, double frameDuration, double hold, Completion completion) {
        std::vector<std::string> entry = frames > 0 ? numberedStems(stem, 0, frames - 1) : std::vector<std::string>{};
        return ZevirizPersonalityDefinition(std::move(stem), std::move(entry), {}, frameDuration, hold, completion);
    };
    // Rows must stay in enum raw-value order, because definition indexes this array by the pose's
    // raw value.
    static const std::array<ZevirizPersonalityDefinition, 5> table{{
        clip("zeviriz-personality-happy-idle", 0, 0.18, 0, Completion::taxi),
        clip("zeviriz-personality-takeoff-dash", 9, 0.18, 0, Completion::taxi),
        clip("zeviriz-personality-wing-dreamy-flight-rest", 5, 0.22, 1.0, Completion::idle),
        clip("zeviriz-personality-wing-proud-salute", 5, 0.22, 1.0, Completion::idle),
        clip("zeviriz-personality-wing-spread-glide", 0, 0.18, 0, Completion::taxi),
    }};
    return table;
}

}  // namespace

// Bounded by allCases, so it accepts exactly 0 through 4.
std::optional<ZevirizPersonalityPose> fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= static_cast<int>(allCases.size())) return std::nullopt;
    return static_cast<ZevirizPersonalityPose>(rawValue);
}

const ZevirizPersonalityDefinition& definition(ZevirizPersonalityPose pose) {
    // A value beyond the table maps to the last row, the wing-spread glide, instead of reading out
    // of bounds.
    return definitions()[std::min(static_cast<std::size_t>(pose), definitions().size() - 1)];
}

std::optional<int> clipFrameCount(ZevirizPersonalityPose pose) {
    const auto count = definition(pose).frameStems().size();
    if (count == 0) return std::nullopt;
    return static_cast<int>(count);
}

// A still pose returns nothing here, even though its definition stores the default 0.18.
std::optional<double> clipFrameDuration(ZevirizPersonalityPose pose) {
    if (!clipFrameCount(pose)) return std::nullopt;
    return definition(pose).frameDuration;
}

const std::vector<std::string>& allAssetStems() {
    // Built on first use and kept. Each definition contributes its asset stem first, then its clip
    // frame stems.
    static const auto stems = gatheredStems(definitions(), [](const ZevirizPersonalityDefinition& d) {
        std::vector<std::string> list{d.assetStem};
        const auto frames = d.frameStems();
        list.insert(list.end(), frames.begin(), frames.end());
        return list;
    });
    return stems;
}

// The shared selector works on raw ints. The happy idle's raw value is the fallback used when the
// exclusion leaves nothing to pick.
ZevirizPersonalityPose selectAmbient(std::optional<ZevirizPersonalityPose> excluding, double randomUnit) {
    std::optional<int> excluded;
    if (excluding) excluded = static_cast<int>(*excluding);
    return static_cast<ZevirizPersonalityPose>(PersonalityPenguinDesign::selectAmbient(
        ambientRoster, excluded, randomUnit, static_cast<int>(ZevirizPersonalityPose::happyIdle)));
}

}  // namespace ZevirizPersonalityPoses

const std::vector<std::string>& zevirizPersonalityAllAssetStems() { return ZevirizPersonalityPoses::allAssetStems(); }

}  // namespace glimmets
