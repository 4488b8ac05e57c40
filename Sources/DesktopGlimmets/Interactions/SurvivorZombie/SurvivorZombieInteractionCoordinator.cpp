/*
 * Pairs survivors with zombies, drives one staged fight at a time, and runs the aftermath for
 * whoever loses. Each world pass starts in beginWorldInteractionPass, which rebuilds the two
 * pairing maps from the eligible participants. tick then sends each source to tickSurvivor or
 * tickZombie. The survivor's tick keeps its distance, starts the fight and steps it through its
 * phases, while the encounter zombie waits. When the fight resolves, a random draw picks the loser
 * and a live outcome keyed by the loser's id is advanced on that loser's own ticks until recovery,
 * conversion or rescue. Removal, direct manipulation and dismiss drop pairs, the encounter and
 * outcomes, and hide the host markers.
 */
#include "Interactions/SurvivorZombie/SurvivorZombieInteractionCoordinator.h"

#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"
#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/SurvivorZombie/SurvivorZombieRequests.h"
#include "Motion/GlimmetPairAssignment.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace glimmets {

namespace {

using namespace SurvivorZombieParticipants;
using Coordinator = SurvivorZombieInteractionCoordinator;
using Participant = GlimmetInteractionParticipant;
using Phase = Coordinator::EncounterPhase;
using OutcomePhase = SurvivorZombieOutcomeSession::Phase;
using OutcomeEvent = SurvivorZombieOutcomeSession::Event;

// Null when the participant is not a window controller, and every caller then does nothing.
GlimmetWindowController* hostOf(Participant& p) { return dynamic_cast<GlimmetWindowController*>(&p); }

// The application's hosts: the creature's marks and markers, and the roster's conversion.
Coordinator::Host withDefaults(Coordinator::Host host) {
    // Turns a companion setter into a host callback; participants that are not window controllers
    // are ignored.
    auto marks = [](void (SurvivorZombieHostCompanion::*set)(GlimmetWindowController&, bool)) {
        return [set](Participant& p, bool visible) {
            if (GlimmetWindowController* controller = hostOf(p)) (SurvivorZombieHostCompanion::of(*controller).*set)(*controller, visible);
        };
    };
    // Only empty callbacks are filled, so a Host passed in by the caller keeps its own.
    if (!host.setBurialMoundVisible) host.setBurialMoundVisible = marks(&SurvivorZombieHostCompanion::setBurialMoundVisible);
    if (!host.setSurvivorSaveVisible) host.setSurvivorSaveVisible = marks(&SurvivorZombieHostCompanion::setSurvivorSaveVisible);
    if (!host.setSurvivorRestoreVisible) {
        host.setSurvivorRestoreVisible = marks(&SurvivorZombieHostCompanion::setSurvivorRestoreVisible);
    }
    if (!host.convertedFromSurvivorSpeciesId) {
        // Gives nullopt when there is no controller or no companion, which keeps the restore
        // marker hidden in applyRestoreMarkerRule.
        host.convertedFromSurvivorSpeciesId = [](const Participant& p) -> std::optional<std::string> {
            const auto* controller = dynamic_cast<const GlimmetWindowController*>(&p);
            const auto* marks = controller ? controller->companion<SurvivorZombieHostCompanion>() : nullptr;
            return marks ? marks->convertedFromSurvivorSpeciesId() : std::nullopt;
        };
    }
    if (!host.requestSurvivorConversion) {
        // Conversion is requested through the shared roster, not through the roster this
        // coordinator is installed in.
        host.requestSurvivorConversion = [](Participant& p) {
            if (GlimmetWindowController* controller = hostOf(p)) {
                SurvivorZombieRequests::requestSurvivorConversion(GlimmetRoster::shared(), *controller);
            }
        };
    }
    return host;
}

// Linear scan that skips null entries; gives nullptr when the id is not in this pass.
Participant* findIn(std::span<Participant* const> participants, std::uint64_t id) {
    for (Participant* p : participants) {
        if (p && p->participantId() == id) return p;
    }
    return nullptr;
}

}  // namespace

