/*
 * Runs the Window Washer's state machine. step advances the current phase and returns the movement
 * the host applies, and the host's boundary, ceiling and landing callbacks move him between
 * phases. A cycle runs idle, a walk of a drawn distance, a ladder sized from the window height,
 * the climb, then ride legs alternating with scrub stops until land returns him to idle. The
 * height climbed reaches the host once through consumeOriginLift. Stain wipes reuse the cleaning
 * state under their own flag, driven by beginSplatClean, advanceSplatClean and endSplatClean, and
 * the static helpers supply the seek geometry.
 */
#include "Characters/WindowWasher/WindowWasherModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

using State = WindowWasherState;

// Starting in descending means a new washer sways down and joins the idle cycle only once the host
// reports land; an empty source is replaced by the system unit source.
WindowWasherModel::WindowWasherModel(const WindowWasherTuning& tuning, UnitRandom random)
    // A new washer rides down from wherever he was put.
    : GlimmetSteeredWalkingBody(WindowWasherState::descending),
      tuning_(tuning),
      random_(random ? std::move(random) : UnitRandom(motion::systemUnitRandom)) {
    // The first idle spell's length is drawn here because beginIdle does not run until he lands.
    idleFor_ = drawRange(tuning_.idleMin, tuning_.idleMax);
}

double WindowWasherModel::drawRange(double lower, double upper) {
    // An empty, reversed or NaN range yields its lower bound without taking a draw, so a fixed
    // tuning such as idleMin == idleMax leaves the random sequence untouched.
    if (!(upper > lower)) return lower;
    return motion::drawFromRange(lower, upper, random_());
}

bool WindowWasherModel::wantsGroundMotion() const {
    if (standStill_) return false;
    return state_ == State::walking || state_ == State::descending;
}

