#pragma once

#include <functional>
#include <memory>

namespace glimmets {

// A running repeating timer. Destroying it stops it, also from inside its own tick.
class KeyboardObservationRepeatingTimer {
public:
    virtual ~KeyboardObservationRepeatingTimer() = default;
};

// Where the keyboard observers get their polling and lifecycle timers from.
class KeyboardObservationTimerScheduling {
public:
    virtual ~KeyboardObservationTimerScheduling() = default;
    // Calls `tick` every `seconds` on the main thread until the returned timer goes.
    virtual std::unique_ptr<KeyboardObservationRepeatingTimer> repeating(double seconds, std::function<void()> tick) = 0;
};

// Precise Qt timers on the main thread's event loop, which keeps them running while a menu is open or a
// window is resized.
class QtKeyboardObservationTimers final : public KeyboardObservationTimerScheduling {
public:
    std::unique_ptr<KeyboardObservationRepeatingTimer> repeating(double seconds, std::function<void()> tick) override;
};

}  // namespace glimmets
