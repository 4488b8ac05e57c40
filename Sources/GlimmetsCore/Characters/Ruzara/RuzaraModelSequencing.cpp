// How Ruzara fills his personality state: poses on request and on his own, dance phrases with their
// rests and magic bridges, conjurations step by step (the banana's scripted spawn included) and the
// model's half of a teleport.

#include "RuzaraModel.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using S = RuzaraState;
using Source = RuzaraPersonalitySource;
using Phase = RuzaraConjurationPhase;
using Reaction = RuzaraConjurationReaction;
using FX = RuzaraConjurationFX;

// This is the identity order over 20 frames, used when reduced motion is off. It indexes
// RuzaraBananaSpawnSequence::frames(), which therefore needs at least 20 entries.
constexpr std::array<int, 20> everyBananaFrame = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Gives every duration a floor of 0.01. A zero, negative or NaN tuning value still lets the pose
// end, since NaN fails the comparison and becomes 0.01.
double atLeastShortest(double value) { return value >= 0.01 ? value : 0.01; }

}  // namespace

// Landing does not block this, unlike grabbed and flying. Teleport, rivalry, dance and conjuration
// are all torn down first, so that any settleToIdle they trigger runs before the one-shot pose
// takes over.
bool RuzaraModel::startAction(RuzaraAction action) {
    if (windowPeek_ || state_ == S::grabbed || state_ == S::flying) return false;
    cancelTeleport();
    cancelPointerRivalry();
    clearDance();
    resetConjuration();
    beginPersonality(action, Source::oneShot);
    return true;
}

// No resetConjuration is needed here, because beginConjuration resets by itself. Passing false
// keeps the rivalry from taking control when the cast ends.
bool RuzaraModel::startConjuration(RuzaraConjurationObject object) {
    if (windowPeek_ || state_ == S::grabbed || state_ == S::flying) return false;
    cancelTeleport();
    cancelPointerRivalry();
    clearDance();
    beginConjuration(object, false);
    return true;
}

bool RuzaraModel::startRandomConjuration() {
    return startConjuration(RuzaraConjurationObjects::select(lastConjurationObject_, draw()));
}

bool RuzaraModel::setDanceModeEnabled(bool enabled) {
    // Always returns true. Setting the current value again is a no-op.
    if (enabled == isDanceModeEnabled_) return true;
    isDanceModeEnabled_ = enabled;
    if (!enabled) {
        // A beat already playing finishes its pose and then settles.
        activeDancePhrase_.reset();
        activeDanceBeats_ = {};
        danceBeatIndex_ = 0;
        danceRestElapsed_ = 0;
        // Only the idle timer is restarted. A dance beat still playing finds no active phrase in
        // advanceDanceBeat and settles there.
        if (state_ == S::idle) idleElapsed_ = 0;
        return true;
    }
    dancePhrasesUntilMagicBridge_ = nextMagicBridgePhraseCount();
    danceRestElapsed_ = 0;
    // The first phrase starts only when rivalry is clear and he is idle or walking; otherwise the
    // phrase waits for a later step.
    if (pointerRivalryPhase_ == RuzaraPointerRivalryPhase::clear && (state_ == S::idle || state_ == S::walking)) {
        beginDancePhrase();
    }
    return true;
}

bool RuzaraModel::toggleDanceMode() {
    setDanceModeEnabled(!isDanceModeEnabled_);
    return true;
}

// Returns the request only while relocation is awaited. The exchange hands each request out once.
std::optional<RuzaraTeleportRequest> RuzaraModel::consumeTeleportRequest() {
    if (teleportPhase_.kind() != RuzaraTeleportPhase::Kind::awaitingRelocation) return std::nullopt;
    return std::exchange(pendingTeleportRequest_, std::nullopt);
}

