/*
 * Biscuit's default timings and its own entry points: a hop onto a hay bale and a walk up to a
 * prop. Both are refused while stand-still is on. They work through the shared goat model's
 * phases, with the bale hop running as its secondBeat phase.
 */
#include "BiscuitModel.h"

#include <cmath>

namespace glimmets {

// The explicit instantiation matches the extern template declaration in the header, so this is the
// one place that compiles the goat model for Biscuit.
template class SillyBillyModel<BiscuitGoat>;

// These are 15 entries, one for each of faintFrameCount's frames.
const std::vector<double>& BiscuitTuning::defaultFaintFrameDurations() {
    static const std::vector<double> durations{0.07, 0.07, 0.07, 0.07, 0.07, 0.07, 0.07, 0.07,
                                               0.07, 0.1,  0.1,  0.1,  1.05, 0.22, 0.13};
    return durations;
}

const std::vector<double>& BiscuitTuning::defaultSnootFrameDurations() {
    // These are snootFrameCount entries of 0.1 s each.
    static const std::vector<double> durations(snootFrameCount, 0.1);
    return durations;
}

BiscuitTuning BiscuitTuning::standard() {
    BiscuitTuning tuning;
    tuning.walkSpeed = 28;
    tuning.idleDuration = 2.2;
    tuning.walkDuration = 2.4;
    tuning.walkFrameDuration = 0.08;
    tuning.landingDuration = 0.38;
    tuning.faintFrameDurations = defaultFaintFrameDurations();
    tuning.snootFrameDurations = defaultSnootFrameDurations();
    return tuning;
}

// The hop can start only from idle, walking or snooting.
bool BiscuitModel::canBeginBaleHop() const {
    const BiscuitState now = state();
    return !isStandStillEnabled() &&
           (now == BiscuitState::idle || now == BiscuitState::walking || now == BiscuitState::snooting);
}

bool BiscuitModel::beginBaleHop() {
    if (!canBeginBaleHop()) return false;
    enter(SillyBillyPhase::secondBeat);
    return true;
}

bool BiscuitModel::canBeginWorldObjectApproach() const {
    return !isStandStillEnabled() && (state() == BiscuitState::idle || state() == BiscuitState::walking);
}

bool BiscuitModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!canBeginWorldObjectApproach()) return false;
    if (std::abs(horizontalDirection) < approachStopDistance) {
        // Beside the prop: stand there, without a snoot or a new walk in the next step.
        holdNextIdleStep(true);
        // A walking goat stops to idle, and an idle one stays put; either way the approach counts
        // as handled.
        if (state() == BiscuitState::walking) enter(SillyBillyPhase::idle);
        return true;
    }
    // Farther than 64 points, the hold is cleared and the goat turns towards the prop. An idle
    // goat starts walking, and a walking one keeps going.
    holdNextIdleStep(false);
    faceToward(horizontalDirection);
    if (state() == BiscuitState::idle) enter(SillyBillyPhase::walking);
    return true;
}

}  // namespace glimmets
