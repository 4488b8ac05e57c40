/*
 * Keeps a view's own user display scale in a GlimmetOwnUserScale and turns design sizes into
 * displayed ones: the design at the pixel scale from the same preferences, then times the user's
 * scale. Changes go through the scale object, which also refits the host and redraws.
 */
#include "Runtime/Windowing/GlimmetOwnScaleResizable.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Core/GlimmetContentView.h"

namespace glimmets {

// Without defaults the standard preferences are passed on, so the scale is read from and saved to
// them.
GlimmetOwnScaleResizable::GlimmetOwnScaleResizable(std::string speciesID, GlimmetResizeProfile profile,
                                                   std::shared_ptr<PreferencesSuite> defaults)
    : userScale_(std::move(speciesID), profile,
                 defaults ? std::move(defaults) : GlimmetCreatureServices::standardPreferences()) {}

// The reference cast throws std::bad_cast unless this object is also a GlimmetContentView, which
// the scale object needs in order to refit and redraw it.
void GlimmetOwnScaleResizable::setUserDisplayScale(double scale) {
    userScale_.set(scale, dynamic_cast<GlimmetContentView&>(*this));
}

// The pixel scale is read anew on each call from the preferences the user scale lives in, so a
// changed pixel scale shows at the next layout.
DesktopSize GlimmetOwnScaleResizable::atPixelScale(DesktopSize design) const {
    return GlimmetCharacterPanel::displaySize(design, GlimmetSettings(userScale_.defaults()).pixelScale());
}

// Hands the current user scale to the view rules, which derive the size to restore to from the
// design.
DesktopSize GlimmetOwnScaleResizable::userRestorationSize(DesktopSize design) const {
    return GlimmetViewRules::userResizableRestorationSize(design, userScale_.scale());
}

}  // namespace glimmets
