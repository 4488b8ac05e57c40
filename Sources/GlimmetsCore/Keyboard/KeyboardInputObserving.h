#pragma once

#include "KeyboardObservationSample.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

enum class KeyboardObservationStartOutcome : std::uint8_t {
    started,
    alreadyObserving,
    permissionUnavailable,
    systemDisabled,
    productDisabled,
    secureInputActive,
};

// The outcome's name, as logs spell it.
constexpr std::string_view toString(KeyboardObservationStartOutcome outcome) {
    switch (outcome) {
        case KeyboardObservationStartOutcome::started: return "started";
        case KeyboardObservationStartOutcome::alreadyObserving: return "alreadyObserving";
        case KeyboardObservationStartOutcome::permissionUnavailable: return "permissionUnavailable";
        case KeyboardObservationStartOutcome::systemDisabled: return "systemDisabled";
        case KeyboardObservationStartOutcome::productDisabled: return "productDisabled";
        case KeyboardObservationStartOutcome::secureInputActive: return "secureInputActive";
    }
    return "unknown";
}

// Receives the observer's samples, on the main thread.
using KeyboardObservationSampleHandler = std::function<void(const KeyboardObservationSample&)>;

// A source of keyboard observation samples. Samples carry counts and timing only: an observer never
// reports, keeps or passes on which keys were typed.
class KeyboardInputObserving {
public:
    virtual ~KeyboardInputObserving() = default;

    // `started`: the observer runs and holds `delivering`. `alreadyObserving`: a running observer stays as
    // it was, with its earlier handler. Anything else: it is stopped and holds no handler.
    virtual KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) = 0;
    // Stops observing and lets go of the handler; stopping a stopped observer does nothing.
    virtual void stop() = 0;
};

}  // namespace glimmets