Coordinator::SurvivorConstants Coordinator::constants(SurvivorProfile profile) {
    // The scout has no closeInDistance, so keepDistance only ever backs it away. The other profile
    // retreats below 126, closes in above 168 and holds between them. knockBack works out to 32.4
    // for the scout and 39.6 for the other profile, and it pushes the zombie when the swing lands.
    if (profile == SurvivorProfile::scout) {
        return {.keepAwayDistance = 212, .retreatSpeed = 52, .closeInDistance = std::nullopt, .approachSpeed = 0,
                .encounterStartDistance = 220, .knockBack = 0.12 * 270};
    }
    return {.keepAwayDistance = 126, .retreatSpeed = 28, .closeInDistance = 168, .approachSpeed = 58,
            .encounterStartDistance = 190, .knockBack = 0.12 * 330};
}

Coordinator::ZombieConstants Coordinator::constants(ZombieProfile profile) {
    // The shambler moves at 44 near and far; the other profile sprints at 126 within
    // rusherSprintDistance and walks at 54 beyond it.
    if (profile == ZombieProfile::shambler) return {.stopDistance = 158, .nearSpeed = 44, .farSpeed = 44, .knockBack = 16};
    return {.stopDistance = 146, .nearSpeed = 126, .farSpeed = 54, .knockBack = 20};
}

// An empty randomUnit falls back to motion::systemUnitRandom, so the outcome draw always has a
// source.
Coordinator::SurvivorZombieInteractionCoordinator(UnitRandom randomUnit, Host host)
    : randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)),
      host_(withDefaults(std::move(host))) {}

void Coordinator::installIn(GlimmetRoster& roster, std::shared_ptr<Coordinator> coordinator) {
    // With no coordinator given, an existing install is kept; a given coordinator always replaces
    // the slot.
    if (!coordinator && installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::survivorZombie,
                          coordinator ? std::move(coordinator) : std::make_shared<Coordinator>());
    SurvivorZombieHostCompanion::setMarkerActions({
        .wakeBuriedZombie = [](GlimmetWindowController& zombie) {
            // The marker actions look up the installed coordinator when they fire, so they do
            // nothing once none is installed; restore goes straight to the request helpers.
            if (Coordinator* coordinator = installed(GlimmetRoster::shared())) coordinator->wakeBuriedZombieEarly(zombie);
        },
        .rescueInfectedSurvivor = [](GlimmetWindowController& survivor) {
            if (Coordinator* coordinator = installed(GlimmetRoster::shared())) coordinator->rescueInfectedSurvivor(survivor);
        },
        .restoreSurvivor = [](GlimmetWindowController& zombie) {
            SurvivorZombieRequests::requestSurvivorRestore(GlimmetRoster::shared(), zombie);
        },
    });
}

Coordinator* Coordinator::installed(const GlimmetRoster& roster) {
    // Null when the slot is empty or holds another coordinator type.
    return dynamic_cast<Coordinator*>(roster.coordinator(GlimmetInteractionCoordinatorSlot::survivorZombie));
}

bool Coordinator::handles(const Participant& source) { return survivorOf(source) || zombieOf(source); }

