/*
 * Reduces semantic key events into a KeyboardSemanticInputState. applyInPlace is the single place
 * the state is changed: apply runs it on a copy, and the state's own methods forward to the
 * reducer. An event counts only when its generation equals the state's. Modifier flags come from
 * the event's snapshot when it has one; otherwise they are derived from the roles of presses and
 * releases, and caps lock toggles on press. beginNewGeneration moves the generation on before
 * clearing holds, so events stamped earlier are refused afterwards.
 */
#include "KeyboardSemanticInput.h"

namespace glimmets {

namespace {

using InputPhase = KeyboardSemanticInputPhase;
using Flags = KeyboardSemanticModifierFlags;
using Intent = KeyboardSemanticLightChoreographyIntent;
using SourceMode = KeyboardSemanticInputSourceMode;

// Maps a modifier role to its one flag. Caps lock and every non-modifier role give none, which is
// why the callers test caps lock on its own.
std::optional<Flags> flagOf(std::optional<KeyboardKeyRole> role) {
    if (!role) return std::nullopt;
    switch (*role) {
        case KeyboardKeyRole::shift:
            return Flags::shift;
        case KeyboardKeyRole::control:
            return Flags::control;
        case KeyboardKeyRole::option:
            return Flags::option;
        case KeyboardKeyRole::command:
            return Flags::command;
        default:
            return std::nullopt;
    }
}

// A press without a modifier snapshot: caps lock toggles, the other modifier keys set their flag.
void deriveOnPress(const KeyboardSemanticInputEvent& event, bool isCapsLock, KeyboardSemanticInputState& state) {
    // applyInPlace has already copied the snapshot into the state, and adding the role's flag
    // would spoil it. For example, a shift press that carries {command} must leave exactly
    // {command}.
    if (event.modifiers) return;
    if (isCapsLock) {
        // With no snapshot, two caps lock presses turn the flag on and then off again.
        state.modifiers.formSymmetricDifference(Flags::capsLock);
    } else if (const auto flag = flagOf(event.role)) {
        state.modifiers.formUnion(*flag);
    }
}

void insertPressedKey(const KeyboardSemanticInputEvent& event, KeyboardSemanticInputState& state) {
    // Activity events never fill a held slot or become the target, even when they carry a key id.
    if (!event.keyID || event.sourceMode == SourceMode::activity) return;
    const bool held = state.pressedKeyIDs.contains(*event.keyID);
    // A full hand drops the new key; the target stays where it was.
    if (!held && state.pressedKeyIDs.size() >= KeyboardSemanticInputReducer::maxPressedKeyCount) return;
    // A second down of a key that is already held does not grow the set, but the target still
    // moves to it.
    if (!held) state.pressedKeyIDs.insert(*event.keyID);
    state.recentTargetKeyID = *event.keyID;
}

}  // namespace

bool KeyboardSemanticInputState::applyIfCurrent(const KeyboardSemanticInputEvent& event) {
    return KeyboardSemanticInputReducer::applyInPlace(event, *this).didApply;
}

void KeyboardSemanticInputState::beginNewGeneration(std::optional<KeyboardObservationCapability> capability,
                                                    std::optional<KeyboardSemanticInputSourceMode> sourceMode) {
    KeyboardSemanticInputReducer::beginNewGeneration(*this, capability, sourceMode);
}

namespace KeyboardSemanticInputReducer {

// Works on a copy, so the caller's state never changes. A stale event gives back the unchanged
// copy with didApply false.
KeyboardSemanticInputApplyOutcome apply(const KeyboardSemanticInputEvent& event,
                                        const KeyboardSemanticInputState& state) {
    KeyboardSemanticInputApplyOutcome outcome{state, false, Intent::none};
    const auto inPlace = applyInPlace(event, outcome.state);
    outcome.didApply = inPlace.didApply;
    outcome.intent = inPlace.intent;
    return outcome;
}

InPlaceOutcome applyInPlace(const KeyboardSemanticInputEvent& event, KeyboardSemanticInputState& state) {
    // A stale event changes nothing, not even the modifiers.
    if (event.generation != state.generation) return {false, Intent::none};

    // The snapshot replaces the flags rather than merging with them. It is applied before the
    // phase switch, so the derivation below can see that a snapshot was present.
    if (event.modifiers) state.modifiers = *event.modifiers;
    // Caps lock is recognised by its role or by its key id text, so an event that carries only one
    // of them still toggles.
    const bool isCapsLock =
        event.role == KeyboardKeyRole::capsLock || (event.keyID && event.keyID->rawValue == "capsLock");
    const bool fromActivity = event.sourceMode == SourceMode::activity;

    switch (event.phase) {
        case InputPhase::down:
            deriveOnPress(event, isCapsLock, state);
            insertPressedKey(event, state);
            break;
        case InputPhase::up:
            // Caps lock is a toggle: releasing it changes nothing.
            if (!event.modifiers && !isCapsLock) {
                if (const auto flag = flagOf(event.role)) state.modifiers.subtract(*flag);
            }
            // Erasing a key that is not held does nothing, so a release of a key dropped by a full
            // hand is harmless.
            if (event.keyID) state.pressedKeyIDs.erase(*event.keyID);
            break;
        case InputPhase::repeat:
            // An activity repeat clears the target and returns early with noJumpRequired, since it
            // names no key.
            if (fromActivity) {
                state.recentTargetKeyID.reset();
                return {true, {false, true}};
            }
            // A repeat of a held key moves the target to it and asks for reinforcement. A repeat
            // of a key that is not held only reports that no jump is needed.
            if (event.keyID && state.pressedKeyIDs.contains(*event.keyID)) {
                state.recentTargetKeyID = *event.keyID;
                return {true, {true, true}};
            }
            return {true, {false, true}};
        // Treated like a press for the flags: a role's flag is only added, never removed, and caps
        // lock toggles. Pressed keys and the target are left alone.
        case InputPhase::modifierTransition:
            deriveOnPress(event, isCapsLock, state);
            break;
    }
    // Every applied activity event clears the target, so the stage never aims at a key from a
    // source without key identity.
    if (fromActivity) state.recentTargetKeyID.reset();
    return {true, Intent::none};
}

void clearHolds(KeyboardSemanticInputState& state) {
    state.pressedKeyIDs.clear();
    state.modifiers = Flags();
    state.recentTargetKeyID.reset();
    state.activityIntensity = KeyboardSemanticActivityIntensityTier::idle;
}

void beginNewGeneration(KeyboardSemanticInputState& state, std::optional<KeyboardObservationCapability> capability,
                        std::optional<KeyboardSemanticInputSourceMode> sourceMode) {
    // Moved on before clearing, so every event stamped with the old value fails the check in
    // applyInPlace from now on.
    state.generation = state.generation.next();
    clearHolds(state);
    // Capability and source mode change only when a value is given; otherwise they keep their
    // current values.
    if (capability) state.capability = *capability;
    if (sourceMode) state.sourceMode = *sourceMode;
}

}  // namespace KeyboardSemanticInputReducer

}  // namespace glimmets
