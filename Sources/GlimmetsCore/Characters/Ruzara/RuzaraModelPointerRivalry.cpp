// Ruzara against the pointer: the frame update that answers it, how a clash ends and how he calms down.

#include "RuzaraModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using Rivalry = RuzaraPointerRivalryPhase;
using Source = RuzaraPersonalitySource;
using Relation = GlimmetPointerRelation;

// Small pointer jitter near his face leaves the eyes straight ahead.
constexpr double gazeDeadzone = 24;

}  // namespace

// Runs once per pointer frame and returns true when anything visible changed. It first records
// where the pointer is and points the gaze, then handles the pointer leaving, and only then may
// start a reaction. While a threat is running, each kind of contact is answered at most once. When
// rivalry is clear, a new reaction can start only after the cooldown has run out.
bool RuzaraModel::updatePointerRivalry(const RuzaraPointerRivalryInput& input) {
    // While the window peek is active, rivalry is switched off entirely. This returns true only
    // when there was a phase left to cancel.
    if (windowPeek_) {
        if (pointerRivalryPhase_ == Rivalry::clear) return false;
        cancelPointerRivalry();
        return true;
    }
    // The last relation and directions are kept because advancePointerCastRest,
    // finishPointerReactionPose and clearPointerRivalryIfReady read them between frames.
    bool changed = input.relation != pointerLastRelation_;
    pointerLastRelation_ = input.relation;
    pointerLastHorizontal_ = input.horizontalDirectionToPointer;
    pointerLastVertical_ = input.verticalDirectionToPointer;

    const GlimmetInteractiveEyeGaze gaze =
        input.relation == Relation::outside
            ? GlimmetInteractiveEyeGaze::center
            : classifyEyeGaze(input.horizontalDirectionToPointer, input.verticalDirectionToPointer, gazeDeadzone);
    if (gaze != gaze_) {
        gaze_ = gaze;
        changed = true;
    }

    // Once the pointer leaves during any active phase, the exit is remembered. A rest between
    // casts is cut short, and clearing happens right away if the cooldown has already run out.
    if (input.relation == Relation::outside && pointerRivalryPhase_ != Rivalry::clear) {
        pointerExitedThreatField_ = true;
        if (pointerRivalryPhase_ == Rivalry::betweenCasts) {
            pointerRivalryPhase_ = Rivalry::waitingForClear;
            changed = true;
        }
        if (clearPointerRivalryIfReady()) changed = true;
    }

    // Even when he is busy, gaze and exit changes are still reported; only new reactions are held
    // back.
    if (isBusyForPointerContact()) return changed;

    // A jump of the pointer (another screen, a warp) is no swipe through him.
    const bool crossed = input.isContinuous && input.crossedContact;
    const double speed = input.pointerSpeed();
    const auto& tuning = tuning_.pointerRivalry;
    // With the fallback thresholds 2400 and 4200, a crossing at speed 3000 is soft only, while one
    // at 5000 is both soft and hard. Hard is always checked first, so the faster crossing wins.
    const bool soft = crossed && speed >= tuning.softContactSpeedThreshold;
    const bool hard = crossed && speed >= tuning.hardContactSpeedThreshold;

    if (pointerRivalryPhase_ != Rivalry::clear) {
        if (hard && !didReactToHardContactDuringThreat_) {
            beginPointerHardContact(input);
            return true;
        }
        if (soft && !didReactToContactDuringThreat_) {
            // A soft contact never interrupts the hit pose of a hard contact.
            if (pointerRivalryPhase_ == Rivalry::hardContact) return changed;
            beginPointerSoftContact(input);
            return true;
        }
        // During the rest between casts, he keeps turning toward the pointer.
        if (pointerRivalryPhase_ == Rivalry::betweenCasts) face(input.horizontalDirectionToPointer);
        return changed;
    }

    if (pointerReactionCooldownRemaining_ > 0) return changed;
    if (hard) {
        beginPointerHardContact(input);
        return true;
    }
    if (soft) {
        beginPointerSoftContact(input);
        return true;
    }
    // With no contact at all, a pointer that is merely inside the field starts a near-field cast.
    if (input.relation != Relation::outside && tuning.nearFieldFightEnabled) {
        beginPointerCast(input.relation, input.horizontalDirectionToPointer);
        return true;
    }
    return changed;
}