std::optional<std::uint64_t> Coordinator::assignedZombie(const Participant& survivor) const {
    // Read from the map that refreshAssignments last rebuilt, so it can be one pass stale.
    const auto found = survivorToZombie_.find(survivor.participantId());
    if (found == survivorToZombie_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::uint64_t> Coordinator::assignedSurvivor(const Participant& zombie) const {
    const auto found = zombieToSurvivor_.find(zombie.participantId());
    if (found == zombieToSurvivor_.end()) return std::nullopt;
    return found->second;
}

const Coordinator::LiveOutcome* Coordinator::liveOutcome(const Participant& participant) const {
    const auto found = liveOutcomes_.find(participant.participantId());
    return found == liveOutcomes_.end() ? nullptr : &found->second;
}

bool Coordinator::isEncounterEligible(const Participant& participant) const {
    // A combat-locked creature stays eligible only if it belongs to the running encounter, which
    // keeps the fighting pair assigned while shutting out others. A survivor in victory is never
    // eligible.
    if (!isFree(participant) || participant.behavior().isAirborne()) return false;
    if (const SurvivorModel* survivor = survivorOf(participant)) {
        return !survivor->isPairInteractionLocked() && !survivor->isOutcomeInteractionLocked() &&
               survivor->state() != SurvivorState::victory &&
               (!survivor->isCombatInteractionLocked() || encounterSurvivor_.get() == &participant);
    }
    if (const ZombieModel* zombie = zombieOf(participant)) {
        return !zombie->isPairInteractionLocked() && !zombie->isOutcomeInteractionLocked() &&
               (!zombie->isCombatInteractionLocked() || encounterZombie_.get() == &participant);
    }
    return false;
}

// MARK: Pairing

void Coordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Runs before the pass's ticks, so every tick in the pass sees the same pairing.
    refreshAssignments(participants);
}

void Coordinator::refreshAssignments(std::span<Participant* const> participants) {
    GlimmetRuntimeMetrics::recordPairAssignmentEvaluation();
    std::vector<Participant*> survivors;
    std::vector<Participant*> zombies;
    for (Participant* p : participants) {
        // isEncounterEligible is false for anything that is neither kind, so the zombies list
        // holds only zombies.
        if (!p || !isEncounterEligible(*p)) continue;
        (survivorOf(*p) ? survivors : zombies).push_back(p);
    }
    std::map<std::uint64_t, std::uint64_t> kept;
    std::map<std::uint64_t, std::uint64_t> keptInverse;
    std::vector<Participant*> unpairedSurvivors;
    for (Participant* survivor : survivors) {
        const auto previous = survivorToZombie_.find(survivor->participantId());
        Participant* zombie = nullptr;
        // A previous pair survives only if its zombie is still eligible, within
        // assignmentReleaseDistance, and not already kept for another survivor in this pass.
        if (previous != survivorToZombie_.end() && !keptInverse.contains(previous->second)) {
            const auto it = std::find_if(zombies.begin(), zombies.end(),
                                         [&](Participant* z) { return z->participantId() == previous->second; });
            if (it != zombies.end() && distance(*survivor, **it) <= assignmentReleaseDistance) zombie = *it;
        }
        if (zombie) {
            kept[survivor->participantId()] = zombie->participantId();
            keptInverse[zombie->participantId()] = survivor->participantId();
        } else {
            unpairedSurvivors.push_back(survivor);
        }
    }
    // Both maps are replaced, so any pair not kept above is dropped here.
    survivorToZombie_ = std::move(kept);
    zombieToSurvivor_ = std::move(keptInverse);
    std::vector<Participant*> unpairedZombies;
    for (Participant* zombie : zombies) {
        if (!zombieToSurvivor_.contains(zombie->participantId())) unpairedZombies.push_back(zombie);
    }
    // New pairs need at least one free creature on each side.
    if (unpairedSurvivors.empty() || unpairedZombies.empty()) return;
    // Rows are the unpaired survivors and columns the unpaired zombies. The left and right indices
    // that optimal returns map back into these two lists, and detectionDistance is passed as its
    // limit.
    GlimmetPairAssignment::DistanceMatrix matrix(unpairedSurvivors.size());
    for (std::size_t row = 0; row < unpairedSurvivors.size(); ++row) {
        matrix[row].reserve(unpairedZombies.size());
        for (Participant* zombie : unpairedZombies) matrix[row].push_back(distance(*unpairedSurvivors[row], *zombie));
    }
    for (const auto& pair : GlimmetPairAssignment::optimal(matrix, detectionDistance)) {
        const std::uint64_t survivor = unpairedSurvivors[pair.leftIndex]->participantId();
        const std::uint64_t zombie = unpairedZombies[pair.rightIndex]->participantId();
        survivorToZombie_[survivor] = zombie;
        zombieToSurvivor_[zombie] = survivor;
    }
}

Participant* Coordinator::assignedOpponent(const Participant& creature, std::span<Participant* const> participants) const {
    // Gives an opponent only when the mapped id is present in this pass and is still of the
    // opposite kind; otherwise it gives nullptr.
    const bool survivor = survivorOf(creature) != nullptr;
    const auto& map = survivor ? survivorToZombie_ : zombieToSurvivor_;
    const auto found = map.find(creature.participantId());
    if (found == map.end()) return nullptr;
    Participant* opponent = findIn(participants, found->second);
    if (!opponent) return nullptr;
    return (survivor ? zombieOf(*opponent) != nullptr : survivorOf(*opponent) != nullptr) ? opponent : nullptr;
}

// MARK: Ticks

bool Coordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // Survivor is checked first, so a participant with both models is ticked as a survivor.
    if (survivorOf(context.source)) return tickSurvivor(context.source, context.participants, deltaTime);
    if (zombieOf(context.source)) return tickZombie(context.source, context.participants, deltaTime);
    return false;
}

