/*
 * Runs the shared bottom-edge puppet machine. While homed at the edge it patrols, bobs and sways.
 * A click gag freezes all of that until the gag's length has elapsed. A grab and release start a
 * flight under gravity, which ends in a landing pause and a sink at returnSpeed. The sink
 * continues until the host calls arriveAtBottomEdge. Grabbing and releasing end any running gag,
 * and every path back to the edge resets the patrol and the offsets.
 */
#include "BottomEdgePuppetModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {
constexpr double twoPi = 2 * std::numbers::pi;
constexpr double minimumBobPeriod = 0.2;
// The sway clock runs at 0.85 of real time, and its period is 1.2 times the bob period, so sway
// and bob drift apart.
constexpr double swayClockRate = 0.85;
constexpr double swayPeriodFactor = 1.2;
}  // namespace

BottomEdgePuppetTuning BottomEdgePuppetTuning::catalogue() {
    return {.gravity = -1700,
            .landingDuration = 0.24,
            .airDragPerSecond = 0.02,
            .returnSpeed = 90,
            .bobAmplitude = 5,
            .bobPeriod = 1.35,
            .swayAmplitude = 3.5,
            .hiddenHeightFraction = 0.3};
}

// randomUnit_ is declared before edgePatrol_, so it is already initialised when the patrol takes
// it here.
BottomEdgePuppetModel::BottomEdgePuppetModel(const BottomEdgePuppetGag& gag, BottomEdgePuppetTuning tuning,
                                             UnitRandom randomUnit)
    : GlimmetBodyBehavior(BottomEdgePuppetState::edgeIdle),
      gag_(gag),
      randomUnit_(std::move(randomUnit)),
      tuning_(tuning),
      edgePatrol_(patrolSpeed, walkDurations, pauseDurations, randomUnit_) {
    // The patrol drew its first pause above; then the facing and the two clock phases.
    facing_ = unit() < 0.5 ? -1 : 1;
    // Random phases keep puppets built together from bobbing and swaying in step.
    bobPhase_ = motion::drawFromRange(0, twoPi, unit());
    swayPhase_ = motion::drawFromRange(0, twoPi, unit());
}

// An empty source falls back to the system generator on every draw.
double BottomEdgePuppetModel::unit() const { return randomUnit_ ? randomUnit_() : motion::systemUnitRandom(); }

double BottomEdgePuppetModel::bottomEdgeHiddenHeightFraction() const {
    // A hidden fraction of 0.9 is shown as 0.65 and 0.05 as 0.15; the catalogue's 0.3 passes
    // unchanged.
    return std::clamp(tuning_.hiddenHeightFraction, 0.15, 0.65);
}

double BottomEdgePuppetModel::bottomEdgeBobAmplitude() const { return std::fabs(tuning_.bobAmplitude); }

int BottomEdgePuppetModel::clickReactionFrame() const {
    return clickReactionActive_ ? gag_.frameAt(clickReactionElapsed_) : 0;
}

const std::string& BottomEdgePuppetModel::clickReactionAssetStem() const {
    static const std::string none;
    return clickReactionActive_ ? gag_.stemAt(clickReactionFrame()) : none;
}

double BottomEdgePuppetModel::clickChompRemaining() const {
    // Rex Tape's 2.8 s pose at 1.0 s elapsed gives 1.8 s, never below zero.
    return clickReactionActive_ ? std::max(gag_.length() - clickReactionElapsed_, 0.0) : 0;
}

void BottomEdgePuppetModel::settleOffsets() {
    edgePatrol_.reset();
    bobOffsetY_ = 0;
    swayOffsetX_ = 0;
}

void BottomEdgePuppetModel::endGag() {
    clickReactionActive_ = false;
    clickReactionElapsed_ = 0;
}

bool BottomEdgePuppetModel::beginClickReaction() {
    // The gag is allowed only while homed at the edge with no gag running. A click during a gag is
    // ignored.
    if (state_ != BottomEdgePuppetState::edgeIdle || clickReactionActive_) return false;
    clickReactionActive_ = true;
    clickReactionElapsed_ = 0;
    settleOffsets();
    return true;
}

