/*
 * Decides when typing counts as a burst and what the duck performs in place instead of hopping. A
 * burst is either a fast or frenzy intensity, or an adaptation that both skips stale targets and
 * compresses motion. evaluate packs that test into one decision, and shouldDemoteTravelToPlanted
 * applies it to a single hop using distance and source mode. The selectors then pick planted
 * actions from a seed, so one seed always yields the same choice.
 */
#include "KeyboardDuckFrenzyBurstPolicy.h"

#include <algorithm>

namespace glimmets::KeyboardDuckFrenzyBurstPolicy {

namespace {

using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;

}  // namespace

// Only the two fastest tiers count; a calmer tier can still burst through prefersPlantedComedy.
bool isBurstIntensity(Tier tier) { return tier == Tier::fast || tier == Tier::frenzy; }

bool prefersPlantedComedy(const KeyboardDuckCadenceAdaptationPolicy& adaptation) {
    return adaptation.allowSkipStaleTarget && adaptation.compressMotion;
}

KeyboardDuckFrenzyBurstDecision evaluate(Tier intensity, const KeyboardDuckCadenceAdaptationPolicy& adaptation) {
    const bool burst = isBurstIntensity(intensity);
    const bool isBurst = burst || prefersPlantedComedy(adaptation);
    // isBurst and preferPlanted are always equal here. Skipping stale targets needs only a burst
    // intensity or the adaptation's own flag. For example, medium with skip on and compress off
    // gives no burst and no planting, but skipping is allowed.
    return {isBurst, isBurst, burst || adaptation.allowSkipStaleTarget, maxPendingDestinations};
}

bool shouldDemoteTravelToPlanted(Tier intensity, const KeyboardDuckCadenceAdaptationPolicy& adaptation,
                                 double distanceInKeyUnits, KeyboardSemanticInputSourceMode sourceMode) {
    if (!isBurstIntensity(intensity) && !prefersPlantedComedy(adaptation)) return false;
    // Activity input carries cadence and no key, so there is no distance to weigh and it always
    // plants.
    if (sourceMode == KeyboardSemanticInputSourceMode::activity) return true;
    // The comparison is strict. Fast at 3.0 key units plants, while fast at 2.5 or 2.0 travels;
    // frenzy plants at any distance.
    return distanceInKeyUnits > plantedPreferenceDistanceInKeyUnits || intensity == Tier::frenzy;
}

bool isPlantedAction(Action actionID) {
    return std::find(plantedActionIDs.begin(), plantedActionIDs.end(), actionID) != plantedActionIDs.end();
}

// The seed modulo 4 at frenzy, or modulo 3 otherwise, picks the action, so consecutive seeds cycle
// through the list. Seed 5 gives alternatingStomp at frenzy and wingSlapLeft at any other tier.
Action primaryPlantedAction(Tier intensity, std::uint64_t seed) {
    if (intensity == Tier::frenzy) {
        switch (seed % 4) {
            case 0: return Action::multiKeySprawl;
            case 1: return Action::alternatingStomp;
            case 2: return Action::squashBob;
            default: return Action::sideShuffle;
        }
    }
    switch (seed % 3) {
        case 0: return Action::squashBob;
        case 1: return Action::alternatingStomp;
        default: return Action::wingSlapLeft;
    }
}

std::vector<Action> preferredPlantedActions(Tier intensity, std::uint64_t seed) {
    // Odd seeds take the right wing and even seeds the left; frenzy also adds the opposite wing
    // later in its list.
    const Action wing = seed % 2 == 1 ? Action::wingSlapRight : Action::wingSlapLeft;
    const Action oppositeWing = wing == Action::wingSlapRight ? Action::wingSlapLeft : Action::wingSlapRight;
    switch (intensity) {
        case Tier::fast:
            // Fast leads with the seed's primary pick, so the list can hold an action twice. Seed
            // 1 gives alternatingStomp, wingSlapRight, sideShuffle, alternatingStomp.
            return {primaryPlantedAction(intensity, seed), wing, Action::sideShuffle, Action::alternatingStomp};
        case Tier::frenzy:
            return {Action::squashBob,      wing,         Action::alternatingStomp,
                    Action::multiKeySprawl, oppositeWing, Action::exhaustedFreeze};
        // The calm tiers are named so the switch covers every tier, and they fall through to the
        // two-action fallback below.
        case Tier::idle:
        case Tier::singleTap:
        case Tier::slow:
        case Tier::medium:
            break;
    }
    return {Action::squashBob, Action::exhaustedFreeze};
}

}  // namespace glimmets::KeyboardDuckFrenzyBurstPolicy