bool Coordinator::tickSurvivor(Participant& survivor, std::span<Participant* const> participants, double deltaTime) {
    // A creature with a live outcome is driven only by its aftermath.
    if (tickOutcomeIfNeeded(survivor, deltaTime)) return true;
    SurvivorModel& model = *survivorOf(survivor);
    const bool isEncounterSurvivor = encounterSurvivor_.get() == &survivor;
    const auto dropFocus = [&model] { model.endThreatFocus(); };
    if (!isEncounterEligible(survivor)) {
        // A still-locked survivor keeps returning true, so the tick stays claimed while it
        // unwinds.
        const bool held = model.isThreatLocked() || model.isCombatInteractionLocked();
        return standDown(isEncounterSurvivor, held, held, dropFocus);
    }
    Participant* zombie = assignedOpponent(survivor, participants);
    // With no opponent, ending a running encounter returns true; otherwise the survivor drops
    // focus and returns whether its threat lock is still held.
    if (!zombie) return standDown(isEncounterSurvivor, true, model.isThreatLocked(), dropFocus);
    const double dx = centreX(*zombie) - centreX(survivor);
    const double gap = distance(survivor, *zombie);
    if (encounterPhase_ != Phase::idle) {
        // Only one encounter runs at a time, so while any runs, every other survivor returns false
        // here with no focus or spacing.
        if (!isEncounterSurvivor || encounterZombie_.get() != zombie) return false;
        if (gap > assignmentReleaseDistance) {
            endEncounter();
            return true;
        }
        return tickAuthoredEncounter(survivor, *zombie, deltaTime);
    }
    // The cooldown is shared, and each idle survivor tick takes its own deltaTime off it, so
    // several idle survivors drain it faster.
    encounterCooldownRemaining_ = std::max(0.0, encounterCooldownRemaining_ - deltaTime);
    ZombieModel& target = *zombieOf(*zombie);
    bool driven = model.focusOnThreat(dx);
    target.focusOnTarget(-dx);
    // keepDistance is called before the || so it runs even when focus already drove the survivor.
    driven = keepDistance(survivor, gap, dx, clampedStep(deltaTime)) || driven;
    const SurvivorConstants own = constants(model.profile());
    // The start distance is 220 for the scout and 190 otherwise. Focus is applied again after
    // beginCombatEncounter so both face each other from the first frame.
    if (gap <= own.encounterStartDistance && encounterCooldownRemaining_ == 0 && isEncounterEligible(*zombie)) {
        encounterSurvivor_ = survivor.handle();
        encounterZombie_ = zombie->handle();
        encounterPhase_ = Phase::notice;
        encounterElapsed_ = 0;
        model.beginCombatEncounter();
        target.beginCombatEncounter();
        model.focusOnThreat(dx);
        target.focusOnTarget(-dx);
        return true;
    }
    return driven;
}

bool Coordinator::standDown(bool inEncounter, bool heldIfEnded, bool heldIfDropped,
                            const std::function<void()>& dropFocus) {
    // The two held flags let callers choose what to return for each path.
    if (inEncounter) {
        endEncounter();
        return heldIfEnded;
    }
    dropFocus();
    return heldIfDropped;
}

