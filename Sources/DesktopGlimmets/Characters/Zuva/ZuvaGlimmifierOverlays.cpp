/*
 * Draws the three glimmifier overlays and manages their panels. Each overlay owns a floating panel
 * whose content view is one of the views here, and it holds a ledger lease only while shown: show
 * takes the lease the first time and dismiss releases it. The beam and hat views pass the mouse
 * through, while the balloon view accepts presses only on opaque pixels and reports them through
 * onDrop. View points are y up, so painting and hit testing flip y against the widget height.
 */
#include "ZuvaGlimmifierOverlays.h"

#include "Characters/Zuva/ZuvaBalloonHit.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

// Pixel art is drawn without smoothing so that scaled pixels keep hard edges.
void smoothingOff(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// With no ready image nothing is painted, and the translucent view stays empty.
void drawStretched(QWidget& view, const PixelArtImageRef& image) {
    if (!image) return;
    QPainter painter(&view);
    smoothingOff(painter);
    PixelArt::drawFilling(painter, image->bitmap(), QRectF(view.rect()));
}

}  // namespace

// MARK: Views

ZuvaGlimmifierBeamView::ZuvaGlimmifierBeamView() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZuvaGlimmifierBeamView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    smoothingOff(painter);
    const double h = height();
    // The view's points are y up.
    const QPointF a(start.x, h - start.y);
    const QPointF b(end.x, h - end.y);
    const QColor magenta = QColor::fromRgbF(0.93f, 0.22f, 0.85f);
    // A wide magenta stroke lies under a narrow white one: 5 and 2 pixels normally, 3 and 1 when
    // degraded.
    painter.setPen(QPen(magenta, degraded ? 3 : 5, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(Qt::white, degraded ? 1 : 2, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(a, b);
    if (degraded) return;
    // Converts a y-up rect given by its bottom-left corner into Qt's top-left form.
    const auto up = [&](double x, double y, double w, double rh) { return QRectF(x, h - y - rh, w, rh); };
    const QColor spark = QColor::fromRgbF(1.0f, 0.85f, 0.95f);
    // The spark is a small cross at the end point, flanked by two magenta dashes.
    painter.fillRect(up(end.x - 2, end.y - 1, 5, 3), spark);
    painter.fillRect(up(end.x - 1, end.y - 3, 3, 7), spark);
    painter.fillRect(up(end.x - 6, end.y - 1, 3, 2), magenta);
    painter.fillRect(up(end.x + 4, end.y - 1, 3, 2), magenta);
}

ZuvaTopHatOverlayView::ZuvaTopHatOverlayView() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZuvaTopHatOverlayView::paintEvent(QPaintEvent*) { drawStretched(*this, PixelArt::readyImage("zuva-top-hat")); }

ZuvaBalloonLiftOverlayView::ZuvaBalloonLiftOverlayView() { setAttribute(Qt::WA_TranslucentBackground); }

PixelArtImageRef ZuvaBalloonLiftOverlayView::drawnImage() {
    if (auto rising = PixelArt::readyImage("balloon-rising")) return rising;
    return PixelArt::readyImage("balloon-idle");
}

bool ZuvaBalloonLiftOverlayView::isBalloonPixel(DesktopPoint point) const {
    // The image drawn right now: the one that was ready first may have been replaced since.
    const PixelArtImageRef image = drawnImage();
    if (!image) return false;
    const QImage& bitmap = image->bitmap();
    // Maps the y-up view point onto a pixel of the stretched bitmap; a point outside the image
    // yields none.
    const auto pixel = ZuvaBalloonHit::pixel(point, {0, 0, static_cast<double>(width()), static_cast<double>(height())},
                                             {static_cast<double>(bitmap.width()), static_cast<double>(bitmap.height())});
    if (!pixel) return false;
    // Pixels with alpha at or below 0.08 count as transparent.
    return bitmap.pixelColor(pixel->x, pixel->y).alphaF() > minimumAlpha;
}

void ZuvaBalloonLiftOverlayView::paintEvent(QPaintEvent*) { drawStretched(*this, drawnImage()); }

void ZuvaBalloonLiftOverlayView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Qt's position is y down, so it is flipped before the hit test; the press is accepted only on
    // a hit.
    if (!isBalloonPixel({at.x(), height() - at.y()})) {
        event->ignore();
        return;
    }
    event->accept();
    if (onDrop) onDrop();
}

// MARK: Overlays

ZuvaGlimmifierOverlay::ZuvaGlimmifierOverlay(GlimmetRuntimeResourceLedger& ledger, DesktopSize size,
                                             std::unique_ptr<QWidget> view, bool takesMouse)
    : ledger_(ledger),
      panel_(std::make_unique<GlimmetOverlayPanel>(size, std::move(view),
                                                   takesMouse ? GlimmetOverlayPanel::MouseEvents::taken
                                                              : GlimmetOverlayPanel::MouseEvents::ignored)) {}

ZuvaGlimmifierOverlay::~ZuvaGlimmifierOverlay() { dismiss(); }

bool ZuvaGlimmifierOverlay::isShown() const { return panel_->isPanelVisible(); }

void ZuvaGlimmifierOverlay::dismiss() {
    // The lease is reset after release, so a later dismiss, including the destructor's, releases
    // nothing more.
    if (lease_) {
        lease_->release();
        lease_.reset();
    }
    if (panel_->isPanelVisible()) panel_->orderOut();
}

void ZuvaGlimmifierOverlay::show(const DesktopRect& frame, std::span<const std::uint64_t> aboveWindows) {
    // Repaints only when setFrame reports a change.
    if (panel_->setFrame(frame)) panel_->contentView()->update();
    // One lease per shown period, taken on the first show after a dismiss.
    if (!lease_) lease_ = ledger_.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    if (!panel_->isPanelVisible()) panel_->orderFront();
    // Orders the panel above each listed window in turn; the beam passes Zuva's window, then the
    // target's.
    for (const std::uint64_t window : aboveWindows) panel_->order(GlimmetWindowOrdering::above, window);
}

ZuvaGlimmifierBeam::ZuvaGlimmifierBeam(GlimmetRuntimeResourceLedger& ledger)
    : ZuvaGlimmifierOverlay(ledger, {80, 40}, std::make_unique<ZuvaGlimmifierBeamView>(), false),
      view_(static_cast<ZuvaGlimmifierBeamView*>(panel().contentView())) {}

DesktopPoint ZuvaGlimmifierBeam::muzzle(const DesktopRect& frame, double facing) {
    // Zuva's figure inside its panel, in panel-local coordinates.
    const DesktopRect art =
        GlimmetCharacterPanel::groundedDrawBounds({0, 0, frame.width, frame.height}, zuvaOccupancy);
    const double inset = 0.16 * art.width;
    // The muzzle sits 16% of the figure's width in from its front edge, and at 46% of its height;
    // the front is the right edge when facing is zero or more.
    const double x = frame.x + (facing >= 0 ? art.maxX() - inset : art.x + inset);
    return {x, frame.y + art.y + 0.46 * art.height};
}

DesktopRect ZuvaGlimmifierBeam::frame(DesktopPoint a, DesktopPoint b) {
    // Grows the box spanning both points by margin on each side: from (10, 20) to (100, 30) gives
    // x −8, y 2, width 126 and height 46.
    const double x0 = std::min(a.x, b.x) - margin;
    const double y0 = std::min(a.y, b.y) - margin;
    return {x0, y0, std::max(std::max(a.x, b.x) + margin - x0, minimumSide),
            std::max(std::max(a.y, b.y) + margin - y0, minimumSide)};
}

void ZuvaGlimmifierBeam::show(DesktopPoint from, DesktopPoint to, std::span<const std::uint64_t> aboveWindows,
                              bool degraded) {
    const DesktopRect f = frame(from, to);
    // The view gets both points relative to the panel's origin.
    view_->start = {from.x - f.x, from.y - f.y};
    view_->end = {to.x - f.x, to.y - f.y};
    view_->degraded = degraded;
    view_->update();
    ZuvaGlimmifierOverlay::show(f, aboveWindows);
}

ZuvaTopHatOverlay::ZuvaTopHatOverlay(GlimmetRuntimeResourceLedger& ledger)
    : ZuvaGlimmifierOverlay(ledger, {80, 48}, std::make_unique<ZuvaTopHatOverlayView>(), false) {}

void ZuvaTopHatOverlay::show(const DesktopRect& frame, std::uint64_t aboveWindow) {
    const std::uint64_t windows[] = {aboveWindow};
    ZuvaGlimmifierOverlay::show(frame, windows);
}

ZuvaBalloonLiftOverlay::ZuvaBalloonLiftOverlay(GlimmetRuntimeResourceLedger& ledger)
    : ZuvaGlimmifierOverlay(ledger, {104, 80}, std::make_unique<ZuvaBalloonLiftOverlayView>(), true),
      view_(static_cast<ZuvaBalloonLiftOverlayView*>(panel().contentView())) {}

void ZuvaBalloonLiftOverlay::show(const DesktopRect& frame, std::uint64_t aboveWindow) {
    const std::uint64_t windows[] = {aboveWindow};
    ZuvaGlimmifierOverlay::show(frame, windows);
}

}  // namespace glimmets
