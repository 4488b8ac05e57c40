/*
 * Replays an eight-key pattern as alternating synthetic presses and releases. Each next call
 * either releases the held key or presses the pattern key at the index and advances the index,
 * wrapping after eight.
 */
#include "KeyboardDuckAutoplaySequencer.h"

#include <algorithm>

namespace glimmets {

// Large indexes are not clamped; next reduces them modulo the pattern length.
KeyboardDuckAutoplaySequencer::KeyboardDuckAutoplaySequencer(int patternIndex, std::optional<Target> heldTarget)
    : patternIndex_(std::max(patternIndex, 0)), heldTarget_(std::move(heldTarget)) {}

KeyboardDuckAutoplayStep KeyboardDuckAutoplaySequencer::next(double now, KeyboardSemanticInputGeneration generation) {
    KeyboardSemanticInputEvent event;
    event.monotonicTimestamp = now;
    event.sourceMode = KeyboardSemanticInputSourceMode::synthetic;
    event.generation = generation;

    // Example from a fresh sequencer: press a (index 0), release a (reports 1), press space (1).
    if (heldTarget_) {
        event.keyID = heldTarget_->keyID;
        event.phase = KeyboardSemanticInputPhase::up;
        event.role = heldTarget_->role;
        heldTarget_.reset();
        return {std::move(event), patternIndex_ % patternLength};
    }

    const int index = patternIndex_ % patternLength;
    const Target& target = defaultPattern[static_cast<std::size_t>(index)];
    heldTarget_ = target;
    patternIndex_ = (index + 1) % patternLength;
    event.keyID = target.keyID;
    event.phase = KeyboardSemanticInputPhase::down;
    event.role = target.role;
    return {std::move(event), index};
}

void KeyboardDuckAutoplaySequencer::reset() {
    patternIndex_ = 0;
    heldTarget_.reset();
}

}  // namespace glimmets
