#pragma once

#include "SillyBillyClipStartGate.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace glimmets {

// Seconds of idle time, both ends included.
struct SillyBillyWaitRange {
    double lower = 0;
    double upper = 0;
    bool operator==(const SillyBillyWaitRange&) const = default;
};

// What every goat's tuning holds ahead of its beat (points, seconds; gravity is negative).
struct SillyBillyMotionTuning {
    double gravity = -1700;
    double walkSpeed = 0;
    double idleDuration = 0;
    double walkDuration = 0;
    double walkFrameDuration = 0;
    double landingDuration = 0.42;
    double airDragPerSecond = 0.02;  // share of the horizontal flight speed lost per second
    std::vector<double> faintFrameDurations;

    const std::vector<double>& faintDurations() const { return faintFrameDurations; }
    bool operator==(const SillyBillyMotionTuning&) const = default;
};

// Stumps' two beats.
enum class StumpsStandingBeat : std::uint8_t { sleep, faceplant };

// The phases every goat shares, numbered as each goat's own state enumeration: idle, walking,
// grabbed, flying, landing, fainting, then the beat (Stumps: sleeping, then faceplanting).
namespace SillyBillyPhase {
inline constexpr int idle = 0, walking = 1, grabbed = 2, flying = 3, landing = 4, fainting = 5, beat = 6,
                     secondBeat = 7;
}  // namespace SillyBillyPhase

namespace SillyBillyClips {

// The frame of a clip at time t: the first whose slot ends after t, else the last (0 when empty).
inline int frameAt(const std::vector<double>& durations, double t) {
    double end = 0;
    for (std::size_t index = 0; index < durations.size(); ++index) {
        end += durations[index];
        if (t < end) return static_cast<int>(index);
    }
    return durations.empty() ? 0 : static_cast<int>(durations.size()) - 1;
}

inline bool hasEnded(const std::vector<double>& durations, double t) {
    double total = 0;
    for (double duration : durations) total += duration;
    return t >= total;
}

// Uniform over the range, both ends included; an empty or inverted range answers its lower end. Both
// draw from the shared random source.
double uniformWait(SillyBillyWaitRange range);
// 1 or -1 with even odds.
double fairFacing();

}  // namespace SillyBillyClips

// A goat row may name a second beat played as timed phases (Biscuit's bale hop) instead of a clip:
// `secondBeatPhaseDurations(tuning)`; the beat frame is then the phase.
template <class Goat>
concept SillyBillyPhasedSecondBeat = requires(const typename Goat::Tuning& tuning) {
    Goat::secondBeatPhaseDurations(tuning);
};

// How a goat's beat is scheduled.
enum class SillyBillyBeatWaits : std::uint8_t {
    ranged,    // drawn from the first-wait range at construction, from the repeat range after each beat
    fixed,     // the smaller of the first and repeat waits once, then the repeat wait (Plonk)
    standing,  // ranged, and each beat is chosen: a timed sleep or a faceplant clip (Stumps)
};

