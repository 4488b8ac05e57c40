#include "VizudTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

namespace glimmets {

std::string_view toString(VizudState state) {
    switch (state) {
    case VizudState::idle: return "idle";
    case VizudState::walking: return "walking";
    case VizudState::edgeChill: return "edgeChill";
    case VizudState::poking: return "poking";
    case VizudState::thermosDrink: return "thermosDrink";
    case VizudState::snowToss: return "snowToss";
    case VizudState::lawnChairDeploy: return "lawnChairDeploy";
    case VizudState::lawnChairLounge: return "lawnChairLounge";
    case VizudState::lawnChairAway: return "lawnChairAway";
    case VizudState::lawnChairPackUp: return "lawnChairPackUp";
    case VizudState::grabbed: return "grabbed";
    case VizudState::flying: return "flying";
    case VizudState::landing: return "landing";
    }
    return "idle";
}

bool isVizudChairState(VizudState state) {
    return state >= VizudState::lawnChairDeploy && state <= VizudState::lawnChairPackUp;
}

using namespace OffDutyLounger;

VizudTuning VizudTuning::cleaned(VizudTuning t) {
    const VizudTuning v;
    cleanRange(t.idleDuration, t.maximumIdleDuration, v.idleDuration, v.maximumIdleDuration);
    cleanDelay(t.idleStillDuration, v.idleStillDuration);
    cleanDuration(t.idleFrameDuration, v.idleFrameDuration);
    cleanRange(t.walkDuration, t.maximumWalkDuration, v.walkDuration, v.maximumWalkDuration);
    cleanDuration(t.walkFrameDuration, v.walkFrameDuration);
    cleanRange(t.edgeChillDuration, t.maximumEdgeChillDuration, v.edgeChillDuration, v.maximumEdgeChillDuration);
    cleanDelay(t.edgeChillStillDuration, v.edgeChillStillDuration);
    cleanDuration(t.edgeChillFrameDuration, v.edgeChillFrameDuration);
    cleanChance(t.edgeChillChanceOnWall);
    cleanDuration(t.pokeFrameDuration, v.pokeFrameDuration);
    cleanChance(t.lawnChairChanceAfterIdle);
    cleanChance(t.thermosDrinkChanceAfterIdle);
    cleanDelay(t.initialAmbientDelay, v.initialAmbientDelay);
    cleanDelay(t.ambientCooldown, v.ambientCooldown);
    cleanDuration(t.lawnChairDeployFrameDuration, v.lawnChairDeployFrameDuration);
    cleanRange(t.lawnChairLoungeDuration, t.maximumLawnChairLoungeDuration, v.lawnChairLoungeDuration,
               v.maximumLawnChairLoungeDuration);
    cleanRange(t.lawnChairAwayDuration, t.maximumLawnChairAwayDuration, v.lawnChairAwayDuration,
               v.maximumLawnChairAwayDuration);
    cleanDuration(t.landingDuration, v.landingDuration);
    return t;
}

VizudWindowPeekAmbient::Settings VizudTuning::windowPeekAmbientSettings() {
    return {.hangInterval = windowPeekAmbientInterval,
            .hangMaximumInterval = windowPeekAmbientMaximumInterval,
            .blinkInterval = windowPeekAmbientInterval,
            .blinkMaximumInterval = windowPeekAmbientMaximumInterval,
            .topPlaysSheet = false,
            .sidePlaysSheet = false,
            .sheetFrameCount = windowPeekHangFrameCount,
            .topSheetFrameCount = std::nullopt,
            .sideSheetFrameCount = std::nullopt,
            .sheetFrameDuration = windowPeekHangFrameDuration,
            .hangFrameDuration = std::nullopt};
}

}  // namespace glimmets
