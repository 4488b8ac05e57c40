/*
 * Runs the shared squishy desk pet's five states. An idle pet blinks through ambientBlink_, and a
 * press moves it to squeezed with its eyes shut until the press ends. grab and release start a
 * flight that turns the pet to face the throw, and land starts a timed landing pose that returns
 * to idle. Every state change goes through enter, which restarts the shared stateElapsed_ timer.
 */
#include "SquishyDeskPetModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

SquishyDeskPetTuning SquishyDeskPetTuning::catalogue() {
    // Only gravity, landing, drag and blink timing are set here, and every catalogued species gets
    // the same values.
    return {.gravity = -1700,
            .landingDuration = 0.38,
            .airDragPerSecond = 0.02,
            .ambientBlink = {.minOpenInterval = 2.8, .maxOpenInterval = 6.5, .closedDuration = 0.14}};
}

SquishyDeskPetModel::SquishyDeskPetModel(std::string_view speciesID, SquishyDeskPetTuning tuning,
                                         std::function<double()> randomOpenInterval)
    : speciesID_(speciesID), tuning_(tuning), ambientBlink_(tuning.ambientBlink, std::move(randomOpenInterval)) {}

double SquishyDeskPetModel::landingProgress() const {
    // A zero, negative or NaN duration gives 0 instead of being divided by.
    if (state_ != SquishyDeskPetState::landing || !(tuning_.landingDuration > 0)) return 0;
    // 0.19 s into a 0.38 s landing gives 0.5, and the result is capped at 1.
    return std::min(stateElapsed_ / tuning_.landingDuration, 1.0);
}

void SquishyDeskPetModel::enter(SquishyDeskPetState state) {
    state_ = state;
    // Resetting here is what makes the landing timer count from the moment the landing starts.
    stateElapsed_ = 0;
}

bool SquishyDeskPetModel::beginSqueezeHold() {
    switch (state_) {
    // An already-squeezed pet answers true without restarting its state timer.
    case SquishyDeskPetState::squeezed: return true;
    case SquishyDeskPetState::idle:
        enter(SquishyDeskPetState::squeezed);
        eyesClosed_ = true;
        return true;
    default: return false;
    }
}

void SquishyDeskPetModel::endSqueezeHold() {
    if (state_ != SquishyDeskPetState::squeezed) return;
    eyesClosed_ = false;
    enter(SquishyDeskPetState::idle);
}

void SquishyDeskPetModel::faceToward(double horizontalDirection) {
    // The current facing is reduced to -1 or 1 before being passed to strictFacing with the
    // requested direction.
    facing_ = GlimmetDragFacing::strictFacing(facing_ < 0 ? -1 : 1, horizontalDirection);
}

GlimmetPresentation SquishyDeskPetModel::presentation() const {
    switch (state_) {
    case SquishyDeskPetState::idle:
    // No parachute, landed pose, full progress.
    case SquishyDeskPetState::squeezed: return {false, true, 1};
    case SquishyDeskPetState::landing: return {false, true, landingProgress()};
    case SquishyDeskPetState::grabbed:
    case SquishyDeskPetState::flying: break;
    }
    return {false, false, 0};
}

void SquishyDeskPetModel::grab() {
    velocity_ = {};
    enter(SquishyDeskPetState::grabbed);
    eyesClosed_ = false;
}

void SquishyDeskPetModel::release(DesktopPoint velocity) {
    if (state_ != SquishyDeskPetState::grabbed) return;
    velocity_ = velocity;
    // The pet turns toward the throw's horizontal speed, using the same reduction to ±1 as
    // faceToward.
    facing_ = GlimmetDragFacing::strictFacing(facing_ < 0 ? -1 : 1, velocity.x);
    enter(SquishyDeskPetState::flying);
    eyesClosed_ = false;
}

DesktopPoint SquishyDeskPetModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt == 0) return {};
    switch (state_) {
    case SquishyDeskPetState::idle:
        // The ambient blink advances only while idle, and the eyes follow it.
        ambientBlink_.step(dt, true);
        eyesClosed_ = ambientBlink_.eyesClosed();
        return {};
    case SquishyDeskPetState::squeezed:
        // The blink waits where it was and resumes once the pet rests again.
        eyesClosed_ = true;
        return {};
    case SquishyDeskPetState::grabbed: return {};
    case SquishyDeskPetState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case SquishyDeskPetState::landing:
        // phaseTimeUp is given the state timer, the step and landingDuration. Once it reports the
        // time is up, the pet returns to idle through enter.
        if (phaseTimeUp(stateElapsed_, dt, tuning_.landingDuration)) enter(SquishyDeskPetState::idle);
        return {};
    }
    return {};
}

void SquishyDeskPetModel::hitHorizontalBoundary() {
    // wallBounce reverses the sideways speed and keeps 30 % of it, so 150 becomes -45.
    if (state_ == SquishyDeskPetState::flying) velocity_.x *= wallBounce;
}

void SquishyDeskPetModel::land() {
    if (state_ != SquishyDeskPetState::flying) return;
    velocity_ = {};
    enter(SquishyDeskPetState::landing);
    // Eyes open for the landing pose, even if the throw followed a squeeze.
    eyesClosed_ = false;
}

GlimmetActivityClass SquishyDeskPetModel::simulationActivityClass() const {
    switch (state_) {
    case SquishyDeskPetState::idle: return GlimmetActivityClass::idle;
    // Idle reports idle and squeezed reports active. Grabbed, flying and landing all report
    // realtime.
    case SquishyDeskPetState::squeezed: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

}  // namespace glimmets
