/*
 * Runs the Slime's body and its stains. release starts a flight that may raise one splat, either
 * after airborneSplatDelay in step or at a side wall in stick. commitSplat, called by the host,
 * turns that pending splat into a stored stain and reports it. splatPending_ and
 * didSplatThisFlight_ carry the splat between these calls, and land, release and clearStains reset
 * them. Stains leave through the maxStains trim, two pokes in a row, or wipeStains.
 */
#include "Characters/Slime/SlimeModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

DesktopRect SlimeStain::displayFrame(const DesktopRect& core, double scale) {
    // A scale of 2 turns a 56 × 36 core into 112 × 72, with the same minY and midX. A scale of 0.5
    // is treated as 1.
    const double s = scale < 1 ? 1 : scale;
    const double width = s * core.width;
    return {core.midX() - width / 2, core.minY(), width, s * core.height};
}

// A null id maker is replaced by one that returns a fresh random UUID string on each call.
SlimeModel::SlimeModel(const SlimeTuning& tuning, OccurrenceIDMaker splatOccurrenceID, SplatCallback onSplatCommitted)
    : tuning_(tuning),
      splatOccurrenceID_(splatOccurrenceID ? std::move(splatOccurrenceID)
                                           : OccurrenceIDMaker([] { return Uuid::random().uuidString(); })),
      onSplatCommitted_(std::move(onSplatCommitted)) {}

GlimmetPresentation SlimeModel::presentation() const {
    const bool resting = state_ == SlimeState::idle;
    return {.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

GlimmetActivityClass SlimeModel::simulationActivityClass() const {
    return state_ == SlimeState::idle ? GlimmetActivityClass::idle : GlimmetActivityClass::realtime;
}

void SlimeModel::grab() {
    state_ = SlimeState::grabbed;
    velocity_ = {};
    // A drag resets the count, so clicks separated by a grab are not "in a row".
    pokeCount_ = 0;
}

void SlimeModel::release(DesktopPoint velocity) {
    velocity_ = motion::finiteOrZero(velocity);
    state_ = SlimeState::airborne;
    flightElapsed_ = 0;
    // Each throw gets a fresh chance at one splat, and a splat still pending from before is
    // dropped.
    splatPending_ = false;
    didSplatThisFlight_ = false;
}

DesktopPoint SlimeModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // The negated test also rejects NaN.
    if (!(dt > 0)) return {};
    switch (state_) {
    case SlimeState::idle:
    case SlimeState::grabbed: return {};
    case SlimeState::airborne:
        flightElapsed_ += dt;
        // At 60 Hz the flight total first reaches the default 0.18 s on the 11th tick (11 × 1/60 ≈
        // 0.183). didSplatThisFlight_ stops a later wall hit in the same flight from raising a
        // second splat.
        if (!didSplatThisFlight_ && flightElapsed_ >= tuning_.airborneSplatDelay) raiseSplat();
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    // Sliding ignores gravity and falls at a constant slideSpeed: 36 pt/s over 0.5 s moves 18 pt
    // down.
    case SlimeState::sliding: velocity_ = {0, -tuning_.slideSpeed}; return {0, -tuning_.slideSpeed * dt};
    }
    return {};
}

void SlimeModel::raiseSplat() {
    splatPending_ = true;
    didSplatThisFlight_ = true;
}

void SlimeModel::stick(bool raisesSplat) {
    // Only an airborne Slime sticks, so a wall or ceiling hit while sliding changes nothing.
    if (state_ != SlimeState::airborne) return;
    if (raisesSplat && !didSplatThisFlight_) raiseSplat();
    state_ = SlimeState::sliding;
    velocity_ = {0, -tuning_.slideSpeed};
    flightElapsed_ = 0;
}

void SlimeModel::hitHorizontalBoundary() { stick(true); }

void SlimeModel::hitCeiling() { stick(false); }

void SlimeModel::land() {
    // Landing ends both a flight and a slide.
    if (state_ != SlimeState::airborne && state_ != SlimeState::sliding) return;
    state_ = SlimeState::idle;
    splatPending_ = false;
    velocity_ = {};
    flightElapsed_ = 0;
}

void SlimeModel::poke() {
    // The first poke raises the count to 1 and returns. The second reaches 2 and clears, and
    // clearStains sets the count back to 0.
    if (++pokeCount_ < 2) return;
    clearStains();
}

void SlimeModel::clearStains() {
    stains_.clear();
    pokeCount_ = 0;
    splatPending_ = false;
    didSplatThisFlight_ = false;
    flightElapsed_ = 0;
}

void SlimeModel::commitSplat(const DesktopRect& bodyFrame) {
    if (!splatPending_) return;
    splatPending_ = false;
    // A maxStains below 1 stores no stain, but the splat is still reported below.
    if (tuning_.maxStains >= 1) {
        // Signed arithmetic leaves room for exactly one new stain. With maxStains 12 and 12
        // stored, excess is 1 and the oldest goes. With 5 stored it is -6 and nothing goes.
        const auto excess = static_cast<std::ptrdiff_t>(stains_.size()) - tuning_.maxStains + 1;
        if (excess > 0) stains_.erase(stains_.begin(), stains_.begin() + excess);
        const DesktopSize size = tuning_.splatSize;
        stains_.push_back({nextStainID_++, {bodyFrame.midX() - size.width / 2, bodyFrame.minY(), size.width, size.height}});
    }
    // The report runs whether or not a stain was stored.
    if (onSplatCommitted_) onSplatCommitted_(splatOccurrenceID_());
}

bool SlimeModel::wipeStains(const DesktopRect& rect) {
    // erase_if returns how many it removed, so any overlap gives true.
    return std::erase_if(stains_, [&](const SlimeStain& stain) { return motion::intersects(stain.frame, rect); }) > 0;
}

}  // namespace glimmets
