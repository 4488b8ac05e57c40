#pragma once

namespace glimmets {

// What a behaviour model reports to its view every frame.
struct GlimmetPresentation {
    bool isParachuteVisible = false;  // only the paratrooper ever sets it
    bool landing = false;             // the view shows the landing or settled pose
    double landingProgress = 0;       // progress through the landing pose, 0 to 1

    bool operator==(const GlimmetPresentation&) const = default;
};

}  // namespace glimmets
