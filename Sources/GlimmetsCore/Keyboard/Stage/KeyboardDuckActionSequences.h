#pragma once

#include "KeyboardDuckAcrobaticsGraph.h"
#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"
#include "KeyboardDuckMovementPlanner.h"
#include "KeyboardDuckSpecialKeyGagCatalog.h"

#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <cstdint>
#include <vector>

namespace glimmets {

// A travel sequence with a special-key gag spliced in, and both memories for the next movement.
struct KeyboardDuckGagActionSequence {
    std::vector<KeyboardDuckActionID> actions;
    KeyboardDuckAcrobaticsMemory acrobaticsMemory;
    KeyboardDuckSpecialKeyGagDecision gagDecision;

    bool operator==(const KeyboardDuckGagActionSequence&) const = default;
};

// The action lists that carry out one movement: crouch, travel, landing, recovery and the return to the
// ready pose, with a gag where the destination is a special key. Equal seeds and memories give equal
// lists, so a performance replays exactly.
namespace KeyboardDuckActionLibrary {

// The one action that stands for a whole motion family.
KeyboardDuckActionID primaryAction(KeyboardDuckMotionFamily family);
// The fixed sequence of a family; roll and flip as drawn from seed 0 at time 0 with no memory.
std::vector<KeyboardDuckActionID> preferredActions(KeyboardDuckMotionFamily family);
// Roll and flip draw an acrobatic (a long hop during the cooldown) and a landing from the seed; the other
// families give their fixed sequence (planted frenzy varies with the seed) and keep the memory.
KeyboardDuckActionSequence preferredActions(KeyboardDuckMotionFamily family, KeyboardDuckTravelDirection direction,
                                            std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& memory,
                                            double now);
// The same in the plan's direction of travel.
KeyboardDuckActionSequence preferredActions(const KeyboardDuckMovementPlan& plan, std::uint64_t seed,
                                            const KeyboardDuckAcrobaticsMemory& memory, double now);
// The plan's sequence with the gag of its destination key spliced in after the landing. The adaptation
// takes no part in the result.
KeyboardDuckGagActionSequence preferredActionsWithSpecialGag(
    const KeyboardDuckMovementPlan& plan, const KeyboardLayout& layout, KeyboardSemanticInputSourceMode sourceMode,
    KeyboardSemanticActivityIntensityTier intensity, const KeyboardDuckCadenceAdaptationPolicy& adaptation,
    std::uint64_t seed, const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
    const KeyboardDuckSpecialKeyGagMemory& gagMemory, double now);
// The same with the snapshot's source mode and intensity, for its latest target (else the plan's
// destination).
KeyboardDuckGagActionSequence preferredActionsWithSpecialGag(const KeyboardDuckMovementPlan& plan,
                                                             const KeyboardDuckChoreographySnapshot& snapshot,
                                                             const KeyboardLayout& layout, std::uint64_t seed,
                                                             const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
                                                             const KeyboardDuckSpecialKeyGagMemory& gagMemory,
                                                             double now);

}  // namespace KeyboardDuckActionLibrary

}  // namespace glimmets