// The behaviour every Silly Billy shares: idle, walk the floor, be grabbed and thrown, land, faint
// when clicked (walking on the same way afterwards when the faint cut a walk) and, after enough idle
// time, play a beat of its own. A goat is a `Goat` row: its state enumeration, tuning, walk-frame
// count, beat clip and waits. Main thread only; random only through the injected choosers.
template <class Goat>
class SillyBillyModel : public GlimmetBehavior,
                        public GlimmetDragFacing,
                        public GlimmetStandStillControlling,
                        public GlimmetClickReacting,
                        public SillyBillyClipStartHolding {
public:
    using State = typename Goat::State;
    using Tuning = typename Goat::Tuning;
    using FacingChooser = std::function<double()>;
    using IntervalChooser = std::function<double(SillyBillyWaitRange)>;
    using BeatChooser = std::function<StumpsStandingBeat()>;

    static constexpr std::string_view speciesID = Goat::speciesID;
    static constexpr double wallBounce = -0.3;

    State state() const { return static_cast<State>(phase_); }
    double facing() const { return facing_; }
    bool eyesClosed() const { return eyesClosed_; }
    int faintFrame() const { return faintFrame_; }
    int walkFrame() const { return walkFrame_; }
    // The frame of the beat clip (Stumps: the faceplant).
    int beatFrame() const { return beatFrame_; }
    const Tuning& tuning() const { return tuning_; }
    DesktopPoint velocity() const { return velocity_; }
    const SillyBillyClipStartGate& clipStartGate() const { return gate_; }
    // The landing's share gone; 0 outside it and for a landing without time.
    double landingProgress() const {
        if (phase_ != SillyBillyPhase::landing || !(tuning_.landingDuration > 0)) return 0;
        return std::min(stateElapsed_ / tuning_.landingDuration, 1.0);
    }

    // Starts the faint from idle, a walk or a beat; false (nothing changes) while grabbed, flying,
    // landing or already fainting.
    bool beginClickFaint() {
        if (!(phase_ == SillyBillyPhase::idle || phase_ == SillyBillyPhase::walking || isBeat(phase_))) return false;
        resumeWalkAfterFaint_ = phase_ == SillyBillyPhase::walking && !standStill_;
        transition(SillyBillyPhase::fainting);
        return true;
    }

    // GlimmetClickReacting: the click faints the goat.
    bool reactToClick() override { return beginClickFaint(); }

    // SillyBillyClipStartHolding
    std::optional<SillyBillyPresentedAction> clipStartAction() const override {
        if (phase_ == SillyBillyPhase::walking) return SillyBillyPresentedAction::walk;
        if (phase_ == SillyBillyPhase::fainting) return SillyBillyPresentedAction::faint;
        return std::nullopt;
    }
    void setClipStartHeld(bool held) override {
        SillyBillyClipStartGate::rewind(gate_.setHeld(held), clipStartAction(), stateElapsed_, actionElapsed_,
                                        walkFrame_, faintFrame_);
    }

    // GlimmetBehavior
    bool isAirborne() const override { return phase_ == SillyBillyPhase::flying; }
    bool isHeld() const override { return phase_ == SillyBillyPhase::grabbed; }
    bool wantsGroundMotion() const override { return phase_ == SillyBillyPhase::walking && !standStill_; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override {
        if (phase_ == SillyBillyPhase::landing) return {false, true, landingProgress()};
        if (phase_ == SillyBillyPhase::grabbed || phase_ == SillyBillyPhase::flying) return {false, false, 0};
        return {false, true, 1};
    }
    void grab() override {
        velocity_ = {};
        eyesClosed_ = false;
        resumeWalkAfterFaint_ = false;
        transition(SillyBillyPhase::grabbed);
    }
    void release(DesktopPoint velocity) override {
        if (phase_ != SillyBillyPhase::grabbed) return;
        launch(velocity);
    }
    // The support gave way (a fresh spawn above the floor, a creature it stood on walked off): a goat
    // that is not already in the air drops straight down from any state, not only while held, so it
    // never hovers where its support was.
    void leaveSupport() override {
        if (phase_ == SillyBillyPhase::flying) return;
        resumeWalkAfterFaint_ = false;
        launch({});
    }
    void applyContactImpulse(DesktopPoint impulse) override {
        if (phase_ == SillyBillyPhase::flying) {
            velocity_ = impulse;
        } else if (phase_ == SillyBillyPhase::grabbed && std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
            launch(impulse);
        }
    }
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override {
        if (phase_ == SillyBillyPhase::walking) facing_ = -facing_;
        if (phase_ == SillyBillyPhase::flying) velocity_.x *= wallBounce;
    }
    void hitCeiling() override {
        if (phase_ == SillyBillyPhase::flying && velocity_.y > 0) velocity_.y = 0;
    }
    void land() override {
        if (phase_ != SillyBillyPhase::flying) return;
        velocity_ = {};
        eyesClosed_ = false;
        transition(SillyBillyPhase::landing);
    }
    GlimmetActivityClass simulationActivityClass() const override {
        if (phase_ == SillyBillyPhase::idle) return GlimmetActivityClass::idle;
        if (phase_ == SillyBillyPhase::grabbed || phase_ == SillyBillyPhase::flying ||
            phase_ == SillyBillyPhase::landing) {
            return GlimmetActivityClass::realtime;
        }
        return GlimmetActivityClass::active;
    }

    // GlimmetDragFacing: any non-zero direction turns, in every state.
    void faceToward(double horizontalDirection) override {
        if (horizontalDirection > 0) facing_ = 1;
        if (horizontalDirection < 0) facing_ = -1;
    }

    // GlimmetStandStillControlling: turning it on stops a walk and clears the velocity.
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override {
        if (enabled == standStill_) return;
        standStill_ = enabled;
        if (!enabled) return;
        if (phase_ == SillyBillyPhase::walking) transition(SillyBillyPhase::idle);
        velocity_ = {};
    }

protected:
    // For members with states of their own beyond the shared ones.
    void enter(int phase) { transition(phase); }
    int phase() const { return phase_; }
    // Seconds into the current beat clip, faint or beat phase.
    double actionElapsed() const { return actionElapsed_; }
    // An idle goat neither plays its beat nor starts a walk in its next idle step (a prop nearby keeps
    // it standing); any step outside idle forgets this.
    void holdNextIdleStep(bool hold) { idleHold_ = hold; }

    SillyBillyModel(Tuning tuning, FacingChooser chooseFacing, IntervalChooser chooseInterval,
                    BeatChooser chooseBeat = {})
        : tuning_(std::move(tuning)),
          blink_(tuning_.ambientBlink),
          chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(SillyBillyClips::fairFacing)),
          chooseInterval_(chooseInterval ? std::move(chooseInterval) : IntervalChooser(SillyBillyClips::uniformWait)),
          chooseBeat_(chooseBeat ? std::move(chooseBeat) : BeatChooser([] {
              return SillyBillyClips::fairFacing() < 0 ? StumpsStandingBeat::sleep : StumpsStandingBeat::faceplant;
          })) {
        if constexpr (Goat::beatWaits != SillyBillyBeatWaits::fixed) beatDue_ = chooseInterval_(Goat::firstWait(tuning_));
    }

private:
    static bool isBeat(int phase) { return phase == SillyBillyPhase::beat || phase == SillyBillyPhase::secondBeat; }

    void transition(int phase) {
        phase_ = phase;
        stateElapsed_ = 0;
        actionElapsed_ = 0;
        faintFrame_ = 0;
        beatFrame_ = 0;
        walkFrame_ = 0;
        if (phase != SillyBillyPhase::idle) eyesClosed_ = false;
    }

    void launch(DesktopPoint velocity) {
        velocity_ = velocity;
        eyesClosed_ = false;
        faceToward(velocity.x);
        transition(SillyBillyPhase::flying);
    }

    // Counts idle time towards the beat; true when the beat started.
    bool advanceBeatWait(double dt);
    // Plays a beat clip on the action clock; false while it runs.
    bool playClip(const std::vector<double>& durations, int& frame, double dt) {
        actionElapsed_ += dt;
        frame = SillyBillyClips::frameAt(durations, actionElapsed_);
        return SillyBillyClips::hasEnded(durations, actionElapsed_);
    }

    Tuning tuning_;
    int phase_ = SillyBillyPhase::idle;
    double facing_ = 1;
    bool eyesClosed_ = false;
    bool standStill_ = false;
    int faintFrame_ = 0;
    int beatFrame_ = 0;
    int walkFrame_ = 0;
    double stateElapsed_ = 0;
    double actionElapsed_ = 0;
    DesktopPoint velocity_{};
    GlimmetAmbientBlink blink_;
    FacingChooser chooseFacing_;
    bool resumeWalkAfterFaint_ = false;
    double beatWait_ = 0;
    double beatDue_ = 0;
    bool hasBeaten_ = false;  // Plonk's first scratch is behind him
    IntervalChooser chooseInterval_;
    BeatChooser chooseBeat_;
    SillyBillyClipStartGate gate_;
    bool idleHold_ = false;
};

