#pragma once

#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Characters/OffDuty/OffDutyLoungerTuning.h"

#include <string_view>

namespace glimmets {

// Vozeruzo's states. lawnChairSit to lawnChairExit are the chair states: the only ones that may hold
// the shared off-duty admission token.
enum class VozeruzoState {
    idle,
    walking,
    edgeChill,
    poking,
    camouflage,
    lawnChairSit,
    lawnChairLounge,
    lawnChairAway,
    lawnChairExit,
    drink,
    grabbed,
    flying,
    landing,
};

std::string_view toString(VozeruzoState state);
bool isVozeruzoChairState(VozeruzoState state);

// Vozeruzo's numbers; the defaults are his own and what the catalogue passes. A model uses them
// cleaned (see `cleaned`). Times in seconds, speeds in points per second.
struct VozeruzoTuning : OffDutyLoungerTuning {
    VozeruzoTuning()
        : OffDutyLoungerTuning{.walkSpeed = 22,
                               .idleDuration = 14,
                               .maximumIdleDuration = 36,
                               .walkDuration = 6,
                               .maximumWalkDuration = 14,
                               .edgeChillDuration = 28,
                               .maximumEdgeChillDuration = 80,
                               .edgeChillChanceOnWall = 0.62,
                               .lawnChairChanceAfterIdle = 0.06,
                               .initialAmbientDelay = 40,
                               .ambientCooldown = 120,
                               .lawnChairLoungeDuration = 28,
                               .maximumLawnChairLoungeDuration = 70,
                               .lawnChairAwayDuration = 40,
                               .maximumLawnChairAwayDuration = 90} {}

    double edgeChillSipInterval = 8;
    double maximumEdgeChillSipInterval = 18;
    double drinkFrameDuration = 0.12;
    double drinkChanceAfterIdle = 0.35;
    double camouflageChanceAfterIdle = 0.1;
    double lawnChairSitDuration = 0.7;
    double camouflageDuration = 18;
    double maximumCamouflageDuration = 45;

    // Sheet geometry shared by the model's frames, the renderer and the peek art.
    static constexpr int walkColumns = 4, walkRows = 4, walkFrameCount = 14;
    static constexpr int pokeColumns = 4, pokeRows = 4, pokeFrameCount = 14;
    static constexpr int drinkColumns = 8, drinkRows = 1, drinkFrameCount = 8;
    static constexpr int edgeChillColumns = 9, edgeChillRows = 2, edgeChillFrameCount = 18;
    static constexpr double edgeChillFrameDuration = 0.12;
    static constexpr int windowPeekHangColumns = 3, windowPeekHangRows = 2, windowPeekHangFrameCount = 6;
    static constexpr double windowPeekHangFrameDuration = 0.2;
    static constexpr double windowPeekHangInterval = 22, windowPeekHangMaximumInterval = 42;
    static constexpr int windowPeekTopColumns = 3, windowPeekTopRows = 3, windowPeekTopFrameCount = 9;
    static constexpr int windowPeekSideColumns = 4, windowPeekSideRows = 2, windowPeekSideFrameCount = 8;

    // Durations below 0.01 s are raised to it and non-finite ones take his value; each maximum is
    // raised to its minimum; chances are clamped to [0, 1] (not finite: 0); the two ambient delays are
    // floored at 0 (not finite: his). Gravity, walk speed, air drag and the blink stay as given.
    static VozeruzoTuning cleaned(VozeruzoTuning tuning);

    // The peek clock of his view: hang and side sheets after waits of 22 to 42 s (frames of 0.2 s),
    // the top sheet after 8 to 18 s (frames of 0.12 s); the one-flipper bottom never animates.
    static VizudWindowPeekAmbient::Settings windowPeekAmbientSettings();

    bool operator==(const VozeruzoTuning&) const = default;
};

}  // namespace glimmets
