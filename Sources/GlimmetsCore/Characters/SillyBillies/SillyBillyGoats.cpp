/*
 * Defines the out-of-line parts of the five goats: one instantiation of the shared model per goat
 * row, two random helpers on SillyBillyClips, and each species' default clips and standard tuning.
 * Each clip is a function-local static, built on first call and returned by reference. standard()
 * copies those clips into a fresh tuning through motionTuning, which fills only the shared motion
 * fields before the species fields are added.
 */
#include "SillyBillyGoats.h"

#include "Motion/UniformDraws.h"
#include "Motion/MotionMath.h"

namespace glimmets {

// These match the extern template declarations in SillyBillyGoats.h, so the model's members are
// compiled here once per goat.
template class SillyBillyModel<EarlGoat>;
template class SillyBillyModel<NibblesGoat>;
template class SillyBillyModel<PlonkGoat>;
template class SillyBillyModel<StumpsGoat>;
template class SillyBillyModel<TippyGoat>;

double SillyBillyClips::uniformWait(SillyBillyWaitRange range) {
    // An empty or inverted range, or one with a NaN bound, fails the test and yields the lower
    // bound without drawing.
    if (!(range.upper > range.lower)) return range.lower;
    return motion::drawFromOrderedRange(range.lower, range.upper, motion::systemUnitRandom());
}

// Draws below 0.5 give +1, all the rest -1.
double SillyBillyClips::fairFacing() { return motion::systemHalfOpenUnitRandom() < 0.5 ? 1.0 : -1.0; }

namespace {

// A clip written as runs: {count, seconds per frame}.
std::vector<double> clip(std::initializer_list<std::pair<int, double>> runs) {
    std::vector<double> durations;
    // Each run appends count copies of its duration, so {{2, 0.1}, {1, 0.5}} gives 0.1, 0.1, 0.5.
    for (const auto& [count, seconds] : runs) durations.insert(durations.end(), count, seconds);
    return durations;
}

SillyBillyMotionTuning motionTuning(double walkSpeed, double idleDuration, double walkDuration,
                                    double walkFrameDuration, std::vector<double> faint) {
    // Fields not set here keep the defaults of SillyBillyMotionTuning.
    SillyBillyMotionTuning tuning;
    tuning.walkSpeed = walkSpeed;
    tuning.idleDuration = idleDuration;
    tuning.walkDuration = walkDuration;
    tuning.walkFrameDuration = walkFrameDuration;
    tuning.faintFrameDurations = std::move(faint);
    return tuning;
}

}  // namespace

const std::vector<double>& EarlTuning::defaultFaintFrameDurations() {
    // The runs make 12 + 1 + 6 + 1 + 4 = 24 frames, Earl's faintFrameCount. The clip lasts 0.96 +
    // 0.14 + 0.48 + 1.2 + 0.72 = 3.5 seconds, and the single 1.2-second frame is over a third of
    // that.
    static const std::vector<double> durations = clip({{12, 0.08}, {1, 0.14}, {6, 0.08}, {1, 1.2}, {4, 0.18}});
    return durations;
}
const std::vector<double>& EarlTuning::defaultGrumpyFrameDurations() {
    static const std::vector<double> durations{0.22, 0.32, 0.42, 0.34, 0.46, 0.36, 0.34, 0.48};
    return durations;
}
EarlTuning EarlTuning::standard() {
    // The aggregate follows member order: the shared motion tuning, the beat clip, then the first
    // and repeating wait ranges. ambientBlink keeps its default.
    return {motionTuning(16, 3.4, 2.2, 0.1, defaultFaintFrameDurations()),
            defaultGrumpyFrameDurations(), {2.6, 5.5}, {8, 14}};
}

const std::vector<double>& NibblesTuning::defaultFaintFrameDurations() {
    // The runs give 4 + 1 + 1 + 1 + 1 = 8 frames, Nibbles' faintFrameCount; the 0.85 frame is by
    // far the longest.
    static const std::vector<double> durations = clip({{4, 0.07}, {1, 0.12}, {1, 0.1}, {1, 0.85}, {1, 0.18}});
    return durations;
}
const std::vector<double>& NibblesTuning::defaultChewFrameDurations() {
    static const std::vector<double> durations{0.22, 0.28, 0.22, 0.34};
    return durations;
}
NibblesTuning NibblesTuning::standard() {
    return {motionTuning(32, 1.8, 2.0, 0.08, defaultFaintFrameDurations()),
            defaultChewFrameDurations(), {2.2, 4.4}, {7, 13}};
}

const std::vector<double>& PlonkTuning::defaultFaintFrameDurations() {
    // The runs give 9 + 1 + 10 + 1 + 1 + 2 = 24 frames, Plonk's faintFrameCount.
    static const std::vector<double> durations =
        clip({{9, 0.07}, {1, 0.12}, {10, 0.08}, {1, 1.05}, {1, 0.12}, {2, 0.18}});
    return durations;
}
const std::vector<double>& PlonkTuning::defaultScratchFrameDurations() {
    static const std::vector<double> durations{0.28, 0.14, 0.16, 0.36, 0.42, 0.48, 0.16, 0.26};
    return durations;
}
PlonkTuning PlonkTuning::standard() {
    return {motionTuning(24, 2.6, 2.0, 0.08, defaultFaintFrameDurations()), defaultScratchFrameDurations(), 1.2, 5.0};
}

const std::vector<double>& StumpsTuning::defaultFaintFrameDurations() {
    // The runs give 2 + 17 + 1 + 8 + 1 + 9 + 5 + 1 = 44 frames, matching
    // StumpsTuning::faintFrameCount.
    static const std::vector<double> durations =
        clip({{2, 0.08}, {17, 0.06}, {1, 0.12}, {8, 0.06}, {1, 0.9}, {9, 0.06}, {5, 0.12}, {1, 0.14}});
    return durations;
}
const std::vector<double>& StumpsTuning::defaultFaceplantFrameDurations() {
    static const std::vector<double> durations{0.18, 0.7, 0.24};
    return durations;
}
StumpsTuning StumpsTuning::standard() {
    // The lone 2.8 between the faceplant clip and the two ranges is sleepHold.
    return {motionTuning(18, 2.8, 2.0, 0.09, defaultFaintFrameDurations()), defaultFaceplantFrameDurations(), 2.8,
            {2.6, 5.2}, {8, 14}};
}

const std::vector<double>& TippyTuning::defaultFaintFrameDurations() {
    // The runs give 15 + 1 + 3 + 1 + 1 + 1 + 2 = 24 frames, Tippy's faintFrameCount.
    static const std::vector<double> durations =
        clip({{15, 0.07}, {1, 0.12}, {3, 0.08}, {1, 0.95}, {1, 0.14}, {1, 0.16}, {2, 0.12}});
    return durations;
}
const std::vector<double>& TippyTuning::defaultVirazeFrameDurations() {
    static const std::vector<double> durations{0.18, 0.12, 0.12, 0.26, 0.22, 0.12, 0.14, 0.2};
    return durations;
}
TippyTuning TippyTuning::standard() {
    return {motionTuning(34, 1.6, 1.8, 0.08, defaultFaintFrameDurations()),
            defaultVirazeFrameDurations(), {2.2, 4.5}, {6, 12}};
}

}  // namespace glimmets
