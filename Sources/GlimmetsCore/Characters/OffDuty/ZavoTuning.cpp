#include "ZavoTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

std::string_view toString(ZavoState state) {
    switch (state) {
    case ZavoState::idle: return "idle";
    case ZavoState::walking: return "walking";
    case ZavoState::edgeChill: return "edgeChill";
    case ZavoState::poking: return "poking";
    case ZavoState::lawnChairDeploy: return "lawnChairDeploy";
    case ZavoState::lawnChairLounge: return "lawnChairLounge";
    case ZavoState::lawnChairAway: return "lawnChairAway";
    case ZavoState::lawnChairExit: return "lawnChairExit";
    case ZavoState::mountainMug: return "mountainMug";
    case ZavoState::lunch: return "lunch";
    case ZavoState::snowballImpact: return "snowballImpact";
    case ZavoState::drink: return "drink";
    case ZavoState::grabbed: return "grabbed";
    case ZavoState::flying: return "flying";
    case ZavoState::landing: return "landing";
    }
    return "idle";
}

bool isZavoPropState(ZavoState state) {
    return state >= ZavoState::lawnChairDeploy && state <= ZavoState::lunch;
}

bool isZavoLawnChairState(ZavoState state) {
    return state >= ZavoState::lawnChairDeploy && state <= ZavoState::lawnChairExit;
}

using namespace OffDutyLounger;

ZavoTuning ZavoTuning::cleaned(ZavoTuning t) {
    const ZavoTuning z;
    cleanRange(t.idleDuration, t.maximumIdleDuration, z.idleDuration, z.maximumIdleDuration);
    cleanRange(t.walkDuration, t.maximumWalkDuration, z.walkDuration, z.maximumWalkDuration);
    cleanDuration(t.walkFrameDuration, z.walkFrameDuration);
    cleanRange(t.edgeChillDuration, t.maximumEdgeChillDuration, z.edgeChillDuration, z.maximumEdgeChillDuration);
    cleanChance(t.edgeChillChanceOnWall);
    cleanRange(t.edgeChillSipInterval, t.maximumEdgeChillSipInterval, z.edgeChillSipInterval,
               z.maximumEdgeChillSipInterval);
    cleanDuration(t.pokeFrameDuration, z.pokeFrameDuration);
    cleanChance(t.lawnChairChanceAfterIdle);
    cleanChance(t.mountainMugChanceAfterIdle);
    cleanChance(t.lunchChanceAfterIdle);
    cleanChance(t.drinkChanceAfterIdle);
    cleanDelay(t.initialAmbientDelay, z.initialAmbientDelay);
    cleanDelay(t.ambientCooldown, z.ambientCooldown);
    cleanDuration(t.lawnChairDeployFrameDuration, z.lawnChairDeployFrameDuration);
    cleanRange(t.lawnChairLoungeDuration, t.maximumLawnChairLoungeDuration, z.lawnChairLoungeDuration,
               z.maximumLawnChairLoungeDuration);
    cleanRange(t.lawnChairAwayDuration, t.maximumLawnChairAwayDuration, z.lawnChairAwayDuration,
               z.maximumLawnChairAwayDuration);
    cleanDuration(t.mountainMugFrameDuration, z.mountainMugFrameDuration);
    cleanDuration(t.mountainMugHoldDuration, z.mountainMugHoldDuration);
    cleanDuration(t.lunchFrameDuration, z.lunchFrameDuration);
    cleanDuration(t.lunchHoldDuration, z.lunchHoldDuration);
    cleanDuration(t.landingDuration, z.landingDuration);
    return t;
}

double ZavoTuning::mountainMugDuration() const {
    const double f = mountainMugFrameDuration;
    return 1.5 * f + f + mountainMugHoldDuration + 1.2 * f;
}

double ZavoTuning::lunchDuration() const {
    const double f = lunchFrameDuration;
    return 2 * f + f + 2 * f + lunchHoldDuration + 2 * f;
}

VizudWindowPeekAmbient::Settings ZavoTuning::windowPeekAmbientSettings() {
    return {.hangInterval = 8,
            .hangMaximumInterval = 18,
            .blinkInterval = windowPeekWatchInterval,
            .blinkMaximumInterval = windowPeekWatchMaximumInterval,
            .topPlaysSheet = true,
            .sidePlaysSheet = true,
            .sheetFrameCount = windowPeekHangFrameCount,
            .topSheetFrameCount = std::nullopt,
            .sideSheetFrameCount = std::nullopt,
            .sheetFrameDuration = windowPeekHangFrameDuration,
            .hangFrameDuration = std::nullopt};
}

}  // namespace glimmets
