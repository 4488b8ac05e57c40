#pragma once

#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Characters/OffDuty/OffDutyLoungerTuning.h"

#include <string_view>

namespace glimmets {

// Zavo's states. lawnChairDeploy to lunch are the prop states: the only ones that may hold the
// shared off-duty admission token.
enum class ZavoState {
    idle,
    walking,
    edgeChill,
    poking,
    lawnChairDeploy,
    lawnChairLounge,
    lawnChairAway,
    lawnChairExit,
    mountainMug,
    lunch,
    snowballImpact,
    drink,
    grabbed,
    flying,
    landing,
};

std::string_view toString(ZavoState state);
bool isZavoPropState(ZavoState state);
bool isZavoLawnChairState(ZavoState state);

// Zavo's numbers; the defaults are his own and what the catalogue passes. A model uses them
// cleaned (see `cleaned`). Times in seconds, speeds in points per second.
struct ZavoTuning : OffDutyLoungerTuning {
    ZavoTuning()
        : OffDutyLoungerTuning{.walkSpeed = 31,
                               .idleDuration = 10,
                               .maximumIdleDuration = 26,
                               .walkDuration = 5,
                               .maximumWalkDuration = 11,
                               .edgeChillDuration = 24,
                               .maximumEdgeChillDuration = 75,
                               .edgeChillChanceOnWall = 0.58,
                               .lawnChairChanceAfterIdle = 0.05,
                               .initialAmbientDelay = 35,
                               .ambientCooldown = 110,
                               .lawnChairLoungeDuration = 25,
                               .maximumLawnChairLoungeDuration = 60,
                               .lawnChairAwayDuration = 35,
                               .maximumLawnChairAwayDuration = 80} {}

    double edgeChillSipInterval = 8;
    double maximumEdgeChillSipInterval = 18;
    double mountainMugChanceAfterIdle = 0.12;
    double lunchChanceAfterIdle = 0.05;
    double drinkChanceAfterIdle = 0.35;
    double lawnChairDeployFrameDuration = 0.65;
    double mountainMugFrameDuration = 0.75;
    double mountainMugHoldDuration = 3;
    double lunchFrameDuration = 0.75;
    double lunchHoldDuration = 35;

    static constexpr int walkFrameCount = 7;
    static constexpr int pokeFrameCount = 3;
    static constexpr double pokeHoldDuration = 3;
    static constexpr int pokeRaisedMugFrame = 1;
    static constexpr int lawnChairDeployFrameCount = 1;
    static constexpr int mountainMugFrameCount = 3;
    static constexpr int snowballImpactColumns = 5;
    static constexpr int snowballImpactRows = 4;
    static constexpr int snowballImpactFrameCount = 17;
    static constexpr double snowballImpactFrameDuration = 0.12;
    static constexpr double snowballImpactGazeHoldDuration = 3;
    static constexpr int drinkColumns = 4;
    static constexpr int drinkRows = 3;
    static constexpr int drinkFrameCount = 11;
    static constexpr int edgeChillColumns = 3;
    static constexpr int edgeChillRows = 3;
    static constexpr int edgeChillFrameCount = 8;
    static constexpr double edgeChillFrameDuration = 0.16;
    static constexpr int windowPeekHangFrameCount = 8;
    static constexpr double windowPeekHangFrameDuration = 0.12;
    static constexpr int windowPeekTopFrameCount = 8;
    static constexpr int windowPeekSideFrameCount = 8;
    static constexpr double windowPeekWatchInterval = 28;
    static constexpr double windowPeekWatchMaximumInterval = 55;
    static constexpr double drinkFrameDuration = 0.12;
    static constexpr int lunchFrameCount = 3;

    // Durations below 0.01 s are raised to it and non-finite ones take Zavo's value; each maximum is
    // raised to its minimum; chances are clamped to [0, 1] (not finite: 0); the two ambient delays are
    // floored at 0 (not finite: Zavo's). Gravity, walk speed, air drag and the blink stay as given.
    static ZavoTuning cleaned(ZavoTuning tuning);

    // The whole mountain-mug and lunch gags.
    double mountainMugDuration() const;
    double lunchDuration() const;
    // The peek clock of Zavo's view: hang waits 8 to 18 s, top waits 28 to 55 s, sheets in every pose
    // but the one-flipper bottom, 8 frames of 0.12 s.
    static VizudWindowPeekAmbient::Settings windowPeekAmbientSettings();

    bool operator==(const ZavoTuning&) const = default;
};

}  // namespace glimmets
