/*
 * Stages a battle between a dragon source and the nearest visible knight. While an adult dragon
 * and a free knight are within maxAttackDistance, each tick holds the dragon on a locked side,
 * eases it toward a standoff point and has it breathe fire that the knight blocks. After
 * blocksToWin blocks, the knight slashes into victory and the dragon is put away once. The side
 * lock, block count and resolved flag live in the coordinator and are cleared on disengage,
 * removal, manipulation or dismiss. Fire is drawn through a Fire object, but only when the
 * admission check admits it.
 */
#include "Interactions/DragonKnight/DragonKnightBattleCoordinator.h"

#include "Characters/Dragon/DragonFireEffect.h"
#include "Characters/Dragon/DragonModel.h"
#include "Characters/Knight/KnightModel.h"
#include "Motion/GlimmetInteractionGeometry.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <cmath>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Outcome = GlimmetRuntimeAdmissionOutcome;

DragonModel* dragonOf(const Participant& p) { return exactModel<DragonModel>(p); }
KnightModel* knightOf(const Participant& p) { return exactModel<KnightModel>(p); }

DesktopPoint centreOf(const Participant& p) {
    const DesktopRect frame = p.panelFrame();
    return {frame.midX(), frame.midY()};
}

// The visible knight other than the source whose panel centre is nearest to the source's (ties: the
// earlier one). Searched in place: the pass runs every frame.
Participant* nearestKnight(const GlimmetInteractionContext& context) {
    const DesktopRect from = context.source.panelFrame();
    Participant* nearest = nullptr;
    double best = 0;
    for (Participant* p : context.participants) {
        if (!p || p == &context.source || !p->isPanelVisible() || !knightOf(*p)) continue;
        const double distance = GlimmetInteractionGeometry::centerDistance(from, p->panelFrame());
        // NaN distances are skipped, and `!(distance < best)` keeps the earlier knight on a tie.
        if (std::isnan(distance) || (nearest && !(distance < best))) continue;
        nearest = p;
        best = distance;
    }
    return nearest;
}

bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

// The dragon's fire effect above the dragon's window.
class EffectFire final : public DragonKnightBattleCoordinator::Fire {
public:
    explicit EffectFire(std::shared_ptr<InteractionHosts> hosts) : hosts_(std::move(hosts)) {}
    void show(DesktopPoint from, DesktopPoint to, Participant& parent, bool degraded) override {
        if (GlimmetPanel* panel = hosts_->panel(parent)) {
            effect_.show(from, to, *panel, degraded);
        } else {
            effect_.dismiss();
        }
    }
    void hide() override { effect_.dismiss(); }
    DragonFireEffect* effect() override { return &effect_; }

private:
    std::shared_ptr<InteractionHosts> hosts_;
    DragonFireEffect effect_;
};

}  // namespace

DragonKnightBattleCoordinator::DragonKnightBattleCoordinator(std::shared_ptr<Fire> fire, Admission admission,
                                                             std::shared_ptr<InteractionHosts> hosts)
    : fire_(std::move(fire)),
      admission_(std::move(admission)),
      hosts_(hosts ? std::move(hosts) : InteractionHosts::windowControllers()) {
    // Without an injected Fire or admission check, it uses the dragon fire effect and asks the
    // shared ledger to admit an optional ambient overlay panel.
    if (!fire_) fire_ = std::make_shared<EffectFire>(hosts_);
    if (!admission_) {
        admission_ = [] {
            return GlimmetRuntimeResourceLedger::shared().evaluateAdmission(
                {.kind = GlimmetRuntimeResourceKind::vfxOverlayPanel,
                 .trigger = GlimmetRuntimeAdmissionTrigger::optionalAmbient,
                 .semanticEligibilityConfirmed = true});
        };
    }
}

void DragonKnightBattleCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<DragonKnightBattleCoordinator>(roster, GlimmetInteractionCoordinatorSlot::dragonKnightBattle);
}

DragonKnightBattleCoordinator* DragonKnightBattleCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<DragonKnightBattleCoordinator>(roster, GlimmetInteractionCoordinatorSlot::dragonKnightBattle);
}

bool DragonKnightBattleCoordinator::handles(const Participant& source) { return dragonOf(source) != nullptr; }

void DragonKnightBattleCoordinator::resetBattle() {
    sideLocked_ = false;
    blocksLanded_ = 0;
    resolved_ = false;
}

