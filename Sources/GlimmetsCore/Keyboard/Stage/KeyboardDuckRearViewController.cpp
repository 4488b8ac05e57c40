/*
 * Turns choreography snapshots into rear-view decisions: apply maps the adapted intensity tier to
 * a motion strength and action set, and resolveWingSide picks the side from the struck key's
 * position on the layout or, without one, alternates sides. Entering and leaving the mode go
 * through the choreography state machine; clearTransient resets the controller's own fields
 * without touching it.
 */
#include "KeyboardDuckRearViewController.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

using ActionID = KeyboardDuckActionID;
using Side = KeyboardDuckRearWingSide;
using Motion = KeyboardDuckRearMotionIntensity;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;

constexpr RawValueTable<Side, 3> sideNames{{
    {Side::left, "left"},
    {Side::right, "right"},
    {Side::center, "center"},
}};

// A key this close to the middle of the board counts as central.
constexpr double centerBand = 0.15;

}  // namespace

std::string_view toString(KeyboardDuckRearWingSide side) { return rawValueOf(sideNames, side); }

std::optional<KeyboardDuckRearWingSide> keyboardDuckRearWingSideFromString(std::string_view raw) {
    return caseForRawValue(sideNames, raw);
}

KeyboardDuckRearMotionIntensity keyboardDuckRearMotionIntensity(KeyboardSemanticActivityIntensityTier tier) {
    switch (tier) {
        case Tier::idle: return Motion::idle;
        case Tier::singleTap:
        case Tier::slow: return Motion::soft;
        case Tier::medium: return Motion::medium;
        case Tier::fast:
        case Tier::frenzy: return Motion::strong;
    }
    return Motion::idle;
}

bool KeyboardDuckRearViewController::enterRearMode(KeyboardDuckChoreographyStateMachine& stateMachine) {
    // Refused by the state machine: the controller is left as it was.
    if (!stateMachine.enterRearTyping()) return false;
    isActive = true;
    // The alternation restarts, so the next unknown-side wing press goes right.
    alternationTick = 0;
    lastDecision = KeyboardDuckRearViewDecision::inactive;
    lastDecision.isActive = true;
    return true;
}

void KeyboardDuckRearViewController::exitRearMode(KeyboardDuckChoreographyStateMachine& stateMachine) {
    stateMachine.exitRearTyping();
    clearTransient();
}

void KeyboardDuckRearViewController::clearTransient() {
    isActive = false;
    alternationTick = 0;
    lastDecision = KeyboardDuckRearViewDecision::inactive;
}

std::optional<KeyboardKeyID> KeyboardDuckRearViewController::exactTarget(
    const KeyboardDuckChoreographySnapshot& snapshot) {
    // Activity input names no keys, so any key ID in the snapshot is ignored.
    if (snapshot.sourceMode == KeyboardSemanticInputSourceMode::activity) return std::nullopt;
    return snapshot.latestTargetKeyID;
}

KeyboardDuckRearWingSide KeyboardDuckRearViewController::resolveWingSide(const std::optional<KeyboardKeyID>& exactKey,
                                                                         const KeyboardLayout& layout,
                                                                         KeyboardDuckRearMotionIntensity motion) {
    if (exactKey) {
        // A key ID the layout does not know falls through to the alternation.
        if (const auto* key = layout.key(*exactKey)) {
            const double middle = layout.boardWidth() * 0.5;
            const double x = key->landingAnchorInKeyUnits.x;
            if (x < middle - centerBand) return Side::left;
            if (x > middle + centerBand) return Side::right;
            return Side::center;
        }
    }
    // An idle duck without a known key faces the center and does not advance the tick.
    if (motion == Motion::idle) return Side::center;
    const std::uint64_t tick = alternationTick++;
    // Post-increment: ticks 0, 2, 4 give right, 1, 3 give left.
    return tick % 2 == 0 ? Side::right : Side::left;
}

KeyboardDuckRearViewDecision KeyboardDuckRearViewController::apply(const KeyboardDuckChoreographySnapshot& snapshot,
                                                                   const KeyboardLayout& layout, std::uint64_t) {
    // Leaving rear typing on the machine resets the controller here too.
    if (snapshot.phase != Phase::rearTyping) {
        clearTransient();
        return KeyboardDuckRearViewDecision::inactive;
    }
    // Inactive in rear typing (never entered through enterRearMode, or after a reset) keeps
    // answering the last decision without advancing the alternation.
    if (!isActive) return lastDecision;

    KeyboardDuckRearViewDecision decision;
    decision.isActive = true;
    decision.motionIntensity = keyboardDuckRearMotionIntensity(snapshot.adaptedIntensity);
    decision.exactTargetKeyID = exactTarget(snapshot);
    decision.wingSide = resolveWingSide(decision.exactTargetKeyID, layout, decision.motionIntensity);

    const Tier tier = snapshot.adaptedIntensity;
    if (tier == Tier::idle) {
        // Resting, but still turned toward a known key's side.
        decision.primaryActionID = ActionID::rearIdle;
        decision.preferredActions = {ActionID::rearIdle};
    } else {
        decision.primaryActionID = ActionID::wingPress;
        const bool racing = tier == Tier::fast || tier == Tier::frenzy;
        if (decision.wingSide == Side::right) {
            decision.tailActionID = ActionID::tailWiggleRight;
        } else if (decision.wingSide == Side::left || racing) {
            decision.tailActionID = ActionID::tailWiggleLeft;
        }
        decision.preferredActions = {ActionID::wingPress};
        if (decision.tailActionID) decision.preferredActions.push_back(*decision.tailActionID);
    }
    // Stored so an inactive controller can repeat it.
    lastDecision = decision;
    return decision;
}

}  // namespace glimmets
