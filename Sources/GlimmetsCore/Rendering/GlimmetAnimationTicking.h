#pragma once

namespace glimmets {

// Adopted by creature views that own animation players, so that their host advances them once
// per display-clock frame (before the behaviour step) and brings them up to date before showing.
class GlimmetAnimationTicking {
public:
    virtual ~GlimmetAnimationTicking() = default;

    // Returns true when the visible presentation changed and the view marked itself for redraw.
    virtual bool advanceAnimation(double deltaTime) = 0;
    virtual void prepareAnimationForHostShow() {}
};

}  // namespace glimmets
