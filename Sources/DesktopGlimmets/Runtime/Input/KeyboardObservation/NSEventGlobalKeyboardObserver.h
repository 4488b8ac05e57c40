#pragma once

#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardObservationAggregateEngine.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <cstdint>
#include <memory>

namespace glimmets {

// A plain monitor of key edges for comparisons during development: one sample per edge, no semantic
// events, no secure-input or product checks and no lifecycle timer. It is trusted where the desktop lets
// key edges be heard; a request for that (once per process, only when allowed) shows no prompt here.
// Nothing in the application creates it. Main thread only; destroying it stops it without calling anything.
class NSEventGlobalKeyboardObserver final : public KeyboardInputObserving {
public:
    NSEventGlobalKeyboardObserver();
    explicit NSEventGlobalKeyboardObserver(KeyboardObserverEnvironment environment);
    ~NSEventGlobalKeyboardObserver() override;
    NSEventGlobalKeyboardObserver(const NSEventGlobalKeyboardObserver&) = delete;
    NSEventGlobalKeyboardObserver& operator=(const NSEventGlobalKeyboardObserver&) = delete;

    bool allowAccessibilityRequest = false;

    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) override;
    void stop() override;

    bool isRunning() const { return isRunning_; }

private:
    void handleEvent(std::uint64_t run, const KeyboardRawKeyEdge& edge);

    KeyboardObserverEnvironment environment_;
    KeyboardObserverMainThread mainThread_;
    std::shared_ptr<const KeyboardObservationSampleHandler> handler_;
    KeyboardObservationAggregateEngine engine_;
    std::unique_ptr<KeyboardActivityListener> monitor_;
    bool isRunning_ = false;
    std::uint64_t run_ = 0;
};

}  // namespace glimmets
