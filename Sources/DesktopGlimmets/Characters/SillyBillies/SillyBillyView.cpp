/*
 * Draws one goat and keeps its panel size, clip lease and clip-ready observer in step with what is
 * on screen. The constructor uses the process's own service for each one Services leaves empty and
 * picks the pixel or placeholder renderer once. It also keeps a separate pixel renderer,
 * canvases_, that is only used to measure canvases for sizing. applyBehavior gets a pose from the
 * subclass's readModel and passes the new and old pose to GlimmetViewDirty::apply. For looks whose
 * panel follows the state canvas, it compares preferredSize before and after to decide whether the
 * host must resize. showEvent and hideEvent pair joinScreen with leaveScreen, and the destructor
 * calls leaveScreen as well.
 */
#include "SillyBillyView.h"

#include "SillyBillyPreparedClips.h"

#include "Hosting/GlimmetSettings.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Looks for the look's stem with "-idle" among the shipped pixel art. value_or still calls this,
// but its answer only counts when hasArt is empty.
bool idleArtShips(const SillyBillyLook& look) { return PixelArt::hasImages({look.stem("-idle")}); }

}  // namespace

// Initialisation follows declaration order, and that order matters: frames_ is set before
// renderer_ and canvases_, which are built from it, and pixelArt_ before renderer_, which it
// selects. A null clips or notifications pointer falls back to the shared instance, so both
// references always bind.
SillyBillyView::SillyBillyView(const SillyBillyLook& look, Services services)
    : look_(look),
      frames_(services.frames ? std::move(*services.frames) : SillyBillyFrameSource::live()),
      clips_(services.clips ? *services.clips : SillyBillyPreparedClips::shared()),
      notifications_(services.notifications ? *services.notifications : GlimmetNotificationCenter::defaultCenter()),
      pixelArt_(services.hasArt.value_or(idleArtShips(look))),
      renderer_(pixelArt_ ? std::unique_ptr<SillyBillyRenderer>(std::make_unique<PixelSillyBillyRenderer>(look, frames_))
                          : std::make_unique<PlaceholderSillyBillyRenderer>(look)),
      canvases_(look, frames_),
      userScale_(std::string(look.speciesID), GlimmetResizeProfile::standard(),
                 services.defaults ? std::move(services.defaults) : GlimmetCreatureServices::standardPreferences()),
      pointer_(GlimmetPointerGesture::Mode::gated) {
    // With a translucent background and no auto-fill, the only pixels drawn are the ones the
    // renderer paints.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

// Gives back the lease and observer even when no hideEvent came first; with neither held, this
// does nothing.
SillyBillyView::~SillyBillyView() { leaveScreen(); }

DesktopSize SillyBillyView::preferredSize() const {
    const DesktopSize base = GlimmetCharacterPanel::displaySize(designSize, GlimmetSettings(userScale_.defaults()).pixelScale());
    DesktopSize size = base;
    // The height is scaled by the state canvas's height relative to the shared pose canvas. The
    // width keeps the state canvas's aspect but is never narrower than the base width. Any zero
    // dimension leaves the base size.
    if (followsStateCanvas()) {
        const QSizeF state = canvases_.windowCanvas(pose_.phase);
        const QSizeF shared = canvases_.sharedPoseCanvas();
        if (state.width() > 0 && state.height() > 0 && shared.height() > 0) {
            // Example: base 104×80, state canvas 120×60, shared canvas 40 tall. The height becomes
            // 80·60/40 = 120 and the width max(104, 120·120/60) = 240.
            size.height = base.height * state.height() / shared.height();
            size.width = std::max(base.width, state.width() * size.height / state.height());
        }
    } else if (look_.panelRule == SillyBillyPanelRule::widenedForCanvas) {
        const QSizeF canvas = canvases_.sharedPoseCanvas();
        if (canvas.width() > 0 && canvas.height() > 0) {
            // Keeps the base height and widens to the canvas's aspect. A 150×75 canvas on an
            // 80-tall base gives 160 wide; a narrower aspect keeps 104.
            size.width = std::max(base.width, canvas.width() * base.height / canvas.height());
        }
    }
    // The user's per-species scale is applied last, to whichever size was chosen.
    return size * userScale_.scale();
}

void SillyBillyView::setUserDisplayScale(double scale) { userScale_.set(scale, *this); }

bool SillyBillyView::clipStartHeld(std::optional<SillyBillyPresentedAction> action) const {
    if (!action) return false;
    // Any action other than walk is checked against the faint clip.
    const auto kind = *action == SillyBillyPresentedAction::walk ? SillyBillyClipPreparation::Kind::walk
                                                                 : SillyBillyClipPreparation::Kind::faint;
    if (clips_.isPrepared(look_.speciesID, kind)) return false;
    // A clip that failed never comes: the goat must not wait for it.
    return !clips_.isFailed(look_.speciesID, kind);
}

void SillyBillyView::applyBehavior(const GlimmetBehavior& behavior) {
    const std::optional<SillyBillyPose> next = readModel(behavior);
    // A behavior that is not this goat's model, or an unchanged pose, is ignored, and no redraw is
    // counted.
    if (!next || *next == pose_) return;
    const bool sizeFollowsState = followsStateCanvas();
    // Only following looks depend on the pose's phase for their size, so the other looks skip both
    // preferredSize calls.
    const DesktopSize before = sizeFollowsState ? preferredSize() : DesktopSize{};
    GlimmetViewDirty::apply(*this, *next, pose_);
    ++redrawRequests_;
    if (!sizeFollowsState) return;
    const DesktopSize after = preferredSize();
    // Resizes only when either side moved by more than half a unit, so rounding noise does not
    // make the host move the panel.
    if (std::abs(after.width - before.width) > sizeTolerance || std::abs(after.height - before.height) > sizeTolerance) {
        refreshHostSize();
    }
}

bool SillyBillyView::followsStateCanvas() const {
    return look_.panelRule == SillyBillyPanelRule::followsStateCanvas ||
           look_.panelRule == SillyBillyPanelRule::followsEveryStateCanvas;
}

GlimmetWindowController* SillyBillyView::windowHost() const {
    // Null when the delegate is absent or is not a window controller; refreshHostSize then only
    // counts.
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void SillyBillyView::refreshHostSize() {
    // Counted before the host check, so a request is recorded even when there is no host.
    ++sizeRefreshRequests_;
    if (auto* host = windowHost()) host->refreshOnscreenSizePreservingBottomCenter();
}

void SillyBillyView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, pose_, QRectF(rect()));
}

