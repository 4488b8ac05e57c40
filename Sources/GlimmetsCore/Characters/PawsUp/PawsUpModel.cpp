/*
 * The sticker's state machine. step clamps the host's delta, then runs the blink: only idle keeps
 * it going, and every other state stops it. It then advances the current state. Idle counts toward
 * the next depth walk; flight integrates with the peel gravity and drag; landing, the knock and
 * the depth walk's bump end through stickAgain; attention waits out its exit delay once the
 * pointer has left. Grab, release, land, knocks and pointer changes switch state directly and
 * reset the depth and idle clocks. The state-specific getters return neutral values outside their
 * own state.
 */
#include "Characters/PawsUp/PawsUpModel.h"

#include "Characters/PawsUp/PawsUpArt.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"
#include "Motion/UniformDraws.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A phase of this length or less ends once this much time has passed.
constexpr double shortestPhase = 0.001;
// Lower bound for the depth walk's smallest scale, so the sticker never shrinks to nothing or
// flips through zero.
constexpr double smallestDepthScale = 0.08;

// NaN and ±infinity become 0.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

PawsUpModel::PawsUpModel(std::string speciesId, const PawsUpTuning& tuning, std::function<double()> randomOpenInterval,
                         std::function<double()> nextDepthWalkGap, std::optional<double> firstDepthWalkGap,
                         UnitRandom randomUnit)
    : speciesId_(std::move(speciesId)), tuning_(tuning) {
    // The default draws capture copies of the tuning bounds and draw from the system unit
    // generator each time they are called.
    const GlimmetAmbientBlinkTuning blink = tuning.ambientBlink;
    randomOpenInterval_ = randomOpenInterval ? std::move(randomOpenInterval) : [blink] {
        return motion::drawFromOrderedRange(blink.minOpenInterval, blink.maxOpenInterval, motion::systemUnitRandom());
    };
    const double minGap = tuning.depthWalkMinGap;
    const double maxGap = tuning.depthWalkMaxGap;
    nextDepthWalkGap_ = nextDepthWalkGap ? std::move(nextDepthWalkGap) : [minGap, maxGap] {
        return motion::drawFromOrderedRange(minGap, maxGap, motion::systemUnitRandom());
    };
    randomUnit_ = randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemHalfOpenUnitRandom);
    // The first gap has its own value, so the first depth walk can come sooner or later than the
    // ones drawn afterwards.
    depthWalkGap_ = firstDepthWalkGap.value_or(tuning.depthWalkFirstGap);
    // Drawn now, so the first blink comes after a full open interval.
    nextBlinkInterval_ = randomOpenInterval_();
}

// Up, down and center all count as 0.
int PawsUpModel::grabLookDirection() const {
    switch (grabLook_) {
    case PawsUpGrabLook::left: return -1;
    case PawsUpGrabLook::right: return 1;
    default: return 0;
    }
}

std::optional<std::string> PawsUpModel::blinkFrameID() const {
    // A single blink has no frame of its own; the view only sees eyesClosed.
    if (state_ != PawsUpState::idle || blinkPhase_ != BlinkPhase::doublePlaying) return std::nullopt;
    return blinkPlayer_.currentFrameID();
}

std::optional<std::string> PawsUpModel::knockFrameID() const {
    if (state_ != PawsUpState::knocking) return std::nullopt;
    return knockPlayer_.currentFrameID();
}

// Even knock frames have the paw away, odd frames have it on the glass.
int PawsUpModel::knockPoseIndex() const { return state_ == PawsUpState::knocking ? knockPlayer_.frameIndex() % 2 : 0; }

double PawsUpModel::knockJoltPixels() const {
    const bool pawOnGlass = (state_ == PawsUpState::knocking && knockPlayer_.frameIndex() % 2 == 1) ||
                            (state_ == PawsUpState::depthWalk && depthPhase_ == DepthWalkPhase::bump);
    return pawOnGlass ? tuning_.knockContactJoltPixels : 0;
}

std::optional<std::string> PawsUpModel::depthWalkFrameID() const {
    if (state_ != PawsUpState::depthWalk) return std::nullopt;
    switch (depthPhase_) {
    case DepthWalkPhase::away: return PawsUpArt::depthAwayName(speciesId_, 0);
    case DepthWalkPhase::turn:
    case DepthWalkPhase::returning: return PawsUpArt::depthReturnName(speciesId_, 0);
    case DepthWalkPhase::bump: return PawsUpArt::knockName(speciesId_, 1);
    }
    return std::nullopt;
}

