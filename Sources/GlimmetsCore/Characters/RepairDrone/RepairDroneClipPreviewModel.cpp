/*
 * Runs the repair drone's body state machine: idle hovering, and the grabbed, flying and landing
 * states that the host drives through grab, release, land and step. While idle, stepIdle counts
 * rest time until the drawn gap has passed, then startNextPersonalityBeat plays the next clip
 * through player_, and enterRest returns to rest when that clip completes. Each entry into rest
 * draws a new restGap_ from nextRestGap_.
 */
#include "RepairDroneClipPreviewModel.h"

#include "RepairDroneClipPreviewClips.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace Clips = RepairDroneClipPreviewClips;

namespace {

// Bounds in seconds of the default rest draw.
constexpr double shortestRest = 4;
constexpr double longestRest = 8;

}  // namespace

RepairDroneClipPreviewModel::RestGap RepairDroneClipPreviewModel::uniformRestGap(UnitRandom randomUnit) {
    // An empty generator falls back to the system one, so the returned gap source can always be
    // called.
    if (!randomUnit) randomUnit = motion::systemUnitRandom;
    return [unit = std::move(randomUnit)] { return motion::drawFromRange(shortestRest, longestRest, unit()); };
}

RepairDroneClipPreviewModel::RepairDroneClipPreviewModel(RestGap nextRestGap, std::optional<double> firstRestGap,
                                                         std::vector<RepairDroneIdleActivity> personalityBeats)
    : frameID_(std::string(Clips::restFrameID)),
      nextRestGap_(nextRestGap ? std::move(nextRestGap) : uniformRestGap()),
      personalityBeats_(std::move(personalityBeats)) {
    // Resting is removed so the rotation holds only clips. After the fallback the list is never
    // empty, which the modulo in startNextPersonalityBeat needs.
    std::erase(personalityBeats_, RepairDroneIdleActivity::resting);
    if (personalityBeats_.empty()) {
        personalityBeats_ = {RepairDroneIdleActivity::scanning, RepairDroneIdleActivity::repairing};
    }
    // This runs in the body, after nextRestGap_ already holds a callable.
    restGap_ = firstRestGap ? *firstRestGap : nextRestGap_();
}

double RepairDroneClipPreviewModel::hoverPhase() const {
    if (state_ != RepairDroneClipPreviewState::idle) return 0;
    // Example: 4.2 s elapsed over a 2.8 s period gives an fmod of 1.4 and a phase of 0.5.
    // hoverElapsed_ is never reset, so after a throw the hover picks up where it left off.
    return std::fmod(hoverElapsed_, Clips::hoverPeriod) / Clips::hoverPeriod;
}

GlimmetPresentation RepairDroneClipPreviewModel::presentation() const {
    const bool landing = state_ == RepairDroneClipPreviewState::landing;
    // There is no landing ramp: the progress is 1 while landing and 0 otherwise.
    return {.isParachuteVisible = false, .landing = landing, .landingProgress = landing ? 1.0 : 0.0};
}

bool RepairDroneClipPreviewModel::beginLensScan() {
    // Beats started by hand bypass startNextPersonalityBeat, so beatIndex_ stays where it was.
    if (state_ != RepairDroneClipPreviewState::idle || idleActivity_ != RepairDroneIdleActivity::resting) return false;
    startBeat(RepairDroneIdleActivity::scanning);
    return true;
}

bool RepairDroneClipPreviewModel::beginRepairBeat() {
    if (state_ != RepairDroneClipPreviewState::idle || idleActivity_ != RepairDroneIdleActivity::resting) return false;
    startBeat(RepairDroneIdleActivity::repairing);
    return true;
}

void RepairDroneClipPreviewModel::startBeat(RepairDroneIdleActivity beat) {
    if (beat == RepairDroneIdleActivity::resting) {
        enterRest();
        return;
    }
    idleActivity_ = beat;
    restElapsed_ = 0;
    player_.play(beat == RepairDroneIdleActivity::repairing ? Clips::armCycle() : Clips::lensScan(), true);
    // The first clip frame is published right away, so it shows before the next step.
    frameIndex_ = 0;
    frameID_ = player_.currentFrameID();
}

