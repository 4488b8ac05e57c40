#pragma once

#include "KeyboardDuckAcrobaticsGraph.h"
#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"
#include "KeyboardDuckMovementPlanner.h"
#include "KeyboardDuckSpecialKeyGagCatalog.h"
#include "KeyboardDuckTypingAssistantPolicy.h"
#include "KeyboardDuckVisualComfortPolicy.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// What the duck does for one presentation intent, and the memories for the next one.
struct KeyboardDuckPerformanceSelection {
    KeyboardDuckMovementPlan plan;
    KeyboardDuckActionID actionID = KeyboardDuckActionID::idleReady;
    std::optional<KeyboardKeyID> nextCurrentKeyID;  // the key the duck stands on afterwards
    KeyboardDuckSpecialKeyGagDecision gagDecision;
    KeyboardDuckTypingAssistantDecision assistantDecision;  // its memory is the assistant's next memory
    KeyboardDuckAcrobaticsMemory acrobaticsMemory;
    KeyboardDuckSpecialKeyGagMemory gagMemory;  // equal to gagDecision.memory

    bool operator==(const KeyboardDuckPerformanceSelection&) const = default;
};

// Combines the movement planner, the special-key gags, the typing assistant and the acrobatics into the
// duck's next action: a gag wins, then the assistant's override, then an acrobatic for a roll or flip,
// then the family's primary action; the comfort policy calms the winner. Pure: the caller keeps the
// memories and the current key and feeds them back.
namespace KeyboardDuckPerformanceSelector {

KeyboardDuckPerformanceSelection select(const KeyboardDuckChoreographySnapshot& snapshot, const KeyboardLayout& layout,
                                        const std::optional<KeyboardKeyID>& currentKeyID,
                                        const std::optional<KeyboardKeyID>& committedDestinationKeyID,
                                        KeyboardSemanticModifierFlags modifiers,
                                        const KeyboardDuckTypingAssistantMemory& assistantMemory,
                                        const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
                                        const KeyboardDuckSpecialKeyGagMemory& gagMemory,
                                        const KeyboardDuckVisualComfortPolicy& visualComfortPolicy, std::uint64_t seed,
                                        double now);

}  // namespace KeyboardDuckPerformanceSelector

}  // namespace glimmets
