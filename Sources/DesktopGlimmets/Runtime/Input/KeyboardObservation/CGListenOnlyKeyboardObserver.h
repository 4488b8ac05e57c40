#pragma once

#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardObservationAggregateEngine.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Keyboard/KeyboardSemanticInput.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace glimmets {

// Exact keyboard observation: listens, and only listens, to every key edge of the desktop (modifier keys
// alone excepted), folds each into a sample and, while someone wants them, turns it into a semantic key
// event of the stage's physical keyboard first. Which key was pressed lives only for the delivery of its
// edge. Every half second it checks that access is still granted and that secure input is off, and stops
// itself with one callback when not; a key source that goes away stops it as well.
//
// Main thread only: start, stop and every delivery and callback; edges that arrive on another thread are
// handled on the main thread. A callback may stop or destroy the observer. Destroying a running observer
// stops listening without calling anything.
class CGListenOnlyKeyboardObserver final : public KeyboardInputObserving {
public:
    using SemanticInputHandler = std::function<void(const KeyboardSemanticInputEvent&)>;
    // Takes a physical key code that the stage keyboard has no key for.
    using PhysicalKeyRemap = std::function<std::optional<KeyboardKeyID>(std::uint16_t physicalKeyCode)>;
    using Callback = std::function<void()>;

    static constexpr double lifecycleInterval = 0.5;

    CGListenOnlyKeyboardObserver();
    explicit CGListenOnlyKeyboardObserver(KeyboardObserverEnvironment environment);
    ~CGListenOnlyKeyboardObserver() override;
    CGListenOnlyKeyboardObserver(const CGListenOnlyKeyboardObserver&) = delete;
    CGListenOnlyKeyboardObserver& operator=(const CGListenOnlyKeyboardObserver&) = delete;

    bool allowListenAccessRequest = false;
    bool productObservationEnabled = true;
    std::shared_ptr<KeyboardObservationAccessProbing> accessProbe;             // a live one
    std::shared_ptr<KeyboardObservationSecureInputProbing> secureInputProbe;  // a live one
    SemanticInputHandler onSemanticInput;
    PhysicalKeyRemap remapUnsupportedPhysicalKey;
    KeyboardSemanticInputGeneration semanticGeneration = KeyboardSemanticInputGeneration::zero;
    Callback onSystemDisabled;
    Callback onPermissionRevoked;
    Callback onSecureInputActive;

    // In this order: `alreadyObserving`, `productDisabled`, `secureInputActive`, then access (asking at
    // most once per process, and only when allowed) and the key source: `permissionUnavailable`.
    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) override;
    // Drops the handler and every callback.
    void stop() override;

    bool isRunning() const { return isRunning_; }

private:
    void handleEdge(std::uint64_t run, const KeyboardRawKeyEdge& edge);
    void handleSourceLost(std::uint64_t run);
    void startLifecycleTimer();
    void lifecycleTick();
    void teardownTapHardware();
    void stopKeepingSystemDisabledCallback(Callback systemDisabled);
    std::optional<KeyboardSemanticInputEvent> semanticEvent(std::uint16_t linuxKeyCode, KeyboardSemanticInputPhase phase,
                                                            double now);
    void deliver(const KeyboardObservationSample& sample);
    void deliverSemantic(const KeyboardSemanticInputEvent& event);

    KeyboardObserverEnvironment environment_;
    KeyboardObserverMainThread mainThread_;
    std::shared_ptr<const KeyboardObservationSampleHandler> handler_;
    KeyboardObservationAggregateEngine engine_;
    std::unique_ptr<KeyboardActivityListener> tapPort_;
    std::unique_ptr<KeyboardObservationRepeatingTimer> lifecycleTimer_;
    bool isRunning_ = false;
    std::uint64_t run_ = 0;  // counts starts and stops: a late edge of an earlier run is dropped
    // Goes with the observer: a callback that destroyed it is noticed after it returns.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace glimmets
