#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Windowing/GlimmetOwnUserScale.h"

#include <memory>
#include <string>

namespace glimmets {

// A content view that keeps the user's size itself (GlimmetOwnUserScale, under the species' id): its
// design at the user's pixel scale, times the user's own size. Only a GlimmetContentView derives from it.
class GlimmetOwnScaleResizable : public GlimmetUserResizable {
public:
    GlimmetResizeProfile userResizeProfile() const override { return userScale_.profile(); }
    double userDisplayScale() const override { return userScale_.scale(); }
    // With a host the panel is refitted about its bottom centre.
    void setUserDisplayScale(double scale) override;

protected:
    // Without `defaults` the application's preferences.
    GlimmetOwnScaleResizable(std::string speciesID, GlimmetResizeProfile profile,
                             std::shared_ptr<PreferencesSuite> defaults);

    // The design at the user's pixel scale, before the user's own size.
    DesktopSize atPixelScale(DesktopSize design) const;
    DesktopSize userSized(DesktopSize design) const { return atPixelScale(design) * userScale_.scale(); }
    DesktopSize userRestorationSize(DesktopSize design) const;

private:
    GlimmetOwnUserScale userScale_;
};

}  // namespace glimmets