void BottomEdgePuppetModel::faceToward(double horizontalDirection) {
    // The current sign is the fallback facing when the direction settles nothing.
    facing_ = GlimmetDragFacing::strictFacing(facing_ < 0 ? -1 : 1, horizontalDirection);
}

void BottomEdgePuppetModel::arriveAtBottomEdge() {
    // The call is ignored unless the puppet is sinking, so a stray call cannot reset a homed or
    // flying puppet.
    if (state_ != BottomEdgePuppetState::returning) return;
    landingElapsed_ = 0;
    velocity_ = {};
    settleOffsets();
    state_ = BottomEdgePuppetState::edgeIdle;
}

GlimmetPresentation BottomEdgePuppetModel::presentation() const {
    // Grabbed and flying share one presentation; the three edge states share the other.
    switch (state_) {
    case BottomEdgePuppetState::grabbed:
    case BottomEdgePuppetState::flying: return {false, false, 0};
    case BottomEdgePuppetState::edgeIdle:
    case BottomEdgePuppetState::landing:
    case BottomEdgePuppetState::returning: break;
    }
    return {false, true, 1};
}

void BottomEdgePuppetModel::grab() {
    landingElapsed_ = 0;
    endGag();
    velocity_ = {};
    settleOffsets();
    state_ = BottomEdgePuppetState::grabbed;
}

void BottomEdgePuppetModel::release(DesktopPoint velocity) {
    // A purely vertical throw keeps the old facing.
    if (velocity.x != 0) facing_ = velocity.x < 0 ? -1 : 1;
    velocity_ = velocity;
    landingElapsed_ = 0;
    endGag();
    settleOffsets();
    state_ = BottomEdgePuppetState::flying;
}

DesktopPoint BottomEdgePuppetModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero tick changes nothing, not even the gag clock.
    if (dt == 0) return {};
    if (clickReactionActive_) {
        // The gag holds everything else still: patrol, bob and sway wait for it.
        clickReactionElapsed_ += dt;
        if (clickReactionElapsed_ >= gag_.length()) endGag();
        return {};
    }
    switch (state_) {
    case BottomEdgePuppetState::edgeIdle: {
        bobPhase_ += dt;
        swayPhase_ += swayClockRate * dt;
        // Periods under 0.2 s are raised to 0.2, so a zero period cannot divide. With the
        // catalogue's 1.35 s the bob repeats every 1.35 s. The sway repeats every 1.62 s on its
        // own clock, which is about 1.91 s of real time.
        const double period = std::max(tuning_.bobPeriod, minimumBobPeriod);
        bobOffsetY_ = tuning_.bobAmplitude * std::sin(twoPi * bobPhase_ / period);
        swayOffsetX_ = tuning_.swayAmplitude * std::sin(twoPi * swayPhase_ / (swayPeriodFactor * period));
        // The patrol supplies only horizontal motion; the bob and sway are offsets read by the
        // view.
        return {edgePatrol_.step(dt, facing_), 0};
    }
    case BottomEdgePuppetState::grabbed: return {};
    case BottomEdgePuppetState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case BottomEdgePuppetState::landing:
        // After the landing pause the puppet starts sinking.
        if (phaseTimeUp(landingElapsed_, dt, tuning_.landingDuration)) state_ = BottomEdgePuppetState::returning;
        return {};
    // At 90 points per second a 0.016 s tick sinks 1.44 points, until the host calls
    // arriveAtBottomEdge.
    case BottomEdgePuppetState::returning: return {0, -tuning_.returnSpeed * dt};
    }
    return {};
}

void BottomEdgePuppetModel::hitHorizontalBoundary() {
    if (state_ == BottomEdgePuppetState::edgeIdle) {
        edgePatrol_.bounce(facing_);
    } else if (state_ == BottomEdgePuppetState::flying) {
        // A flight hitting a wall at 200 points per second rebounds at -60, and the facing follows
        // the new direction.
        velocity_.x *= wallBounce;
        if (velocity_.x != 0) facing_ = velocity_.x < 0 ? -1 : 1;
    }
}

void BottomEdgePuppetModel::land() {
    // Only a flight can land, so repeated floor contacts do not restart the landing pause.
    if (state_ != BottomEdgePuppetState::flying) return;
    landingElapsed_ = 0;
    velocity_ = {};
    state_ = BottomEdgePuppetState::landing;
}

}  // namespace glimmets
