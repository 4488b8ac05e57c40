#pragma once

#include "KeyboardDuckAcrobaticsGraph.h"
#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckMovementPlanner.h"

#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"

#include <cstdint>
#include <vector>

namespace glimmets {

// The stage's reduced-motion and reduced-flashing setting. Reduced motion swaps acrobatics for calmer
// actions and scales travel, arcs and contact effects down; reduced flashing caps key and board lights and
// holds highlights a minimum time.
struct KeyboardDuckVisualComfortPolicy {
    bool reducedMotion = false;
    bool reducedFlashing = false;

    static const KeyboardDuckVisualComfortPolicy full;
    static const KeyboardDuckVisualComfortPolicy reduced;

    double travelDistanceScale() const { return reducedMotion ? 0.55 : 1.0; }
    double verticalArcScale() const { return reducedMotion ? 0.42 : 1.0; }
    double contactEffectScale() const { return reducedMotion ? 0.0 : 1.0; }
    double rearSecondaryMotionScale() const { return reducedMotion ? 0.45 : 1.0; }
    double maximumBoardIntensity() const { return reducedFlashing ? 0.68 : 1.0; }
    double maximumKeyIntensity() const { return reducedFlashing ? 0.82 : 1.0; }
    // Seconds a highlight stays lit at least; none without reduced flashing.
    double minimumHighlightHold(KeyboardSemanticActivityIntensityTier tier) const;

    // The calmer substitute of an action under reduced motion; the action itself otherwise.
    KeyboardDuckActionID resolvedAction(KeyboardDuckActionID action) const;
    // Element by element: same length, same order.
    std::vector<KeyboardDuckActionID> resolvedActions(std::vector<KeyboardDuckActionID> actions) const;
    KeyboardHighlight resolvedHighlight(const KeyboardHighlight& highlight) const;
    // Capped at maximumBoardIntensity, never below 0; a value that is not a number gives 0.
    double resolvedBoardIntensity(double value) const;
    // Under reduced flashing the board glow and the highlights of the layout's keys are capped; highlights
    // of keys the layout lacks are left as they are.
    KeyboardPresentationSnapshot resolvedSnapshot(KeyboardPresentationSnapshot snapshot,
                                                  const KeyboardLayout& layout) const;

    bool operator==(const KeyboardDuckVisualComfortPolicy&) const = default;
};
inline constexpr KeyboardDuckVisualComfortPolicy KeyboardDuckVisualComfortPolicy::full{false, false};
inline constexpr KeyboardDuckVisualComfortPolicy KeyboardDuckVisualComfortPolicy::reduced{true, true};

// The library's action choices seen through the comfort policy.
namespace KeyboardDuckActionLibrary {

std::vector<KeyboardDuckActionID> preferredActions(KeyboardDuckMotionFamily family,
                                                   const KeyboardDuckVisualComfortPolicy& visualComfortPolicy);
// The plan's sequence in its direction of travel, resolved by the policy; the memory is the library's.
KeyboardDuckActionSequence preferredActions(const KeyboardDuckMovementPlan& plan, std::uint64_t seed,
                                            const KeyboardDuckAcrobaticsMemory& memory, double now,
                                            const KeyboardDuckVisualComfortPolicy& visualComfortPolicy);

}  // namespace KeyboardDuckActionLibrary

}  // namespace glimmets
