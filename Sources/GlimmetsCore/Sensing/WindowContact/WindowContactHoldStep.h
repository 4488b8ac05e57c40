#pragma once

#include "Foundation/DesktopVector.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"

#include <optional>
#include <utility>

namespace glimmets {

// One step of a hold on a moving edge (a cling, a scoop): carried by a translation with the hold kept,
// or released for a reason. `Step` is the hold's own step type, `State` what the hold keeps.
template <class Step, class State>
class WindowContactHoldStep {
public:
    enum class Kind { carried, released };

    static Step carried(const DesktopVector& translation, const State& held) {
        return Step(WindowContactHoldStep(Kind::carried, translation, held, std::nullopt));
    }
    static Step released(WindowContactReleaseReason reason) {
        return Step(WindowContactHoldStep(Kind::released, DesktopVector::zero, std::nullopt, reason));
    }

    Kind kind() const { return kind_; }
    // (0, 0) when released.
    const DesktopVector& translation() const { return translation_; }
    // Present when released.
    std::optional<WindowContactReleaseReason> releaseReason() const { return reason_; }

    bool operator==(const WindowContactHoldStep&) const = default;

protected:
    // Present when carried.
    const std::optional<State>& held() const { return held_; }

private:
    WindowContactHoldStep(Kind kind, const DesktopVector& translation, std::optional<State> held,
                          std::optional<WindowContactReleaseReason> reason)
        : kind_(kind), translation_(translation), held_(std::move(held)), reason_(reason) {}

    Kind kind_;
    DesktopVector translation_;
    std::optional<State> held_;
    std::optional<WindowContactReleaseReason> reason_;
};

}  // namespace glimmets
