#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// The application shows the balloon a clown lets go, at a panel origin in desktop space.
// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Main thread only.
class ClownBalloonReleaseHost {
public:
    virtual ~ClownBalloonReleaseHost() = default;
    virtual bool isBalloonOccupyingDesktop() = 0;
    virtual void presentReleasedBalloon(DesktopPoint at) = 0;
};

}  // namespace glimmets