bool Coordinator::keepDistance(Participant& survivor, double gap, double dx, double step) {
    const SurvivorConstants own = constants(survivorOf(survivor)->profile());
    double move = 0;
    // Each step is capped at the remaining shortfall so it never overshoots. For a scout at gap
    // 200 with a step of 1/60 s, it retreats min(52/60 ≈ 0.87, 12) = 0.87 points away from the
    // zombie. The gap is the full distance, but the move is horizontal only.
    if (gap < own.keepAwayDistance) {
        move = -sign(dx) * std::min(own.retreatSpeed * step, own.keepAwayDistance - gap);
    } else if (own.closeInDistance && gap > *own.closeInDistance) {
        move = sign(dx) * std::min(own.approachSpeed * step, gap - *own.closeInDistance);
    }
    // No move inside the band, for example a scout at 212 or more, or the other profile between
    // 126 and 168.
    if (move == 0) return false;
    survivor.nudgeFrame({move, 0});
    return true;
}

bool Coordinator::tickZombie(Participant& zombie, std::span<Participant* const> participants, double deltaTime) {
    // The restore marker is rechecked on every zombie tick, before any early return.
    applyRestoreMarkerRule(zombie);
    if (tickOutcomeIfNeeded(zombie, deltaTime)) return true;
    ZombieModel& model = *zombieOf(zombie);
    const bool isEncounterZombie = encounterZombie_.get() == &zombie;
    // The encounter zombie yields because the survivor's tick drives both fighters.
    if (encounterPhase_ != Phase::idle && isEncounterZombie) return false;
    const auto dropFocus = [&model] { model.endTargetFocus(); };
    if (!isEncounterEligible(zombie)) {
        const bool held = model.isTargetLocked() || model.isCombatInteractionLocked();
        return standDown(isEncounterZombie, held, held, dropFocus);
    }
    Participant* survivor = assignedOpponent(zombie, participants);
    if (!survivor) return standDown(isEncounterZombie, true, model.isTargetLocked(), dropFocus);
    // While another pair fights, paired zombies return here before taking focus.
    if (encounterPhase_ != Phase::idle) return false;
    const double dxz = centreX(*survivor) - centreX(zombie);
    bool driven = model.focusOnTarget(dxz);
    const ZombieConstants own = constants(model.profile());
    // Zombies move only in the alert state.
    if (model.state() != ZombieState::alert) return driven;
    const double gap = distance(zombie, *survivor);
    const double reach = (gap <= rusherSprintDistance ? own.nearSpeed : own.farSpeed) * clampedStep(deltaTime);
    // The horizontal step stops at stopDistance. For example, with the other profile at |dxz| 150,
    // stop 146 and reach 126/60 = 2.1, it moves min(2.1, 4) = 2.1; at 147 it moves 1.
    const double across = std::max(0.0, std::min(reach, std::abs(dxz) - own.stopDistance));
    const double up = verticalApproach(zombie, *survivor, reach);
    // A vertical move alone still counts as driven.
    if (across > 0 || up != 0) {
        zombie.nudgeFrame({sign(dxz) * across, up});
        driven = true;
    }
    return driven;
}

// Without ground gravity either of them may stand off the floor. The fight starts on the distance between
// the centres, so the zombie also rises or sinks to the survivor's height, or a pair on different heights
// would never meet (and would fight apart).
double Coordinator::verticalApproach(const Participant& zombie, const Participant& survivor, double reach) {
    const ZombieModel* model = zombieOf(zombie);
    // Gives 0 for a non-zombie and for a roaming context that locks to the floor.
    if (!model || (model->roamingContext() && model->roamingContext()->locksToFloor)) return 0;
    const double dy = survivor.panelFrame().midY() - zombie.panelFrame().midY();
    // The step is capped at the height difference: with dy -5 and reach 2 the move is -2, and with
    // dy 1 it is 1.
    return sign(dy) * std::min(reach, std::abs(dy));
}

void Coordinator::applyRestoreMarkerRule(Participant& zombie) {
    const ZombieModel* model = zombieOf(zombie);
    // The marker shows only for a converted zombie whose panel is visible and which is outside an
    // outcome.
    const bool show = model && host_.convertedFromSurvivorSpeciesId(zombie).has_value() && zombie.isPanelVisible() &&
                      !model->isOutcomeInteractionLocked();
    host_.setSurvivorRestoreVisible(zombie, show);
}