GlimmetPresentation WindowWasherModel::presentation() const {
    const bool resting = state_ == State::idle;
    return {.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

GlimmetActivityClass WindowWasherModel::simulationActivityClass() const {
    if (splatCleanActive_ || state_ == State::grabbed || state_ == State::flying) return GlimmetActivityClass::realtime;
    return state_ == State::idle ? GlimmetActivityClass::idle : GlimmetActivityClass::active;
}

// Clears every phase timer, the ladder, any running stain wipe and any lift the host has not yet
// consumed.
void WindowWasherModel::grab() {
    state_ = State::grabbed;
    splatCleanActive_ = false;
    velocity_ = {};
    swayElapsed_ = lastOffset_ = rideElapsed_ = wipeElapsed_ = deployElapsed_ = walkRemaining_ = 0;
    ladderHeight_ = pendingOriginLift_ = climbed_ = 0;
}

void WindowWasherModel::release(DesktopPoint velocity) {
    // Non-finite components become 0; a zero horizontal speed keeps the current facing.
    velocity_ = motion::finiteOrZero(velocity);
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    state_ = State::flying;
    ladderHeight_ = climbed_ = 0;
}

// Each entry to idle resets every timer, the ladder and the pending lift, and draws a fresh idle
// length.
void WindowWasherModel::beginIdle() {
    velocity_ = {};
    state_ = State::idle;
    splatCleanActive_ = false;
    swayElapsed_ = lastOffset_ = rideElapsed_ = wipeElapsed_ = deployElapsed_ = walkRemaining_ = idleElapsed_ = 0;
    ladderHeight_ = pendingOriginLift_ = climbed_ = 0;
    idleFor_ = drawRange(tuning_.idleMin, tuning_.idleMax);
}

void WindowWasherModel::beginDeploy() {
    walkRemaining_ = 0;
    // With the ladder off, a finished walk goes straight to idle.
    if (!isLadderEnabled_) return beginIdle();
    state_ = State::deploying;
    deployElapsed_ = 0;
    climbed_ = 0;
    const auto& fractions = tuning_.ladderFractions;
    double f = 0.5;
    // One fraction is used as is. With several, a draw picks index floor(draw × n), clamped into
    // [0, n − 1] so a draw of 1 or below 0 stays in range. An empty list uses half the height.
    if (fractions.size() == 1) {
        f = fractions.front();
    } else if (!fractions.empty()) {
        const auto n = fractions.size();
        f = fractions[std::min(static_cast<size_t>(std::max(random_(), 0.0) * double(n)), n - 1)];
    }
    // The ladder is f × window height, capped at window height minus head room, and that cap is
    // never below 48: window 800 with f 0.75 gives min(680, 600) = 600; window 150 with f 0.5
    // gives min(48, 75) = 48.
    ladderHeight_ = std::min(std::max(windowHeight_ - tuning_.bodyHeight, 48.0), f * windowHeight_);
}

void WindowWasherModel::beginRide() {
    // Only a ride that starts from a climb adds the height climbed to the pending lift; rides
    // after scrub stops or edge catches add nothing.
    if (state_ == State::climbing && ladderHeight_ > 0) pendingOriginLift_ += std::max(climbed_, 0.0);
    state_ = State::descending;
    ladderHeight_ = climbed_ = 0;
    swayElapsed_ = lastOffset_ = rideElapsed_ = wipeElapsed_ = 0;
}

void WindowWasherModel::catchEdge() {
    // A flying washer that hits a side or the ceiling stops dead and rides down from there.
    velocity_ = {};
    ladderHeight_ = climbed_ = 0;
    beginRide();
}

DesktopPoint WindowWasherModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero, negative or NaN tick changes nothing and moves nothing.
    if (!(dt > 0)) return {};
    switch (state_) {
    case State::idle:
        if (standStill_) return {};
        idleElapsed_ += dt;
        // The facing draw comes before the walk-distance draw, so replayed sources must supply
        // them in that order.
        if (idleElapsed_ >= idleFor_) {
            state_ = State::walking;
            facing_ = random_() < 0.5 ? -1 : 1;
            walkRemaining_ = drawRange(tuning_.walkMin, tuning_.walkMax);
            idleElapsed_ = 0;
        }
        return {};
    case State::walking: {
        if (standStill_) {
            beginIdle();
            return {};
        }
        const double dx = tuning_.walkSpeed * facing_ * dt;
        // The walk spends a distance budget. The step that exhausts it does not move: at 42 pt/s
        // and dt 0.5, a 90 pt walk moves 21 pt four times, then 6 − 21 < 0 starts the ladder after
        // 84 pt.
        walkRemaining_ -= std::fabs(dx);
        if (walkRemaining_ > 0) return {dx, 0};
        beginDeploy();
        return {};
    }
    case State::deploying:
        deployElapsed_ += dt;
        if (deployElapsed_ >= tuning_.deployDuration) {
            state_ = State::climbing;
            deployElapsed_ = 0;
            // A ladder under 8 pt is raised to 48 when the climb starts.
            if (ladderHeight_ < 8) ladderHeight_ = 48;
        }
        return {};
    case State::climbing:
        climbed_ += tuning_.climbSpeed * dt;
        if (climbed_ >= ladderHeight_) {
            // Capping makes the lift recorded by beginRide equal the ladder height exactly.
            climbed_ = ladderHeight_;
            beginRide();
        }
        return {};
    case State::descending: {
        rideElapsed_ += dt;
        // Each ride leg lasts rideDuration, and the step that ends it returns no movement.
        if (rideElapsed_ >= tuning_.rideDuration) {
            state_ = State::cleaning;
            wipeElapsed_ = 0;
            lastOffset_ = 0;
            return {};
        }
        swayElapsed_ += dt;
        const double s = tuning_.swayPeriod > 0
                             ? tuning_.swayAmplitude * std::sin(2 * std::numbers::pi * swayElapsed_ / tuning_.swayPeriod)
                             : 0;
        // Returning the change of the sine offset keeps the total sideways shift equal to the
        // current offset: with amplitude 3.5 and period 3.6, he is 3.5 pt out at 0.9 s. A zero
        // period disables the sway.
        const DesktopPoint movement{s - lastOffset_, -tuning_.descendSpeed * dt};
        lastOffset_ = s;
        return movement;
    }
    case State::cleaning:
        wipeElapsed_ += dt;
        if (wipeElapsed_ >= tuning_.wipeDuration) beginRide();
        return {};
    case State::grabbed: return {};
    case State::flying:
        velocity_.y += tuning_.gravity * dt;
        // Horizontal speed decays by (1 − drag)^dt, so drag 0.02 keeps 98 % per second; a drag of
        // 1 or more stops it at once.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return velocity_ * dt;
    }
    return {};
}

void WindowWasherModel::hitHorizontalBoundary() {
    switch (state_) {
    // Mirroring the recorded offset changes the next step's sideways delta to the new offset plus
    // the old one.
    case State::descending: lastOffset_ = -lastOffset_; break;
    case State::flying: catchEdge(); break;
    case State::walking: facing_ = -facing_; break;
    default: break;
    }
}

void WindowWasherModel::hitCeiling() {
    // Reaching the ceiling mid-climb starts the ride early with the height climbed so far as the
    // lift.
    if (state_ == State::climbing) return beginRide();
    if (state_ == State::flying) catchEdge();
}

void WindowWasherModel::land() {
    // Landing is ignored during a stain wipe, on the floor and while held; every other state goes
    // to idle.
    if (splatCleanActive_) return;
    switch (state_) {
    case State::idle:
    case State::walking:
    case State::deploying:
    case State::grabbed: return;
    default: beginIdle();
    }
}

void WindowWasherModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    // On, every grounded state is reset into a fresh idle spell; a held or flying washer keeps its
    // state but loses its velocity, so he falls from rest.
    if (state_ != State::grabbed && state_ != State::flying) beginIdle();
    velocity_ = {};
}

// A second call returns 0 until another ride from a climb adds lift.
double WindowWasherModel::consumeOriginLift() {
    const double lift = pendingOriginLift_;
    pendingOriginLift_ = 0;
    return lift;
}

