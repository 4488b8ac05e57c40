/*
 * Razor's side of the shared fighter model. The base `NeonGauntletFighterModel<RazorModel,
 * RazorTraits>` calls back into the private hooks here (`resetClocks`, `endCombatPose`,
 * `stepOwnState`, `attackOnClick`) through its friend access. The public calls turn fight commands
 * and flying props into the base's `beginHit`, `beginKnockdown`, `beginPropBeat` and `transition`.
 * Each beat state keeps its own beat clock, and `displayedPoseStem` reads the state plus those
 * clocks and pose fields to name the art.
 */
#include "Characters/NeonGauntlet/RazorModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = RazorState;
namespace P = RazorPoses;

}  // namespace

// Everything goes to the shared base; Razor's beat clocks start from their default member
// initialisers.
RazorModel::RazorModel(const RazorTuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                       UnitSource randomUnit)
    : NeonGauntletFighterModel(tuning, std::move(chooseFacing), std::move(randomBlinkInterval),
                               std::move(randomUnit)) {}

// MARK: - Reading

bool RazorModel::isNeonPropSequenceBusy() const {
    // Only the four prop states count; a kick, hit or knockdown is not a prop sequence even though
    // it also runs on a beat clock.
    return state_ == S::beer || state_ == S::baton || state_ == S::trashBin || state_ == S::trashSearch;
}

std::string_view RazorModel::displayedPoseStem() const {
    switch (state_) {
    // The blink art shows only in idle, while the life reports closed eyes.
    case S::idle: return life_.eyesClosed ? P::idleBlinkStem : P::idleStem;
    case S::walking: return P::walkStems[static_cast<std::size_t>(walkFrame())];
    case S::grabbed: return P::grabbedStem;
    case S::flying: return P::flyingStem;
    case S::landing: return P::landingStem;
    case S::ambient: return P::ambient.stem(ambientPose_);
    case S::combat: return P::combat.stem(combatPose_);
    case S::kick: return P::kick.stem(kick_.beat);
    case S::hit: return P::hit.stem(hitPose_);
    case S::knockdown: return P::knockdown.stem(knockdown_.beat);
    case S::beer: return P::beer.stem(beer_.beat);
    case S::baton: return P::baton.stem(baton_.beat);
    case S::trashBin: return P::trashBin.stem(trashBin_.beat);
    case S::trashSearch: return P::trashSearch.stem(trashSearch_.beat);
    }
    // Reached only for a state value outside the listed cases, since every case returns.
    return P::idleStem;
}

// MARK: - His own states

void RazorModel::resetClocks(std::optional<RazorState> keep) {
    // A `keep` of nullopt restarts every clock, since nullopt never equals a state.
    if (keep != S::kick) kick_.restart(P::kick);
    if (keep != S::beer) {
        beer_.restart(P::beer);
        // The catch flag is cleared with the beer clock, so a later plain beer sequence does not
        // follow the catch order.
        beerCatch_ = false;
    }
    if (keep != S::baton) baton_.restart(P::baton);
    if (keep != S::trashBin) trashBin_.restart(P::trashBin);
    if (keep != S::trashSearch) trashSearch_.restart(P::trashSearch);
}

// Both the click attack and the end of a combat pose come here.
void RazorModel::startKick() { beginOwnState(S::kick); }

void RazorModel::endCombatPose() {
    // One draw against `kickFromCombatChance` (0.4 in the standard tuning); otherwise he goes back
    // to idle.
    if (life_.passes(0, tuning_.kickFromCombatChance)) {
        startKick();
    } else {
        transition(S::idle);
    }
}

void RazorModel::stepOwnState(double dt) {
    switch (state_) {
    case S::kick:
        // A false from `advance` means the last beat has run out, and `endReaction` picks where he
        // goes next.
        if (!kick_.advance(P::kick, dt)) endReaction();
        return;
    case S::beer: {
        // A caught bottle steps through `nextInCatchSequence` instead of table order; either way
        // the end of the sequence returns him to idle.
        const bool runs = beerCatch_ ? beer_.advance(P::beer, dt, P::nextInCatchSequence) : beer_.advance(P::beer, dt);
        if (!runs) transition(S::idle);
        return;
    }
    case S::baton:
        if (!baton_.advance(P::baton, dt)) transition(S::idle);
        return;
    case S::trashBin:
        if (!trashBin_.advance(P::trashBin, dt)) transition(S::idle);
        return;
    case S::trashSearch:
        if (!trashSearch_.advance(P::trashSearch, dt)) transition(S::idle);
        return;
    default: return;
    }
}

