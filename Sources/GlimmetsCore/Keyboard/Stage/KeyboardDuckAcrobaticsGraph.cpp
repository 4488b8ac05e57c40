/*
 * Decides how the duck travels between keys and which action may follow which. travelDirection
 * classifies a move as forward, reverse or lateral from its key-unit start and end. selectTravel
 * then either keeps longHop (for other families or during the cooldown) or draws an acrobatic with
 * chooseAcrobatic from the family's weighted table, and returns the updated memory.
 * allowedLandings and pickLanding choose how a move ends, and canTransition encodes the order of
 * actions. Every draw is fixed by its seed through the library's seededUnit, with separate salts
 * for travel and landing.
 */
#include "KeyboardDuckAcrobaticsGraph.h"

#include "KeyboardDuckActionSequences.h"

#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Action = KeyboardDuckActionID;
using Direction = KeyboardDuckTravelDirection;
using Family = KeyboardDuckMotionFamily;
using Candidate = KeyboardDuckAcrobaticCandidate;

// Used in both directions: toString reads the text of a case, and the parser finds the case for a
// text.
constexpr RawValueTable<Direction, 3> directionNames{{
    {Direction::forward, "forward"},
    {Direction::reverse, "reverse"},
    {Direction::lateral, "lateral"},
}};

// For each travel move, the actions that may end it; the first entry is what pickLanding returns
// when no cut-off applies.
constexpr std::array<Action, 3> afterLongHop{Action::awkwardSideLanding, Action::bellyFlopLanding,
                                             Action::feetFirstLanding};
constexpr std::array<Action, 3> afterSomersault{Action::feetFirstLanding, Action::awkwardSideLanding,
                                                Action::rebound};
constexpr std::array<Action, 3> afterBackflip{Action::feetFirstLanding, Action::bellyFlopLanding,
                                              Action::virazeRecovery};
constexpr std::array<Action, 3> afterCompactRoll{Action::awkwardSideLanding, Action::feetFirstLanding,
                                                 Action::virazeRecovery};
constexpr std::array<Action, 2> afterSideSpin{Action::awkwardSideLanding, Action::feetFirstLanding};
constexpr std::array<Action, 2> afterFailedFlip{Action::virazeRecovery, Action::feetFirstLanding};
// Any other action, including any that is not travel, ends feet first.
constexpr std::array<Action, 1> afterAnythingElse{Action::feetFirstLanding};

// The weights of each table sum to 1, but chooseAcrobatic divides by the sum of what it keeps, so
// removing one entry still gives a full draw; order matters because weights are subtracted in
// table order.
constexpr std::array<Candidate, 4> rollForward{{{Action::compactRoll, 0.55},
                                                {Action::forwardSomersault, 0.25},
                                                {Action::sideSpin, 0.15},
                                                {Action::failedFlipRecovery, 0.05}}};
constexpr std::array<Candidate, 4> rollReverse{{{Action::compactRoll, 0.35},
                                                {Action::backflip, 0.35},
                                                {Action::sideSpin, 0.2},
                                                {Action::failedFlipRecovery, 0.1}}};
constexpr std::array<Candidate, 4> rollLateral{{{Action::sideSpin, 0.5},
                                                {Action::compactRoll, 0.35},
                                                {Action::forwardSomersault, 0.1},
                                                {Action::failedFlipRecovery, 0.05}}};
constexpr std::array<Candidate, 4> flipForward{{{Action::forwardSomersault, 0.55},
                                                {Action::compactRoll, 0.2},
                                                {Action::backflip, 0.1},
                                                {Action::failedFlipRecovery, 0.15}}};
constexpr std::array<Candidate, 4> flipReverse{{{Action::backflip, 0.55},
                                                {Action::forwardSomersault, 0.2},
                                                {Action::failedFlipRecovery, 0.15},
                                                {Action::compactRoll, 0.1}}};
constexpr std::array<Candidate, 4> flipLateral{{{Action::sideSpin, 0.3},
                                                {Action::forwardSomersault, 0.35},
                                                {Action::backflip, 0.2},
                                                {Action::failedFlipRecovery, 0.15}}};