// The host calls this after moving him. It refuses while he is grabbed, flying or landing, and on
// success plays the appear pose at the new spot.
bool RuzaraModel::completeTeleportRelocation() {
    if (teleportPhase_.kind() != RuzaraTeleportPhase::Kind::awaitingRelocation) return false;
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    teleportPhase_ = RuzaraTeleportPhase::appearing(*teleportPhase_.reason());
    show(RuzaraAction::smokePoof);
    personalitySource_ = Source::teleportAppear;
    personalityElapsed_ = 0;
    velocity_ = {};
    state_ = S::personality;
    return true;
}

// The teleport cooldown is zeroed too, so a new teleport may start at once. He is settled only if
// a teleport pose is showing.
void RuzaraModel::cancelTeleport() {
    const bool wasTeleportPose = state_ == S::personality && (personalitySource_ == Source::teleportDisappear ||
                                                               personalitySource_ == Source::teleportAppear);
    teleportPhase_ = RuzaraTeleportPhase::inactive();
    pendingTeleportRequest_.reset();
    teleportCooldownRemaining_ = 0;
    if (wasTeleportPose) settleToIdle();
}

void RuzaraModel::advancePersonalityIfNeeded() {
    const double t = personalityElapsed_;
    const double d = activeDefinition_.durationScale;
    const auto& reduced = tuning_.reducedMotion;
    switch (personalitySource_) {
        case Source::oneShot:
        case Source::ambient:
            if (t >= d * atLeastShortest(tuning_.personalityPoseDuration)) transitionToDanceRestOrIdle();
            return;
        case Source::danceModeBeat: {
            const double s = isReducedMotionEnabled_ ? reduced.danceBeatDurationScale : 1;
            if (t >= d * atLeastShortest(tuning_.danceBeatDuration * s)) advanceDanceBeat();
            return;
        }
        case Source::danceModeMagicBridge: {
            const double s = isReducedMotionEnabled_ ? reduced.magicBridgeDurationScale : 1;
            if (t >= d * atLeastShortest(tuning_.danceMagicBridgeDuration * s)) transitionToDanceRestOrIdle();
            return;
        }
        case Source::conjuration: advanceConjuration(t); return;
        case Source::pointerDefense:
            if (t >= tuning_.pointerRivalry.defensePoseDuration) finishPointerReactionPose();
            return;
        case Source::pointerSoftContact:
            if (t >= tuning_.pointerRivalry.softContactPoseDuration) finishPointerReactionPose();
            return;
        case Source::pointerHardContact:
            if (t >= tuning_.pointerRivalry.hardContactHitDuration) resolvePointerHardContact();
            return;
        case Source::teleportDisappear:
            if (t >= tuning_.teleport.disappearDuration) endVanishing();
            return;
        case Source::teleportAppear:
            if (t >= tuning_.teleport.appearDuration) finishTeleport();
            return;
    }
}

// Unlike beginPointerPersonality, this also drops any conjuration, records ambient actions so the
// next pick can avoid them, and restarts the personality cooldown.
void RuzaraModel::beginPersonality(RuzaraAction action, RuzaraPersonalitySource source) {
    resetConjuration();
    beginPointerPersonality(action, source);
    if (source == Source::ambient) lastAmbientAction_ = action;
    personalityCooldownRemaining_ = tuning_.personalityCooldown;
}

// This only switches into the personality state. It leaves the cooldown and conjuration state
// alone, which lets pointer poses, dance beats and teleports start without consuming the
// personality cooldown.
void RuzaraModel::beginPointerPersonality(RuzaraAction action, RuzaraPersonalitySource source) {
    show(action);
    personalitySource_ = source;
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
    velocity_ = {};
    state_ = S::personality;
}

void RuzaraModel::transitionToDanceRestOrIdle() {
    activeDancePhrase_.reset();
    activeDanceBeats_ = {};
    danceBeatIndex_ = 0;
    // The rest timer restarts only in dance mode, so the pause before the next phrase counts from
    // here.
    if (isDanceModeEnabled_) danceRestElapsed_ = 0;
    settleToIdle();
}