// MARK: The fight

void Coordinator::enterPhase(Phase phase) {
    encounterPhase_ = phase;
    // Resetting elapsed makes each phase time itself from its own entry.
    encounterElapsed_ = 0;
}

bool Coordinator::tickAuthoredEncounter(Participant& survivor, Participant& zombie, double deltaTime) {
    encounterElapsed_ += clampedStep(deltaTime);
    SurvivorModel& fighter = *survivorOf(survivor);
    ZombieModel& foe = *zombieOf(zombie);
    const double dx = centreX(zombie) - centreX(survivor);
    // s is taken once per tick: the zombie is knocked along +s, away from the survivor, and the
    // survivor along -s.
    const double s = sign(dx);
    fighter.focusOnThreat(dx);
    foe.focusOnTarget(-dx);
    // The zombie keeps matching height during the fight, at its near speed.
    if (const double rise = verticalApproach(zombie, survivor, constants(foe.profile()).nearSpeed * clampedStep(deltaTime));
        rise != 0) {
        zombie.nudgeFrame({0, rise});
    }
    const SurvivorTuning& st = fighter.tuning();
    const ZombieTuning& zt = foe.tuning();
    // The phases run notice, squareOff, survivorWindup, survivorSwing, zombieHit, zombieCounter,
    // survivorHit, resolve, and each waits for its own tuned duration before it hands over.
    switch (encounterPhase_) {
        case Phase::idle: return false;
        case Phase::notice:
            if (encounterElapsed_ >= noticeDuration) {
                fighter.beginCombatReady(dx);
                foe.beginCombatReady(-dx);
                enterPhase(Phase::squareOff);
            }
            break;
        case Phase::squareOff:
            // Spacing is kept while both stand ready.
            keepDistance(survivor, distance(survivor, zombie), dx, clampedStep(deltaTime));
            if (encounterElapsed_ >= st.combatReadyDuration) {
                fighter.beginWindup(dx);
                enterPhase(Phase::survivorWindup);
            }
            break;
        case Phase::survivorWindup:
            if (encounterElapsed_ >= st.windupDuration) {
                fighter.beginSwing(dx);
                enterPhase(Phase::survivorSwing);
            }
            break;
        case Phase::survivorSwing:
            if (encounterElapsed_ >= st.swingDuration) {
                foe.beginCombatHit(s);
                // The zombie is pushed by the survivor profile's knockBack, for example 32.4
                // points for a scout.
                zombie.nudgeFrame({s * constants(fighter.profile()).knockBack, 0});
                enterPhase(Phase::zombieHit);
            }
            break;
        case Phase::zombieHit:
            if (encounterElapsed_ >= zt.combatHitDuration) {
                foe.beginCombatAttack(-dx);
                enterPhase(Phase::zombieCounter);
            }
            break;
        case Phase::zombieCounter:
            if (encounterElapsed_ >= zt.attackDuration) {
                fighter.beginCombatHit(-s);
                // The survivor is pushed by the zombie profile's knockBack: 16 for a shambler, 20
                // otherwise.
                survivor.nudgeFrame({-s * constants(foe.profile()).knockBack, 0});
                enterPhase(Phase::survivorHit);
            }
            break;
        case Phase::survivorHit:
            if (encounterElapsed_ >= st.combatHitDuration) enterPhase(Phase::resolve);
            break;
        case Phase::resolve:
            if (encounterElapsed_ >= resolveDuration) beginOutcomeAfterResolve(survivor, zombie);
            break;
    }
    // True for every running phase; only idle gives false.
    return true;
}