// The single entry is never skipped as a repeat, so families other than roll and flip always get
// longHop.
constexpr std::array<Candidate, 1> noAcrobatics{{{Action::longHop, 1.0}}};

bool contains(std::span<const Action> actions, Action action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

bool isLandingAction(Action action) {
    return action == Action::feetFirstLanding || action == Action::awkwardSideLanding ||
           action == Action::bellyFlopLanding;
}

// Long hops count as travel, so crouchAnticipation may lead into them and they follow the landing
// rules.
bool isTravelMove(Action action) {
    return action == Action::longHop || KeyboardDuckAcrobaticsGraph::isAcrobaticTravel(action);
}

}  // namespace

std::string_view toString(KeyboardDuckTravelDirection direction) { return rawValueOf(directionNames, direction); }

std::optional<KeyboardDuckTravelDirection> keyboardDuckTravelDirectionFromString(std::string_view raw) {
    return caseForRawValue(directionNames, raw);
}

namespace KeyboardDuckAcrobaticsGraph {

KeyboardDuckTravelDirection travelDirection(const std::optional<KeyboardPoint>& from,
                                            const std::optional<KeyboardPoint>& to) {
    if (!from || !to) return Direction::forward;
    const double dx = to->x - from->x;
    const double dy = to->y - from->y;
    if (std::abs(dx) < 0.15 && std::abs(dy) < 0.15) return Direction::forward;
    // Mostly a change of rows counts as lateral; e.g. dx -1, dy 0.5 is not lateral (0.5 < 1.25)
    // but is reverse since -1 < -0.35, while dx -0.2, dy 2 is lateral.
    if (std::abs(dy) > 1.25 * std::abs(dx)) return Direction::lateral;
    if (dx < -0.35) return Direction::reverse;
    return Direction::forward;
}

KeyboardDuckTravelDirection travelDirection(const KeyboardDuckMovementPlan& plan) {
    return travelDirection(plan.originInKeyUnits, plan.destinationAnchorInKeyUnits);
}

bool isAcrobaticTravel(KeyboardDuckActionID actionID) { return contains(acrobaticTravelIDs, actionID); }

bool isCooldownActive(const KeyboardDuckAcrobaticsMemory& memory, double now) {
    // With no acrobatic remembered the cooldown is off; the default time of minus infinity would
    // also make now minus it infinite.
    return memory.lastAcrobaticID.has_value() && now - memory.lastAcrobaticTime < cooldownSeconds;
}

std::span<const KeyboardDuckActionID> allowedLandings(KeyboardDuckActionID after) {
    switch (after) {
        case Action::longHop: return afterLongHop;
        case Action::forwardSomersault: return afterSomersault;
        case Action::backflip: return afterBackflip;
        case Action::compactRoll: return afterCompactRoll;
        case Action::sideSpin: return afterSideSpin;
        case Action::failedFlipRecovery: return afterFailedFlip;
        default: return afterAnythingElse;
    }
}

bool canTransition(KeyboardDuckActionID from, KeyboardDuckActionID to) {
    // Staying on the same action is always allowed, even for actions that have no other rule.
    if (from == to) return true;
    // Enforces the chain crouch, travel, landing, then rebound or viraze recovery, then
    // recoverToReady, then idleReady. A landing may re-enter travel through failedFlipRecovery,
    // and any action not named here, idleReady included, has no successor but itself.
    if (from == Action::crouchAnticipation) return isTravelMove(to);
    if (isTravelMove(from)) {
        return contains(allowedLandings(from), to) || to == Action::rebound || to == Action::virazeRecovery ||
               to == Action::recoverToReady;
    }
    if (isLandingAction(from)) {
        return to == Action::failedFlipRecovery || to == Action::rebound || to == Action::virazeRecovery ||
               to == Action::recoverToReady;
    }
    if (from == Action::rebound || from == Action::virazeRecovery) {
        return to == Action::idleReady || to == Action::recoverToReady;
    }
    if (from == Action::recoverToReady) return to == Action::idleReady;
    return false;
}

std::span<const KeyboardDuckAcrobaticCandidate> candidates(KeyboardDuckMotionFamily family,
                                                           KeyboardDuckTravelDirection direction) {
    if (family == Family::roll) {
        switch (direction) {
            case Direction::forward: return rollForward;
            case Direction::reverse: return rollReverse;
            case Direction::lateral: return rollLateral;
        }
    }
    if (family == Family::flip) {
        switch (direction) {
            case Direction::forward: return flipForward;
            case Direction::reverse: return flipReverse;
            case Direction::lateral: return flipLateral;
        }
    }
    return noAcrobatics;
}

KeyboardDuckActionID chooseAcrobatic(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                     std::uint64_t seed, std::optional<KeyboardDuckActionID> avoidRepeating) {
    const auto all = candidates(family, direction);
    // At most four candidates: kept on the stack, the choice runs once per movement.
    std::array<Candidate, 4> kept{};
    std::size_t count = 0;
    for (const Candidate& candidate : all) {
        // Tables of one entry are never filtered, and a table of four loses at most the one entry
        // matching the repeat.
        if (avoidRepeating && all.size() >= 2 && candidate.actionID == *avoidRepeating) continue;
        if (count < kept.size()) kept[count++] = candidate;
    }
    if (count == 0) return family == Family::roll ? Action::compactRoll : Action::forwardSomersault;

    double total = 0;
    for (std::size_t index = 0; index < count; ++index) total += kept[index].weight;
    // E.g. flipForward after a forwardSomersault keeps weights 0.2, 0.1 and 0.15 (total 0.45); a
    // unit value of 0.5 gives r 0.225, minus 0.2 leaves 0.025, and minus 0.1 goes negative, so
    // backflip.
    double r = KeyboardDuckActionLibrary::seededUnit(seed, KeyboardDuckActionLibrary::acrobaticsSalt) * total;
    for (std::size_t index = 0; index < count; ++index) {
        r -= kept[index].weight;
        if (r < 0) return kept[index].actionID;
    }
    // Catches a draw that never went below zero, as when r comes out equal to the total.
    return kept[count - 1].actionID;
}

KeyboardDuckActionID pickLanding(KeyboardDuckActionID after, KeyboardDuckMotionFamily family, std::uint64_t seed) {
    const auto landings = allowedLandings(after);
    const double u = KeyboardDuckActionLibrary::seededUnit(seed, KeyboardDuckActionLibrary::landingSalt);
    // One unit value with cumulative cut-offs: for a flip, below 0.35 gives a belly flop if
    // allowed, below 0.65 an awkward side landing, otherwise the default; for other families,
    // below 0.55 gives an awkward side landing. E.g. after a backflip, which has no awkward side
    // landing, a flip with u 0.5 lands feet first.
    if (family == Family::flip) {
        if (contains(landings, Action::bellyFlopLanding) && u < 0.35) return Action::bellyFlopLanding;
        if (landings.empty()) return Action::feetFirstLanding;
        if (contains(landings, Action::awkwardSideLanding) && u < 0.65) return Action::awkwardSideLanding;
    } else if (contains(landings, Action::awkwardSideLanding) && u < 0.55) {
        return Action::awkwardSideLanding;
    }
    return landings.empty() ? Action::feetFirstLanding : landings.front();
}

KeyboardDuckAcrobaticsSelection selectTravel(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                             std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                             double now) {
    // Other families and the cooldown both return the incoming memory untouched, so a blocked hop
    // does not restart the cooldown; only a chosen acrobatic records itself and the current time.
    if (family != Family::roll && family != Family::flip) return {Action::longHop, false, false, memory};
    if (isCooldownActive(memory, now)) return {Action::longHop, false, true, memory};
    const Action chosen = chooseAcrobatic(family, direction, seed, memory.lastAcrobaticID);
    return {chosen, true, false, {chosen, now}};
}

KeyboardDuckActionSequence preferredActions(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                            std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                            double now) {
    if (family != Family::roll && family != Family::flip) {
        // The fixed sequence passes the incoming memory through unchanged.
        return {KeyboardDuckActionLibrary::preferredActions(family), memory};
    }
    return KeyboardDuckActionLibrary::preferredActions(family, direction, seed, memory, now);
}

}  // namespace KeyboardDuckAcrobaticsGraph

}  // namespace glimmets
