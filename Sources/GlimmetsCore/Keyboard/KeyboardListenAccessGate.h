#pragma once

#include <cstdint>
#include <functional>

namespace glimmets {

enum class KeyboardListenAccessDecision : std::uint8_t { proceed, permissionUnavailable };

struct KeyboardListenAccessResolution {
    KeyboardListenAccessDecision decision = KeyboardListenAccessDecision::permissionUnavailable;
    bool didRequest = false;  // the system was asked; the caller records that it asked

    bool operator==(const KeyboardListenAccessResolution&) const = default;
};

// Whether an exact observer may start, asking the system at most once per process: the caller keeps
// `alreadyRequested` (set before it asks) and never asks again after a refusal.
namespace KeyboardListenAccessGate {

// `requestGranted` is the answer of a request; it counts only when `didRequest` comes back true.
KeyboardListenAccessResolution resolve(bool preflightGranted, bool allowRequest, bool alreadyRequested,
                                       bool requestGranted);
// The same, but the request is made only when the gate decides to ask: `requestAccess` runs at most
// once and not at all otherwise.
KeyboardListenAccessResolution resolve(bool preflightGranted, bool allowRequest, bool alreadyRequested,
                                       const std::function<bool()>& requestAccess);

}  // namespace KeyboardListenAccessGate

}  // namespace glimmets
