#pragma once

#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace glimmets {

struct KeyboardDuckFrenzyBurstDecision {
    bool isBurst = false;
    bool preferPlanted = false;
    bool allowSkipStale = false;
    int maxPendingDestinations = 1;

    bool operator==(const KeyboardDuckFrenzyBurstDecision&) const = default;
};

// When typing outruns the duck's hops it stops travelling and performs on the spot instead: when typing
// counts as a burst, when a hop is demoted to a planted gag, and which planted actions to prefer.
namespace KeyboardDuckFrenzyBurstPolicy {

inline constexpr int maxPendingDestinations = 1;
inline constexpr double plantedPreferenceDistanceInKeyUnits = 2.5;
inline constexpr std::array<KeyboardDuckActionID, 7> plantedActionIDs{
    KeyboardDuckActionID::wingSlapLeft,     KeyboardDuckActionID::wingSlapRight, KeyboardDuckActionID::alternatingStomp,
    KeyboardDuckActionID::squashBob,        KeyboardDuckActionID::sideShuffle,   KeyboardDuckActionID::multiKeySprawl,
    KeyboardDuckActionID::exhaustedFreeze,
};

bool isBurstIntensity(KeyboardSemanticActivityIntensityTier tier);
bool prefersPlantedComedy(const KeyboardDuckCadenceAdaptationPolicy& adaptation);
KeyboardDuckFrenzyBurstDecision evaluate(KeyboardSemanticActivityIntensityTier intensity,
                                         const KeyboardDuckCadenceAdaptationPolicy& adaptation);
// Under a burst, typing known only as cadence always plants; keyed typing plants beyond 2.5 key units
// (not at 2.5 itself) or at frenzy.
bool shouldDemoteTravelToPlanted(KeyboardSemanticActivityIntensityTier intensity,
                                 const KeyboardDuckCadenceAdaptationPolicy& adaptation, double distanceInKeyUnits,
                                 KeyboardSemanticInputSourceMode sourceMode);
bool isPlantedAction(KeyboardDuckActionID actionID);
KeyboardDuckActionID primaryPlantedAction(KeyboardSemanticActivityIntensityTier intensity, std::uint64_t seed);
std::vector<KeyboardDuckActionID> preferredPlantedActions(KeyboardSemanticActivityIntensityTier intensity,
                                                          std::uint64_t seed);

}  // namespace KeyboardDuckFrenzyBurstPolicy

}  // namespace glimmets
