/*
 * Implements the shared lounger view. Preferences come from the suite passed in or else from the
 * host controller's environment. The user display scale is read from them lazily and cached.
 * Changing the scale stores the clamped value and refits the host panel. Panel sizes start from
 * the 104 × 80 design at the pixel-scale setting, then the user scale. Mouse events go to the
 * gated pointer gesture first and reach the base view only when it does not handle them.
 */
#include "OffDutyLoungerView.h"

#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace glimmets {

OffDutyLoungerView::OffDutyLoungerView(std::string_view speciesID, ReduceMotion reduceMotion,
                                       PreferencesSuite* preferences)
    : speciesID_(speciesID),
      reduceMotion_(reduceMotion ? std::move(reduceMotion) : ReduceMotion([] { return false; })),
      preferences_(preferences) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

GlimmetWindowController* OffDutyLoungerView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

PreferencesSuite* OffDutyLoungerView::preferences() const {
    if (preferences_) return preferences_;
    if (GlimmetWindowController* host = controller()) return &host->environment().defaults;
    return nullptr;
}

DesktopSize OffDutyLoungerView::basePanelSize() const {
    PreferencesSuite* defaults = preferences();
    // Without any preferences the pixel scale is 1.
    const double pixelScale = defaults ? GlimmetSettings(*defaults).pixelScale() : 1.0;
    return GlimmetCharacterPanel::displaySize(designSize, pixelScale);
}

DesktopSize OffDutyLoungerView::userScaled(DesktopSize size) const {
    const double scale = userDisplayScale();
    return {size.width * scale, size.height * scale};
}

DesktopSize OffDutyLoungerView::restorationSize() const {
    return GlimmetViewRules::userResizableRestorationSize(designSize, userDisplayScale());
}

GlimmetEdgeInsets OffDutyLoungerView::contactFrameInsets() const {
    return GlimmetViewRules::defaultContactFrameInsets(preferredSize());
}

double OffDutyLoungerView::userDisplayScale() const {
    if (!storedUserDisplayScale_) {
        PreferencesSuite* defaults = preferences();
        // Nothing is cached while preferences are unreachable, so a later call, once a host is
        // attached, still loads the stored value; until then the recommended scale is returned.
        if (!defaults) return resizeProfile().recommendedScale;
        storedUserDisplayScale_ = GlimmetUserScaleStore::load(speciesID_, resizeProfile(), *defaults);
    }
    return *storedUserDisplayScale_;
}

void OffDutyLoungerView::setUserDisplayScale(double scale) {
    const GlimmetResizeProfile profile = resizeProfile();
    const double clamped =
        std::clamp(std::isfinite(scale) ? scale : profile.recommendedScale, profile.minimumScale, profile.maximumScale);
    // A change within 0.0001 of the current scale does nothing at all: no store, no refit, no
    // repaint.
    if (std::fabs(clamped - userDisplayScale()) <= scaleChangeTolerance) return;
    GlimmetWindowController* host = controller();
    // The frame is captured before the cache changes, because preferredSize depends on the scale.
    const std::optional<DesktopRect> before = host ? std::optional(host->panel().frame()) : std::nullopt;
    // The cache is set before preferredSize is read below, so the refit uses the new scale.
    storedUserDisplayScale_ = clamped;
    if (PreferencesSuite* defaults = preferences()) defaults->set(GlimmetUserScaleStore::key(speciesID_), clamped);
    if (host && before) {
        const DesktopSize preferred = preferredSize();
        const DesktopSize scaled = host->scaledSize(preferred);
        // The bottom centre stays where it was.
        host->applyFrame({before->midX() - scaled.width / 2, before->minY()}, preferred);
        host->persistPosition();
    }
    // Repaints even with no host to refit.
    update();
}

bool OffDutyLoungerView::paintPeek(QPainter& painter, std::optional<WindowPeekPose> pose,
                                   const PixelArtImageRef& image, double facing) {
    if (!pose || !image) return false;
    VuziWindowPeekArt::draw(painter, *pose, image, facing, QRectF(rect()));
    return true;
}

void OffDutyLoungerView::mousePressEvent(QMouseEvent* event) {
    // The pointer returns true when it consumed the press.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void OffDutyLoungerView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void OffDutyLoungerView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