void RepairDroneClipPreviewModel::startNextPersonalityBeat() {
    // The index wraps with the modulo: with [scanning, repairing], index 3 picks repairing.
    const auto beat = personalityBeats_[static_cast<std::size_t>(beatIndex_) % personalityBeats_.size()];
    ++beatIndex_;
    startBeat(beat);
}

void RepairDroneClipPreviewModel::enterRest() {
    state_ = RepairDroneClipPreviewState::idle;
    idleActivity_ = RepairDroneIdleActivity::resting;
    landingElapsed_ = 0;
    restElapsed_ = 0;
    // Each rest draws a fresh gap.
    restGap_ = nextRestGap_();
    frameIndex_ = 0;
    frameID_ = std::string(Clips::restFrameID);
}

void RepairDroneClipPreviewModel::grab() {
    state_ = RepairDroneClipPreviewState::grabbed;
    velocity_ = {};
    landingElapsed_ = 0;
    // Forcing resting drops any beat that is playing; the player is restarted by the next
    // startBeat.
    idleActivity_ = RepairDroneIdleActivity::resting;
    restElapsed_ = 0;
    frameID_ = std::string(Clips::grabbedFrameID);
}

void RepairDroneClipPreviewModel::release(DesktopPoint velocity) {
    velocity_ = velocity;
    landingElapsed_ = 0;
    idleActivity_ = RepairDroneIdleActivity::resting;
    restElapsed_ = 0;
    state_ = RepairDroneClipPreviewState::flying;
    frameID_ = std::string(Clips::flyingFrameID);
}

DesktopPoint RepairDroneClipPreviewModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero clamped step changes nothing, not even hover time.
    if (dt == 0) return {};
    switch (state_) {
    case RepairDroneClipPreviewState::flying:
        frameID_ = std::string(Clips::flyingFrameID);
        return flightStep(dt, gravity, airDragPerSecond);
    case RepairDroneClipPreviewState::landing:
        landingElapsed_ += dt;
        // After 0.4 s of landing the drone rests with a newly drawn gap.
        if (landingElapsed_ >= Clips::landingDuration) {
            enterRest();
        } else {
            frameID_ = std::string(Clips::landingFrameID);
        }
        return {};
    case RepairDroneClipPreviewState::grabbed:
        frameID_ = std::string(Clips::grabbedFrameID);
        return {};
    case RepairDroneClipPreviewState::idle:
        stepIdle(dt);
        return {};
    }
    return {};
}

void RepairDroneClipPreviewModel::stepIdle(double dt) {
    hoverElapsed_ += dt;
    if (idleActivity_ == RepairDroneIdleActivity::resting) {
        frameID_ = std::string(Clips::restFrameID);
        frameIndex_ = 0;
        restElapsed_ += dt;
        // The beat starts on the step where elapsed time reaches the gap; any overshoot is not
        // carried over.
        if (restElapsed_ >= restGap_) startNextPersonalityBeat();
        return;
    }
    const GlimmetAnimationAdvanceResult result = player_.advance(dt);
    frameIndex_ = result.frameIndex;
    frameID_ = result.frameID;
    // Both clips play once, so the player's completion flag is what ends a beat.
    if (result.didComplete) enterRest();
}

void RepairDroneClipPreviewModel::hitHorizontalBoundary() { GlimmetContactResponse::bounceOffSide(velocity_, wallBounce); }

void RepairDroneClipPreviewModel::land() {
    // Only a flying drone lands; in any other state the call is ignored.
    if (state_ != RepairDroneClipPreviewState::flying) return;
    velocity_ = {};
    landingElapsed_ = 0;
    idleActivity_ = RepairDroneIdleActivity::resting;
    restElapsed_ = 0;
    state_ = RepairDroneClipPreviewState::landing;
    frameID_ = std::string(Clips::landingFrameID);
}

}  // namespace glimmets