void SillyBillyView::mousePressEvent(QMouseEvent* event) {
    // The gated pointer gesture sees each press, move and release first; only the events it
    // declines reach the base view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void SillyBillyView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void SillyBillyView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

void SillyBillyView::showEvent(QShowEvent* event) {
    GlimmetContentView::showEvent(event);
    // Called after the base handler; repeated shows add nothing once the observer exists.
    joinScreen();
}

void SillyBillyView::hideEvent(QHideEvent* event) {
    GlimmetContentView::hideEvent(event);
    leaveScreen();
}

void SillyBillyView::joinScreen() {
    if (clipReadyObserver_) return;
    // The lease has its own flag, so it is taken at most once, separately from the observer.
    if (!clipsLeased_) {
        clips_.lease(std::string(look_.speciesID));
        clipsLeased_ = true;
    }
    // A QPointer turns into null when the view is destroyed, so the callback and the queued call
    // check it before touching the view.
    QPointer<SillyBillyView> self(this);
    clipReadyObserver_ = notifications_.addObserver(
        std::string(SillyBillyPreparedClips::didPrepareNotification), [self](std::string_view, const void* object) {
            const auto* speciesID = static_cast<const std::string*>(object);
            // The notification's object is read as the prepared species' ID string. A null object
            // or another species' ID is ignored.
            if (!self || !speciesID || *speciesID != self->look_.speciesID) return;
            ++self->redrawRequests_;
            self->update();
            // The walk's canvas comes from its clip: a walking Biscuit's panel follows it.
            if (self->look_.panelRule == SillyBillyPanelRule::followsEveryStateCanvas &&
                self->pose_.phase == SillyBillyPhase::walking) {
                self->refreshHostSize();
            }
        });
    if (!look_.warmsBeatWhenShown) return;
    // The pose canvas and the beat's frames are made once per process with blocking loads: made as
    // soon as the first goat of the kind is shown, so its first beat finds them ready.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            // Runs later from the event loop and discards the results; the calls are there only so
            // the loads happen now.
            self->frames_.poseCanvas(self->look_);
            if (self->look_.beatSet != SillyBillyBeatSet::none) self->frames_.beatFrames(self->look_.beatSet);
        },
        Qt::QueuedConnection);
}

void SillyBillyView::leaveScreen() {
    if (clipReadyObserver_) {
        // Resetting the token lets a later show register a fresh observer.
        notifications_.removeObserver(*clipReadyObserver_);
        clipReadyObserver_.reset();
    }
    if (clipsLeased_) {
        // The flag is cleared before release, and both steps are guarded, so hide followed by
        // destruction releases only once.
        clipsLeased_ = false;
        clips_.release(std::string(look_.speciesID));
    }
}

}  // namespace glimmets
