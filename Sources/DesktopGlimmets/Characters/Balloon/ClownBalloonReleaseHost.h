#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Shows the balloon a clown lets go, at a panel origin in desktop space. The application's is a
// ClownBalloonRelease over its creature stage. Main thread only.
class ClownBalloonReleaseHost {
public:
    virtual ~ClownBalloonReleaseHost() = default;
    virtual bool isBalloonOccupyingDesktop() = 0;
    virtual void presentReleasedBalloon(DesktopPoint at) = 0;
};

}  // namespace glimmets
