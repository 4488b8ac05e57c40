/*
 * Applies the stage's comfort settings: reduced motion swaps actions through a fixed substitution
 * table, and reduced flashing caps key and board light and sets minimum highlight holds. Each
 * resolver hands its input back untouched when its flag is off. The action library overloads take
 * the plain library choice first and then run it through resolvedActions, so the swap happens
 * after selection and keeps length and order.
 */
#include "KeyboardDuckVisualComfortPolicy.h"

#include "KeyboardDuckActionSequences.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;

// Into [0, cap]; a value that is not a number gives 0.
double capped(double value, double cap) {
    // The explicit check is needed because std::max(NaN, 0.0) returns the NaN; infinity instead
    // clamps to cap.
    if (std::isnan(value)) return 0;
    return std::min(std::max(value, 0.0), cap);
}

}  // namespace

double KeyboardDuckVisualComfortPolicy::minimumHighlightHold(KeyboardSemanticActivityIntensityTier tier) const {
    if (!reducedFlashing) return 0;
    // Holds grow with typing speed, so faster tiers keep a lit key on longer.
    switch (tier) {
        case Tier::idle: return 0;
        case Tier::singleTap:
        case Tier::slow: return 0.1;
        case Tier::medium: return 0.12;
        case Tier::fast:
        case Tier::frenzy: return 0.16;
    }
    // Reached only by a value outside the listed tiers.
    return 0;
}

KeyboardDuckActionID KeyboardDuckVisualComfortPolicy::resolvedAction(KeyboardDuckActionID action) const {
    if (!reducedMotion) return action;
    // Long-travel and acrobatic moves fall back to shortHop, rough landings to feetFirstLanding,
    // and busy bounces to funnyStopA; anything unlisted passes through.
    switch (action) {
        case Action::longHop:
        case Action::forwardSomersault:
        case Action::backflip:
        case Action::compactRoll:
        case Action::sideSpin:
        case Action::sideShuffle:
        case Action::spaceSideLeap:
        case Action::deleteBackwardRetreat:
        case Action::tabHorizontalSkip:
            return Action::shortHop;
        case Action::failedFlipRecovery: return Action::virazeRecovery;
        case Action::awkwardSideLanding:
        case Action::bellyFlopLanding:
        case Action::returnHeroLanding:
            return Action::feetFirstLanding;
        case Action::squashBob:
        case Action::multiKeySprawl:
            return Action::funnyStopA;
        default: return action;
    }
}

std::vector<KeyboardDuckActionID> KeyboardDuckVisualComfortPolicy::resolvedActions(
    std::vector<KeyboardDuckActionID> actions) const {
    // Rewritten in place on the by-value copy, then returned.
    for (Action& action : actions) action = resolvedAction(action);
    return actions;
}

KeyboardHighlight KeyboardDuckVisualComfortPolicy::resolvedHighlight(const KeyboardHighlight& highlight) const {
    if (!reducedFlashing) return highlight;
    // Only the intensity is capped; phase and colour role are kept, e.g. 0.95 becomes 0.82.
    return KeyboardHighlight(capped(highlight.intensity(), maximumKeyIntensity()), highlight.phase(),
                             highlight.colorRole());
}

double KeyboardDuckVisualComfortPolicy::resolvedBoardIntensity(double value) const {
    // No flag check: without reduced flashing the cap is 1.0, so the value is still clamped into
    // [0, 1] and NaN still gives 0.
    return capped(value, maximumBoardIntensity());
}

KeyboardPresentationSnapshot KeyboardDuckVisualComfortPolicy::resolvedSnapshot(KeyboardPresentationSnapshot snapshot,
                                                                               const KeyboardLayout& layout) const {
    // Unlike resolvedBoardIntensity, this leaves the board intensity unclamped when reduced
    // flashing is off.
    if (!reducedFlashing) return snapshot;
    snapshot.boardIntensity = resolvedBoardIntensity(snapshot.boardIntensity);
    // Walk the lit keys rather than the whole board: at most a handful are lit at once.
    for (auto& [keyID, highlight] : snapshot.highlights) {
        // The layout lookup decides which highlights get capped.
        if (layout.key(keyID)) highlight = resolvedHighlight(highlight);
    }
    return snapshot;
}

namespace KeyboardDuckActionLibrary {

std::vector<KeyboardDuckActionID> preferredActions(KeyboardDuckMotionFamily family,
                                                   const KeyboardDuckVisualComfortPolicy& visualComfortPolicy) {
    // The library's own choice for the family, then resolved.
    return visualComfortPolicy.resolvedActions(preferredActions(family));
}

KeyboardDuckActionSequence preferredActions(const KeyboardDuckMovementPlan& plan, std::uint64_t seed,
                                            const KeyboardDuckAcrobaticsMemory& memory, double now,
                                            const KeyboardDuckVisualComfortPolicy& visualComfortPolicy) {
    auto sequence = preferredActions(plan, seed, memory, now);
    // Only the actions are replaced; the sequence's other fields stay as the library built them.
    sequence.actions = visualComfortPolicy.resolvedActions(std::move(sequence.actions));
    return sequence;
}

}  // namespace KeyboardDuckActionLibrary

}  // namespace glimmets
