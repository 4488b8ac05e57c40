#pragma once

#include "Hosting/GlimmetWalkingBody.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <optional>

namespace glimmets {

// A steered walking body that can peek over another application's window: it keeps the pose shown
// and turns as a preview asks. Sticking, which also stops the model's own motion, is the model's.
template <class State>
class GlimmetPeekingWalkingBody : public GlimmetSteeredWalkingBody<State>, public WindowPeekAttaching {
public:
    // WindowPeekAttaching
    double facing() const override { return this->facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override {
        windowPeek_ = pose;
        this->facing_ = adoptedFacing(this->facing_, facing);
    }
    void clearWindowPeek() override { windowPeek_.reset(); }

protected:
    explicit GlimmetPeekingWalkingBody(State initial) : GlimmetSteeredWalkingBody<State>(initial) {}

    std::optional<WindowPeekPose> windowPeek_;
};

}  // namespace glimmets
