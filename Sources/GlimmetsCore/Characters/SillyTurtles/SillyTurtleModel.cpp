/*
 * Runs the shared Silly Turtle state machine from a per-turtle template and tuning. Each tick,
 * step dispatches on the state. Idle counts up to a walk or a wander beat, and walking moves by
 * walk speed times facing. An action plays its row's duration and then takes the next pending
 * sequence entry or returns to idle; landing waits out its duration. Host calls (grab, release,
 * land, click, Stand Still and world-object approach) stop walking speech and reset timers before
 * switching state. Wander-beat draws use randomUnit_, while the Stand Still cadence and its picks
 * use systemRandom_.
 */
#include "Characters/SillyTurtles/SillyTurtleModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmets {

namespace {

// A timer or threshold that is not finite never ends a period.
bool reached(double timer, double threshold) {
    // The finite checks matter beyond NaN: an infinite timer against an infinite threshold would
    // otherwise compare as reached.
    return std::isfinite(timer) && std::isfinite(threshold) && timer >= threshold;
}

}  // namespace

SillyTurtleModel::SillyTurtleModel(const SillyTurtleTemplate& table, const SillyTurtleTuning& tuning,
                                   ActivityPolicySource activityPolicy, UnitRandom randomUnit,
                                   UnitRandom systemRandom)
    : SillyTurtleBody(systemRandom),
      table_(table),
      action_(table.initialAction),
      tuning_(tuning),
      randomUnit_(std::move(randomUnit)),
      activityPolicy_(std::move(activityPolicy)),
      systemRandom_(systemRandom ? std::move(systemRandom) : UnitRandom(&motion::systemUnitRandom)) {
    // An empty randomUnit falls back to the system generator, so drawUnit has a generator to call.
    if (!randomUnit_) randomUnit_ = &motion::systemUnitRandom;
    const GlimmetWalkingSpeechCopy* lines = table_.walkingLines;
    // Without walking lines every line is an ellipsis. The lambda holds only the pointer, so the
    // copy it points to must outlive the model.
    lineAt_ = [lines](std::int64_t index) { return lines ? lines->line(index) : std::string("\u2026"); };
    std::size_t longestChain = 0;
    if (table_.chain) longestChain = table_.chain->sequence.size();
    // Room is reserved for the longest chain, at least 4 entries, so assigning a sequence in
    // beginSequence rarely needs to grow the buffer.
    pendingSequence_.reserve(std::max<std::size_t>(longestChain, 4));
    nextStandStillActionDelay_ = randomStandStillActionDelay();
}

int SillyTurtleModel::walkFrame() const {
    if (state_ != SillyTurtleState::walking) return 0;
    return wholeFramesModulo(walkElapsed_, tuning_.walkFrameDuration, SillyTurtleTuning::walkFrameCount);
}

bool SillyTurtleModel::actionPoseVisible() const {
    if (state_ != SillyTurtleState::action) return false;
    // An action index with no row in the template shows no pose.
    if (action_ < 0 || static_cast<std::size_t>(action_) >= table_.actions.size()) return false;
    return table_.actions[static_cast<std::size_t>(action_)].isPoseVisible(actionElapsed_);
}

bool SillyTurtleModel::canBeginAction() const { return isRestingOnFloor(state_); }

bool SillyTurtleModel::startActionIndex(int action) {
    if (action < 0 || static_cast<std::size_t>(action) >= table_.actions.size()) return false;
    if (!canBeginAction()) return false;
    // A manual start ends any live sequence and drops its pending steps, so a chain never resumes
    // afterwards.
    isSequenceLive_ = false;
    walkingSpeech_.stop();
    pendingSequence_.clear();
    return performAction(action);
}

bool SillyTurtleModel::performAction(int action) {
    // Unlike startActionIndex, this also runs from the action state. That is how stepAction swaps
    // in a sequence's next step.
    if (!isRestingOnFloor(state_) && state_ != SillyTurtleState::action) return false;
    walkingSpeech_.stop();
    action_ = action;
    velocity_ = {};
    // Every timer restarts, so the new action plays from its lead-in.
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    resetStandStillActionCadence();
    state_ = SillyTurtleState::action;
    return true;
}

bool SillyTurtleModel::beginSequence(std::span<const int> sequence) {
    if (sequence.empty()) return false;
    // The first entry plays now and the rest wait. If the first cannot start, nothing is left
    // pending.
    pendingSequence_.assign(sequence.begin() + 1, sequence.end());
    if (performAction(sequence.front())) return true;
    pendingSequence_.clear();
    return false;
}

void SillyTurtleModel::resetStandStillActionCadence() {
    standStillActionElapsed_ = 0;
    nextStandStillActionDelay_ = randomStandStillActionDelay();
}

double SillyTurtleModel::randomStandStillActionDelay() {
    const double minimum = tuning_.standStillActionMinDelay;
    const double maximum = tuning_.standStillActionMaxDelay;
    // An empty or inverted range returns the minimum without a draw. A NaN minimum then never lets
    // Stand Still fire, because reached rejects it.
    if (!(minimum < maximum)) return minimum;
    // The draw is clamped so that drawFromRange always gets a value in 0...1.
    return motion::drawFromRange(minimum, maximum, std::clamp(systemRandom_(), 0.0, 1.0));
}

