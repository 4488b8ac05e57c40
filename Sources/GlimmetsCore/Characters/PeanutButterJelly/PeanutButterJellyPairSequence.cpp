/*
 * Times a reunion as a chain of phases and places the two panels along the floor. advance() adds
 * elapsed time and moves to the next enumerator once phaseLength() is reached, so the enum's order
 * is the phase order. phaseProgress() gives the share gone within the current phase. The geometry
 * functions keep no state: they set the panels apart around the midpoint, Peanut Butter left and
 * Jelly right.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyPairSequence.h"

#include <algorithm>

namespace glimmets {

namespace {

// A phase's end reached by summed steps (0.7 s in 0.05 s steps) must not be missed by rounding.
constexpr double phaseSlack = 1e-9;

}  // namespace

// Bounds 2 and 5, in either order, with draw 0.4 give 2 + 3 × 0.4 = 3.2 s; draws outside [0, 1]
// pin to a bound.
double PeanutButterJellyPairTuning::noticeDelay(double randomUnit) const {
    const double lo = std::min(minimumNoticeDelay, maximumNoticeDelay);
    const double hi = std::max(minimumNoticeDelay, maximumNoticeDelay);
    return lo + (hi - lo) * std::clamp(randomUnit, 0.0, 1.0);
}

PeanutButterJellyPairSequence::PeanutButterJellyPairSequence(double noticeDelay,
                                                             const PeanutButterJellyPairTuning& tuning)
    : noticeDelay_(noticeDelay >= 0 ? noticeDelay : 0), tuning_(tuning) {}

double PeanutButterJellyPairSequence::phaseLength() const {
    double length = 0;
    switch (phase_) {
    case PeanutButterJellyPairPhase::waiting: length = noticeDelay_; break;
    case PeanutButterJellyPairPhase::noticing: length = tuning_.noticeDuration; break;
    case PeanutButterJellyPairPhase::approaching: length = tuning_.approachDuration; break;
    case PeanutButterJellyPairPhase::reaching: length = tuning_.reachDuration; break;
    case PeanutButterJellyPairPhase::fingertipTouch: length = tuning_.fingertipTouchDuration; break;
    case PeanutButterJellyPairPhase::complete: length = 0; break;
    }
    // A negative tuned length acts as 0, so that phase ends on the next positive step.
    return std::max(length, 0.0);
}

void PeanutButterJellyPairSequence::beginImmediately() {
    // Skips noticing; once waiting is over this does nothing.
    if (phase_ != PeanutButterJellyPairPhase::waiting) return;
    phase_ = PeanutButterJellyPairPhase::approaching;
    elapsedInPhase_ = 0;
}

bool PeanutButterJellyPairSequence::advance(double deltaTime) {
    // Complete is final; zero, negative and NaN steps are ignored.
    if (phase_ == PeanutButterJellyPairPhase::complete || !(deltaTime > 0)) return false;
    elapsedInPhase_ += deltaTime;
    // Overshoot is dropped, not carried: 0.3 s into a 0.35 s phase, a 0.1 s step ends it and the
    // next phase starts at 0.
    if (elapsedInPhase_ + phaseSlack < phaseLength()) return false;
    // Relies on the enum listing the phases in order; the complete check above keeps this from
    // stepping past the last enumerator.
    phase_ = static_cast<PeanutButterJellyPairPhase>(static_cast<int>(phase_) + 1);
    elapsedInPhase_ = 0;
    return true;
}

double PeanutButterJellyPairSequence::phaseProgress() const {
    if (phase_ == PeanutButterJellyPairPhase::complete) return 1;
    const double length = phaseLength();
    // A phase without length reports 0 until the next advance moves on.
    if (!(length > 0)) return 0;
    return std::clamp(elapsedInPhase_ / length, 0.0, 1.0);
}

namespace PeanutButterJellyPairGeometry {

double meetingX(double peanutButterX, double jellyX) { return (peanutButterX + jellyX) * 0.5; }

namespace {

double besideMeeting(double meetingX, bool peanutButterSide, double separation) {
    // Meeting at 500 with separation 94 puts Peanut Butter at 453 and Jelly at 547.
    return peanutButterSide ? meetingX - separation * 0.5 : meetingX + separation * 0.5;
}

}  // namespace

double approachCenterX(double meetingX, bool peanutButterSide, const PeanutButterJellyPairTuning& tuning) {
    return besideMeeting(meetingX, peanutButterSide, tuning.approachSeparation);
}

double contactCenterX(double meetingX, bool peanutButterSide, const PeanutButterJellyPairTuning& tuning) {
    return besideMeeting(meetingX, peanutButterSide, tuning.contactSeparation);
}

double soloPartnerCenterX(double initiatorCenterX, bool initiatorIsPeanutButter,
                          const PeanutButterJellyPairTuning& tuning) {
    // With the default 94, Jelly stands at the initiator + 94 when Peanut Butter asked, and Peanut
    // Butter at the initiator - 94 otherwise.
    return initiatorIsPeanutButter ? initiatorCenterX + tuning.approachSeparation
                                   : initiatorCenterX - tuning.approachSeparation;
}

double interpolate(double from, double to, double progress) {
    return from + (to - from) * std::clamp(progress, 0.0, 1.0);
}

}  // namespace PeanutButterJellyPairGeometry

}  // namespace glimmets
