/*
 * Holds the free functions over Zavo's states and the cleaning and derived timings of his tuning.
 * The two state tests compare against the enum's declared order, so they stay correct only while
 * the prop and lawn-chair states sit in one unbroken run. `cleaned` repairs a caller's tuning
 * field by field, using a default-built tuning as the source of fallback values. The two gag
 * lengths add whole frame multiples to a hold. The window-peek settings combine fixed intervals
 * with the type's own peek constants.
 */
#include "ZavoTuning.h"

#include "Characters/OffDuty/OffDutyLounger.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

std::string_view toString(ZavoState state) {
    static constexpr std::string_view names[] = {
        "idle", "walking", "edgeChill", "poking", "lawnChairDeploy", "lawnChairLounge", "lawnChairAway",
        "lawnChairExit", "mountainMug", "lunch", "snowballImpact", "drink", "grabbed", "flying", "landing"};
    // The build fails if a state is added to the enum without a name here, because the array must
    // have exactly one entry for each state up to `landing`.
    static_assert(std::size(names) == static_cast<std::size_t>(ZavoState::landing) + 1);
    return OffDutyLounger::caseName(names, state);
}

// The range covers lawnChairDeploy, lawnChairLounge, lawnChairAway, lawnChairExit, mountainMug and
// lunch, so the check depends on those six staying next to each other in the enum.
bool isZavoPropState(ZavoState state) {
    return state >= ZavoState::lawnChairDeploy && state <= ZavoState::lunch;
}

bool isZavoLawnChairState(ZavoState state) {
    return state >= ZavoState::lawnChairDeploy && state <= ZavoState::lawnChairExit;
}

using namespace OffDutyLounger;

ZavoTuning ZavoTuning::cleaned(ZavoTuning t) {
    // A default-built tuning, so every fallback handed to the clean helpers is Zavo's own default
    // value.
    const ZavoTuning z;
    cleanSharedTuning(t, z);
    cleanRange(t.edgeChillSipInterval, t.maximumEdgeChillSipInterval, z.edgeChillSipInterval,
               z.maximumEdgeChillSipInterval);
    cleanChance(t.mountainMugChanceAfterIdle);
    cleanChance(t.lunchChanceAfterIdle);
    cleanChance(t.drinkChanceAfterIdle);
    cleanDuration(t.lawnChairDeployFrameDuration, z.lawnChairDeployFrameDuration);
    cleanDuration(t.mountainMugFrameDuration, z.mountainMugFrameDuration);
    cleanDuration(t.mountainMugHoldDuration, z.mountainMugHoldDuration);
    cleanDuration(t.lunchFrameDuration, z.lunchFrameDuration);
    cleanDuration(t.lunchHoldDuration, z.lunchHoldDuration);
    return t;
}

double ZavoTuning::mountainMugDuration() const {
    const double f = mountainMugFrameDuration;
    // With the defaults (frame 0.75 s, hold 3 s) this is 1.125 + 0.75 + 3 + 0.9 = 5.775 s.
    return 1.5 * f + f + mountainMugHoldDuration + 1.2 * f;
}

double ZavoTuning::lunchDuration() const {
    const double f = lunchFrameDuration;
    // Seven frame lengths plus the hold; with the defaults (0.75 s and 35 s) this is 5.25 + 35 =
    // 40.25 s.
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