// With a minimum scale of 0.5 and an overshoot of 1.1: away shrinks 1 → 0.5, turn holds 0.5,
// returning grows 0.5 → 1.1, and bump settles 1.1 → 1. Each is linear in the clamped share of its
// phase.
double PawsUpModel::depthWalkScale() const {
    if (state_ != PawsUpState::depthWalk) return 1;
    // Written so that a NaN tuning value falls back to the bound.
    const double m = tuning_.depthWalkMinScale >= smallestDepthScale ? tuning_.depthWalkMinScale : smallestDepthScale;
    const double o = tuning_.depthWalkOvershootScale >= 1 ? tuning_.depthWalkOvershootScale : 1;
    const double duration = depthPhaseDuration(depthPhase_);
    const double t = std::clamp(depthPhaseElapsed_ / (duration > shortestPhase ? duration : shortestPhase), 0.0, 1.0);
    switch (depthPhase_) {
    case DepthWalkPhase::away: return 1 + (m - 1) * t;
    case DepthWalkPhase::turn: return m;
    case DepthWalkPhase::returning: return m + (o - m) * t;
    case DepthWalkPhase::bump: return o + (1 - o) * t;
    }
    return 1;
}

double PawsUpModel::landingProgress() const {
    // The negated test also returns 0 for a NaN duration.
    if (state_ != PawsUpState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

GlimmetPresentation PawsUpModel::presentation() const {
    switch (state_) {
    case PawsUpState::landing:
        return {.isParachuteVisible = false, .landing = true, .landingProgress = landingProgress()};
    case PawsUpState::grabbed:
    case PawsUpState::flying: return {.isParachuteVisible = false, .landing = false, .landingProgress = 0};
    // Idle, knocking, attention and the depth walk are all presented as fully landed.
    default: return {.isParachuteVisible = false, .landing = true, .landingProgress = 1};
    }
}

// Entering cancels any pending exit and switches idle or a depth walk to attention at once. A
// knock or landing runs on, and stickAgain enters attention afterwards because pointerOver_ is
// set. Leaving starts the exit delay only when already attentive.
void PawsUpModel::setPointerOver(bool over) {
    pointerOver_ = over;
    if (over) {
        awaitingAttentionExit_ = false;
        stateElapsed_ = 0;
        if (state_ == PawsUpState::idle || state_ == PawsUpState::depthWalk) enterAttention();
    } else if (state_ == PawsUpState::attention) {
        awaitingAttentionExit_ = true;
        stateElapsed_ = 0;
    }
}

void PawsUpModel::faceToward(double horizontalDirection, double verticalDirection) {
    const double h = finiteOrZero(horizontalDirection);
    const double v = finiteOrZero(verticalDirection);
    // Non-finite parts count as 0, and a zero direction keeps the previous look. Ties go
    // horizontal: (1, 1) looks right, (0, 1) looks up.
    if (state_ != PawsUpState::grabbed || (h == 0 && v == 0)) return;
    if (std::abs(v) <= std::abs(h)) {
        grabLook_ = h > 0 ? PawsUpGrabLook::right : PawsUpGrabLook::left;
    } else {
        grabLook_ = v > 0 ? PawsUpGrabLook::up : PawsUpGrabLook::down;
    }
}

bool PawsUpModel::beginKnock() {
    // A knock during a knock restarts the clip; attention and a depth walk are cut off.
    if (state_ == PawsUpState::grabbed || state_ == PawsUpState::flying || state_ == PawsUpState::landing) return false;
    resetDepthAndIdle();
    stopBlink();
    knockPlayer_.play(PawsUpArt::knockClip(speciesId_, tuning_.knockFrameDuration), true);
    state_ = PawsUpState::knocking;
    stateElapsed_ = 0;
    velocity_ = {};
    awaitingAttentionExit_ = false;
    return true;
}

bool PawsUpModel::beginDepthWalk() {
    if (state_ != PawsUpState::idle || pointerOver_) return false;
    startDepthWalk();
    return true;
}

void PawsUpModel::grab() {
    // Clearing the knock player drops an unfinished knock, so releasing never resumes it.
    knockPlayer_ = {};
    stopBlink();
    resetDepthAndIdle();
    awaitingAttentionExit_ = false;
    state_ = PawsUpState::grabbed;
    stateElapsed_ = 0;
    velocity_ = {};
    grabLook_ = PawsUpGrabLook::center;
}

void PawsUpModel::release(DesktopPoint velocity) {
    knockPlayer_ = {};
    resetDepthAndIdle();
    awaitingAttentionExit_ = false;
    eyesClosed_ = false;
    grabLook_ = PawsUpGrabLook::center;
    stateElapsed_ = 0;
    // A non-finite throw counts as zero. With a peel threshold of 600, (300, 400) has speed 500
    // and sticks again in place, while (480, 360) has speed 600 and flies.
    const DesktopPoint throwVelocity = motion::finiteOrZero(velocity);
    if (std::hypot(throwVelocity.x, throwVelocity.y) >= tuning_.peelSpeedThreshold) {
        velocity_ = throwVelocity;
        state_ = PawsUpState::flying;
    } else {
        velocity_ = {};
        state_ = PawsUpState::landing;
    }
}

void PawsUpModel::applyContactImpulse(DesktopPoint impulse) {
    // The impulse replaces the velocity rather than adding to it, and is ignored unless flying.
    if (state_ == PawsUpState::flying) velocity_ = motion::finiteOrZero(impulse);
}

void PawsUpModel::hitHorizontalBoundary() {
    // Reverses the horizontal motion and keeps 30% of its speed.
    if (state_ == PawsUpState::flying) velocity_.x *= -0.3;
}

void PawsUpModel::land() {
    // A slow release already went straight to landing, so only a flight lands here.
    if (state_ != PawsUpState::flying) return;
    knockPlayer_ = {};
    resetDepthAndIdle();
    velocity_ = {};
    state_ = PawsUpState::landing;
    stateElapsed_ = 0;
    eyesClosed_ = false;
}

GlimmetActivityClass PawsUpModel::simulationActivityClass() const {
    switch (state_) {
    case PawsUpState::grabbed:
    case PawsUpState::flying:
    case PawsUpState::landing: return GlimmetActivityClass::realtime;
    case PawsUpState::knocking:
    case PawsUpState::depthWalk: return GlimmetActivityClass::active;
    case PawsUpState::idle:
    case PawsUpState::attention: return GlimmetActivityClass::idle;
    }
    return GlimmetActivityClass::idle;
}

DesktopPoint PawsUpModel::step(double deltaTime) {
    // A delta that clamps to zero or less advances nothing, blink included.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt <= 0) return {};
    // The blink runs against the state at the start of the step; a depth walk started below stops
    // it through startDepthWalk.
    stepBlink(dt);
    switch (state_) {
    case PawsUpState::idle:
        idleElapsed_ += dt;
        if (tuning_.depthWalkEnabled && !pointerOver_ && idleElapsed_ >= depthWalkGap_) startDepthWalk();
        return {};
    case PawsUpState::grabbed: return {};
    case PawsUpState::flying:
        return flightStep(dt, tuning_.peelGravity, tuning_.peelAirDragPerSecond);
    case PawsUpState::landing:
        if (phaseTimeUp(stateElapsed_, dt, tuning_.landingDuration)) stickAgain();
        return {};
    case PawsUpState::knocking:
        if (knockPlayer_.advance(dt).didComplete) {
            knockPlayer_ = {};
            stickAgain();
        }
        return {};
    case PawsUpState::attention:
        // While the pointer stays over, attention lasts indefinitely; the exit clock runs only
        // after setPointerOver(false).
        if (!awaitingAttentionExit_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.attentionExitDelay) {
            awaitingAttentionExit_ = false;
            state_ = PawsUpState::idle;
            // Leaving attention starts a fresh idle spell with a newly drawn gap, as stickAgain
            // does.
            stateElapsed_ = idleElapsed_ = 0;
            depthWalkGap_ = nextDepthWalkGap_();
            depthPhase_ = DepthWalkPhase::away;
            depthPhaseElapsed_ = 0;
        }
        return {};
    case PawsUpState::depthWalk: advanceDepthWalk(dt); return {};
    }
    return {};
}

void PawsUpModel::resetDepthAndIdle() {
    depthPhase_ = DepthWalkPhase::away;
    depthPhaseElapsed_ = 0;
    idleElapsed_ = 0;
}

void PawsUpModel::enterAttention() {
    resetDepthAndIdle();
    awaitingAttentionExit_ = false;
    state_ = PawsUpState::attention;
    eyesClosed_ = false;
}

// The common end of landing, knocking and the depth walk: attention when the pointer is over,
// otherwise idle with a new gap to the next depth walk.
void PawsUpModel::stickAgain() {
    stateElapsed_ = 0;
    if (pointerOver_) {
        enterAttention();
        return;
    }
    state_ = PawsUpState::idle;
    resetDepthAndIdle();
    depthWalkGap_ = nextDepthWalkGap_();
}

void PawsUpModel::stopBlink() {
    blinkPlayer_ = {};
    blinkPhase_ = BlinkPhase::openWaiting;
    blinkOpenElapsed_ = singleClosedElapsed_ = 0;
    eyesClosed_ = false;
}

void PawsUpModel::stepBlink(double dt) {
    if (state_ != PawsUpState::idle) {
        stopBlink();
        return;
    }
    switch (blinkPhase_) {
    case BlinkPhase::openWaiting:
        eyesClosed_ = false;
        blinkOpenElapsed_ += dt;
        if (blinkOpenElapsed_ < nextBlinkInterval_) return;
        blinkOpenElapsed_ = 0;
        // A double blink plays its clip; a single one closes the eyes for closedDuration.
        if (chooseDoubleBlink()) {
            blinkPlayer_.play(PawsUpArt::doubleBlinkClip(speciesId_, tuning_.doubleBlinkFramesPerSecond), true);
            blinkPhase_ = BlinkPhase::doublePlaying;
        } else {
            blinkPhase_ = BlinkPhase::singleClosed;
            singleClosedElapsed_ = 0;
            eyesClosed_ = true;
        }
        return;
    case BlinkPhase::singleClosed:
        eyesClosed_ = true;
        singleClosedElapsed_ += dt;
        if (singleClosedElapsed_ < tuning_.ambientBlink.closedDuration) return;
        blinkPhase_ = BlinkPhase::openWaiting;
        singleClosedElapsed_ = 0;
        eyesClosed_ = false;
        // The next open interval is drawn only when a blink ends, so each gap is its own draw.
        nextBlinkInterval_ = randomOpenInterval_();
        return;
    case BlinkPhase::doublePlaying: {
        const GlimmetAnimationAdvanceResult advanced = blinkPlayer_.advance(dt);
        // Frames 1 and 3 are the closed ones.
        eyesClosed_ = advanced.frameIndex % 2 == 1;
        if (advanced.didComplete) {
            stopBlink();
            nextBlinkInterval_ = randomOpenInterval_();
        }
        return;
    }
    }
}

// A chance of 1 or more is always double; 0 or less, or NaN, always single. Between them a draw
// decides, capped by the streak rule. At 0.3, after two singles a third single draw is flipped to
// double. The first call differs from the empty optional, so its streak starts at 1.
bool PawsUpModel::chooseDoubleBlink() {
    const double p = tuning_.doubleBlinkChance;
    bool isDouble = false;
    if (p >= 1) {
        isDouble = true;
    } else if (p > 0) {
        isDouble = randomUnit_() < p;
        // A random run never goes beyond two of a kind.
        if (lastBlinkWasDouble_ == isDouble && sameBlinkStreak_ >= 2) isDouble = !isDouble;
    }
    if (lastBlinkWasDouble_ != isDouble) {
        lastBlinkWasDouble_ = isDouble;
        sameBlinkStreak_ = 1;
    } else {
        ++sameBlinkStreak_;
    }
    return isDouble;
}

// Reached from idle, either through beginDepthWalk or when the idle gap has run out in step.
void PawsUpModel::startDepthWalk() {
    knockPlayer_ = {};
    stopBlink();
    state_ = PawsUpState::depthWalk;
    resetDepthAndIdle();
    stateElapsed_ = 0;
    awaitingAttentionExit_ = false;
    velocity_ = {};
}

double PawsUpModel::depthPhaseDuration(DepthWalkPhase phase) const {
    switch (phase) {
    case DepthWalkPhase::away: return tuning_.depthWalkAwayDuration;
    case DepthWalkPhase::turn: return tuning_.depthWalkTurnDuration;
    case DepthWalkPhase::returning: return tuning_.depthWalkReturnDuration;
    case DepthWalkPhase::bump: return tuning_.depthWalkBumpDuration;
    }
    // Reached only for a value outside the enum's listed cases.
    return shortestPhase;
}

// Leftover time carries into the next phase, so one large step can pass several phases. With
// phases of 0.4, 0.2, 0.4 and 0.1 s, a 0.5 s step from the start of away moves to turn with 0.1 s
// already used. Every phase takes at least 0.001 s, so the loop always ends.
void PawsUpModel::advanceDepthWalk(double dt) {
    depthPhaseElapsed_ += dt;
    for (;;) {
        const double duration = depthPhaseDuration(depthPhase_);
        const double length = duration > shortestPhase ? duration : shortestPhase;
        if (depthPhaseElapsed_ < length) return;
        depthPhaseElapsed_ -= length;  // the rest carries into the next phase
        if (depthPhase_ == DepthWalkPhase::bump) {
            stickAgain();
            return;
        }
        // Moves to the next phase in declaration order: away, turn, returning, bump.
        depthPhase_ = static_cast<DepthWalkPhase>(static_cast<int>(depthPhase_) + 1);
    }
}

}  // namespace glimmets
