/*
 * Builds the list of actions for one duck movement from its motion family. Roll and flip go
 * through a travel sequence that asks the acrobatics graph for a move, unless its cooldown is
 * running, and for a landing drawn from a second, derived seed. That path returns the updated
 * acrobatics memory alongside the list. The other families get fixed lists and pass the memory
 * back untouched. The gag variants build the travel list first, then let the special-key gag
 * catalogue choose a gag for a target key and splice it in.
 */
#include "KeyboardDuckActionSequences.h"

#include "KeyboardDuckFrenzyBurstPolicy.h"

namespace glimmets::KeyboardDuckActionLibrary {

namespace {

using Action = KeyboardDuckActionID;
using Family = KeyboardDuckMotionFamily;
using Tier = KeyboardSemanticActivityIntensityTier;

// The landing of a travel sequence draws from its own seed, so that it does not follow the move's draw.
std::uint64_t landingSeed(std::uint64_t seed) { return seed * 0x9E3779B97F4A7C15ULL + 1; }  // wraps, as intended

// Result shape: crouch, travel, landing, an optional recovery beat, then recoverToReady. While the
// cooldown runs, the travel is a long hop and the memory is returned unchanged. Otherwise the
// chosen acrobatic and now become the new memory, which the caller must carry into the next call
// for the cooldown and repeat checks to work.
KeyboardDuckActionSequence travelSequence(Family family, KeyboardDuckTravelDirection direction, std::uint64_t seed,
                                          const KeyboardDuckAcrobaticsMemory& memory, double now) {
    Action travel = Action::longHop;
    KeyboardDuckAcrobaticsMemory next = memory;
    if (!KeyboardDuckAcrobaticsGraph::isCooldownActive(memory, now)) {
        travel = KeyboardDuckAcrobaticsGraph::chooseAcrobatic(family, direction, seed, memory.lastAcrobaticID);
        next = {travel, now};
    }
    // At most five actions: crouch, travel, landing, one recovery beat and the return to ready.
    std::vector<Action> actions{Action::crouchAnticipation, travel};
    actions.reserve(5);
    if (travel == Action::failedFlipRecovery) {
        // The failed flip is its own landing.
        actions.push_back(Action::virazeRecovery);
    } else {
        const Action landing = KeyboardDuckAcrobaticsGraph::pickLanding(travel, family, landingSeed(seed));
        actions.push_back(landing);
        // A clumsy landing needs the recovery wobble. A clean flip landing gets a rebound instead,
        // and a clean roll goes straight to recoverToReady.
        if (landing == Action::awkwardSideLanding || landing == Action::bellyFlopLanding) {
            actions.push_back(Action::virazeRecovery);
        } else if (family == Family::flip) {
            actions.push_back(Action::rebound);
        }
    }
    actions.push_back(Action::recoverToReady);
    return {std::move(actions), next};
}

// Roll and flip are routed to travelSequence before reaching here, so only none normally falls
// through to a lone idleReady. Only planted frenzy reads the seed, handing it to the frenzy burst
// policy together with the frenzy tier.
std::vector<Action> fixedSequence(Family family, std::uint64_t plantedSeed) {
    switch (family) {
        case Family::hop:
            return {Action::crouchAnticipation, Action::shortHop, Action::feetFirstLanding, Action::recoverToReady};
        case Family::compactHop:
            return {Action::crouchAnticipation, Action::mediumHop, Action::feetFirstLanding, Action::recoverToReady};
        case Family::intensityOnly:
            return {Action::rebound, Action::funnyStopA, Action::virazeRecovery, Action::recoverToReady};
        case Family::plantedFrenzy:
            return KeyboardDuckFrenzyBurstPolicy::preferredPlantedActions(Tier::frenzy, plantedSeed);
        case Family::roll:
        case Family::flip:
        case Family::none:
            break;
    }
    return {Action::idleReady};
}

// Draws the travel first, then selects the gag with the same seed. The returned acrobatics memory
// is the travel's. The gag memory is only read here, and the decision goes back to the caller with
// the spliced list.
KeyboardDuckGagActionSequence sequenceWithGag(const KeyboardDuckMovementPlan& plan,
                                              const std::optional<KeyboardKeyID>& gagKey, const KeyboardLayout& layout,
                                              KeyboardSemanticInputSourceMode sourceMode, Tier intensity,
                                              const KeyboardDuckCadenceAdaptationPolicy& adaptation,
                                              std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
                                              const KeyboardDuckSpecialKeyGagMemory& gagMemory, double now) {
    auto travel = preferredActions(plan, seed, acrobaticsMemory, now);
    auto decision = KeyboardDuckSpecialKeyGagCatalog::select(gagKey, layout, sourceMode, intensity, adaptation,
                                                             gagMemory, now, seed);
    auto actions = KeyboardDuckSpecialKeyGagCatalog::insertGag(std::move(travel.actions), decision);
    return {std::move(actions), travel.memory, std::move(decision)};
}

}  // namespace

// Roll and flip ask the acrobatics graph for a forward move with seed 0 and no previous acrobatic.
// Every call for a given family passes the same arguments.
KeyboardDuckActionID primaryAction(KeyboardDuckMotionFamily family) {
    switch (family) {
        case Family::hop: return Action::shortHop;
        case Family::compactHop: return Action::mediumHop;
        case Family::roll:
        case Family::flip:
            return KeyboardDuckAcrobaticsGraph::chooseAcrobatic(family, KeyboardDuckTravelDirection::forward, 0,
                                                                std::nullopt);
        case Family::intensityOnly: return Action::funnyStopA;
        case Family::plantedFrenzy: return Action::multiKeySprawl;
        case Family::none: break;
    }
    return Action::idleReady;
}

// Returns only the action list; the acrobatics memory that travelSequence produces for roll and
// flip is dropped.
std::vector<KeyboardDuckActionID> preferredActions(KeyboardDuckMotionFamily family) {
    if (family == Family::roll || family == Family::flip) {
        return travelSequence(family, KeyboardDuckTravelDirection::forward, 0, KeyboardDuckAcrobaticsMemory::empty, 0)
            .actions;
    }
    return fixedSequence(family, 0);
}

KeyboardDuckActionSequence preferredActions(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                            std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                            double now) {
    if (family == Family::roll || family == Family::flip) return travelSequence(family, direction, seed, memory, now);
    return {fixedSequence(family, seed), memory};
}

KeyboardDuckActionSequence preferredActions(const KeyboardDuckMovementPlan& plan, std::uint64_t seed,
                                            const KeyboardDuckAcrobaticsMemory& memory, double now) {
    // Only the plan's motion family and the direction derived from the plan are used here.
    return preferredActions(plan.motionFamily, KeyboardDuckAcrobaticsGraph::travelDirection(plan), seed, memory, now);
}

KeyboardDuckGagActionSequence preferredActionsWithSpecialGag(
    const KeyboardDuckMovementPlan& plan, const KeyboardLayout& layout, KeyboardSemanticInputSourceMode sourceMode,
    KeyboardSemanticActivityIntensityTier intensity, const KeyboardDuckCadenceAdaptationPolicy& adaptation,
    std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
    const KeyboardDuckSpecialKeyGagMemory& gagMemory, double now) {
    return sequenceWithGag(plan, plan.destinationKeyID, layout, sourceMode, intensity, adaptation, seed,
                           acrobaticsMemory, gagMemory, now);
}

KeyboardDuckGagActionSequence preferredActionsWithSpecialGag(const KeyboardDuckMovementPlan& plan,
                                                             const KeyboardDuckChoreographySnapshot& snapshot,
                                                             const KeyboardLayout& layout, std::uint64_t seed,
                                                             const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
                                                             const KeyboardDuckSpecialKeyGagMemory& gagMemory,
                                                             double now) {
    // Prefers the snapshot's latest target, so the gag follows the most recent key the state
    // machine holds. The plan's destination is used only when the snapshot has none.
    const auto& gagKey = snapshot.latestTargetKeyID ? snapshot.latestTargetKeyID : plan.destinationKeyID;
    return sequenceWithGag(plan, gagKey, layout, snapshot.sourceMode, snapshot.adaptedIntensity, snapshot.adaptation,
                           seed, acrobaticsMemory, gagMemory, now);
}

}  // namespace glimmets::KeyboardDuckActionLibrary