void RuzaraModel::beginPersonalityBeat() {
    // A draw below the threshold picks an ambient action, and anything else picks a conjuration.
    // Under reduced motion, draws from 0.40 up to 0.48 move from the pose to a conjuration.
    const double threshold = isReducedMotionEnabled_ ? 0.40 : 0.48;
    if (draw() < threshold) {
        const RuzaraAction action =
            RuzaraActions::selectDanceMagicBridge(lastAmbientAction_, draw(), isReducedMotionEnabled_);
        beginPersonality(action, Source::ambient);
        return;
    }
    beginConjuration(RuzaraConjurationObjects::select(lastConjurationObject_, draw()), false);
}

// Returns a count in [minimum, maximum]. For example, with minimum 2 and maximum 5 the span is 3:
// a unit of 0.9 gives int(3.6) = 3 and so 5, and a unit of 1.0 gives 4, capped to 3, which is
// again 5. If minimum ≥ maximum, minimum is returned without a draw.
int RuzaraModel::nextMagicBridgePhraseCount() {
    const int minimum = tuning_.danceMagicBridgeMinimumPhrases;
    const int maximum = tuning_.danceMagicBridgeMaximumPhrases;
    if (minimum >= maximum) return minimum;
    const double unit = GlimmetLocalLife::choiceUnit(draw());
    const int span = maximum - minimum;
    return minimum + std::min(span, static_cast<int>(unit * (span + 1)));
}

void RuzaraModel::beginDancePhrase() {
    if (!isDanceModeEnabled_) {
        settleToIdle();
        return;
    }
    // The selection receives the last phrase and the last beat so that the next choice can differ
    // from them. A phrase with no beats settles straight to idle.
    const RuzaraDancePhrase phrase = RuzaraDancePhrases::select(lastDancePhrase_, lastDanceBeat_, draw());
    activeDancePhrase_ = phrase;
    activeDanceBeats_ = RuzaraDancePhrases::beats(phrase, isReducedMotionEnabled_);
    danceBeatIndex_ = 0;
    danceRestElapsed_ = 0;
    if (activeDanceBeats_.empty()) {
        settleToIdle();
        return;
    }
    beginPointerPersonality(activeDanceBeats_.front(), Source::danceModeBeat);
}

void RuzaraModel::advanceDanceBeat() {
    if (!isDanceModeEnabled_ || !activeDancePhrase_) {
        settleToIdle();
        return;
    }
    // The beat just finished is stored before the next one is shown.
    lastDanceBeat_ = activeAction_;
    if (danceBeatIndex_ + 1 < static_cast<int>(activeDanceBeats_.size())) {
        ++danceBeatIndex_;
        beginPointerPersonality(activeDanceBeats_[static_cast<std::size_t>(danceBeatIndex_)], Source::danceModeBeat);
        return;
    }
    lastDancePhrase_ = activeDancePhrase_;
    activeDancePhrase_.reset();
    activeDanceBeats_ = {};
    danceBeatIndex_ = 0;
    // Each finished phrase counts down toward the next magic bridge, and a fresh count is drawn
    // once it is reached.
    --dancePhrasesUntilMagicBridge_;
    if (dancePhrasesUntilMagicBridge_ > 0) {
        transitionToDanceRestOrIdle();
        return;
    }
    const RuzaraAction bridge =
        RuzaraActions::selectDanceMagicBridge(lastDanceMagicBridge_, draw(), isReducedMotionEnabled_);
    lastDanceMagicBridge_ = bridge;
    dancePhrasesUntilMagicBridge_ = nextMagicBridgePhraseCount();
    if (bridge == RuzaraAction::phase && teleportCooldownRemaining_ <= 0) {
        // The phase bridge is a real blink; a teleport that cannot begin plays the pose in place.
        const double direction = draw() < 0.5 ? -1.0 : 1.0;
        // When beginTeleport refuses, because a teleport is already active or he is grabbed,
        // flying or landing, the phase bridge is played in place below.
        if (beginTeleport(RuzaraTeleportReason::danceBridge, direction)) return;
    }
    beginPointerPersonality(bridge, Source::danceModeMagicBridge);
}

