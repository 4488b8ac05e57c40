#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

// How long each Stand Still mood lasts, drawn between the two bounds (seconds).
struct KeyboardDuckStandStillTuning {
    double minMoodInterval = 0;
    double maxMoodInterval = 0;

    bool operator==(const KeyboardDuckStandStillTuning&) const = default;
};

enum class KeyboardDuckStandStillMood : std::uint8_t { sad, happy, upset };

inline constexpr std::array<KeyboardDuckStandStillMood, 3> allKeyboardDuckStandStillMoods{
    KeyboardDuckStandStillMood::sad, KeyboardDuckStandStillMood::happy, KeyboardDuckStandStillMood::upset};

// The cycle sad → happy → upset → sad.
KeyboardDuckStandStillMood next(KeyboardDuckStandStillMood mood);
// The sheet a mood is drawn with.
std::string_view sheetStem(KeyboardDuckStandStillMood mood);

// Where a standing-still duck is in its mood cycle.
struct KeyboardDuckStandStillCycle {
    KeyboardDuckStandStillMood mood = KeyboardDuckStandStillMood::happy;
    double elapsed = 0;
    double nextChangeInterval = 10.0;

    // Back to happy with nothing elapsed.
    void reset(double nextChangeIntervalValue);
    // Counts the time (a negative or non-finite step counts as 0); once the interval that was drawn
    // before this step has passed, moves on to the next mood and draws a fresh interval. True exactly
    // when the mood changed.
    bool step(double deltaTime, const std::function<double()>& nextInterval);
    // The same with any callable for the fresh interval.
    template <class Draw>
    bool advance(double deltaTime, Draw&& drawInterval) {
        if (std::isfinite(deltaTime) && deltaTime > 0) elapsed += deltaTime;
        if (!(nextChangeInterval <= elapsed)) return false;
        elapsed = 0;
        mood = next(mood);
        nextChangeInterval = drawInterval();
        return true;
    }

    bool operator==(const KeyboardDuckStandStillCycle&) const = default;
};

}  // namespace glimmets
