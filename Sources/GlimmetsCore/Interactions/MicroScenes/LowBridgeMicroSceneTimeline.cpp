/*
 * Timeline and placement for the low-bridge scene, where one figure walks under a bridge. sample
 * reads everything from the clamped progress through fixed thresholds. These give the phase, the
 * bridge's fade in and out, the eased travel share, a walk or duck drawing alternating eight times
 * a second, and two dust frames. The phase boundaries are separate from the fade, travel, duck and
 * dust constants and do not line up with them: ducking starts at 0.44 while duckUnder begins at
 * 0.48. The layout puts a fixed 360 × 132 rectangle just left of the creature and rejects it if
 * the figure cannot walk far enough right.
 */
#include "LowBridgeMicroSceneTimeline.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneGeometry.h"
#include "MicroSceneProgress.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using BridgePhase = LowBridgeMicroScenePhase;
using BridgePose = LowBridgeMicroScenePose;
using MicroSceneProgress::smoothStep;
using MicroSceneProgress::unitClamped;

constexpr RawValueNames<BridgePhase, 6> bridgePhaseNames{
    "appearing", "approach", "duckUnder", "dustBeat", "exit", "clearing"
};

constexpr RawValueNames<BridgePose, 4> bridgePoseNames{"walkA", "walkB", "duckA", "duckB"};

// The bridge fades in until this progress and starts fading out at the second.
constexpr double bridgeFadeInEnd = 0.12;
constexpr double bridgeFadeOutStart = 0.92;
// The figure stands still before the first and after the second.
constexpr double travelStart = 0.08;
constexpr double travelEnd = 0.92;
// Below the deck from the first up to the second.
constexpr double duckStart = 0.44;
constexpr double duckEnd = 0.78;
// The floor lies this far below the creature's panel.
constexpr double floorDrop = 4;

// These boundaries stand apart from the constants above; only `appearing` ends where the fade-in
// does.
BridgePhase phaseAt(double p) {
    if (p < 0.12) return BridgePhase::appearing;
    if (p < 0.48) return BridgePhase::approach;
    if (p < 0.66) return BridgePhase::duckUnder;
    if (p < 0.76) return BridgePhase::dustBeat;
    if (p < 0.94) return BridgePhase::exit;
    return BridgePhase::clearing;
}

}  // namespace

std::string_view toString(LowBridgeMicroScenePhase phase) { return rawValueOf(bridgePhaseNames, phase); }
std::string_view toString(LowBridgeMicroScenePose pose) { return rawValueOf(bridgePoseNames, pose); }

std::optional<LowBridgeMicroScenePhase> lowBridgeMicroScenePhaseFromString(std::string_view rawValue) {
    return caseForRawValue(bridgePhaseNames, rawValue);
}
std::optional<LowBridgeMicroScenePose> lowBridgeMicroScenePoseFromString(std::string_view rawValue) {
    return caseForRawValue(bridgePoseNames, rawValue);
}

LowBridgeMicroSceneSample LowBridgeMicroSceneTimeline::sample(double progress) {
    const double p = unitClamped(progress);
    LowBridgeMicroSceneSample out;
    out.phase = phaseAt(p);

    if (p < bridgeFadeInEnd) {
        // For example, p = 0.06 is halfway through the fade-in, so the opacity is smoothStep(0.5).
        out.bridgeOpacity = smoothStep(p / bridgeFadeInEnd);
    } else if (p < bridgeFadeOutStart) {
        out.bridgeOpacity = 1;
    } else {
        // The fade-out covers the last 0.08 of progress; at p = 1 the argument reaches 1.
        out.bridgeOpacity = 1 - smoothStep((p - bridgeFadeOutStart) / (1 - bridgeFadeOutStart));
    }
    // For example, p = 0.5 gives (0.5 − 0.08) / 0.84 = 0.5 before easing.
    out.travelProgress = smoothStep((p - travelStart) / (travelEnd - travelStart));

    // Eight steps a second of scene time.
    const bool evenStep = static_cast<long long>(std::floor(p * duration * 8)) % 2 == 0;
    // The same step parity drives both drawing pairs, so the figure switches from walk to duck
    // without breaking the rhythm.
    const bool ducking = p >= duckStart && p < duckEnd;
    if (ducking) {
        out.pose = evenStep ? BridgePose::duckA : BridgePose::duckB;
    } else {
        out.pose = evenStep ? BridgePose::walkA : BridgePose::walkB;
    }

    // The puff starts just before the dust beat and outlasts it.
    if (p >= 0.64 && p < 0.70) {
        // Frame 0 covers 0.64 to 0.70 and frame 1 covers 0.70 to 0.78, running from before
        // dustBeat starts at 0.66 until past its end at 0.76.
        out.dustFrameIndex = 0;
    } else if (p >= 0.70 && p < 0.78) {
        out.dustFrameIndex = 1;
    }
    return out;
}

std::optional<DesktopRect> LowBridgeMicroSceneLayout::proposedSceneRect(const DesktopRect& actorFrame,
                                                                        const DesktopRect& visibleFrame) {
    const std::optional<DesktopRect> usable = MicroSceneGeometry::usablePlayfield(visibleFrame);
    // A missing playfield, or one smaller than the scene in either direction, gives none.
    if (!usable || usable->width < sceneSize.width || usable->height < sceneSize.height) return std::nullopt;

    // x is only bounded on the left; a rectangle that runs off the right is caught by canFit
    // below. For example, an actor at minX 300 gives x = 280.
    const double x = std::max(usable->minX(), actorFrame.minX() - leadingInset);
    // The floor sits 4 points below the panel, kept between the usable bottom and the highest
    // origin that still fits the scene's height.
    const double y =
        std::min(usable->maxY() - sceneSize.height, std::max(usable->minY(), actorFrame.minY() - floorDrop));
    const DesktopRect candidate = DesktopRect::at({x, y}, sceneSize);
    if (!MicroSceneGeometry::canFit(candidate, *usable)) return std::nullopt;
    // For example, an actor whose right edge is at 340 with x = 280 gives a scene right edge of
    // 640, which passes since it is at least 520.
    if (candidate.maxX() < actorFrame.maxX() + minimumTravelHeadroom) return std::nullopt;
    return candidate;
}

}  // namespace glimmets
