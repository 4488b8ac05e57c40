/*
 * Runs the Monkey's two state machines: its body state (idle, grabbed, flying, landing) and a hunt
 * phase that outside code moves forward through the begin operations. step handles only the blink,
 * flight and the landing timer. The pick beats and the fall-and-sulk are timed by advancePickBeat
 * and advanceReaction, both on huntElapsed_, which enterPhase resets to zero on every phase
 * change. hasBanana_, bananaPresentation_, speechBubble_ and bananaInterruptRequested_ are shared
 * by the hunt operations and the cancel operations. grab runs every cancel so that no hunt state
 * outlives a grab.
 */
#include "Characters/Monkey/MonkeyModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

MonkeyModel::MonkeyModel(const MonkeyTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval)
    : GlimmetFloorWalkerModel({}, tuning.ambientBlink, std::move(chooseFacing), std::move(randomBlinkInterval)),
      tuning_(tuning) {
    chooseRandomFacing();
}

// During the tree hunt and in none, the phase's corner field still holds its default, so only the
// journey kinds report it.
std::optional<MonkeyPerchCorner> MonkeyModel::selectedCorner() const {
    if (!huntPhase_.isSnackJourney()) return std::nullopt;
    return huntPhase_.corner;
}

// The pointer aims into huntPhase_. enterPhase move-assigns over that field, so the pointer must
// not be kept across a phase change.
const std::string* MonkeyModel::reservedTreeId() const {
    return huntPhase_.isTreeHunt() ? &huntPhase_.treeId : nullptr;
}