// MARK: - Fight control

bool RazorModel::fightKick() {
    if (refusesFight()) return false;
    startKick();
    return true;
}

bool RazorModel::fightHit(RazorHitPose pose) {
    if (refusesFight()) return false;
    // Only a stagger risks the knockdown draw; a hurt always plays as a hit pose.
    if (pose == RazorHitPose::stagger && life_.passes(0, tuning_.fightKnockdownAfterHeavyHitChance)) {
        return fightKnockdown();
    }
    beginHitPose(pose);
    return true;
}

// MARK: - Flying props

bool RazorModel::applyBeerBottleHit(double fromHorizontalDirection) {
    // Only standing or fighting states and an ongoing beer take a bottle hit; held, flying,
    // landing and the baton, bin and search sequences answer false unchanged.
    switch (state_) {
    case S::idle:
    case S::walking:
    case S::ambient:
    case S::combat:
    case S::kick:
    case S::hit:
    case S::knockdown:
    case S::beer: break;
    default: return false;
    }
    // Under fight control the bottle becomes a scripted hurt rather than a free hit.
    if (life_.fightControlled) return fightHit(RazorHitPose::hurt);
    // A zero or non-finite direction falls back to his facing, so NaN with facing -1 gives {-1,
    // 0}.
    const double direction =
        fromHorizontalDirection != 0 && std::isfinite(fromHorizontalDirection) ? fromHorizontalDirection : life_.facing;
    beginHit({direction, 0});
    // Success is read back from the state, because `beginHit` need not end in a hit.
    return state_ == S::hit;
}

bool RazorModel::applyTrashBinHit(double fromHorizontalDirection, double knockdownChance) {
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    // A NaN or infinite chance becomes 0.55, and finite values are clamped, so 1.7 acts as 1.
    const double chance = std::isfinite(knockdownChance) ? std::clamp(knockdownChance, 0.0, 1.0) : 0.55;
    const bool knocksDown = life_.passes(0, chance);
    // Toward where the bin came from.
    const double toward = fromHorizontalDirection == 0 ? life_.facing : -fromHorizontalDirection;
    // Snaps facing to ±1: a toward of -0.3 gives -1, 2 gives 1, and NaN also gives -1; a zero
    // toward leaves facing as it was.
    if (toward != 0) life_.facing = (toward < 0 || std::isnan(toward)) ? -1.0 : 1.0;
    if (life_.fightControlled) return knocksDown ? fightKnockdown() : fightHit(RazorHitPose::stagger);
    if (knocksDown) {
        beginKnockdown();
        return true;
    }
    beginHit({toward, 0});
    return state_ == S::hit || state_ == S::knockdown;
}

bool RazorModel::beginBeerBottleCatchSequence(double fromHorizontalDirection) {
    // The catch fields are set only after `beginPropBeat` succeeds, so a refused catch changes
    // nothing.
    if (!beginPropBeat(S::beer)) return false;
    faceToward(fromHorizontalDirection);
    beerCatch_ = true;
    // Starting at inspect skips ready, pickup and holdLow, and the flag makes each step follow the
    // catch order from there.
    beer_.beat = RazorBeerBeat::inspect;
    return true;
}

// MARK: - World objects

GlimmetWorldObjectCapabilities RazorModel::worldObjectResponseCapabilities() const {
    // Razor answers the bottle, baton and heavy kinds; Vovad's list lacks the baton.
    return {GlimmetWorldObjectCapability::improvisedBottle, GlimmetWorldObjectCapability::improvisedBaton,
            GlimmetWorldObjectCapability::improvisedHeavy};
}

bool RazorModel::beginBeerBottleSequence() { return beginPropBeat(S::beer); }
bool RazorModel::beginPoliceBatonSequence() { return beginPropBeat(S::baton); }
bool RazorModel::beginTrashBinSequence() { return beginPropBeat(S::trashBin); }
bool RazorModel::beginTrashSearchSequence() { return beginPropBeat(S::trashSearch); }

}  // namespace glimmets
