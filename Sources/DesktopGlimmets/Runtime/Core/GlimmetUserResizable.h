#pragma once

#include "Hosting/GlimmetResizeProfile.h"

namespace glimmets {

// A content view that manages its own user scale (the host then does not apply one on top).
class GlimmetUserResizable {
public:
    virtual ~GlimmetUserResizable() = default;
    virtual GlimmetResizeProfile userResizeProfile() const = 0;
    virtual double userDisplayScale() const = 0;
    // Clamps to the profile, stores the scale and refits the view.
    virtual void setUserDisplayScale(double scale) = 0;
};

}  // namespace glimmets
