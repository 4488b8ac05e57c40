/*
 * Runs the monkey's banana hunt. Each world pass snapshots every monkey and tree into records for
 * the reservation book and applies its refresh. Released monkeys cancel their hunts, assigned
 * pairs start seeking and reserve the tree, and a final sweep resets models the book no longer
 * backs. Each tick then moves a monkey's panel one step through its hunt phase, or counts down a
 * tree's pickup cooldown. Removal or a user grab drops the participant from the book, and
 * `dismiss` empties it.
 */
#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"

#include "Characters/BananaTree/BananaTreeModel.h"
#include "Characters/Monkey/MonkeyModel.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Kind = MonkeyHuntPhase::Kind;
using PickupKind = BananaTreePickupPhase::Kind;

MonkeyModel* monkeyOf(const Participant& p) { return exactModel<MonkeyModel>(p); }
BananaTreeModel* treeOf(const Participant& p) { return exactModel<BananaTreeModel>(p); }

// A creature is free only while its panel is shown and neither the user nor another creature holds
// it.
bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

// Bottom-centre of the frame. Climbing raises y below, so minY is the bottom edge where the feet
// are.
DesktopPoint feetOf(const Participant& p) {
    const DesktopRect frame = p.panelFrame();
    return {frame.midX(), frame.minY()};
}

// Linear scans that skip null entries; the first match wins. Lookups use the numeric participant
// id here, and the string interaction id that hunt phases store in the overload below.
Participant* participant(std::uint64_t id, std::span<Participant* const> among) {
    for (Participant* p : among) {
        if (p && p->participantId() == id) return p;
    }
    return nullptr;
}

Participant* participant(const std::string& id, std::span<Participant* const> among) {
    for (Participant* p : among) {
        if (p && InteractionHosts::interactionId(*p) == id) return p;
    }
    return nullptr;
}

double cornerFacing(MonkeyPerchCorner corner) { return corner == MonkeyPerchCorner::topRight ? 1 : -1; }

}  // namespace

// Null hosts fall back to the window-controller hosts.
MonkeyBananaTreeInteractionCoordinator::MonkeyBananaTreeInteractionCoordinator(std::shared_ptr<InteractionHosts> hosts)
    : hosts_(hosts ? std::move(hosts) : InteractionHosts::windowControllers()) {}

void MonkeyBananaTreeInteractionCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<MonkeyBananaTreeInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::monkeyBananaTree);
}

MonkeyBananaTreeInteractionCoordinator* MonkeyBananaTreeInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<MonkeyBananaTreeInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::monkeyBananaTree);
}

bool MonkeyBananaTreeInteractionCoordinator::handles(const Participant& source) {
    return monkeyOf(source) || treeOf(source);
}

void MonkeyBananaTreeInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Both lists are rebuilt from scratch each pass, so a creature that is gone never lingers;
    // clearing keeps their capacity.
    monkeys_.clear();
    trees_.clear();
    for (Participant* p : participants) {
        if (!p) continue;
        if (const MonkeyModel* monkey = monkeyOf(*p)) {
            // A free idle monkey counts as eligible even while hunting or holding a banana, but
            // only one with neither may be given a new reservation.
            const bool eligible = isFree(*p) && monkey->state() == MonkeyState::idle;
            monkeys_.push_back({.id = p->participantId(),
                                .position = feetOf(*p),
                                .screenId = hosts_->screenIdentifier(*p),
                                .isEligible = eligible,
                                .canAcquireReservation = eligible && !monkey->isInHunt() && !monkey->hasBanana()});
        } else if (const BananaTreeModel* tree = treeOf(*p)) {
            // A tree is present when free and idle, and takes a reservation only while its pickup
            // is available.
            const bool present = isFree(*p) && tree->state() == BananaTreeState::idle;
            trees_.push_back({.id = p->participantId(),
                              .position = feetOf(*p),
                              .screenId = hosts_->screenIdentifier(*p),
                              .isPresent = present,
                              .acceptsReservation = present && tree->pickupPhase().kind == PickupKind::available});
        }
    }
    interaction_.replaceParticipants(monkeys_, trees_);
    apply(interaction_.refreshReservations(), participants);
}

