/*
 * Builds one performance selection. It plans the movement with no exact position, asks the gag
 * catalog and the typing assistant with the same seed and time, then picks the action by priority
 * and works out which key the duck stands on next. Memories come in as arguments and go out
 * through the selection, so the caller must feed the returned ones into the next call.
 */
#include "KeyboardDuckPerformanceSelector.h"

#include "KeyboardDuckActionSequences.h"

namespace glimmets::KeyboardDuckPerformanceSelector {

namespace {

using Family = KeyboardDuckMotionFamily;

// Only these four families move the duck to another key; intensityOnly, plantedFrenzy and none
// leave it where it is.
bool travels(Family family) {
    return family == Family::hop || family == Family::compactHop || family == Family::roll || family == Family::flip;
}

}  // namespace

KeyboardDuckPerformanceSelection select(const KeyboardDuckChoreographySnapshot& snapshot, const KeyboardLayout& layout,
                                        const std::optional<KeyboardKeyID>& currentKeyID,
                                        const std::optional<KeyboardKeyID>& committedDestinationKeyID,
                                        KeyboardSemanticModifierFlags modifiers,
                                        const KeyboardDuckTypingAssistantMemory& assistantMemory,
                                        const KeyboardDuckAcrobaticsMemory& acrobaticsMemory,
                                        const KeyboardDuckSpecialKeyGagMemory& gagMemory,
                                        const KeyboardDuckVisualComfortPolicy& visualComfortPolicy, std::uint64_t seed,
                                        double now) {
    KeyboardDuckPerformanceSelection selection;
    // No exact point is passed, so the origin is the landing anchor of currentKeyID, or the
    // destination itself when there is no current key.
    selection.plan = KeyboardDuckMovementPlanner::plan(
        {layout, currentKeyID, std::nullopt, snapshot, committedDestinationKeyID});
    // Both advisers are always asked; neither sees the other's answer.
    selection.gagDecision = KeyboardDuckSpecialKeyGagCatalog::select(snapshot, layout, gagMemory, now, seed);
    selection.assistantDecision =
        KeyboardDuckTypingAssistantPolicy::evaluate(snapshot, modifiers, layout, assistantMemory, now, seed);
    selection.acrobaticsMemory = acrobaticsMemory;

    const Family family = selection.plan.motionFamily;
    KeyboardDuckActionID action;
    // A gag takes effect only when it is applied and carries an action; an applied gag without an
    // action falls through to the assistant.
    if (selection.gagDecision.applied && selection.gagDecision.actionID) {
        action = *selection.gagDecision.actionID;
    } else if (selection.assistantDecision.actionOverride) {
        action = *selection.assistantDecision.actionOverride;
    } else if (family == Family::roll || family == Family::flip) {
        const auto travel =
            KeyboardDuckAcrobaticsGraph::selectTravel(family, KeyboardDuckAcrobaticsGraph::travelDirection(selection.plan),
                                                      seed, acrobaticsMemory, now);
        action = travel.travelAction;
        selection.acrobaticsMemory = travel.memory;
    } else {
        action = KeyboardDuckActionLibrary::primaryAction(family);
    }
    // The memory keeps the acrobatic that was chosen, even when reduced motion performs a calmer one.
    selection.actionID = visualComfortPolicy.resolvedAction(action);

    // An applied gag lets the duck move even when the assistant suppresses travel. Example: a hop
    // to K with travel suppressed and no gag leaves the duck on currentKeyID, while the same hop
    // with an applied gag puts it on K.
    const bool moves = selection.gagDecision.applied || !selection.assistantDecision.suppressTravel;
    selection.nextCurrentKeyID =
        moves && travels(family) && selection.plan.destinationKeyID ? selection.plan.destinationKeyID : currentKeyID;
    selection.gagMemory = selection.gagDecision.memory;
    return selection;
}

}  // namespace glimmets::KeyboardDuckPerformanceSelector
