#pragma once

#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Characters/OffDuty/OffDutyLoungerTuning.h"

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
struct VizudTuning : OffDutyLoungerTuning {
    VizudTuning()
        : OffDutyLoungerTuning{.walkSpeed = 34,
                               .idleDuration = 8,
                               .maximumIdleDuration = 22,
                               .walkDuration = 4,
                               .maximumWalkDuration = 9,
                               .edgeChillDuration = 24,
                               .maximumEdgeChillDuration = 70,
                               .edgeChillChanceOnWall = 0.58,
                               .lawnChairChanceAfterIdle = 0.05,
                               .initialAmbientDelay = 35,
                               .ambientCooldown = 180,
                               .lawnChairLoungeDuration = 24,
                               .maximumLawnChairLoungeDuration = 55,
                               .lawnChairAwayDuration = 30,
                               .maximumLawnChairAwayDuration = 75} {}

    double idleStillDuration = 8;
    double idleFrameDuration = 0.42;
    double edgeChillStillDuration = 12;
    double edgeChillFrameDuration = 0.55;
    double thermosDrinkChanceAfterIdle = 0.35;
    double lawnChairDeployFrameDuration = 0.5;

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
