/*
 * Draws the Dragon's flame in an overlay panel and manages the panel's visibility and overlay
 * lease. show turns two screen points into a panel frame and panel-local ends, stamps a flicker
 * phase, swaps the lease and raises the panel. The view's paint then calls drawFlame, which
 * outlines each layer from profile through layer and fills it with y flipped for Qt. dismiss, also
 * run by the destructor, returns the lease and hides the panel.
 */
#include "Characters/Dragon/DragonFireEffect.h"

#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace glimmets {

// The flame's view: its ends (y up, from the bottom-left corner), flicker phase and look.
class DragonFireView final : public QWidget {
public:
    // Translucent so only the painted flame shows, and transparent to the mouse so clicks pass to
    // what lies below.
    DragonFireView() {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Ends in view points, y up; show overwrites these and the phase and look before each repaint.
    DesktopPoint start{0, 0};
    DesktopPoint end{80, 20};
    double phase = 0;
    bool degraded = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DragonFireEffect::drawFlame(painter, height(), start, end, phase, degraded);
    }
};

namespace {

double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Seconds on the steady clock; show keeps only the fraction, so the flicker runs through one cycle
// per second.
double uptime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void fill(QPainter& painter, double viewHeight, const std::array<DesktopPoint, 14>& corners, const QColor& colour) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(corners.size()));
    for (const DesktopPoint& p : corners) polygon << QPointF(p.x, viewHeight - p.y);
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
}

}  // namespace

// Example: (100, 200) to (180, 220) gives x 72, y 172, width 136 and height 76.
DesktopRect DragonFireEffect::frame(DesktopPoint from, DesktopPoint to) {
    const double x = std::min(from.x, to.x) - margin;
    const double y = std::min(from.y, to.y) - margin;
    return {x, y, std::max(std::max(from.x, to.x) + margin - x, minimumSide),
            std::max(std::max(from.y, to.y) + margin - y, minimumSide)};
}

std::array<DesktopPoint, 14> DragonFireEffect::layer(DesktopPoint origin, DesktopPoint d, DesktopPoint n, double length,
                                                     double halfWidth) {
    std::array<DesktopPoint, 14> corners;
    // The first loop builds the left edge from origin to tip along +n with odd corners pulled in
    // to 72 %. The second walks back along −n with even corners at 76 %, so the edges notch at
    // alternate points and 14 corners close one outline. With half-width 19, corner 1 sits 13.68
    // left and its partner 19 right.
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const double left = k % 2 == 1 ? 0.72 : 1.0;
        corners[k] = origin + d * (length * profile[k].x) + n * (halfWidth * profile[k].y * left);
    }
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const std::size_t k = profile.size() - 1 - i;
        const double right = k % 2 == 0 ? 0.76 : 1.0;
        corners[profile.size() + i] = origin + d * (length * profile[k].x) - n * (halfWidth * profile[k].y * right);
    }
    return corners;
}

void DragonFireEffect::drawFlame(QPainter& painter, double viewHeight, DesktopPoint start, DesktopPoint end,
                                 double phase, bool degraded) {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::NoPen);
    // Clamping the length to 1 keeps the division finite; coincident ends give a zero direction,
    // and every layer collapses onto start.
    const double length = std::max(distance(start, end), 1.0);
    const DesktopPoint d = (end - start) / length;
    const DesktopPoint n{-d.y, d.x};
    // The pulse runs from −1 to 1 and breathes the widths: outer 16–22, middle 11.2–14.8, core
    // fixed at 6. Phase 0.75 gives the narrowest.
    const double pulse = std::sin(2 * std::numbers::pi * phase);
    const DesktopPoint middleOrigin = start + d * 5;
    const double middleLength = std::max(distance(middleOrigin, end - d * 5), 1.0);
    const auto middle = layer(middleOrigin, d, n, middleLength, 1.8 * pulse + 13);
    // The degraded look stops after the middle layer; otherwise layers go back to front: dark red,
    // orange, then a yellow core starting 11 in and ending 15 short of end.
    if (degraded) {
        fill(painter, viewHeight, middle, QColor::fromRgbF(1.0f, 0.38f, 0.02f));
        painter.restore();
        return;
    }
    fill(painter, viewHeight, layer(start, d, n, length, 3 * pulse + 19), QColor::fromRgbF(0.72f, 0.09f, 0.02f, 0.96f));
    fill(painter, viewHeight, middle, QColor::fromRgbF(1.0f, 0.38f, 0.02f));
    const DesktopPoint coreOrigin = start + d * 11;
    fill(painter, viewHeight, layer(coreOrigin, d, n, std::max(distance(coreOrigin, end - d * 15), 1.0), 6),
         QColor::fromRgbF(1.0f, 0.88f, 0.2f));
    const QColor spark = QColor::fromRgbF(1.0f, 0.72f, 0.08f, 0.95f);
    struct Spark {
        double along;
        double side;
        double size;
    };
    // Four fixed sparks, placed by fraction of the length and offset along the normal, positive to
    // the left.
    for (const Spark& s : {Spark{0.34, 19, 4}, Spark{0.52, -22, 5}, Spark{0.74, 17, 3}, Spark{0.88, -13, 4}}) {
        const DesktopPoint corner = start + d * (s.along * length) + n * s.side;
        // The lower-left corner in y-up points; Qt's rectangles grow downwards.
        painter.fillRect(QRectF(corner.x, viewHeight - corner.y - s.size, s.size, s.size), spark);
    }
    painter.restore();
}

DragonFireEffect::DragonFireEffect(GlimmetRuntimeResourceLedger* ledger)
    : ledger_(ledger ? *ledger : GlimmetRuntimeResourceLedger::shared()) {
    // The raw pointer is taken before ownership moves into the panel, which starts at 120 × 80 and
    // lets mouse events through.
    auto view = std::make_unique<DragonFireView>();
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(DesktopSize{120, 80}, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

DragonFireEffect::~DragonFireEffect() { dismiss(); }

void DragonFireEffect::show(DesktopPoint from, DesktopPoint to, GlimmetPanel& parent, bool degraded) {
    const DesktopRect f = frame(from, to);
    // Ends become panel-local by subtracting the frame origin; in the frame example, from lands at
    // (28, 28).
    view_->start = {from.x - f.x, from.y - f.y};
    view_->end = {to.x - f.x, to.y - f.y};
    const double now = uptime();
    view_->phase = now - std::floor(now);
    view_->degraded = degraded;
    // A new lease first, so the count never dips to zero between two passes.
    auto next = ledger_.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    if (lease_) lease_->release();
    lease_ = std::move(next);
    panel_->showAbove(f, parent);
    view_->update();
}

void DragonFireEffect::dismiss() {
    if (lease_) {
        lease_->release();
        lease_.reset();
    }
    // Hides only a visible panel, so a second dismiss does nothing.
    if (panel_->isPanelVisible()) panel_->orderOut();
}

bool DragonFireEffect::isShown() const { return panel_->isPanelVisible(); }
DesktopPoint DragonFireEffect::start() const { return view_->start; }
DesktopPoint DragonFireEffect::end() const { return view_->end; }
bool DragonFireEffect::isDegraded() const { return view_->degraded; }

}  // namespace glimmets
