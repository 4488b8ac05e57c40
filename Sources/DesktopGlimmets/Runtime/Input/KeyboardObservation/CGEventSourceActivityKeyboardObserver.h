#pragma once

#include "Keyboard/KeyboardActivityAggregateEngine.h"
#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace glimmets {

// Typing activity without key identity: polls the key source's key-down and key-up counters on a timer
// and delivers one sample per tick (typing or not), and a first one during start. It never sees which
// keys were typed. A tick that finds secure input on stops it and calls `onSecureInputActive` instead
// of delivering.
//
// Main thread only. A callback may stop or destroy the observer; destroying a running one stops it
// without calling anything.
class CGEventSourceActivityKeyboardObserver final : public KeyboardInputObserving {
public:
    static constexpr double defaultSampleInterval = 0.25;
    static constexpr double shortestPollInterval = 0.1;

    CGEventSourceActivityKeyboardObserver();
    explicit CGEventSourceActivityKeyboardObserver(KeyboardObserverEnvironment environment);
    ~CGEventSourceActivityKeyboardObserver() override;
    CGEventSourceActivityKeyboardObserver(const CGEventSourceActivityKeyboardObserver&) = delete;
    CGEventSourceActivityKeyboardObserver& operator=(const CGEventSourceActivityKeyboardObserver&) = delete;

    double sampleInterval = defaultSampleInterval;  // seconds
    bool productObservationEnabled = true;
    std::shared_ptr<KeyboardObservationSecureInputProbing> secureInputProbe;  // a live one
    std::function<void()> onSecureInputActive;

    // The timer's period for a sample interval: never below 0.1 s; the default for one that is not a
    // number.
    static double pollInterval(double sampleInterval);

    // In this order: `alreadyObserving`, `productDisabled`, `secureInputActive`, and
    // `permissionUnavailable` where the desktop lets no key be heard.
    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) override;
    // Drops the handler and `onSecureInputActive`.
    void stop() override;

    bool isRunning() const { return isRunning_; }

private:
    void tick(std::uint64_t run);
    void sampleNow();

    KeyboardObserverEnvironment environment_;
    std::shared_ptr<const KeyboardObservationSampleHandler> handler_;
    KeyboardActivityAggregateEngine engine_;
    std::unique_ptr<KeyboardActivityListener> counters_;
    std::unique_ptr<KeyboardObservationRepeatingTimer> timer_;
    bool isRunning_ = false;
    std::uint64_t run_ = 0;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace glimmets
