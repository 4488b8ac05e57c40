#pragma once

#include <cstdint>

namespace glimmets {

// The reunion's phases in order; noticing to fingertipTouch have the ranks of the pair poses they set.
enum class PeanutButterJellyPairPhase : std::uint8_t { waiting, noticing, approaching, reaching, fingertipTouch, complete };

// Timing (seconds) and spacing (points between the two panel centres) of a reunion.
struct PeanutButterJellyPairTuning {
    double minimumNoticeDelay = 0;
    double maximumNoticeDelay = 0;
    double noticeDuration = 0.35;
    double approachDuration = 0.7;
    double reachDuration = 0.4;
    double fingertipTouchDuration = 0.35;
    double approachSeparation = 94;
    double contactSeparation = 94;

    // Between the two bounds (given in either order) at the unit draw, clamped to [0, 1].
    double noticeDelay(double randomUnit) const;
    // Noticing, approaching, reaching and touching together.
    double activeSequenceDuration() const {
        return noticeDuration + approachDuration + reachDuration + fingertipTouchDuration;
    }
    bool operator==(const PeanutButterJellyPairTuning&) const = default;
};

// The clock of one reunion: waiting lasts the notice delay, each later phase its tuned length (a
// negative one counts as 0), and complete is final. It does not know which panel is which.
class PeanutButterJellyPairSequence {
public:
    // A negative notice delay is stored as 0.
    PeanutButterJellyPairSequence(double noticeDelay, const PeanutButterJellyPairTuning& tuning);

    PeanutButterJellyPairPhase phase() const { return phase_; }
    double elapsedInPhase() const { return elapsedInPhase_; }
    double noticeDelay() const { return noticeDelay_; }
    const PeanutButterJellyPairTuning& tuning() const { return tuning_; }

    // From waiting straight to approaching (a combine the user asked for); nothing in any other phase.
    void beginImmediately();
    // True when the phase changed. At most one change per call, and time beyond a phase's end is not
    // carried into the next; a step that is not positive changes nothing.
    bool advance(double deltaTime);
    // The share of the current phase gone, in [0, 1]: 1 once complete, 0 in a phase without length.
    double phaseProgress() const;

    bool operator==(const PeanutButterJellyPairSequence&) const = default;

private:
    double phaseLength() const;

    PeanutButterJellyPairPhase phase_ = PeanutButterJellyPairPhase::waiting;
    double elapsedInPhase_ = 0;
    double noticeDelay_;
    PeanutButterJellyPairTuning tuning_;
};

// Where the two panels stand along the floor (panel centres in points). Peanut Butter always takes the
// left place and Jelly the right one.
namespace PeanutButterJellyPairGeometry {

double meetingX(double peanutButterX, double jellyX);
double approachCenterX(double meetingX, bool peanutButterSide, const PeanutButterJellyPairTuning& tuning);
double contactCenterX(double meetingX, bool peanutButterSide, const PeanutButterJellyPairTuning& tuning);
// A summoned partner stands one approach separation beside the sandwich that asked: Jelly to the right
// of Peanut Butter, Peanut Butter to the left of Jelly.
double soloPartnerCenterX(double initiatorCenterX, bool initiatorIsPeanutButter,
                          const PeanutButterJellyPairTuning& tuning);
// From `from` toward `to` by the progress clamped to [0, 1].
double interpolate(double from, double to, double progress);

}  // namespace PeanutButterJellyPairGeometry

}  // namespace glimmets
