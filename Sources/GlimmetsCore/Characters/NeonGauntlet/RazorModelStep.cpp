// Razor's simulation step: the click blink, the ambient blink and the rule of each state.

#include "Characters/NeonGauntlet/RazorModel.h"

#include "World/GlimmetLocalLife.h"

namespace glimmets {

namespace {

using S = RazorState;
}  // namespace

DesktopPoint RazorModel::step(double deltaTime) {
    namespace P = RazorPoses;
    // `clampedStep` bounds the delta; a zero, negative or NaN result fails the `> 0` test, and the
    // step changes nothing and moves nothing.
    const double dt = NeonGauntletFighterLife::clampedStep(deltaTime);
    if (!(dt > 0)) return {};

    // The click blink runs first and takes the whole step while it runs; when it ends after
    // cutting into a walk, he resumes walking.
    switch (life_.stepClickBlink(dt, state_ == S::idle)) {
    case NeonGauntletFighterLife::ClickBlinkStep::endedResumingWalk: transition(S::walking); return {};
    case NeonGauntletFighterLife::ClickBlinkStep::running: return {};
    case NeonGauntletFighterLife::ClickBlinkStep::notRunning: break;
    }
    // The ambient blink advances only in idle when the coordinator is not holding him.
    life_.stepAmbientBlink(dt, state_ == S::idle && !life_.fightControlled);

    switch (state_) {
    case S::idle: stepIdle(dt); return {};
    case S::walking:
        // Fight control wins over stand-still, which wins over the walk clock running out.
        if (life_.fightControlled) {
            backToGuard();
        } else if (life_.standStill) {
            transition(S::idle);
        } else if (life_.stepWalkClocks(dt, tuning_.walkDuration)) {
            transition(S::idle);
        } else {
            // The returned point is this step's displacement: walkSpeed 44, dt 0.5 and facing -1
            // give {-22, 0}.
            return {dt * tuning_.walkSpeed * life_.facing, 0};
        }
        return {};
    case S::grabbed: return {};
    // Flight applies gravity and air drag and returns its own displacement.
    case S::flying: return life_.stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case S::landing:
        life_.stateElapsed = GlimmetLocalLife::advancedElapsed(life_.stateElapsed, dt);
        if (life_.stateElapsed >= tuning_.landingDuration) transition(S::idle);
        return {};
    case S::ambient:
        if (life_.fightControlled) {
            backToGuard();
            return {};
        }
        ambientElapsed_ = GlimmetLocalLife::advancedElapsed(ambientElapsed_, dt);
        // The ambient pose holds for its table time, for example 2.4 s for sit.
        if (ambientElapsed_ >= P::ambient.seconds(ambientPose_)) {
            ambientElapsed_ = 0;
            // The stand-still wait is renewed before he returns to idle.
            life_.newStandStillWait();
            transition(S::idle);
        }
        return {};
    case S::combat: stepCombat(dt); return {};
    case S::kick:
        if (!kick_.advance(P::kick, dt)) endReaction();
        return {};
    case S::knockdown:
        if (!knockdown_.advance(P::knockdown, dt)) endReaction();
        return {};
    case S::hit:
        // A hit pose ends by its table time: a hurt after 0.42 s, a stagger after 0.58 s.
        hitElapsed_ = GlimmetLocalLife::advancedElapsed(hitElapsed_, dt);
        if (hitElapsed_ >= P::hit.seconds(hitPose_)) endReaction();
        return {};
    case S::beer: {
        // The same catch-aware order as in `stepOwnState`: a caught bottle follows
        // `nextInCatchSequence`.
        const bool runs = beerCatch_ ? beer_.advance(P::beer, dt, P::nextInCatchSequence) : beer_.advance(P::beer, dt);
        if (!runs) transition(S::idle);
        return {};
    }
    case S::baton:
        if (!baton_.advance(P::baton, dt)) transition(S::idle);
        return {};
    case S::trashBin:
        if (!trashBin_.advance(P::trashBin, dt)) transition(S::idle);
        return {};
    case S::trashSearch:
        if (!trashSearch_.advance(P::trashSearch, dt)) transition(S::idle);
        return {};
    }
    return {};
}

void RazorModel::stepIdle(double dt) {
    // Fight control sends him to guard before any idle timer runs.
    if (life_.fightControlled) {
        backToGuard();
        return;
    }
    if (life_.standStill) {
        // In stand-still mode he never walks; the wait can only lead to an ambient pose.
        if (life_.stepStandStillWait(dt)) beginAmbientPose();
        return;
    }
    using Decision = NeonGauntletFighterLife::IdleDecision;
    // The shared idle clock makes one decision per step from idleDuration and the two pose
    // chances.
    switch (life_.stepIdle(dt, tuning_.idleDuration, tuning_.ambientPoseChance, tuning_.combatPoseChance)) {
    case Decision::none: break;
    case Decision::ambient: beginAmbientPose(); break;
    case Decision::combat: beginCombatPose(); break;
    case Decision::walk: transition(S::walking); break;
    }
}

void RazorModel::stepCombat(double dt) {
    if (life_.fightControlled) return;  // the guard holds; no time passes
    if (life_.standStill) {
        transition(S::idle);
        return;
    }
    combatElapsed_ = GlimmetLocalLife::advancedElapsed(combatElapsed_, dt);
    // A combat pose lasts its table time, for example 1.5 s for lowBlock, before the kick draw.
    if (combatElapsed_ < RazorPoses::combat.seconds(combatPose_)) return;
    // The timer is reset before the draw, so the next combat pose starts from zero.
    combatElapsed_ = 0;
    if (life_.passes(0, tuning_.kickFromCombatChance)) {
        startKick();
    } else {
        transition(S::idle);
    }
}

}  // namespace glimmets