void Coordinator::beginOutcomeAfterResolve(Participant& survivor, Participant& zombie) {
    // The encounter is cleared and the cooldown restarted before the outcome is set up. The
    // survivor wins when draw < survivorWinChance, so with a chance of 0.6 every draw in [0, 0.6)
    // is a win.
    const double draw = randomUnit_();
    SurvivorModel& fighter = *survivorOf(survivor);
    ZombieModel& foe = *zombieOf(zombie);
    fighter.endCombatEncounter();
    foe.endCombatEncounter();
    encounterPhase_ = Phase::idle;
    encounterElapsed_ = 0;
    encounterCooldownRemaining_ = encounterCooldownDuration;
    encounterSurvivor_ = {};
    encounterZombie_ = {};
    // The winner gets no outcome entry; a winning survivor enters victory, which makes it
    // ineligible for new encounters.
    const bool survivorWins = draw < SurvivorZombieOutcome::survivorWinChance(fighter.profile(), foe.profile());
    if (survivorWins) {
        fighter.beginVictory();
        foe.beginOutcomeDefeat();
        liveOutcomes_[zombie.participantId()] = {SurvivorZombieOutcomeSession::zombieDefeat(), {}, zombie.handle()};
    } else {
        fighter.beginOutcomeDefeat();
        // The outcome is keyed by the loser's id and holds only the loser's handle. A beaten
        // survivor shows the save marker at once.
        liveOutcomes_[survivor.participantId()] = {SurvivorZombieOutcomeSession::survivorDefeat(), survivor.handle(), {}};
        host_.setSurvivorSaveVisible(survivor, true);
    }
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::encounterResolved(
        survivorWins ? SurvivorZombieEncounterWinner::survivor : SurvivorZombieEncounterWinner::zombie));
}

// MARK: Aftermath

bool Coordinator::tickOutcomeIfNeeded(Participant& source, double deltaTime) {
    const auto found = liveOutcomes_.find(source.participantId());
    if (found == liveOutcomes_.end()) return false;
    const double step = clampedStep(deltaTime);
    // The session is advanced on a copy and written back at the end; the erasing paths return
    // before the write-back.
    SurvivorZombieOutcomeSession session = found->second.session;
    if (!session.isZombieActor()) {
        SurvivorModel* survivor = survivorOf(source);
        // An entry drives a tick only when its stored handle points at this source and the model
        // kind matches.
        if (found->second.survivor.get() != &source || !survivor) return false;
        const SurvivorTuning& t = survivor->tuning();
        // Only the survivor durations are passed; the zombie durations are zero.
        switch (session.advance(step, 0, 0, 0, t.downedDuration, t.turningDuration)) {
            case OutcomeEvent::startTurning:
                survivor->beginTurning();
                host_.setSurvivorSaveVisible(source, true);
                break;
            case OutcomeEvent::convert:
                // The conversion may put the survivor's host away: the aftermath is over before it is asked for.
                liveOutcomes_.erase(found);
                host_.setSurvivorSaveVisible(source, false);
                survivor->completeOutcomeRecovery();
                host_.requestSurvivorConversion(source);
                return true;
            // The save marker is set to visible again on every other step.
            default: host_.setSurvivorSaveVisible(source, true); break;
        }
    } else {
        ZombieModel* zombie = zombieOf(source);
        if (found->second.zombie.get() != &source || !zombie) return false;
        const ZombieTuning& t = zombie->tuning();
        // Only the zombie durations are passed; the survivor durations are zero.
        switch (session.advance(step, t.fallDuration, t.buriedDuration, t.risingDuration, 0, 0)) {
            case OutcomeEvent::bury:
                zombie->beginBuried();
                host_.setBurialMoundVisible(source, true);
                break;
            case OutcomeEvent::rise:
                host_.setBurialMoundVisible(source, false);
                zombie->beginRising();
                break;
            case OutcomeEvent::recovered:
                zombie->completeOutcomeRecovery();
                liveOutcomes_.erase(found);
                // applyRestoreMarkerRule rechecks the restore marker after
                // completeOutcomeRecovery, with the entry already erased.
                applyRestoreMarkerRule(source);
                return true;
            default:
                // Sets the mound visible again on every tick while buried.
                if (session.phase == OutcomePhase::zombieBuried) host_.setBurialMoundVisible(source, true);
                break;
        }
    }
    found->second.session = session;
    return true;
}