void WindowWasherModel::setLadderEnabled(bool enabled) {
    if (enabled == isLadderEnabled_) return;
    isLadderEnabled_ = enabled;
    // Turning it back on takes effect only when the next walk ends.
    if (!enabled && (state_ == State::deploying || state_ == State::climbing)) beginIdle();
}

bool WindowWasherModel::showsLadder() const {
    return isLadderEnabled_ && ladderHeight_ > 0 && (state_ == State::deploying || state_ == State::climbing);
}

double WindowWasherModel::climbFraction() const {
    if (!(ladderHeight_ > 0)) return 0;
    return std::clamp(climbed_ / ladderHeight_, 0.0, 1.0);
}

double WindowWasherModel::wipeProgress() const {
    if (state_ != State::cleaning || !(tuning_.wipeDuration > 0)) return 0;
    return std::clamp(wipeElapsed_ / tuning_.wipeDuration, 0.0, 1.0);
}

// The sine of p × 2π × cycles with p capped at 1 holds the arm at its last position after the
// duration; 3.5 cycles end at sin(7π) = 0.
double WindowWasherModel::wipeStroke() const {
    auto stroke = [&](double duration, double cycles) {
        if (!(duration > 0)) return 0.0;
        const double p = wipeElapsed_ / duration;
        if (p < 0) return 0.0;
        return std::sin(std::min(p, 1.0) * 2 * std::numbers::pi * cycles);
    };
    // A stain wipe uses 2.2 strokes over the splat duration regardless of the scrub-stop tuning.
    if (splatCleanActive_) return stroke(tuning_.splatCleanDuration, 2.2);
    if (state_ == State::cleaning) return stroke(tuning_.wipeDuration, tuning_.wipeCycles);
    return 0;
}

// Heights below 120 are raised to 120.
void WindowWasherModel::noteWindowHeight(double height) { windowHeight_ = std::max(height, 120.0); }

bool WindowWasherModel::beginSplatClean() {
    if (state_ == State::grabbed || state_ == State::flying) return false;
    // A wipe already running is neither restarted nor refused.
    if (splatCleanActive_) return true;
    splatCleanActive_ = true;
    state_ = State::cleaning;
    wipeElapsed_ = 0;
    lastOffset_ = 0;
    return true;
}

bool WindowWasherModel::advanceSplatClean(double deltaTime) {
    // Only reports completion; the host must call endSplatClean to leave the wipe.
    if (!splatCleanActive_) return true;
    wipeElapsed_ += GlimmetHostTick::clampedDeltaTime(deltaTime);
    return wipeElapsed_ >= tuning_.splatCleanDuration;
}

void WindowWasherModel::endSplatClean() {
    splatCleanActive_ = false;
    // A wipe already cut short, such as by a grab, leaves the state as it is.
    if (state_ == State::cleaning) beginIdle();
}

DesktopRect WindowWasherModel::splatWipeRect(const DesktopRect& body, double padding) {
    return motion::outset(body, padding, padding);
}

bool WindowWasherModel::bodyIntersectsSplat(const DesktopRect& stain, const DesktopRect& body) {
    return motion::intersects(stain, splatWipeRect(body, splatReach));
}

std::optional<DesktopRect> WindowWasherModel::firstOverlappingSplat(const std::vector<DesktopRect>& stains,
                                                                    const DesktopRect& body) {
    // The first stain in list order wins; an empty list gives none.
    for (const DesktopRect& stain : stains) {
        if (bodyIntersectsSplat(stain, body)) return stain;
    }
    return std::nullopt;
}

DesktopPoint WindowWasherModel::splatSeekAim(const DesktopRect& body, const DesktopRect& stain, double padding) {
    const DesktopRect grown = splatWipeRect(body, padding);
    const bool overlapsX = grown.minX() <= stain.maxX() && grown.maxX() >= stain.minX();
    const bool overlapsY = grown.minY() <= stain.maxY() && grown.maxY() >= stain.minY();
    // Example: when the padded body already spans the stain horizontally, the aim keeps the body's
    // x so the host moves him only vertically.
    return {overlapsX ? body.midX() : stain.midX(), overlapsY ? body.midY() : stain.midY()};
}

bool WindowWasherModel::shouldStartSplatClean(bool hasOverlap, double distanceToTarget, double intendedStep,
                                              double moved) {
    // A wipe starts on overlap, within 1 pt of the target, or when a step meant to move more than
    // 0.5 pt moved less than that.
    return hasOverlap || distanceToTarget <= 1 || (intendedStep > 0.5 && moved < 0.5);
}

bool WindowWasherModel::requiresRealtimeSeekSimulation(bool isCleaningSplat, bool hasStains, bool isGrabbed,
                                                       bool isAirborne) {
    return (isCleaningSplat || hasStains) && !isGrabbed && !isAirborne;
}

}  // namespace glimmets
