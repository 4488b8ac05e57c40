#pragma once

#include "KeyboardDuckProductMode.h"

#include "Keyboard/KeyboardObservationLifecycle.h"

#include <optional>
#include <string>

namespace glimmets {

// What assistive technologies say about the keyboard stage: one element, never a key.
struct KeyboardDuckAccessibilitySummary {
    std::string label;
    std::string value;
    std::optional<std::string> hint;

    bool operator==(const KeyboardDuckAccessibilitySummary&) const = default;
};

namespace KeyboardDuckAccessibilityPolicy {

// The keys are not exposed as elements, and key highlights are never announced.
inline constexpr bool stageIsAccessibilityElement = false;
inline constexpr bool announceLiveKeyChanges = false;

// From whether the stage is shown, the mode, the rear view, what the build may observe and the phase of
// keyboard observation; names neither a key nor anything typed.
KeyboardDuckAccessibilitySummary summary(const KeyboardDuckProductModeState& state,
                                         KeyboardDuckApprovedCapability capability,
                                         KeyboardObservationPhase observationPhase);

}  // namespace KeyboardDuckAccessibilityPolicy

}  // namespace glimmets
