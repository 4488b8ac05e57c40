#include "VozeruzoTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

namespace glimmets {

std::string_view toString(VozeruzoState state) {
    switch (state) {
    case VozeruzoState::idle: return "idle";
    case VozeruzoState::walking: return "walking";
    case VozeruzoState::edgeChill: return "edgeChill";
    case VozeruzoState::poking: return "poking";
    case VozeruzoState::camouflage: return "camouflage";
    case VozeruzoState::lawnChairSit: return "lawnChairSit";
    case VozeruzoState::lawnChairLounge: return "lawnChairLounge";
    case VozeruzoState::lawnChairAway: return "lawnChairAway";
    case VozeruzoState::lawnChairExit: return "lawnChairExit";
    case VozeruzoState::drink: return "drink";
    case VozeruzoState::grabbed: return "grabbed";
    case VozeruzoState::flying: return "flying";
    case VozeruzoState::landing: return "landing";
    }
    return "idle";
}

bool isVozeruzoChairState(VozeruzoState state) {
    return state >= VozeruzoState::lawnChairSit && state <= VozeruzoState::lawnChairExit;
}

using namespace OffDutyLounger;

VozeruzoTuning VozeruzoTuning::cleaned(VozeruzoTuning t) {
    const VozeruzoTuning v;
    cleanRange(t.idleDuration, t.maximumIdleDuration, v.idleDuration, v.maximumIdleDuration);
    cleanRange(t.walkDuration, t.maximumWalkDuration, v.walkDuration, v.maximumWalkDuration);
    cleanDuration(t.walkFrameDuration, v.walkFrameDuration);
    cleanRange(t.edgeChillDuration, t.maximumEdgeChillDuration, v.edgeChillDuration, v.maximumEdgeChillDuration);
    cleanChance(t.edgeChillChanceOnWall);
    cleanRange(t.edgeChillSipInterval, t.maximumEdgeChillSipInterval, v.edgeChillSipInterval,
               v.maximumEdgeChillSipInterval);
    cleanDuration(t.pokeFrameDuration, v.pokeFrameDuration);
    cleanDuration(t.drinkFrameDuration, v.drinkFrameDuration);
    cleanChance(t.drinkChanceAfterIdle);
    cleanChance(t.lawnChairChanceAfterIdle);
    cleanChance(t.camouflageChanceAfterIdle);
    cleanDelay(t.initialAmbientDelay, v.initialAmbientDelay);
    cleanDelay(t.ambientCooldown, v.ambientCooldown);
    cleanDuration(t.lawnChairSitDuration, v.lawnChairSitDuration);
    cleanRange(t.lawnChairLoungeDuration, t.maximumLawnChairLoungeDuration, v.lawnChairLoungeDuration,
               v.maximumLawnChairLoungeDuration);
    cleanRange(t.lawnChairAwayDuration, t.maximumLawnChairAwayDuration, v.lawnChairAwayDuration,
               v.maximumLawnChairAwayDuration);
    cleanRange(t.camouflageDuration, t.maximumCamouflageDuration, v.camouflageDuration, v.maximumCamouflageDuration);
    cleanDuration(t.landingDuration, v.landingDuration);
    return t;
}

VizudWindowPeekAmbient::Settings VozeruzoTuning::windowPeekAmbientSettings() {
    return {.hangInterval = windowPeekHangInterval,
            .hangMaximumInterval = windowPeekHangMaximumInterval,
            .blinkInterval = 8,
            .blinkMaximumInterval = 18,
            .topPlaysSheet = true,
            .sidePlaysSheet = true,
            .sheetFrameCount = windowPeekHangFrameCount,
            .topSheetFrameCount = windowPeekTopFrameCount,
            .sideSheetFrameCount = windowPeekSideFrameCount,
            .sheetFrameDuration = 0.12,
            .hangFrameDuration = windowPeekHangFrameDuration};
}

}  // namespace glimmets
