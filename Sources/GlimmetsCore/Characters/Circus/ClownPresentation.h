#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>

namespace glimmets {

enum class ClownState : std::uint8_t { idle, blink, walking, sad, recovering, grabbed, controlled, airborne, landing };

// `released` from the click until the sad pose ends, then `gone` until the balloon comes back.
enum class ClownBalloonStatus : std::uint8_t { held, released, gone };

enum class ClownPersonalityChoice : std::uint8_t { blink, wander };

// The stage of a prank or cannon carry; `none` outside one. The coordinators set every phase but the
// return from `celebrate`, which the model makes by itself.
enum class ClownPrankPhase : std::uint8_t {
    none,
    approachingTarget,
    hidingBehind,
    pickingUp,
    carrying,
    returningToCannon,
    loading,
    loadedAnticipation,
    celebrate,
};

// The hand in the panel: fractions of the width from the left and of the height from the bottom. It is
// not mirrored when he faces left.
struct ClownHandAnchor {
    double normalizedX = 0.18;
    double normalizedY = 0.38;

    DesktopPoint point(DesktopSize size) const { return {normalizedX * size.width, normalizedY * size.height}; }

    static const ClownHandAnchor compactDefault;

    bool operator==(const ClownHandAnchor&) const = default;
};

inline const ClownHandAnchor ClownHandAnchor::compactDefault{0.18, 0.38};

// What the view draws.
struct ClownPresentation {
    ClownState state = ClownState::idle;
    double facing = 1;  // +1 right, −1 left
    ClownBalloonStatus balloonStatus = ClownBalloonStatus::held;
    double authoredProgress = 0;  // 0…1 through the current timed pose
    ClownHandAnchor handAnchor = ClownHandAnchor::compactDefault;
    ClownPrankPhase prankPhase = ClownPrankPhase::none;

    bool operator==(const ClownPresentation&) const = default;
};

// Points, seconds, points per second; gravity negative (y up). The defaults are the catalogue's. The
// prank and carry holds, intervals and chance are read by the coordinators.
struct ClownTuning {
    double gravity = -1700;
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    double walkSpeed = 38;
    double blinkDuration = 0.5;
    double sadDuration = 1.4;
    double recoverDuration = 0.6;
    // Nothing reads these two: the default gap chooser holds the same range of its own.
    double personalityGapMin = 4.5;
    double personalityGapMax = 9.0;
    double prankCooldownDuration = 30;
    double pickupHoldDuration = 0.35;
    double hideBehindDuration = 12;
    double loadHoldDuration = 0.45;
    double loadedAnticipationDuration = 1.0;
    double celebrateDuration = 1.0;
    double prankEvaluationInterval = 12;
    double cannonCarryEvaluationInterval = 42;
    double cannonCarryChance = 0.12;

    bool operator==(const ClownTuning&) const = default;
};

}  // namespace glimmets
