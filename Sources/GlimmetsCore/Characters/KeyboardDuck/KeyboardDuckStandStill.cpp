/*
 * Runs the stand-still mood cycle and names each mood's sheet. `step` wraps the template `advance`
 * so that a missing interval source repeats the current interval.
 */
#include "Characters/KeyboardDuck/KeyboardDuckStandStill.h"

namespace glimmets {

// Each mood leads to exactly one other, so three changes bring the duck back to the mood it
// started in.
KeyboardDuckStandStillMood next(KeyboardDuckStandStillMood mood) {
    switch (mood) {
    case KeyboardDuckStandStillMood::sad: return KeyboardDuckStandStillMood::happy;
    case KeyboardDuckStandStillMood::happy: return KeyboardDuckStandStillMood::upset;
    case KeyboardDuckStandStillMood::upset: return KeyboardDuckStandStillMood::sad;
    }
    return KeyboardDuckStandStillMood::happy;
}

std::string_view sheetStem(KeyboardDuckStandStillMood mood) {
    switch (mood) {
    case KeyboardDuckStandStillMood::sad: return "keyboard-duck-escape-recoil-hide";
    case KeyboardDuckStandStillMood::happy: return "keyboard-duck-idle-blink";
    case KeyboardDuckStandStillMood::upset: return "keyboard-duck-modifier-serious";
    }
    return "keyboard-duck-idle-blink";
}

void KeyboardDuckStandStillCycle::reset(double nextChangeIntervalValue) {
    mood = KeyboardDuckStandStillMood::happy;
    elapsed = 0;
    nextChangeInterval = nextChangeIntervalValue;
}

// Without a source the cycle keeps the same interval, for example 10 s between every change.
bool KeyboardDuckStandStillCycle::step(double deltaTime, const std::function<double()>& nextInterval) {
    // Without a source the interval just drawn is used again.
    return advance(deltaTime, [&] { return nextInterval ? nextInterval() : nextChangeInterval; });
}

}  // namespace glimmets