void MonkeyBananaTreeInteractionCoordinator::apply(const MonkeyBananaReservationRefresh& refresh,
                                                   std::span<Participant* const> participants) {
    // The order is releases, then assignments, then the sweep. A monkey both released and assigned
    // in one refresh therefore ends with the new hunt.
    for (std::uint64_t released : refresh.releases) {
        if (Participant* p = participant(released, participants)) {
            if (MonkeyModel* monkey = monkeyOf(*p)) monkey->cancelHunt();
        }
    }
    for (const MonkeyBananaReservationAssignment& assignment : refresh.assignments) {
        Participant* monkeyHost = participant(assignment.monkeyId, participants);
        Participant* treeHost = participant(assignment.treeId, participants);
        MonkeyModel* monkey = monkeyHost ? monkeyOf(*monkeyHost) : nullptr;
        BananaTreeModel* tree = treeHost ? treeOf(*treeHost) : nullptr;
        if (!monkey || !tree) continue;
        const std::string treeId = InteractionHosts::interactionId(*treeHost);
        const MonkeyHuntPhase& phase = monkey->huntPhase();
        // The hunt restarts only when the monkey is not already hunting this tree, so an ongoing
        // walk or pick is not reset on every pass.
        if (!(phase.isTreeHunt() && phase.treeId == treeId)) monkey->beginSeekingTree(treeId);
        // Reserving only an available tree leaves a reserved or resting tree untouched.
        if (tree->pickupPhase().kind == PickupKind::available) tree->reserve(assignment.monkeyId);
    }
    // Reconciles the models with the book: a reserved tree with no owner in the book is released,
    // and a tree-hunting monkey with no reservation cancels.
    for (Participant* p : participants) {
        if (!p) continue;
        if (BananaTreeModel* tree = treeOf(*p)) {
            if (tree->pickupPhase().kind == PickupKind::reserved && !interaction_.reservationOwner(p->participantId())) {
                tree->releaseReservation();
            }
        } else if (MonkeyModel* monkey = monkeyOf(*p)) {
            if (monkey->isInTreeHunt() && !interaction_.reservation(p->participantId())) monkey->cancelHunt();
        }
    }
}

bool MonkeyBananaTreeInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // The return value is whatever the monkey's phase step or the tree's cooldown step reports.
    // Other sources report false.
    if (MonkeyModel* monkey = monkeyOf(context.source)) return tickMonkey(*monkey, context.source, context, deltaTime);
    if (BananaTreeModel* tree = treeOf(context.source)) return tree->stepPickupCooldown(deltaTime);
    return false;
}

MonkeyPerchLayout MonkeyBananaTreeInteractionCoordinator::perchLayout(const Participant& monkey) const {
    const DesktopRect frame = monkey.panelFrame();
    // With no visible frame, the playfield is an empty rectangle.
    return {.playfield = hosts_->visibleFrame(monkey).value_or(DesktopRect{}),
            .panelSize = {frame.width, frame.height},
            .edgeInset = MonkeyPerchGeometry::edgeInset,
            .topInset = MonkeyPerchGeometry::topInset};
}

void MonkeyBananaTreeInteractionCoordinator::cancelTreeHunt(MonkeyModel& monkey, const Participant& source) {
    // The book is cleared before the model, so the next pass sees neither side of the reservation.
    interaction_.cancelReservation(source.participantId());
    monkey.cancelHunt();
}

void MonkeyBananaTreeInteractionCoordinator::walkToward(Participant& source, double goalX, double limit) {
    const double dx = goalX - source.panelFrame().midX();
    // The step never passes the goal: dx −30 with limit 12 nudges −12, dx 5 nudges 5, and dx 0
    // nudges nothing.
    const double step = std::min(std::abs(dx), limit);
    if (step > 0) source.nudgeFrame({dx > 0 ? step : -step, 0});
}

void MonkeyBananaTreeInteractionCoordinator::snapToPerch(Participant& source, DesktopPoint targetOrigin) {
    // No placement call when the panel is already at the target.
    if (source.panelFrame().origin() == targetOrigin) return;
    hosts_->placeFrame(source, targetOrigin);
}

