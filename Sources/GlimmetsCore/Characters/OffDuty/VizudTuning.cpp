/*
 * Names Vizud's states, tells the chair states apart by their place in the enum, cleans his tuning
 * against a default-built one and builds the settings for his window-peek clock.
 */
#include "VizudTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

namespace glimmets {

std::string_view toString(VizudState state) {
    // The names follow the enum's order; the static_assert stops the build when a state is added
    // without a name.
    static constexpr std::string_view names[] = {
        "idle", "walking", "edgeChill", "poking", "thermosDrink", "snowToss", "lawnChairDeploy", "lawnChairLounge",
        "lawnChairAway", "lawnChairPackUp", "grabbed", "flying", "landing"};
    static_assert(std::size(names) == static_cast<std::size_t>(VizudState::landing) + 1);
    return OffDutyLounger::caseName(names, state);
}

bool isVizudChairState(VizudState state) {
    // The range test needs the four chair states to stay next to each other in the enum; any state
    // placed between them would count as a chair state.
    return state >= VizudState::lawnChairDeploy && state <= VizudState::lawnChairPackUp;
}

using namespace OffDutyLounger;

VizudTuning VizudTuning::cleaned(VizudTuning t) {
    // A default VizudTuning supplies the fallback for each rejected value; the shared fields are
    // cleaned first, then his own.
    const VizudTuning v;
    cleanSharedTuning(t, v);
    cleanDelay(t.idleStillDuration, v.idleStillDuration);
    cleanDuration(t.idleFrameDuration, v.idleFrameDuration);
    cleanDelay(t.edgeChillStillDuration, v.edgeChillStillDuration);
    cleanDuration(t.edgeChillFrameDuration, v.edgeChillFrameDuration);
    cleanChance(t.thermosDrinkChanceAfterIdle);
    cleanDuration(t.lawnChairDeployFrameDuration, v.lawnChairDeployFrameDuration);
    return t;
}

VizudWindowPeekAmbient::Settings VizudTuning::windowPeekAmbientSettings() {
    // Hang and blink share the 8 to 18 s interval, neither top nor side plays the sheet, and the
    // per-pose counts and the hang frame length are left as nullopt.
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
