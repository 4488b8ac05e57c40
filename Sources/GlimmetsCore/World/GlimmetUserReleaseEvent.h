#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <string>

namespace glimmets {

// One user release of a dragged creature, kept by the roster until the end of the frame's
// interaction pass.
struct GlimmetUserReleaseEvent {
    std::uint64_t participantId = 0;  // the released creature's host
    std::string speciesId;
    DesktopPoint screenPoint;
    DesktopPoint velocity;  // points per second, as handed to the release
    double frameTime = 0;   // system uptime at release

    bool operator==(const GlimmetUserReleaseEvent&) const = default;
};

}  // namespace glimmets