void RuzaraModel::beginConjuration(RuzaraConjurationObject object, bool triggeredByPointer) {
    resetConjuration();
    activeConjurationObject_ = object;
    lastConjurationObject_ = object;
    conjurationTriggeredByPointer_ = triggeredByPointer;
    // Two draws are always taken for the gesture pair, after the object has been chosen. The
    // previous pair is passed so the new one can differ from it.
    const double firstUnit = draw();
    const double secondUnit = draw();
    const std::span<const RuzaraAction> previous =
        lastConjurationGestures_ ? std::span<const RuzaraAction>(*lastConjurationGestures_)
                                 : std::span<const RuzaraAction>();
    const GesturePair gestures =
        RuzaraConjurationGestures::selectPair(previous, firstUnit, secondUnit, isReducedMotionEnabled_);
    activeConjurationGestures_ = gestures;
    lastConjurationGestures_ = gestures;
    // The state is set directly rather than through beginPersonality, because resetConjuration has
    // already run above.
    personalitySource_ = Source::conjuration;
    personalityCooldownRemaining_ = tuning_.personalityCooldown;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
    idleElapsed_ = 0;
    velocity_ = {};
    state_ = S::personality;
    // The banana follows its scripted frame sequence instead of the gesture phases.
    if (object == RuzaraConjurationObject::banana) {
        beginBananaSpawn();
    } else {
        beginConjurationGesture();
    }
}

void RuzaraModel::beginConjurationGesture() {
    conjurationGestureIndex_ = 0;
    const auto gestures = activeConjurationGestures();
    // An empty gesture pair skips straight to the strain phase.
    if (gestures.empty()) {
        conjurationPhase_ = Phase::strain;
        activeConjurationReaction_ = Reaction::spellStrain;
        activeConjurationEffect_ = FX::castingSparks;
    } else {
        conjurationPhase_ = Phase::gesture;
        show(gestures.front());
        activeConjurationReaction_.reset();
        activeConjurationEffect_ = FX::chargeGlow;
    }
    restartConjurationClock();
}

void RuzaraModel::restartConjurationClock() {
    personalityElapsed_ = 0;
    conjurationElapsed_ = 0;
}

// Receives personalityElapsed_ and steps through gesture, strain, reveal, react and dismiss. A
// case that breaks has changed phase and restarts the clock at the end; a case that returns is
// still waiting. For example, with two gestures, the second gesture appears after one gesture
// duration, and strain begins after another.
void RuzaraModel::advanceConjuration(double elapsed) {
    if (!activeConjurationObject_) {
        resetConjuration();
        settleToIdle();
        return;
    }
    // Once the banana spawn has started, its frame index stays set, so every later step is routed
    // there, dismiss included.
    if (bananaSpawnFrameIndex_) {
        advanceBananaSpawn(elapsed);
        return;
    }
    conjurationElapsed_ = elapsed;
    const auto& durations = tuning_.conjuration;
    switch (conjurationPhase_) {
        case Phase::inactive:
            resetConjuration();
            settleToIdle();
            return;
        case Phase::gesture: {
            if (elapsed < activeDefinition_.durationScale * atLeastShortest(durations.gestureDuration)) return;
            const auto gestures = activeConjurationGestures();
            if (conjurationGestureIndex_ + 1 < static_cast<int>(gestures.size())) {
                ++conjurationGestureIndex_;
                show(gestures[static_cast<std::size_t>(conjurationGestureIndex_)]);
                activeConjurationReaction_.reset();
            } else {
                conjurationPhase_ = Phase::strain;
                activeConjurationReaction_ = Reaction::spellStrain;
            }
            activeConjurationEffect_ = FX::castingSparks;
            break;
        }
        case Phase::strain:
            if (elapsed < durations.strainDuration) return;
            conjurationPhase_ = Phase::reveal;
            activeConjurationReaction_ = Reaction::expectantWaiting;
            activeConjurationEffect_ = arrivalFX(*activeConjurationObject_);
            break;
        case Phase::reveal:
            if (elapsed < durations.revealDuration) return;
            conjurationPhase_ = Phase::react;
            // A draw below 0.65 gives confusion, and anything else gives fury.
            activeConjurationReaction_ = draw() < 0.65 ? Reaction::confusedAtResult : Reaction::furiousAtResult;
            activeConjurationEffect_.reset();
            break;
        case Phase::react:
            if (elapsed < durations.reactionDuration) return;
            conjurationPhase_ = Phase::dismiss;
            activeConjurationReaction_ = Reaction::dismissShooAway;
            activeConjurationEffect_ = FX::disappearPoof;
            break;
        case Phase::dismiss:
            if (elapsed >= durations.dismissDuration) endConjuration();
            return;
    }
    restartConjurationClock();
}

