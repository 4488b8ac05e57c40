#pragma once

namespace glimmets {

// A content view whose animation the host advances every shown frame, before the model steps.
class GlimmetAnimationTicking {
public:
    virtual ~GlimmetAnimationTicking() = default;
    // Returns true when the view must be redrawn.
    virtual bool advanceAnimation(double deltaTime) = 0;
    // Seconds of frames until advanceAnimation would next change what the view shows, other than its
    // own clocks; 0 (the default) means every frame.
    virtual double secondsUntilAnimationChange() const { return 0; }
    // Called before the host shows the creature. Default: nothing.
    virtual void prepareAnimationForHostShow() {}
};

}  // namespace glimmets