void Coordinator::wakeBuriedZombieEarly(Participant& controller) {
    const auto found = liveOutcomes_.find(controller.participantId());
    ZombieModel* zombie = zombieOf(controller);
    // Does nothing unless the session and the model both say buried.
    if (found == liveOutcomes_.end() || !zombie || found->second.session.phase != OutcomePhase::zombieBuried ||
        zombie->state() != ZombieState::buried) {
        return;
    }
    // Only the session phase changes; the later outcome ticks carry on the rising from there.
    found->second.session.wakeFromBurial();
    host_.setBurialMoundVisible(controller, false);
    zombie->beginRising();
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::burialWokenEarly());
}

void Coordinator::rescueInfectedSurvivor(Participant& controller) {
    const auto found = liveOutcomes_.find(controller.participantId());
    SurvivorModel* survivor = survivorOf(controller);
    // Rescue needs a session that allows it and a survivor still under its outcome lock.
    if (found == liveOutcomes_.end() || !survivor || !found->second.session.canRescueFromInfection() ||
        !survivor->isOutcomeInteractionLocked()) {
        return;
    }
    host_.setSurvivorSaveVisible(controller, false);
    survivor->completeOutcomeRecovery();
    // Dropping the entry ends the aftermath, so conversion never happens.
    liveOutcomes_.erase(found);
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::survivorRescuedFromInfection());
}

// MARK: Endings

void Coordinator::endEncounter() {
    // Expired handles are skipped. The cooldown restarts on every call, even when no fight was
    // running.
    if (Participant* survivor = encounterSurvivor_.get()) {
        if (SurvivorModel* model = survivorOf(*survivor)) model->endCombatEncounter();
    }
    if (Participant* zombie = encounterZombie_.get()) {
        if (ZombieModel* model = zombieOf(*zombie)) model->endCombatEncounter();
    }
    encounterPhase_ = Phase::idle;
    encounterElapsed_ = 0;
    encounterCooldownRemaining_ = encounterCooldownDuration;
    encounterSurvivor_ = {};
    encounterZombie_ = {};
}

void Coordinator::removal(const Participant& participant) {
    const std::uint64_t id = participant.participantId();
    // Drops every pair that names this id on either side.
    std::erase_if(survivorToZombie_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    std::erase_if(zombieToSurvivor_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    if (encounterSurvivor_.get() == &participant || encounterZombie_.get() == &participant) endEncounter();
    // The markers are hidden through the live handles; a creature being removed is still alive here.
    auto& creature = const_cast<Participant&>(participant);
    // Only an outcome keyed by this id is cleared, so removing a winner leaves the loser's
    // aftermath running.
    if (const auto found = liveOutcomes_.find(id); found != liveOutcomes_.end()) {
        const LiveOutcome outcome = found->second;
        liveOutcomes_.erase(found);
        if (Participant* zombie = outcome.zombie.get()) host_.setBurialMoundVisible(*zombie, false);
        if (Participant* survivor = outcome.survivor.get()) host_.setSurvivorSaveVisible(*survivor, false);
    }
    // The save marker is hidden for any creature, and the restore marker for zombies.
    host_.setSurvivorSaveVisible(creature, false);
    if (zombieOf(participant)) host_.setSurvivorRestoreVisible(creature, false);
}

void Coordinator::participantRemoved(const Participant& participant) { removal(participant); }

// Grabbing a creature drops its pairing, encounter and aftermath; a later pass may pair it again.
void Coordinator::participantBeganDirectManipulation(Participant& participant) { removal(participant); }

void Coordinator::dismiss() {
    survivorToZombie_.clear();
    zombieToSurvivor_.clear();
    // The table is already empty while the host callbacks hide the markers.
    const auto outcomes = std::move(liveOutcomes_);
    liveOutcomes_.clear();
    for (const auto& [id, outcome] : outcomes) {
        if (Participant* zombie = outcome.zombie.get()) host_.setBurialMoundVisible(*zombie, false);
        if (Participant* survivor = outcome.survivor.get()) host_.setSurvivorSaveVisible(*survivor, false);
    }
    // Ending last also restarts the encounter cooldown.
    endEncounter();
}

}  // namespace glimmets
