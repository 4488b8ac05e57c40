#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

enum class LowBridgeMicroScenePhase : std::uint8_t { appearing, approach, duckUnder, dustBeat, exit, clearing };

enum class LowBridgeMicroScenePose : std::uint8_t { walkA, walkB, duckA, duckB };

std::string_view toString(LowBridgeMicroScenePhase phase);
std::string_view toString(LowBridgeMicroScenePose pose);
std::optional<LowBridgeMicroScenePhase> lowBridgeMicroScenePhaseFromString(std::string_view rawValue);
std::optional<LowBridgeMicroScenePose> lowBridgeMicroScenePoseFromString(std::string_view rawValue);

struct LowBridgeMicroSceneSample {
    LowBridgeMicroScenePhase phase = LowBridgeMicroScenePhase::appearing;
    LowBridgeMicroScenePose pose = LowBridgeMicroScenePose::walkA;
    double travelProgress = 0;           // eased share of the travel distance walked, 0 … 1
    double bridgeOpacity = 0;            // 0 … 1
    std::optional<int> dustFrameIndex;  // 0 or 1 while the puff shows

    bool operator==(const LowBridgeMicroSceneSample&) const = default;
};

// A stick figure walks right under a footbridge that fades in, ducks under the deck, kicks up dust and
// walks on while the bridge fades away.
namespace LowBridgeMicroSceneTimeline {

constexpr double duration = 3.2;
constexpr double travelDistance = 220;

// Pure and total; the progress is clamped to [0, 1] and not a number counts as 0.
LowBridgeMicroSceneSample sample(double progress);

}  // namespace LowBridgeMicroSceneTimeline

// Where the scene may play around its one creature; screen coordinates, y up.
namespace LowBridgeMicroSceneLayout {

constexpr DesktopSize sceneSize{360, 132};
// How far the scene starts to the left of the creature.
constexpr double leadingInset = 20;
// The room the scene must leave to the right of the creature.
constexpr double minimumTravelHeadroom = 180;

// The scene starts just left of the creature with its floor 4 points below the panel, kept inside the
// usable playfield; none when that leaves too little room to walk right. Never shifted left to fit.
std::optional<DesktopRect> proposedSceneRect(const DesktopRect& actorFrame, const DesktopRect& visibleFrame);

}  // namespace LowBridgeMicroSceneLayout

}  // namespace glimmets