double MonkeyModel::landingProgress() const {
    // Written as !(duration > 0) so that a zero, negative or NaN duration returns 0 instead of
    // dividing. For example, 0.175 s into a 0.35 s landing gives 0.5.
    if (state_ != MonkeyState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

bool MonkeyModel::wantsGroundMotion() const {
    return huntPhase_.kind == Kind::walkingToTree || huntPhase_.kind == Kind::walkingToEdge;
}

GlimmetPresentation MonkeyModel::presentation() const {
    switch (state_) {
    // Standing idle draws as a finished landing. Grabbed and flying fall through to the default
    // presentation.
    case MonkeyState::idle: return {.isParachuteVisible = false, .landing = true, .landingProgress = 1};
    case MonkeyState::landing: return {.isParachuteVisible = false, .landing = true, .landingProgress = landingProgress()};
    case MonkeyState::grabbed:
    case MonkeyState::flying: break;
    }
    return {};
}

void MonkeyModel::enterPhase(MonkeyHuntPhase phase) {
    huntPhase_ = std::move(phase);
    // Each phase times itself from zero, which both advancePickBeat and advanceReaction depend on.
    huntElapsed_ = 0;
}

void MonkeyModel::cancelReactionSession() {
    bananaPresentation_ = MonkeyBananaPresentation::none();
    speechBubble_ = MonkeySpeechBubbleState::none;
    bananaInterruptRequested_ = false;
    // Only the reaction-side phases are cleared here, while eating or perching keep their phase.
    // hasBanana_ is left as it is.
    if (huntPhase_.kind == Kind::reacting || huntPhase_.kind == Kind::awaitingDescent ||
        huntPhase_.kind == Kind::descending) {
        huntPhase_ = MonkeyHuntPhase::none();
    }
    huntElapsed_ = 0;
}

void MonkeyModel::cancelSnackSession() {
    hasBanana_ = false;
    bananaInterruptRequested_ = false;
    bananaPresentation_ = MonkeyBananaPresentation::none();
    speechBubble_ = MonkeySpeechBubbleState::none;
    // A tree-hunt phase survives this call; only the journey kinds, walkingToEdge through
    // descending, are cleared.
    if (huntPhase_.isSnackJourney()) huntPhase_ = MonkeyHuntPhase::none();
    huntElapsed_ = 0;
}

void MonkeyModel::grab() {
    cancelReactionSession();
    cancelSnackSession();
    // After the two cancels, the only phase left can be a tree-hunt kind or none, so after this
    // line the phase is always none.
    if (huntPhase_.isTreeHunt()) enterPhase(MonkeyHuntPhase::none());
    state_ = MonkeyState::grabbed;
    stateElapsed_ = 0;
    velocity_ = {};
    eyesClosed_ = false;
}

void MonkeyModel::fly(DesktopPoint velocity) {
    velocity_ = velocity;
    state_ = MonkeyState::flying;
    stateElapsed_ = 0;
    // The Monkey turns only when its horizontal speed is above turningSpeed. For example, vx 30
    // faces +1, while vx -10 keeps the current facing.
    if (std::abs(velocity_.x) > turningSpeed) facing_ = velocity_.x > 0 ? 1 : -1;
}

void MonkeyModel::release(DesktopPoint velocity) { fly(motion::finiteOrZero(velocity)); }

void MonkeyModel::applyContactImpulse(DesktopPoint impulse) {
    impulse = motion::finiteOrZero(impulse);
    // In flight, any impulse replaces the velocity, whatever its size, so a zero impulse stops the
    // drift. On the ground, a push below minimumContactImpulse is ignored.
    if (state_ == MonkeyState::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    fly(impulse);
}

DesktopPoint MonkeyModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Also returns for a zero or NaN step after clamping. Nothing advances and no displacement is
    // reported.
    if (!(dt > 0)) return {};
    // Hunting opens the eyes and holds the blink where it is.
    if (huntPhase_.kind == Kind::none) {
        stepBlink(dt, state_ == MonkeyState::idle && !hasBanana_);
    }
    switch (state_) {
    case MonkeyState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case MonkeyState::landing:
        stateElapsed_ += dt;
        // Time carries across ticks. For example, ticks of 0.2 s against a 0.35 s landing reach
        // idle on the second tick, at 0.4 s.
        if (stateElapsed_ >= tuning_.landingDuration) {
            state_ = MonkeyState::idle;
            stateElapsed_ = 0;
        }
        return {};
    case MonkeyState::idle:
    case MonkeyState::grabbed: return {};
    }
    return {};
}

GlimmetActivityClass MonkeyModel::simulationActivityClass() const {
    // Any body state other than idle counts as realtime. When idle, an active hunt phase counts as
    // active, and otherwise the Monkey counts as idle.
    if (state_ != MonkeyState::idle) return GlimmetActivityClass::realtime;
    return isInHunt() ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

void MonkeyModel::beginSeekingTree(std::string_view treeId) {
    if (state_ != MonkeyState::idle || hasBanana_) return;
    enterPhase(MonkeyHuntPhase::atTree(Kind::seekingTree, std::string(treeId)));
}

void MonkeyModel::beginWalkingToTree(std::string_view treeId) {
    if (state_ != MonkeyState::idle || hasBanana_) return;
    enterPhase(MonkeyHuntPhase::atTree(Kind::walkingToTree, std::string(treeId)));
    eyesClosed_ = false;
}

void MonkeyModel::beginPickingBanana(std::string_view treeId) {
    // Unlike the two calls above, a banana already in hand does not block this one.
    if (state_ != MonkeyState::idle) return;
    enterPhase(MonkeyHuntPhase::atTree(Kind::pickingBanana, std::string(treeId), MonkeyPickBeat::reach));
    eyesClosed_ = false;
}

bool MonkeyModel::advancePickBeat(double deltaTime) {
    if (huntPhase_.kind != Kind::pickingBanana) return false;
    huntElapsed_ += GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Reach, then take. Time past the reach duration is dropped when huntElapsed_ resets. With
    // 0.35 s and 0.4 s, the call that reaches 0.4 s into take ends the phase. That call is the
    // only one that returns true, and it gives the Monkey the banana.
    if (huntPhase_.beat == MonkeyPickBeat::reach) {
        if (huntElapsed_ >= tuning_.pickReachDuration) {
            huntPhase_.beat = MonkeyPickBeat::take;
            huntElapsed_ = 0;
        }
        return false;
    }
    if (huntElapsed_ < tuning_.pickTakeDuration) return false;
    enterPhase(MonkeyHuntPhase::none());
    hasBanana_ = true;
    return true;
}

void MonkeyModel::beginSnackJourney(MonkeyPerchCorner corner) {
    if (state_ != MonkeyState::idle) return;
    // Grants the banana itself, so a journey can begin without the pick having run.
    hasBanana_ = true;
    enterPhase(MonkeyHuntPhase::onJourney(Kind::walkingToEdge, corner));
    eyesClosed_ = false;
    bananaPresentation_ = MonkeyBananaPresentation::attached();
    speechBubble_ = MonkeySpeechBubbleState::none;
}

void MonkeyModel::beginClimbing(MonkeyPerchCorner corner) {
    if (state_ != MonkeyState::idle || !hasBanana_) return;
    enterPhase(MonkeyHuntPhase::onJourney(Kind::climbing, corner));
}

void MonkeyModel::beginPerching(MonkeyPerchCorner corner) {
    if (state_ != MonkeyState::idle || !hasBanana_) return;
    enterPhase(MonkeyHuntPhase::onJourney(Kind::perching, corner));
}

void MonkeyModel::beginEating(MonkeyPerchCorner corner) {
    if (state_ != MonkeyState::idle || !hasBanana_) return;
    enterPhase(MonkeyHuntPhase::onJourney(Kind::eating, corner));
    // A click left over from before is dropped, so only clicks made during this meal knock the
    // banana down.
    bananaInterruptRequested_ = false;
    bananaPresentation_ = MonkeyBananaPresentation::attached();
    speechBubble_ = MonkeySpeechBubbleState::none;
}

void MonkeyModel::requestBananaInterrupt() {
    if (huntPhase_.kind == Kind::eating) bananaInterruptRequested_ = true;
}

bool MonkeyModel::consumeBananaInterruptIfNeeded() {
    if (huntPhase_.kind != Kind::eating || !bananaInterruptRequested_) return false;
    // Each knock starts a new reaction session with a fresh id, even from the same perch.
    ++reactionSessionID_;
    bananaInterruptRequested_ = false;
    hasBanana_ = false;
    bananaPresentation_ = MonkeyBananaPresentation::falling(0);
    speechBubble_ = MonkeySpeechBubbleState::none;
    // huntPhase_.corner is read to build the new phase before enterPhase overwrites it.
    enterPhase(MonkeyHuntPhase::onJourney(Kind::reacting, huntPhase_.corner, MonkeyReactionStage::fallingBanana));
    return true;
}

bool MonkeyModel::advanceReaction(double deltaTime) {
    if (huntPhase_.kind != Kind::reacting) return false;
    huntElapsed_ += GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Copied out because enterPhase below replaces huntPhase_ along with its corner.
    const MonkeyPerchCorner corner = huntPhase_.corner;
    if (huntPhase_.stage == MonkeyReactionStage::fallingBanana) {
        const double fall = tuning_.bananaFallDuration;
        // Progress is elapsed over fall, clamped to 0..1. For example, 0.475 s into a 0.95 s fall
        // gives 0.5. A fall of zero or less shows 1 at once.
        bananaPresentation_ = MonkeyBananaPresentation::falling(fall > 0 ? std::clamp(huntElapsed_ / fall, 0.0, 1.0) : 1);
        if (huntElapsed_ >= fall) {
            bananaPresentation_ = MonkeyBananaPresentation::none();
            enterPhase(MonkeyHuntPhase::onJourney(Kind::reacting, corner, MonkeyReactionStage::offended));
            speechBubble_ = MonkeySpeechBubbleState::myBuhnana;
        }
    } else if (huntElapsed_ >= tuning_.offendedReactionDuration) {
        speechBubble_ = MonkeySpeechBubbleState::none;
        enterPhase(MonkeyHuntPhase::onJourney(Kind::awaitingDescent, corner));
    }
    // True for any call in the reacting phase, whether or not the stage changed.
    return true;
}

void MonkeyModel::beginDescending(MonkeyPerchCorner corner) {
    // The only check is that the Monkey stands idle. Neither the current phase nor the banana is
    // tested.
    if (state_ != MonkeyState::idle) return;
    enterPhase(MonkeyHuntPhase::onJourney(Kind::descending, corner));
}

void MonkeyModel::finishDescentRecovery() {
    if (huntPhase_.kind != Kind::descending) return;
    enterPhase(MonkeyHuntPhase::none());
    hasBanana_ = false;
    bananaPresentation_ = MonkeyBananaPresentation::none();
    speechBubble_ = MonkeySpeechBubbleState::none;
    bananaInterruptRequested_ = false;
}

void MonkeyModel::cancelHunt() {
    if (huntPhase_.isTreeHunt()) enterPhase(MonkeyHuntPhase::none());
}

void MonkeyModel::faceForCorner(MonkeyPerchCorner corner, bool inward) {
    // The middle lies away from the corner's side. topRight outward gives +1 and topRight inward
    // gives -1. topLeft outward gives -1 and topLeft inward gives +1.
    facing_ = ((corner == MonkeyPerchCorner::topRight) != inward) ? 1 : -1;
}

}  // namespace glimmets
