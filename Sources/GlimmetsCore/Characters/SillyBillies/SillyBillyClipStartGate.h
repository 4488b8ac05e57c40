#pragma once

#include <cstdint>
#include <optional>

namespace glimmets {

// The two clips whose start a goat's view may hold until their prepared frames are ready.
enum class SillyBillyPresentedAction : std::uint8_t { walk, faint };

// Holds the start of a goat's walk or faint clip: while held the goat stays on the clip's first frame
// and does not move, so no part of the clip plays before its frames can be shown.
struct SillyBillyClipStartGate {
    bool isHeld = false;

    // True exactly when this call takes the gate from released to held.
    bool setHeld(bool held) {
        const bool starting = held && !isHeld;
        isHeld = held;
        return starting;
    }

    // The moment a hold begins, the clip in progress goes back to its first frame: the walk runs on the
    // state clock, the faint on the action clock.
    static void rewind(bool starting, std::optional<SillyBillyPresentedAction> action, double& stateElapsed,
                       double& actionElapsed, int& walkFrame, int& faintFrame) {
        if (!starting || !action) return;
        if (*action == SillyBillyPresentedAction::walk) {
            stateElapsed = 0;
            walkFrame = 0;
        } else {
            actionElapsed = 0;
            faintFrame = 0;
        }
    }

    bool operator==(const SillyBillyClipStartGate&) const = default;
};

// A goat model whose walk and faint can wait for their frames.
class SillyBillyClipStartHolding {
public:
    virtual ~SillyBillyClipStartHolding() = default;
    // walk while walking, faint while fainting, none otherwise.
    virtual std::optional<SillyBillyPresentedAction> clipStartAction() const = 0;
    virtual void setClipStartHeld(bool held) = 0;
};

}  // namespace glimmets