bool DragonKnightBattleCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant& dragonHost = context.source;
    DragonModel* dragon = dragonOf(dragonHost);
    if (!dragon) {
        resetBattle();
        fire_->hide();
        return false;
    }
    Participant* knightHost = nearestKnight(context);
    KnightModel* knight = knightHost ? knightOf(*knightHost) : nullptr;

    // A knight that cannot fight on lets go of its guard and the battle starts over.
    const auto disengage = [&] {
        // A victorious knight keeps its state and the battle is not reset, so the resolved outcome
        // stays.
        if (knight && knight->state() != KnightState::victory) {
            knight->endThreatLock();
            resetBattle();
        }
        fire_->hide();
        return true;
    };

    // Only a free dragon in adult or adultFire state engages.
    const bool engaged = isFree(dragonHost) && (dragon->state() == DragonState::adult ||
                                                dragon->state() == DragonState::adultFire);
    if (!engaged) {
        dragon->setHoldStation(false);
        if (knight) return disengage();
        fire_->hide();
        return true;
    }
    if (!knight || !isFree(*knightHost)) {
        dragon->setHoldStation(false);
        return disengage();
    }

    const DesktopPoint dragonCentre = centreOf(dragonHost);
    const DesktopPoint knightCentre = centreOf(*knightHost);
    const double dx = knightCentre.x - dragonCentre.x;
    const double distance = std::hypot(dx, knightCentre.y - dragonCentre.y);
    // Out of range, the knight is released, but unlike disengage the block count and side lock are
    // kept.
    if (distance > maxAttackDistance) {
        dragon->setHoldStation(false);
        knight->endThreatLock();
        fire_->hide();
        return true;
    }

    // Hysteresis: side is re-chosen only past sideKeepDistance or before first lock. With
    // sideKeepDistance 40, dx moving from 30 to -10 keeps side 1.
    if (std::abs(dx) > sideKeepDistance || !sideLocked_) {
        side_ = dx >= 0 ? 1 : -1;
        sideLocked_ = true;
    }
    dragon->setHoldStation(true);
    dragon->faceToward(dx);
    keepStandoff(dragonHost, dragonCentre, knightCentre);

    // Once resolved, ticks only hide fire, and putAway runs just on the first victory seen.
    if (resolved_ || knight->state() == KnightState::victory) {
        fire_->hide();
        if (knight->state() == KnightState::victory && !resolved_) {
            resolved_ = true;
            dragon->setHoldStation(false);
            hosts_->putAway(dragonHost);
        }
        return true;
    }

    // -dx points from the knight back toward the dragon.
    knight->plantAgainstThreat(-dx);
    const auto breathe = [&] {
        // A block counts only if the distance is at least minimumBlastDistance, a fire starts and
        // the knight blocks, checked in that order with short-circuit.
        if (distance >= minimumBlastDistance && dragon->beginFire() && knight->blockThreat(-dx)) ++blocksLanded_;
        return dragon->state() == DragonState::adultFire && showFire(dragonHost, *knightHost);
    };
    bool fireShown = false;
    // Breathing continues until blocksToWin blocks have landed or the current fire has finished,
    // then while the knight still trains blocking. After that the slash is triggered, unless one
    // is already under way.
    if (blocksLanded_ < blocksToWin || dragon->state() == DragonState::adultFire) {
        fireShown = breathe();
    } else if (knight->state() == KnightState::trainBlock) {
        fireShown = breathe();
    } else if (knight->state() != KnightState::trainSlash) {
        knight->slashThenVictory();
    }
    if (!fireShown) fire_->hide();
    return true;
}

bool DragonKnightBattleCoordinator::showFire(Participant& dragonHost, const Participant& knightHost) {
    const Outcome outcome = admission_();
    // Any other outcome shows no fire, and the caller then hides it.
    if (outcome != Outcome::admit && outcome != Outcome::admitDegraded) return false;
    const DesktopRect d = dragonHost.panelFrame();
    const DesktopRect k = knightHost.panelFrame();
    const double dragonFacing = dragonOf(dragonHost)->facing();
    const double knightFacing = knightOf(knightHost)->facing();
    // Points sit on each frame and are offset along each creature's facing. For a dragon frame at
    // x 100, width 200, facing 1, the start x is 200 + 68 = 268.
    fire_->show({d.midX() + dragonFacing * d.width * 0.34, d.minY() + d.height * 0.42},
                {k.midX() + knightFacing * k.width * 0.22, k.minY() + k.height * 0.52}, dragonHost,
                outcome == Outcome::admitDegraded);
    return true;
}

void DragonKnightBattleCoordinator::keepStandoff(Participant& dragonHost, DesktopPoint dragonCentre,
                                                 DesktopPoint knightCentre) {
    const DesktopPoint goal{knightCentre.x - side_ * standoff, knightCentre.y + hoverLift};
    // Moves a fixed fraction of the remaining gap each tick. With fraction 0.1, a 50-point gap
    // closes by 5 points.
    const DesktopPoint step{(goal.x - dragonCentre.x) * approachFraction, (goal.y - dragonCentre.y) * approachFraction};
    if (step.x == 0 && step.y == 0) return;
    const DesktopRect frame = dragonHost.panelFrame();
    hosts_->placeFrame(dragonHost, {frame.x + step.x, frame.y + step.y});
}

void DragonKnightBattleCoordinator::participantRemoved(const Participant& participant) {
    // Removing anything other than a dragon or knight leaves the battle untouched.
    if (!dragonOf(participant) && !knightOf(participant)) return;
    fire_->hide();
    resetBattle();
}

void DragonKnightBattleCoordinator::participantBeganDirectManipulation(Participant& participant) {
    // Direct manipulation ends the battle just as removal does.
    participantRemoved(participant);
}

void DragonKnightBattleCoordinator::dismiss() {
    fire_->hide();
    resetBattle();
}

}  // namespace glimmets