void SillyTurtleModel::addTo(double& timer, double deltaTime) const {
    // Only templates that repair timers reset a negative or non-finite timer to 0 first; the
    // others add to it as it stands.
    if (table_.repairsTimers && !(std::isfinite(timer) && timer >= 0)) timer = 0;
    timer += deltaTime;
}

void SillyTurtleModel::enterIdle() {
    state_ = SillyTurtleState::idle;
    idleElapsed_ = walkElapsed_ = 0;
}

GlimmetActivityPolicy SillyTurtleModel::currentPolicy() const {
    // With no policy source, a default-constructed policy applies.
    return activityPolicy_ ? activityPolicy_() : GlimmetActivityPolicy{};
}

double SillyTurtleModel::drawUnit() { return randomUnit_(); }

DesktopPoint SillyTurtleModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero, negative or NaN step changes nothing.
    if (!(dt > 0)) return {};
    switch (state_) {
    // While Stand Still is on, idle runs the Stand Still cadence instead of the idle timer.
    case SillyTurtleState::idle: return isStandStillEnabled_ ? stepStandStillIdle(dt) : stepIdle(dt);
    case SillyTurtleState::walking:
        // A walk found while Stand Still is on ends at once, with no movement that tick.
        if (isStandStillEnabled_) {
            walkingSpeech_.stop();
            enterIdle();
            return {};
        }
        return stepWalking(dt);
    case SillyTurtleState::action: return stepAction(dt);
    case SillyTurtleState::grabbed: return {};
    // Flight never ends here; it ends only when land is called.
    case SillyTurtleState::flying: return stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case SillyTurtleState::landing: return stepLanding(dt);
    }
    return {};
}

DesktopPoint SillyTurtleModel::stepIdle(double dt) {
    const bool hasWanderBeat = !table_.wanderPersonalityRoster.empty();
    addTo(idleElapsed_, dt);
    if (hasWanderBeat) {
        wanderPersonalityCooldownRemaining_ = std::max(0.0, wanderPersonalityCooldownRemaining_ - dt);
    }
    // Once the idle period ends, its timer restarts and he either starts a wander beat or begins
    // walking.
    if (!reached(idleElapsed_, tuning_.idleDuration)) return {};
    idleElapsed_ = 0;
    // A beat can be offered only after a walk that ended on wanderDuration since the last beat,
    // because only stepWalking sets that flag.
    if (hasWanderBeat && completedWanderSincePersonality_) {
        // The unit is drawn only when the policy offers a chance at all.
        const std::optional<double> chance = currentPolicy().ambientOfferChance(tuning_.wanderPersonalityChance);
        if (chance &&
            GlimmetLocalLife::acceptsChance(wanderPersonalityCooldownRemaining_, *chance, drawUnit())) {
            walkingSpeech_.stop();
            beginWanderPersonality();
            return {};
        }
    }
    walkElapsed_ = 0;
    walkingSpeech_.beginWalking();
    state_ = SillyTurtleState::walking;
    return {};
}

void SillyTurtleModel::beginWanderPersonality() {
    // Candidates go into a fixed array of rosterCapacity, and roster entries beyond it are
    // ignored. The chain trigger is left out while chain offers are off.
    std::array<int, rosterCapacity> candidates{};
    std::size_t count = 0;
    for (int action : table_.wanderPersonalityRoster) {
        if (count == candidates.size()) break;
        if (!chainOffersEnabled_ && table_.chain && action == table_.chain->trigger) continue;
        candidates[count++] = action;
    }
    const std::optional<int> pick = GlimmetLocalLife::selectUniform(
        std::span<const int>(candidates.data(), count), lastWanderPersonality_, drawUnit());
    // The flag and cooldown reset even when nothing is picked. An empty candidate list therefore
    // still waits a full cooldown and a completed walk before the next try.
    completedWanderSincePersonality_ = false;
    wanderPersonalityCooldownRemaining_ = tuning_.wanderPersonalityCooldown;
    if (!pick) return;
    lastWanderPersonality_ = pick;
    // Picking the chain trigger plays the whole chain sequence instead of the single action.
    if (table_.chain && *pick == table_.chain->trigger) {
        beginSequence(table_.chain->sequence);
        return;
    }
    // A single beat clears any leftover steps, so none follow it.
    pendingSequence_.clear();
    performAction(*pick);
}

DesktopPoint SillyTurtleModel::stepStandStillIdle(double dt) {
    addTo(standStillActionElapsed_, dt);
    if (!reached(standStillActionElapsed_, nextStandStillActionDelay_)) return {};
    const std::optional<int> pick = GlimmetLocalLife::selectUniform(
        std::span<const int>(table_.standStillAmbientRoster), lastStandStillAmbientAction_, systemRandom_());
    // When the roster yields nothing, the template's fallback beat is used. With neither, only the
    // delay is redrawn.
    const std::optional<int> beat = pick ? pick : table_.standStillFallback;
    if (!beat) {
        resetStandStillActionCadence();
        return {};
    }
    lastStandStillAmbientAction_ = beat;
    // A successful start resets the cadence through performAction. If the index has no row, the
    // timer stays past its delay and a pick is retried every tick.
    startActionIndex(*beat);
    return {};
}

