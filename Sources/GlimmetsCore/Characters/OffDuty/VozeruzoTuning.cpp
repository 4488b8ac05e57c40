/*
 * Gives Vozeruzo's states their names, tells chair states apart by their order in the enum, cleans
 * his tuning against his defaults and builds his window-peek clock settings.
 */
#include "VozeruzoTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

namespace glimmets {

std::string_view toString(VozeruzoState state) {
    static constexpr std::string_view names[] = {
        "idle", "walking", "edgeChill", "poking", "camouflage", "lawnChairSit", "lawnChairLounge", "lawnChairAway",
        "lawnChairExit", "drink", "grabbed", "flying", "landing"};
    // The assert fails to compile if a state is added without a matching name.
    static_assert(std::size(names) == static_cast<std::size_t>(VozeruzoState::landing) + 1);
    return OffDutyLounger::caseName(names, state);
}

bool isVozeruzoChairState(VozeruzoState state) {
    // Relies on the four chair states being declared next to each other from lawnChairSit to
    // lawnChairExit; reordering the enum would break it.
    return state >= VozeruzoState::lawnChairSit && state <= VozeruzoState::lawnChairExit;
}

using namespace OffDutyLounger;

VozeruzoTuning VozeruzoTuning::cleaned(VozeruzoTuning t) {
    // A default-constructed tuning supplies the fallback for each value that cleaning rejects.
    const VozeruzoTuning v;
    cleanSharedTuning(t, v);
    cleanRange(t.edgeChillSipInterval, t.maximumEdgeChillSipInterval, v.edgeChillSipInterval,
               v.maximumEdgeChillSipInterval);
    cleanDuration(t.drinkFrameDuration, v.drinkFrameDuration);
    cleanChance(t.drinkChanceAfterIdle);
    cleanChance(t.camouflageChanceAfterIdle);
    cleanDuration(t.lawnChairSitDuration, v.lawnChairSitDuration);
    cleanRange(t.camouflageDuration, t.maximumCamouflageDuration, v.camouflageDuration, v.maximumCamouflageDuration);
    return t;
}

VizudWindowPeekAmbient::Settings VozeruzoTuning::windowPeekAmbientSettings() {
    // The blink bounds and the 0.12 s top frame length exist only as literals here. Because
    // topPlaysSheet is true, his top pose plays its 9-frame sheet and never blinks.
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