// A pointer-triggered cast is also a conjuration, so contacts are ignored until it ends. Ambient
// poses, dance poses and pointer poses stay open to contact.
bool RuzaraModel::isBusyForPointerContact() const {
    if (teleportPhase_.isActive()) return true;
    switch (state_) {
        case RuzaraState::grabbed:
        case RuzaraState::flying:
        case RuzaraState::landing: return true;
        case RuzaraState::personality:
            return personalitySource_ == Source::oneShot || personalitySource_ == Source::conjuration;
        case RuzaraState::idle:
        case RuzaraState::walking: return false;
    }
    // This is reached only for a state value outside the listed cases.
    return false;
}

void RuzaraModel::beginPointerSoftContact(const RuzaraPointerRivalryInput& input) {
    beginPointerThreatWindow(input.relation, input.horizontalDirectionToPointer);
    didReactToContactDuringThreat_ = true;
    pointerRivalryPhase_ = Rivalry::softContact;
    beginPointerPersonality(RuzaraAction::dizzy, Source::pointerSoftContact);
}

void RuzaraModel::beginPointerHardContact(const RuzaraPointerRivalryInput& input) {
    beginPointerThreatWindow(input.relation, input.horizontalDirectionToPointer);
    didReactToContactDuringThreat_ = true;
    // Both flags are set, so a later soft contact in the same threat is ignored as well.
    didReactToHardContactDuringThreat_ = true;
    // With no impulse stored, resolvePointerHardContact settles him to idle instead of launching
    // him.
    if (isReducedMotionEnabled_ && tuning_.reducedMotion.suppressHardContactLaunch) {
        pendingPointerHardContactImpulse_.reset();
    } else {
        pendingPointerHardContactImpulse_ =
            RuzaraPointerContactImpulse::derive(input.pointerVelocity, tuning_.pointerRivalry.impulse);
    }
    // The impulse is derived now but used only when the hit pose ends, in
    // resolvePointerHardContact.
    pointerRivalryPhase_ = Rivalry::hardContact;
    beginPointerPersonality(RuzaraAction::dizzy, Source::pointerHardContact);
}

// The near-field fight's answer to a lingering pointer: a conjuration of anything but the last object.
void RuzaraModel::beginPointerCast(GlimmetPointerRelation relation, double horizontalDirectionToPointer) {
    beginPointerThreatWindow(relation, horizontalDirectionToPointer);
    pointerRivalryPhase_ = Rivalry::defending;
    // Passing true marks the conjuration as pointer-triggered, so endConjuration hands control
    // back to the rivalry.
    beginConjuration(RuzaraConjurationObjects::select(lastConjurationObject_, draw()), true);
}

// Clears only when all of these hold: he is waiting, the pointer has exited, it is still outside,
// and the cooldown is over. The return value tells callers whether anything changed.
bool RuzaraModel::clearPointerRivalryIfReady() {
    if (pointerRivalryPhase_ != Rivalry::waitingForClear || !pointerExitedThreatField_ ||
        pointerLastRelation_ != Relation::outside || pointerReactionCooldownRemaining_ > 0) {
        return false;
    }
    pointerRivalryPhase_ = Rivalry::clear;
    pointerExitedThreatField_ = false;
    didReactToContactDuringThreat_ = false;
    didReactToHardContactDuringThreat_ = false;
    pendingPointerHardContactImpulse_.reset();
    gaze_ = GlimmetInteractiveEyeGaze::center;
    return true;
}

