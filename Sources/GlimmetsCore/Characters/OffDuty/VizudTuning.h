#pragma once

#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <string_view>

namespace glimmets {

// Vizud's states. lawnChairDeploy to lawnChairPackUp are the chair states: the only ones that may
// hold the shared off-duty admission token.
enum class VizudState {
    idle,
    walking,
    edgeChill,
    poking,
    thermosDrink,
    snowToss,
    lawnChairDeploy,
    lawnChairLounge,
    lawnChairAway,
    lawnChairPackUp,
    grabbed,
    flying,
    landing,
};

std::string_view toString(VizudState state);
bool isVizudChairState(VizudState state);

// Vizud's numbers; the defaults are his own and what the catalogue passes. A model uses them cleaned
// (see `cleaned`). Times in seconds, speeds in points per second.
struct VizudTuning {
    double gravity = -1700;
    double walkSpeed = 34;
    double idleDuration = 8;
    double maximumIdleDuration = 22;
    double idleStillDuration = 8;
    double idleFrameDuration = 0.42;
    double walkDuration = 4;
    double maximumWalkDuration = 9;
    double walkFrameDuration = 0.16;
    double edgeChillDuration = 24;
    double maximumEdgeChillDuration = 70;
    double edgeChillStillDuration = 12;
    double edgeChillFrameDuration = 0.55;
    double edgeChillChanceOnWall = 0.58;
    double pokeFrameDuration = 0.12;  // kept with the others; no rule reads it
    double lawnChairChanceAfterIdle = 0.05;
    double thermosDrinkChanceAfterIdle = 0.35;
    double initialAmbientDelay = 35;
    double ambientCooldown = 180;
    double lawnChairDeployFrameDuration = 0.5;
    double lawnChairLoungeDuration = 24;
    double maximumLawnChairLoungeDuration = 55;
    double lawnChairAwayDuration = 30;
    double maximumLawnChairAwayDuration = 75;
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    static constexpr int idleFrameCount = 4;
    static constexpr int walkFrameCount = 7;
    static constexpr int edgeChillFrameCount = 4;
    static constexpr int windowPeekHangFrameCount = 8;
    static constexpr double windowPeekHangFrameDuration = 0.12;
    static constexpr double windowPeekAmbientInterval = 8;
    static constexpr double windowPeekAmbientMaximumInterval = 18;
    static constexpr double windowPeekTopBlinkHold = 0.36;
    static constexpr int pokeFrameCount = 3;
    static constexpr double pokeHoldDuration = 1.2;
    static constexpr int pokeGogglesFrame = 1;
    static constexpr int lawnChairDeployFrameCount = 5;
    static constexpr int grabbedFrameCount = 4;
    static constexpr double grabbedFrameDuration = 0.16;
    static constexpr int thermosDrinkColumns = 5;
    static constexpr int thermosDrinkRows = 4;
    static constexpr int thermosDrinkFrameCount = 17;
    static constexpr double thermosDrinkFrameDuration = 0.1;
    static constexpr int snowTossColumns = 5;
    static constexpr int snowTossRows = 4;
    static constexpr int snowTossFrameCount = 18;
    static constexpr int snowTossReleaseFrame = 15;
    static constexpr double snowTossFrameDuration = 0.12;
    static constexpr double snowTossNearDistance = 260;
    static constexpr double snowTossCooldown = 45;

    // Non-finite values take Vizud's own (chances: 0); durations are raised to 0.01 s, the still parts
    // and the two ambient delays floored at 0, each maximum raised to its minimum and chances clamped to
    // [0, 1]. Gravity, walk speed, air drag and the blink stay as given.
    static VizudTuning cleaned(VizudTuning tuning);

    // The whole drink, throw and chair unfold (or fold).
    static constexpr double thermosDrinkDuration() { return thermosDrinkFrameCount * thermosDrinkFrameDuration; }
    static constexpr double snowTossDuration() { return snowTossFrameCount * snowTossFrameDuration; }
    double lawnChairFoldDuration() const { return 4.1 * lawnChairDeployFrameDuration; }
    // The peek clock of Vizud's view: hang and top waits of 8 to 18 s, a blink on the top pose, no
    // side animation, 8 hang frames of 0.12 s.
    static VizudWindowPeekAmbient::Settings windowPeekAmbientSettings();

    bool operator==(const VizudTuning&) const = default;
};

}  // namespace glimmets