void RuzaraModel::endConjuration() {
    // The flag is read before resetConjuration, which runs next.
    const bool answeredPointer = conjurationTriggeredByPointer_;
    resetConjuration();
    if (answeredPointer) {
        pointerRivalryPhase_ = RuzaraPointerRivalryPhase::waitingForClear;
        // The cooldown restarts here, so the clear attempt below succeeds at once only when
        // reactionCooldown is 0. Otherwise clearing waits for a later check.
        pointerReactionCooldownRemaining_ = tuning_.pointerRivalry.reactionCooldown;
        pointerExitedThreatField_ = pointerLastRelation_ == GlimmetPointerRelation::outside;
    }
    settleToIdle();
    if (answeredPointer) clearPointerRivalryIfReady();
}

void RuzaraModel::beginBananaSpawn() {
    bananaSpawnFrameOrder_ = isReducedMotionEnabled_
                                 ? std::span<const int>(RuzaraBananaSpawnSequence::reducedMotionFrameIndices)
                                 : std::span<const int>(everyBananaFrame);
    bananaSpawnFrameIndex_ = 0;
    applyBananaSpawnFrame();
}

void RuzaraModel::applyBananaSpawnFrame() {
    // An index that is missing or out of range leaves the current frame untouched.
    if (!bananaSpawnFrameIndex_ || *bananaSpawnFrameIndex_ < 0 ||
        *bananaSpawnFrameIndex_ >= static_cast<int>(bananaSpawnFrameOrder_.size())) {
        return;
    }
    const auto frames = RuzaraBananaSpawnSequence::frames();
    const auto& frame = frames[static_cast<std::size_t>(bananaSpawnFrameOrder_[*bananaSpawnFrameIndex_])];
    bananaSpawnBodyStem_ = frame.assetStem;
    bananaSpawnObjectVisible_ = frame.objectVisible;
    conjurationPhase_ = frame.phase;
    activeConjurationReaction_.reset();
    activeConjurationEffect_ = frame.effect;
    // Each frame shows the clap pose, while the frame itself supplies the body asset stem, the
    // object's visibility, the phase and the effect.
    show(RuzaraAction::clap);
    restartConjurationClock();
}

