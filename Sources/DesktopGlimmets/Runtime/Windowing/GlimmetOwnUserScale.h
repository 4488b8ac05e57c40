#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetResizeProfile.h"

#include <memory>
#include <string>

namespace glimmets {

class GlimmetContentView;

// The user's display scale of a view that manages its own (a GlimmetUserResizable): read from the
// preferences when the view is made, clamped to the view's profile, and on a change stored under the
// species' key and applied to the host's panel, whose bottom centre stays where it was. Main thread only.
class GlimmetOwnUserScale {
public:
    // Changes smaller than this are no change.
    static constexpr double tolerance = 0.0001;

    GlimmetOwnUserScale(std::string speciesID, GlimmetResizeProfile profile, std::shared_ptr<PreferencesSuite> defaults);

    double scale() const { return scale_; }
    const GlimmetResizeProfile& profile() const { return profile_; }
    PreferencesSuite& defaults() const { return *defaults_; }

    // Clamps the scale to the profile (a value that is not a number is the recommended scale) and, when it
    // differs from the stored one, stores it and refits the view's host to the view's new preferred size,
    // then saves the host's position and redraws the view. False when nothing changed.
    bool set(double requested, GlimmetContentView& view);

private:
    std::string speciesID_;
    GlimmetResizeProfile profile_;
    std::shared_ptr<PreferencesSuite> defaults_;
    double scale_ = 1;
};

}  // namespace glimmets