DesktopPoint SillyTurtleModel::stepWalking(double dt) {
    addTo(walkElapsed_, dt);
    if (!table_.wanderPersonalityRoster.empty()) {
        wanderPersonalityCooldownRemaining_ = std::max(0.0, wanderPersonalityCooldownRemaining_ - dt);
    }
    walkingSpeech_.step(dt, lineAt_);
    // Only templates with walksEndAfterWanderDuration end a walk by time, and such a walk then
    // counts as completed for the wander beat.
    if (table_.walksEndAfterWanderDuration && reached(walkElapsed_, tuning_.wanderDuration)) {
        walkingSpeech_.stop();
        enterIdle();
        completedWanderSincePersonality_ = true;
        return {};
    }
    // With walkSpeed 40, facing -1 and dt 0.016, he moves -0.64 on x and never vertically.
    return {tuning_.walkSpeed * facing_ * dt, 0};
}

DesktopPoint SillyTurtleModel::stepAction(double dt) {
    // Unlike the idle and walk timers, this timer is not passed through addTo.
    actionElapsed_ += dt;
    // A negative action_ converts to a huge size_t and also gets a playback of 0, so the action
    // ends at once.
    const double playback = static_cast<std::size_t>(action_) < table_.actions.size()
                                ? table_.actions[static_cast<std::size_t>(action_)].playbackDuration()
                                : 0;
    if (actionElapsed_ < playback) return {};
    // Pending steps run front first, each replacing the current action in place.
    if (!pendingSequence_.empty()) {
        const int next = pendingSequence_.front();
        pendingSequence_.erase(pendingSequence_.begin());
        performAction(next);
        return {};
    }
    isSequenceLive_ = false;
    enterIdle();
    // enterIdle leaves actionElapsed_ alone, so it is cleared here.
    actionElapsed_ = 0;
    return {};
}

DesktopPoint SillyTurtleModel::stepLanding(double dt) {
    landingElapsed_ += dt;
    // Landing ends in idle once its duration has passed, and the landing timer is cleared for the
    // next landing.
    if (landingElapsed_ >= tuning_.landingDuration) {
        landingElapsed_ = 0;
        enterIdle();
    }
    return {};
}

void SillyTurtleModel::grab() {
    walkingSpeech_.stop();
    // Grabbing drops any sequence and zeroes speed and every timer. After that, step does nothing
    // until release.
    pendingSequence_.clear();
    isSequenceLive_ = false;
    state_ = SillyTurtleState::grabbed;
    velocity_ = {};
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    resetStandStillActionCadence();
}

void SillyTurtleModel::release(DesktopPoint velocity) {
    walkingSpeech_.stop();
    // beginFlight sets the flying state and the velocity; the timers and the Stand Still cadence
    // then restart.
    beginFlight(velocity);
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    resetStandStillActionCadence();
}

void SillyTurtleModel::land() {
    // Only a flying turtle lands; calls in any other state change nothing.
    if (state_ != SillyTurtleState::flying) return;
    walkingSpeech_.stop();
    velocity_ = {};
    walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    resetStandStillActionCadence();
    state_ = SillyTurtleState::landing;
}

void SillyTurtleModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing, so the cadence is not redrawn.
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    resetStandStillActionCadence();
    // Turning Stand Still on stops a walk at once. Turning it off leaves an idle turtle to walk
    // after its idle period.
    if (enabled && state_ == SillyTurtleState::walking) {
        walkingSpeech_.stop();
        enterIdle();
        velocity_ = {};
    }
}

void SillyTurtleModel::setWalkingSpeechEnabled(bool enabled) {
    // The speech is told whether he is walking at this moment.
    walkingSpeech_.setEnabled(enabled, state_ == SillyTurtleState::walking);
}

// With no click action in the template, a click does nothing and answers false.
bool SillyTurtleModel::reactToClick() { return table_.clickAction && startActionIndex(*table_.clickAction); }

// Stand Still keeps him from world objects even while he rests on the floor.
bool SillyTurtleModel::isFreeForWorldObjects() const { return isRestingOnFloor(state_) && !isStandStillEnabled_; }

bool SillyTurtleModel::approachWorldObject(double horizontalDirection) {
    if (!isFreeForWorldObjects()) return false;
    faceToward(horizontalDirection);
    // If he is already walking, only his facing changes.
    if (state_ == SillyTurtleState::walking) return true;
    // Starting a walk from idle restarts both timers and the walking speech.
    idleElapsed_ = walkElapsed_ = 0;
    walkingSpeech_.beginWalking();
    state_ = SillyTurtleState::walking;
    return true;
}

}  // namespace glimmets