void RuzaraModel::advanceBananaSpawn(double elapsed) {
    conjurationElapsed_ = elapsed;
    if (conjurationPhase_ == Phase::dismiss) {
        if (elapsed >= tuning_.conjuration.dismissDuration) endConjuration();
        return;
    }
    const int count = static_cast<int>(bananaSpawnFrameOrder_.size());
    if (!bananaSpawnFrameIndex_ || *bananaSpawnFrameIndex_ < 0 || *bananaSpawnFrameIndex_ >= count) {
        resetConjuration();
        settleToIdle();
        return;
    }
    const auto frames = RuzaraBananaSpawnSequence::frames();
    const auto& frame = frames[static_cast<std::size_t>(bananaSpawnFrameOrder_[*bananaSpawnFrameIndex_])];
    // Each frame holds for its own duration, and the clock restarts at every frame.
    if (elapsed < frame.duration) return;
    if (*bananaSpawnFrameIndex_ + 1 < count) {
        ++*bananaSpawnFrameIndex_;
        applyBananaSpawnFrame();
        return;
    }
    // The index is parked at count, one past the last frame, so applyBananaSpawnFrame does
    // nothing. From then on, the dismiss branch above runs until endConjuration.
    bananaSpawnFrameIndex_ = count;
    bananaSpawnBodyStem_.reset();
    bananaSpawnObjectVisible_ = true;
    conjurationPhase_ = Phase::dismiss;
    activeConjurationReaction_ = Reaction::dismissShooAway;
    activeConjurationEffect_ = FX::disappearPoof;
    restartConjurationClock();
}

bool RuzaraModel::beginTeleport(RuzaraTeleportReason reason, double horizontalDirection) {
    if (teleportPhase_.isActive() || teleportCooldownRemaining_ > 0) return false;
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    double direction = 1;
    // Negative gives −1 and positive gives +1. Zero or NaN makes !(x > 0) true, so the direction
    // is drawn at random.
    if (horizontalDirection < 0) {
        direction = -1;
    } else if (!(horizontalDirection > 0)) {
        direction = draw() < 0.5 ? -1.0 : 1.0;
    }
    double distance = tuning_.teleport.distance(draw());
    // Under reduced motion, the drawn distance is capped.
    if (isReducedMotionEnabled_) distance = std::min(distance, tuning_.reducedMotion.teleportMaximumDistance);
    pendingTeleportRequest_ = RuzaraTeleportRequest(reason, direction, distance);
    // The cooldown starts when the teleport begins, not when it ends.
    teleportCooldownRemaining_ = tuning_.teleport.cooldown;
    teleportPhase_ = RuzaraTeleportPhase::disappearing(reason);
    beginPointerPersonality(RuzaraAction::phase, Source::teleportDisappear);
    return true;
}

void RuzaraModel::endVanishing() {
    if (teleportPhase_.kind() != RuzaraTeleportPhase::Kind::disappearing) {
        // The host did not relocate him in time: he comes back where he stood.
        cancelTeleport();
        return;
    }
    teleportPhase_ = RuzaraTeleportPhase::awaitingRelocation(*teleportPhase_.reason());
    // The disappear pose keeps running, so the next check after disappearDuration finds the
    // awaitingRelocation state and cancels. That gives the host one more disappearDuration to
    // relocate him.
    personalityElapsed_ = 0;
}

void RuzaraModel::finishTeleport() {
    if (teleportPhase_.kind() != RuzaraTeleportPhase::Kind::appearing) {
        cancelTeleport();
        return;
    }
    const RuzaraTeleportReason reason = *teleportPhase_.reason();
    teleportPhase_ = RuzaraTeleportPhase::inactive();
    pendingTeleportRequest_.reset();
    // A cursor-defense teleport hands back to the rivalry, and any other reason returns to the
    // dance rest or idle.
    if (reason == RuzaraTeleportReason::cursorDefense) {
        pointerRivalryPhase_ = RuzaraPointerRivalryPhase::waitingForClear;
        settleToIdle();
        clearPointerRivalryIfReady();
    } else {
        transitionToDanceRestOrIdle();
    }
}

}  // namespace glimmets

namespace glimmets {

bool RuzaraModel::endTransientActs() {
    // Reports whether a teleport or rivalry was running before both are cancelled.
    const bool running = teleportPhase_.isActive() || pointerRivalryPhase_ != RuzaraPointerRivalryPhase::clear;
    cancelTeleport();
    cancelPointerRivalry();
    return running;
}

}  // namespace glimmets
