#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

enum class HeroBossMicroScenePhase : std::uint8_t {
    approach,
    anticipation,
    heroStrike,
    bossRecoil,
    bossCounter,
    heroDodge,
    heroHit,
    finalStrike,
    finalKnockback,
    resolve,
};

// `idle` is a drawing of its own; the fight never asks for it.
enum class HeroBossMicroScenePose : std::uint8_t {
    idle,
    runA,
    runB,
    windup,
    strike,
    brace,
    recoil,
    counter,
    dodge,
    hit,
    knockedBack,
    victory,
    defeated,
};

enum class HeroBossMicroSceneImpact : std::uint8_t { none, heroStrike, bossCounter, finalStrike };

std::string_view toString(HeroBossMicroScenePhase phase);
std::string_view toString(HeroBossMicroScenePose pose);
std::string_view toString(HeroBossMicroSceneImpact impact);
std::optional<HeroBossMicroScenePhase> heroBossMicroScenePhaseFromString(std::string_view rawValue);
std::optional<HeroBossMicroScenePose> heroBossMicroScenePoseFromString(std::string_view rawValue);
std::optional<HeroBossMicroSceneImpact> heroBossMicroSceneImpactFromString(std::string_view rawValue);

// Everything the hero-versus-boss fight shows at one moment. Offsets are points toward the other
// fighter and lifts above the ground line; rotations are degrees before facing is applied.
struct HeroBossMicroSceneSample {
    HeroBossMicroScenePhase phase = HeroBossMicroScenePhase::approach;
    HeroBossMicroScenePose heroPose = HeroBossMicroScenePose::runA;
    HeroBossMicroScenePose bossPose = HeroBossMicroScenePose::runA;
    double heroTowardOffset = 0;
    double bossTowardOffset = 0;  // negative: pushed away
    double heroVerticalOffset = 0;
    double bossVerticalOffset = 0;
    double heroRotationDegrees = 0;
    double bossRotationDegrees = 0;
    double heroScale = 1;
    double bossScale = 1;
    double heroHealth = 1;
    double bossHealth = 1;
    HeroBossMicroSceneImpact impact = HeroBossMicroSceneImpact::none;
    std::optional<int> effectFrameIndex;  // 0 … 2; none without an impact

    bool operator==(const HeroBossMicroSceneSample&) const = default;
};

// The 4.6-second fight as a pure function of the scene's progress; one sine per sample.
namespace HeroBossMicroSceneTimeline {

constexpr double duration = 4.6;

// Below 0 or not a number: `approach`; 1 or more: `resolve`.
HeroBossMicroScenePhase phase(double progress);
HeroBossMicroSceneSample sample(double progress);

}  // namespace HeroBossMicroSceneTimeline

// Where on a display the fight may play, around the two fighters' frames.
namespace HeroBossMicroSceneLayout {

constexpr double minimumCenterSeparation = 180;
constexpr double maximumCenterSeparation = 460;
constexpr double horizontalPadding = 122;
constexpr double verticalPadding = 54;
constexpr double minimumHeight = 176;

// The horizontal distance between the frames' centres lies within the two separations, both included.
bool hasReasonableStartingSeparation(const DesktopRect& heroFrame, const DesktopRect& bossFrame);
// The padded union of the two frames, moved inside the usable playfield of the visible frame without
// changing its size; none when the fighters start too close or too far apart or the area is too big.
std::optional<DesktopRect> proposedSceneRect(const DesktopRect& heroFrame, const DesktopRect& bossFrame,
                                             const DesktopRect& visibleFrame);

}  // namespace HeroBossMicroSceneLayout

}  // namespace glimmets