void RuzaraModel::cancelPointerRivalry() {
    // The pose flags are read before any reset, because the resets change what settleToIdle would
    // find.
    const bool posing = state_ == RuzaraState::personality;
    const bool reactionPose = posing && (personalitySource_ == Source::pointerDefense ||
                                         personalitySource_ == Source::pointerSoftContact ||
                                         personalitySource_ == Source::pointerHardContact);
    const bool pointerConjuration = posing && personalitySource_ == Source::conjuration && conjurationTriggeredByPointer_;
    // Only a teleport started as cursor defense is cancelled; dance-bridge teleports go on.
    if (teleportPhase_.reason() == RuzaraTeleportReason::cursorDefense) cancelTeleport();
    pointerRivalryPhase_ = Rivalry::clear;
    pointerReactionCooldownRemaining_ = 0;
    pointerLastRelation_ = Relation::outside;
    pointerLastHorizontal_ = 0;
    pointerLastVertical_ = 0;
    pointerCastRestRemaining_ = 0;
    gaze_ = GlimmetInteractiveEyeGaze::center;
    pointerExitedThreatField_ = false;
    didReactToContactDuringThreat_ = false;
    didReactToHardContactDuringThreat_ = false;
    pendingPointerHardContactImpulse_.reset();
    // Poses from unrelated sources are left running.
    if (pointerConjuration) {
        resetConjuration();
        settleToIdle();
    } else if (reactionPose) {
        settleToIdle();
    }
}

void RuzaraModel::beginPointerThreatWindow(GlimmetPointerRelation relation, double horizontalDirectionToPointer) {
    // The per-threat flags are reset only when a new threat begins from clear. Repeated casts
    // inside one threat therefore keep the contacts already answered, while the cooldown restarts
    // every time.
    if (pointerRivalryPhase_ == Rivalry::clear) {
        pointerExitedThreatField_ = relation == Relation::outside;
        didReactToContactDuringThreat_ = false;
        didReactToHardContactDuringThreat_ = false;
    }
    pointerReactionCooldownRemaining_ = tuning_.pointerRivalry.reactionCooldown;
    face(horizontalDirectionToPointer);
    clearDance();
}

void RuzaraModel::advancePointerCastRest(double delta) {
    pointerCastRestRemaining_ = std::max(pointerCastRestRemaining_ - delta, 0.0);
    // If the pointer has left, the rest ends at once, however much of it remains.
    if (pointerLastRelation_ == Relation::outside) {
        pointerRivalryPhase_ = Rivalry::waitingForClear;
        clearPointerRivalryIfReady();
        return;
    }
    if (pointerCastRestRemaining_ > 0) return;
    if (!tuning_.pointerRivalry.nearFieldFightEnabled) {
        pointerRivalryPhase_ = Rivalry::waitingForClear;
        clearPointerRivalryIfReady();
        return;
    }
    // The pointer still lingers: another cast.
    beginPointerCast(pointerLastRelation_, std::isfinite(pointerLastHorizontal_) ? pointerLastHorizontal_ : 0);
}

void RuzaraModel::finishPointerReactionPose() {
    // If the pointer is still inside, a timed rest follows, after which advancePointerCastRest may
    // cast again.
    if (pointerLastRelation_ != Relation::outside) {
        pointerRivalryPhase_ = Rivalry::betweenCasts;
        pointerCastRestRemaining_ = tuning_.pointerRivalry.defenseRestDuration;
        settleToIdle();
        return;
    }
    pointerRivalryPhase_ = Rivalry::waitingForClear;
    settleToIdle();
    clearPointerRivalryIfReady();
}

void RuzaraModel::resolvePointerHardContact() {
    // std::exchange takes the impulse and empties the slot in one step, so it can be applied only
    // once.
    const std::optional<DesktopPoint> impulse = std::exchange(pendingPointerHardContactImpulse_, std::nullopt);
    pointerRivalryPhase_ = Rivalry::waitingForClear;
    if (!impulse) {
        settleToIdle();
    } else if (std::hypot(impulse->x, impulse->y) >= minimumContactImpulse) {
        release(*impulse);
    }
    // A weaker impulse leaves the pose; it settles at the next step.
}

}  // namespace glimmets
