#pragma once

namespace glimmets {

// A model that can leave the screen by a side on a joyride: on the way to a side at the user's request
// it neither turns there nor stops, and while it leaves the host lets its panel pass the side. The host
// asks the creature's joyride at a side; a refused approach is called off before the model hears of
// the side.
class GlimmetEdgeExitJoyriding {
public:
    virtual ~GlimmetEdgeExitJoyriding() = default;
    virtual bool isEdgeExiting() const = 0;
    virtual bool isApproachingForcedJoyride() const = 0;
    virtual void cancelForcedJoyrideApproach() = 0;
    // The creature is off screen (or the ride ended): the sides hold it again.
    virtual void endEdgeExit() = 0;
};

}  // namespace glimmets