bool MonkeyBananaTreeInteractionCoordinator::tickMonkey(MonkeyModel& monkey, Participant& source,
                                                        const GlimmetInteractionContext& context, double deltaTime) {
    // A non-finite delta counts as 0 and the rest are clamped to [0, 0.05], so a stall moves a
    // monkey at most 0.05 × speed. The pick beat and the reaction still get the raw deltaTime.
    const double dt = std::clamp(std::isfinite(deltaTime) ? deltaTime : 0.0, 0.0, 0.05);
    const MonkeyTuning& tuning = monkey.tuning();
    const MonkeyHuntPhase phase = monkey.huntPhase();
    switch (phase.kind) {
    // Seeking lasts one tick before walking starts.
    case Kind::seekingTree: monkey.beginWalkingToTree(phase.treeId); return true;
    case Kind::walkingToTree: {
        Participant* treeHost = participant(phase.treeId, context.participants);
        BananaTreeModel* tree = treeHost ? treeOf(*treeHost) : nullptr;
        // The walk ends when the tree is gone, held or shown elsewhere, or no longer idle.
        if (!tree || !isFree(*treeHost) || tree->state() != BananaTreeState::idle) {
            cancelTreeHunt(monkey, source);
            return true;
        }
        const double dx = treeHost->panelFrame().midX() - source.panelFrame().midX();
        // A dx within 0.001 leaves the facing as it was.
        if (std::abs(dx) > 0.001) monkey.faceToward(dx);
        // Within pickupRadius, the monkey and the tree start the pick beat together. Otherwise the
        // monkey walks at most dt × walkSpeed.
        if (std::abs(dx) <= tuning.pickupRadius) {
            monkey.beginPickingBanana(phase.treeId);
            tree->beginPickBeat(source.participantId());
        } else {
            walkToward(source, treeHost->panelFrame().midX(), dt * tuning.walkSpeed);
        }
        return true;
    }
    case Kind::pickingBanana: {
        Participant* treeHost = participant(phase.treeId, context.participants);
        BananaTreeModel* tree = treeHost ? treeOf(*treeHost) : nullptr;
        // While picking, only the tree's existence is checked, not whether it is free or idle.
        if (!tree) {
            cancelTreeHunt(monkey, source);
            return true;
        }
        // When the beat finishes, the reservation is completed in the book and the tree completes
        // its pickup. The journey corner is chosen by selectCorner from the monkey's x and
        // playfield, with topLeft passed as the third argument.
        if (monkey.advancePickBeat(deltaTime)) {
            interaction_.completeReservation(source.participantId());
            tree->completePickup();
            monkey.beginSnackJourney(MonkeyPerchGeometry::selectCorner(
                source.panelFrame().midX(), perchLayout(source).playfield, MonkeyPerchCorner::topLeft));
        }
        return true;
    }
    case Kind::walkingToEdge: {
        // Arrival within edgeArrivalRadius of the corner's edge x starts the climb.
        const double goalX = MonkeyPerchGeometry::edgeFeetX(phase.corner, perchLayout(source));
        // A top-right corner faces +1 and every other corner −1.
        monkey.faceToward(cornerFacing(phase.corner));
        if (std::abs(goalX - source.panelFrame().midX()) <= tuning.edgeArrivalRadius) {
            monkey.beginClimbing(phase.corner);
        } else {
            walkToward(source, goalX, dt * tuning.walkSpeed);
        }
        return true;
    }
    case Kind::climbing:
    case Kind::descending: {
        const bool down = phase.kind == Kind::descending;
        const MonkeyPerchLayout layout = perchLayout(source);
        const DesktopPoint goal = MonkeyPerchGeometry::clampedPanelOrigin(
            MonkeyPerchGeometry::panelOrigin(phase.corner, layout, down), layout.panelSize, layout.playfield);
        monkey.faceToward(cornerFacing(phase.corner));
        const double y = source.panelFrame().y;
        // Slop ends the move early: with goal y 700 and slop 2, a climb arrives at y ≥ 698, and
        // snapToPerch then sets the exact origin.
        const bool arrived = down ? y <= goal.y + tuning.perchArrivalSlop : y >= goal.y - tuning.perchArrivalSlop;
        if (arrived) {
            if (down) {
                monkey.finishDescentRecovery();
            } else {
                monkey.beginPerching(phase.corner);
            }
            snapToPerch(source, goal);
        } else {
            // The step is capped by the remaining distance, so the panel never passes the goal.
            const double step = std::min(std::abs(goal.y - y), dt * tuning.climbSpeed);
            source.nudgeFrame({0, down ? -step : step});
        }
        return true;
    }
    // Perching and awaitingDescent each last one tick.
    case Kind::perching: monkey.beginEating(phase.corner); return true;
    // Eating reports true only when an interrupt was requested and consumed.
    case Kind::eating: return monkey.bananaInterruptRequested() && monkey.consumeBananaInterruptIfNeeded();
    case Kind::reacting: return monkey.advanceReaction(deltaTime);
    case Kind::awaitingDescent: monkey.beginDescending(phase.corner); return true;
    // A monkey with no hunt reports false.
    case Kind::none: return false;
    }
    return false;
}

void MonkeyBananaTreeInteractionCoordinator::participantRemoved(const Participant& participant) {
    // The two checks are independent, and each removes only by participant id.
    if (monkeyOf(participant)) interaction_.removeMonkey(participant.participantId());
    if (treeOf(participant)) interaction_.removeTree(participant.participantId());
}

// A grab is handled as a removal. The dragged creature is then not free on the next pass, and the
// sweep cancels or releases its side.
void MonkeyBananaTreeInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    participantRemoved(participant);
}

// Only the book is emptied. The models keep their phases until the next pass reconciles them with
// it.
void MonkeyBananaTreeInteractionCoordinator::dismiss() { interaction_.reset(); }

}  // namespace glimmets
