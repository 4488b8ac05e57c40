// Saving and restoring a creature host's position, its chrome settings and the user's scale.

#include "GlimmetPanel.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPersistSnapshot.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

void GlimmetWindowController::persistPosition() {
    if (behavior_->isAirborne()) return;  // positions are stored at rest only
    // Only the origin is stored. Restoring rebuilds the size from the content view and the user
    // scale.
    const DesktopRect frame = panel_->frame();
    const DesktopPoint origin{frame.x, frame.y};
    GlimmetPositionStore(positionStoreId_, environment_.defaults, environment_.screens).save(origin);
    // Companions hear about the save after the position store has been written, and they get the
    // same origin.
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidPersistPosition(*this, origin); });
    // The instance record uses the position store id for both of its first two fields.
    const GlimmetPersistInstance instance{positionStoreId_, positionStoreId_, origin.x, origin.y, false, {}, {}};
    GlimmetPersistStore store(environment_.defaults);
    // This reads the whole persisted list, upserts this instance into it, and writes the result
    // back.
    store.save(GlimmetPersistV2::upsert(instance, store.load()));
}

void GlimmetWindowController::restoreSavedPosition() {
    auto* view = glimmetContentView();
    // The restoration size comes from the content view, or from the fallback when there is no
    // view. It is scaled by the user scale so the store can check the origin against the
    // creature's real size.
    const DesktopSize size = scaledSize(view ? view->restorationSize() : fallbackPreferredSize);
    const DesktopPoint origin =
        GlimmetPositionStore(positionStoreId_, environment_.defaults, environment_.screens).restoredOrigin(size, defaultXOffset_);
    applyFrame(origin, preferredSize());
    const DesktopRect frame = panel_->frame();
    // Dock-exit inference uses the origin the store returned together with the size the panel
    // actually took.
    inferDockExitOnDockFromRestoredOrigin(origin, {frame.width, frame.height});
}

void GlimmetWindowController::applyChromeSettings() {
    // One companion that keeps the normal level is enough to turn floating off, even when
    // always-on-top is set.
    const bool normal = std::any_of(companions_.begin(), companions_.end(),
                                    [&](const auto& c) { return c->keepsNormalLevel(*this); });
    panel_->setFloatingLevel(!normal && environment_.settings().alwaysOnTop());
    const DesktopRect frame = panel_->frame();
    // The frame is reapplied at the same origin so size changes from the settings take effect.
    applyFrame({frame.x, frame.y}, preferredSize());
}

void GlimmetWindowController::settingsDidChange() {
    applyChromeSettings();
    // The scale is reconciled before the re-placement below, so scaledSize sees the clamped scale.
    reconcileUserDisplayScaleWithProfile();
    // Only views that use a uniform pixel scale are re-placed here.
    if (auto* view = glimmetContentView(); view && view->usesUniformPixelScale()) {
        const DesktopSize size = scaledSize(preferredSize());
        const DesktopRect frame = panel_->frame();
        // Each step takes the previous step's origin: first constrain to the screen, then pin to
        // the ground under gravity, then settle.
        DesktopPoint origin = constrain({frame.x, frame.y}, size);
        origin = applyGroundGravityPin(origin, size);
        origin = settledOrigin(origin, size);
        applyFrame(origin, preferredSize());
    }
    // This is the same free-place branch that the context-menu toggle runs.
    if (environment_.settings().freePlaceEnabled()) {
        softPlaceIfAirborneForFreePlace();
    } else {
        applyGroundGravityIfNeeded();
    }
}

std::optional<GlimmetResizeProfile> GlimmetWindowController::resolvedUserResizeProfile() const {
    // Content that handles its own resizing wins. Otherwise the descriptor's profile is used, and
    // with neither there is no profile.
    if (auto* resizable = contentRoles().resizable) return resizable->userResizeProfile();
    if (!descriptor_) return std::nullopt;
    return descriptor_->profile;
}

double GlimmetWindowController::resolvedUserDisplayScale() const {
    if (auto* resizable = contentRoles().resizable) return resizable->userDisplayScale();
    // With neither a resizable content nor a descriptor, the scale is 1.
    if (!descriptor_) return 1.0;
    // Asked every frame: the stored scale is read again only after the preferences changed.
    const std::uint64_t changes = environment_.defaults.changeCount();
    // The cache is keyed on the defaults' change count, so a write to any key forces a reload.
    // This const method writes storedUserScale_.
    if (storedUserScale_.changeCount != changes) {
        storedUserScale_.scale = GlimmetUserScaleStore::load(positionStoreId_, descriptor_->profile, environment_.defaults);
        storedUserScale_.changeCount = changes;
    }
    return storedUserScale_.scale;
}

void GlimmetWindowController::setResolvedUserDisplayScale(double value) {
    if (auto* resizable = contentRoles().resizable) {
        resizable->setUserDisplayScale(value);
        return;
    }
    if (!descriptor_) return;
    GlimmetUserScaleStore::load(positionStoreId_, descriptor_->profile, environment_.defaults);  // runs the migration
    const DesktopRect before = panel_->frame();
    const GlimmetResizeProfile& profile = descriptor_->profile;
    // A non-finite value such as NaN falls back to the recommended scale, and the result is then
    // clamped. For example, with min 0.5 and max 2, a value of 3 gives 2, and NaN with a
    // recommended scale of 1 gives 1.
    const double scale = std::clamp(std::isfinite(value) ? value : profile.recommendedScale, profile.minimumScale,
                                    profile.maximumScale);
    // The scale is stored before the size check, so it persists even when the frame does not
    // change.
    environment_.defaults.set(GlimmetUserScaleStore::key(positionStoreId_), scale);
    const DesktopSize size = scaledSize(preferredSize());
    // When width and height each change by less than half a point, the frame, the stored position
    // and the view are all left as they were.
    if (std::fabs(before.width - size.width) < 0.5 && std::fabs(before.height - size.height) < 0.5) return;
    // The bottom centre stays where it was.
    applyFrame({before.midX() - size.width / 2, before.minY()}, preferredSize());
    persistPosition();
    if (QWidget* view = contentView()) view->update();
}

void GlimmetWindowController::reconcileUserDisplayScaleWithProfile() {
    // Writing the current scale back through the setter clamps it to the profile. The write bumps
    // the defaults' change count, so the cached scale is reloaded on the next read.
    if (resolvedUserResizeProfile()) setResolvedUserDisplayScale(resolvedUserDisplayScale());
}

}  // namespace glimmets
