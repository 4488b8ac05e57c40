// The rivalry's side of Ruzara's step: how a clash with the pointer ends and how he calms down.

#include "RuzaraModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using Rivalry = RuzaraPointerRivalryPhase;
using Source = RuzaraPersonalitySource;

}  // namespace

bool RuzaraModel::clearPointerRivalryIfReady() {
    if (pointerRivalryPhase_ != Rivalry::waitingForClear || !pointerExitedThreatField_ ||
        pointerLastRelation_ != GlimmetPointerRelation::outside || pointerReactionCooldownRemaining_ > 0) {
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
    const bool posing = state_ == RuzaraState::personality;
    const bool reactionPose = posing && (personalitySource_ == Source::pointerDefense ||
                                         personalitySource_ == Source::pointerSoftContact ||
                                         personalitySource_ == Source::pointerHardContact);
    const bool pointerConjuration = posing && personalitySource_ == Source::conjuration && conjurationTriggeredByPointer_;
    if (teleportPhase_.reason() == RuzaraTeleportReason::cursorDefense) cancelTeleport();
    pointerRivalryPhase_ = Rivalry::clear;
    pointerReactionCooldownRemaining_ = 0;
    pointerLastRelation_ = GlimmetPointerRelation::outside;
    pointerLastHorizontal_ = 0;
    pointerLastVertical_ = 0;
    pointerCastRestRemaining_ = 0;
    gaze_ = GlimmetInteractiveEyeGaze::center;
    pointerExitedThreatField_ = false;
    didReactToContactDuringThreat_ = false;
    didReactToHardContactDuringThreat_ = false;
    pendingPointerHardContactImpulse_.reset();
    if (pointerConjuration) {
        resetConjuration();
        settleToIdle();
    } else if (reactionPose) {
        settleToIdle();
    }
}

void RuzaraModel::beginPointerThreatWindow(GlimmetPointerRelation relation, double horizontalDirectionToPointer) {
    if (pointerRivalryPhase_ == Rivalry::clear) {
        pointerExitedThreatField_ = relation == GlimmetPointerRelation::outside;
        didReactToContactDuringThreat_ = false;
        didReactToHardContactDuringThreat_ = false;
    }
    pointerReactionCooldownRemaining_ = tuning_.pointerRivalry.reactionCooldown;
    face(horizontalDirectionToPointer);
    clearDance();
}

void RuzaraModel::advancePointerCastRest(double delta) {
    pointerCastRestRemaining_ = std::max(pointerCastRestRemaining_ - delta, 0.0);
    if (pointerLastRelation_ == GlimmetPointerRelation::outside) {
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
    beginPointerThreatWindow(pointerLastRelation_, std::isfinite(pointerLastHorizontal_) ? pointerLastHorizontal_ : 0);
    pointerRivalryPhase_ = Rivalry::defending;
    beginConjuration(RuzaraConjurationObjects::select(lastConjurationObject_, draw()), true);
}

void RuzaraModel::finishPointerReactionPose() {
    if (pointerLastRelation_ != GlimmetPointerRelation::outside) {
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