template <class Goat>
bool SillyBillyModel<Goat>::advanceBeatWait(double dt) {
    beatWait_ += dt;
    if constexpr (Goat::beatWaits == SillyBillyBeatWaits::fixed) {
        const double repeat = Goat::repeatWait(tuning_);
        const double threshold = hasBeaten_ ? repeat : std::min(Goat::firstWait(tuning_), repeat);
        if (beatWait_ < threshold) return false;
        beatWait_ = 0;
        hasBeaten_ = true;
        transition(SillyBillyPhase::beat);
    } else {
        if (beatWait_ < beatDue_) return false;
        beatWait_ = 0;
        beatDue_ = chooseInterval_(Goat::repeatWait(tuning_));
        if constexpr (Goat::beatWaits == SillyBillyBeatWaits::standing) {
            transition(chooseBeat_() == StumpsStandingBeat::faceplant ? SillyBillyPhase::secondBeat
                                                                      : SillyBillyPhase::beat);
        } else {
            transition(SillyBillyPhase::beat);
        }
    }
    return true;
}

template <class Goat>
DesktopPoint SillyBillyModel<Goat>::step(double deltaTime) {
    const double dt = std::clamp(std::isnan(deltaTime) ? 0.0 : deltaTime, 0.0, 0.05);
    if (!(dt > 0)) return {};
    blink_.step(dt, phase_ == SillyBillyPhase::idle);
    if (phase_ == SillyBillyPhase::idle) {
        eyesClosed_ = blink_.eyesClosed();
        if (idleHold_) {
            idleHold_ = false;
            return {};
        }
        // The beat comes before Stand Still: a goat that stands still still plays it.
        if (advanceBeatWait(dt)) return {};
        if (standStill_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ < tuning_.idleDuration) return {};
        facing_ = chooseFacing_() < 0 ? -1 : 1;
        transition(SillyBillyPhase::walking);
        return {};
    }
    eyesClosed_ = false;
    idleHold_ = false;
    switch (phase_) {
    case SillyBillyPhase::walking: {
        if (standStill_) {
            transition(SillyBillyPhase::idle);
            return {};
        }
        if (gate_.isHeld) return {};
        stateElapsed_ += dt;
        walkFrame_ = static_cast<int>(stateElapsed_ / std::max(tuning_.walkFrameDuration, 0.01)) % Tuning::walkFrameCount;
        if (stateElapsed_ >= tuning_.walkDuration) {
            transition(SillyBillyPhase::idle);
            return {};
        }
        return {dt * tuning_.walkSpeed * facing_, 0};
    }
    case SillyBillyPhase::flying:
        velocity_.y += dt * tuning_.gravity;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case SillyBillyPhase::landing:
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.landingDuration) transition(SillyBillyPhase::idle);
        return {};
    case SillyBillyPhase::fainting:
        if (gate_.isHeld) return {};
        if (playClip(tuning_.faintFrameDurations, faintFrame_, dt)) {
            const bool walkOn = resumeWalkAfterFaint_ && !standStill_;
            resumeWalkAfterFaint_ = false;
            transition(walkOn ? SillyBillyPhase::walking : SillyBillyPhase::idle);
        }
        return {};
    case SillyBillyPhase::beat:
        if constexpr (Goat::beatWaits == SillyBillyBeatWaits::standing) {
            // Stumps' sleep: a timed hold without frames.
            actionElapsed_ += dt;
            if (actionElapsed_ >= tuning_.sleepHold) transition(SillyBillyPhase::idle);
            return {};
        }
        if (playClip(Goat::beatDurations(tuning_), beatFrame_, dt)) transition(SillyBillyPhase::idle);
        return {};
    case SillyBillyPhase::secondBeat:
        if constexpr (SillyBillyPhasedSecondBeat<Goat>) {
            // One phase change at most per step; the time past a phase's end carries into the next.
            const auto phases = Goat::secondBeatPhaseDurations(tuning_);
            actionElapsed_ += dt;
            const double duration = phases[static_cast<std::size_t>(beatFrame_)];
            if (actionElapsed_ >= duration) {
                actionElapsed_ -= duration;
                if (++beatFrame_ >= static_cast<int>(phases.size())) transition(SillyBillyPhase::idle);
            }
        } else if (playClip(Goat::beatDurations(tuning_), beatFrame_, dt)) {
            transition(SillyBillyPhase::idle);
        }
        return {};
    default:
        return {};  // grabbed: the host moves the panel
    }
}

}  // namespace glimmets
