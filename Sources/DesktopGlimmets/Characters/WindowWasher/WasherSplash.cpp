/*
 * Shows a short splash in its own click-through overlay panel. WasherSplash asks the resource
 * ledger for admission, holds one overlay lease while the panel is up, and on each tick turns
 * elapsed clock time into a progress from 0 to 1. WasherSplashView reads that progress when it
 * paints: it scales and fades the "washer-splash" picture, or draws a vector splash when no
 * picture is ready or the admission asks for the degraded look. tick does nothing until play shows
 * the panel, and dismiss, which the destructor also runs, returns the lease and resets the view.
 */
#include "Characters/WindowWasher/WasherSplash.h"

#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Rendering/PixelArtDrawing.h"
#include "Runtime/Windowing/GlimmetOverlayAdmission.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

namespace {

// Share of the progress spent growing; sizeFactor reaches its peak of 1.05 exactly here.
constexpr double burstShare = 0.22;
// Progress after which alpha starts to fall; the fade takes the remaining 0.3.
constexpr double fadeFrom = 0.7;

}  // namespace

// An empty lookup is replaced by one that asks PixelArt for a ready image.
WasherSplashView::WasherSplashView(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// Grows linearly from 0.55 at p = 0 to 1.05 at p = 0.22, then shrinks by 0.12 per unit of
// progress, so it is continuous at 0.22 and ends at about 0.956 at p = 1.
double WasherSplashView::sizeFactor(double p) {
    return p < burstShare ? 0.55 + 0.5 * p / burstShare : 1.05 - 0.12 * (p - burstShare);
}

// Full opacity up to 0.7, then linear down to 0 at 1. For example, p = 0.85 gives 1 − 0.15 / 0.3 =
// 0.5. max(0, …) keeps progress past 1 from going negative.
double WasherSplashView::alpha(double p) { return p <= fadeFrom ? 1.0 : std::max(0.0, 1 - (p - fadeFrom) / 0.3); }

void WasherSplashView::paintEvent(QPaintEvent*) {
    // Painted again once a picture still decoding arrives.
    PixelArtArrivalRedraw::PaintScope scope(*this);
    QPainter painter(this);
    // An inactive painter or a zero-width widget paints nothing.
    if (!painter.isActive() || width() <= 0) return;
    const double w = width();
    // The inset uses the width for both axes, so the rectangle stays square in the square panel.
    // With w = 96, the factor 0.55 gives an inset of 21.6 and a 52.8-point square, while 1.05
    // gives −2.4, a square slightly larger than the widget.
    const double inset = (1 - sizeFactor(progress_)) * w / 2;
    const QRectF drawRect = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double a = alpha(progress_);
    // A degraded admission sets useFallbackOnly_, which skips the picture even when one is ready.
    if (!useFallbackOnly_) {
        if (const PixelArtImageRef picture = readyImage_("washer-splash")) {
            painter.save();
            painter.setOpacity(a);
            // Opacity is set inside save/restore, so the fade does not leak into later painting on
            // this painter.
            PixelArt::drawFilling(painter, picture->bitmap(), drawRect);
            painter.restore();
            return;
        }
    }
    // The vector splash, in a y-up frame around the centre.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The vector shapes use fixed point sizes around the square's centre. Only the opacity follows
    // the progress here.
    painter.translate(drawRect.center());
    painter.scale(1, -1);
    QColor fill = QColor::fromRgbF(0.45f, 0.78f, 0.98f);
    QColor stroke = QColor::fromRgbF(0.12f, 0.28f, 0.55f);
    // Fill and outline share the fade's alpha.
    fill.setAlphaF(static_cast<float>(a));
    stroke.setAlphaF(static_cast<float>(a));
    painter.setBrush(fill);
    painter.setPen(QPen(stroke, 1));
    painter.drawEllipse(QRectF(-10, -8, 20, 16));
    painter.setPen(Qt::NoPen);
    struct Drop {
        double x, y, size;
    };
    // Each drop's x and y give its bounding box corner, not its centre.
    for (const Drop& d : {Drop{-22, 14, 6}, Drop{20, 12, 7}, Drop{4, 22, 5}, Drop{-16, -18, 5}, Drop{18, -16, 6},
                          Drop{0, -24, 4}}) {
        painter.drawEllipse(QRectF(d.x, d.y, d.size, d.size));
    }
}

// resources_ is a reference, so a null argument binds it to the shared ledger for the splash's
// whole lifetime.
WasherSplash::WasherSplash(GlimmetOverlayResources* resources, Clock now, ReadyImage readyImage)
    : resources_(resources ? *resources : GlimmetOverlayResources::shared()),
      now_(now ? std::move(now) : Clock(&GlimmetViewPointer::uptime)) {
    auto view = std::make_unique<WasherSplashView>(std::move(readyImage));
    // The raw pointer is taken before the unique_ptr moves into the panel, which then holds the
    // view.
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(DesktopSize{96, 96}, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
    panel_->joinAllWorkspaces();
}

// Dismissing here returns any held lease before the members are destroyed.
WasherSplash::~WasherSplash() { dismiss(); }

DesktopRect WasherSplash::squareOver(const DesktopRect& rect) {
    // The larger side times 1.05, floored at 40. A 200×50 rectangle gives a 210 square, while
    // 20×10 gives 40. The square shares the rectangle's centre.
    const double side = std::max(1.05 * std::max(rect.width, rect.height), 40.0);
    const DesktopPoint c = rect.centre();
    return {c.x - side / 2, c.y - side / 2, side, side};
}

void WasherSplash::play(const DesktopRect& over, GlimmetPanel& parent) {
    const GlimmetRuntimeAdmissionOutcome outcome =
        resources_.evaluateAdmission({GlimmetRuntimeResourceKind::vfxOverlayPanel,
                                      GlimmetRuntimeAdmissionTrigger::activeInteractionCompletion, true});
    // On refusal nothing changes, so a splash already showing keeps running.
    if (!permitsVFXActivation(outcome)) return;
    view_->setProgress(0);
    view_->setUseFallbackOnly(usesDegradedPresentation(outcome));
    startedAt_ = now_();
    // A replay releases the earlier lease first, so only one lease is held while showing.
    if (lease_) lease_->release();
    lease_ = resources_.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    panel_->showAbove(squareOver(over), parent);
    view_->update();
}

void WasherSplash::tick() {
    if (!panel_->isPanelVisible()) return;
    // Elapsed seconds since play, measured on the injected clock.
    const double t = now_() - startedAt_;
    view_->setProgress(std::clamp(t / lifetime, 0.0, 1.0));
    view_->update();
    // The progress is clamped to 1 and painted, then dismiss resets it to 0.
    if (t >= lifetime) dismiss();
}

// Can be called repeatedly; the lease is only released when one is held.
void WasherSplash::dismiss() {
    if (lease_) {
        lease_->release();
        lease_.reset();
    }
    panel_->orderOut();
    view_->setProgress(0);
    view_->setUseFallbackOnly(false);
}

bool WasherSplash::isShowing() const { return panel_->isPanelVisible(); }

}  // namespace glimmets
