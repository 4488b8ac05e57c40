/*
 * Advances the ball act through settle, balance and endless bounces with optional flourishes, and
 * reports the ball's offset from the nose. step adds time, moves to the next phase at a boundary
 * and returns sample. sample derives progress from elapsed time and the phase's duration. begin
 * sets the settle start offset; reset alone settles from a zero offset.
 */
#include "Characters/SeaLion/SeaLionBallAct.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

double progressOf(double elapsed, double duration) {
    // A zero, negative or NaN duration counts as finished, so such a phase ends on the next
    // positive step.
    if (!(duration > 0)) return 1;
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

}  // namespace

SeaLionBallAct::SeaLionBallAct(const SeaLionBallActTuning& tuning, FlourishChooser chooseFlourish)
    : tuning_(tuning), chooseFlourish_(std::move(chooseFlourish)) {}

double SeaLionBallAct::phaseDuration() const {
    switch (phase_) {
    case SeaLionBallActPhase::settle: return tuning_.settleDuration;
    case SeaLionBallActPhase::balance: return tuning_.balanceDuration;
    case SeaLionBallActPhase::bounce: return tuning_.bounceDuration;
    case SeaLionBallActPhase::flourish: return tuning_.flourishDuration;
    }
    return 0;
}

SeaLionBallActSample SeaLionBallAct::sample() const {
    const double progress = progressOf(elapsed_, phaseDuration());
    DesktopPoint offset;
    // During balance and flourish the offset stays zero, with the ball on the nose.
    if (phase_ == SeaLionBallActPhase::settle) offset = settleOffset(progress, settleStartOffset_);
    if (phase_ == SeaLionBallActPhase::bounce) offset = bounceOffset(progress, tuning_.bounceHeight);
    return {phase_, progress, offset, completedBounceCycles_};
}

void SeaLionBallAct::begin(DesktopPoint initialOffsetFromNose) {
    reset();
    settleStartOffset_ = initialOffsetFromNose;
}

void SeaLionBallAct::reset() {
    phase_ = SeaLionBallActPhase::settle;
    elapsed_ = 0;
    completedBounceCycles_ = 0;
    settleStartOffset_ = {};
}

void SeaLionBallAct::enter(SeaLionBallActPhase phase) {
    phase_ = phase;
    elapsed_ = 0;
}

SeaLionBallActSample SeaLionBallAct::step(double deltaTime) {
    const double dt = std::min(deltaTime, 0.05);
    // NaN passes through min unchanged and then fails this test, as zero and negative deltas do.
    if (!(dt > 0)) return sample();
    elapsed_ += dt;
    // At most one phase change happens per step, and enter discards any time past the boundary.
    if (elapsed_ < phaseDuration()) return sample();
    switch (phase_) {
    case SeaLionBallActPhase::settle: enter(SeaLionBallActPhase::balance); break;
    case SeaLionBallActPhase::balance: enter(SeaLionBallActPhase::bounce); break;
    case SeaLionBallActPhase::bounce: {
        ++completedBounceCycles_;
        // With the default of 3, cycles 1 and 2 always bounce again. From the third cycle on, each
        // completed cycle calls the chooser.
        const bool mayFlourish = completedBounceCycles_ >= tuning_.cyclesBeforeFlourishCheck;
        const bool flourish = mayFlourish && chooseFlourish_ && chooseFlourish_();
        enter(flourish ? SeaLionBallActPhase::flourish : SeaLionBallActPhase::bounce);
        break;
    }
    // A flourish always returns to bouncing, so the act loops until reset or begin.
    case SeaLionBallActPhase::flourish: enter(SeaLionBallActPhase::bounce); break;
    }
    return sample();
}

DesktopPoint SeaLionBallAct::settleOffset(double progress, DesktopPoint from) {
    // Cubic ease-out: at progress 0.5 the factor is 0.125, so a start offset of (16, 8) has become
    // (2, 1). Negative progress keeps the full offset.
    const double c = progress < 0 ? 1.0 : 1.0 - std::min(progress, 1.0);
    return from * (c * c * c);
}

DesktopPoint SeaLionBallAct::bounceOffset(double progress, double height) {
    if (!(progress >= 0)) return {};
    // Half a sine wave: the ball is at the nose at progress 0 and 1 and peaks at 0.5, 60 points up
    // with the defaults. NaN progress gives zero.
    return {0, height * std::sin(std::numbers::pi * std::min(progress, 1.0))};
}

}  // namespace glimmets
