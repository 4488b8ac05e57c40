#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <functional>

namespace glimmets {

// Seconds, and design points (a sea lion 80 points high). The defaults are the catalogue's.
struct SeaLionBallActTuning {
    double settleDuration = 0.4;
    double balanceDuration = 0.45;
    double bounceDuration = 0.95;
    double bounceHeight = 60;  // the peak of a bounce above the nose
    double flourishDuration = 0.85;
    int cyclesBeforeFlourishCheck = 3;

    bool operator==(const SeaLionBallActTuning&) const = default;
};

enum class SeaLionBallActPhase : std::uint8_t { settle, balance, bounce, flourish };

struct SeaLionBallActSample {
    SeaLionBallActPhase phase = SeaLionBallActPhase::settle;
    double progress = 0;             // 0…1 through the phase
    DesktopPoint ballOffsetFromNose;  // design points from the catch centre
    int completedBounceCycles = 0;

    bool operator==(const SeaLionBallActSample&) const = default;
};

// The partner on the nose: it settles, is balanced, then bounced cycle after cycle; once enough cycles are
// done each further one may end in a flourish. The act never ends by itself. Main thread only.
class SeaLionBallAct {
public:
    using FlourishChooser = std::function<bool()>;

    // An empty chooser never flourishes.
    SeaLionBallAct(const SeaLionBallActTuning& tuning, FlourishChooser chooseFlourish);

    const SeaLionBallActTuning& tuning() const { return tuning_; }
    SeaLionBallActPhase phase() const { return phase_; }
    SeaLionBallActSample sample() const;

    void begin(DesktopPoint initialOffsetFromNose);
    void reset();
    // At most 0.05 s counts; the rest of a step beyond a phase boundary is dropped.
    SeaLionBallActSample step(double deltaTime);

    // The ease-out from the catch offset onto the nose.
    static DesktopPoint settleOffset(double progress, DesktopPoint from);
    // Up and back down again over one cycle.
    static DesktopPoint bounceOffset(double progress, double height);

private:
    void enter(SeaLionBallActPhase phase);
    double phaseDuration() const;

    SeaLionBallActTuning tuning_;
    FlourishChooser chooseFlourish_;
    SeaLionBallActPhase phase_ = SeaLionBallActPhase::settle;
    double elapsed_ = 0;
    int completedBounceCycles_ = 0;
    DesktopPoint settleStartOffset_;
};

}  // namespace glimmets
