/*
 * Draws the bug over Munch and the stone-dust puff with plain QPainter shapes in y-up design
 * points. The bug's anchor and offset are fractions of the body rectangle. The dust's motes
 * spread, arc and sink with a progress clamped to 0 to 1.
 */
#include "SpringLoadedGargoyleStoneArt.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets::SpringLoadedGargoyleStoneArt {

namespace {

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

// A non-finite progress counts as finished (1), so a NaN progress yields no motes.
double clamp01(double p) { return std::clamp(std::isfinite(p) ? p : 1.0, 0.0, 1.0); }

}  // namespace

void drawBugBuzz(QPainter& painter, const MunchBugBuzz& bug, const DesktopRect& body) {
    // For an anchor of (0.5, 0.5) on a body at (0, 0) sized 40 × 60, the point is (20, 30).
    const DesktopPoint a{body.minX() + bug.anchor.x * body.width, body.minY() + bug.anchor.y * body.height};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen path(rgba(0.10, 0.09, 0.08, 0.42), 0.7);
    path.setCapStyle(Qt::RoundCap);
    painter.setPen(path);
    painter.setBrush(Qt::NoBrush);
    // A faint ellipse, 8.6 × 5.4, is drawn around the anchor as the flight path.
    painter.drawEllipse(QRectF(a.x - 4.3, a.y - 2.7, 8.6, 5.4));
    const DesktopPoint p{a.x + bug.offset.x * body.width, a.y + bug.offset.y * body.height};
    // Each wing widens from 3.2 to 5.5 points as wingBeat goes from 0 to 1.
    const double r = 3.2 + 2.3 * bug.wingBeat;
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(0.94, 0.90, 0.78, 0.9));
    painter.drawEllipse(QRectF(p.x - r, p.y - 1.5, r, 2.9));
    painter.drawEllipse(QRectF(p.x, p.y - 1.5, r, 2.9));
    painter.setBrush(rgba(0.11, 0.10, 0.09, 0.94));
    painter.drawEllipse(QRectF(p.x - 1.8, p.y - 1.8, 3.6, 3.6));
    painter.restore();
}

int dustMoteCount(const BoredGargoyleStoneDustMoment& dust) {
    const double p = clamp01(dust.progress);
    // The negated comparison also returns 0 for a NaN strength, as well as for a zero or negative
    // strength or a spent puff.
    if (!(dust.strength * (1 - p) > 0)) return 0;
    return dust.strength >= 0.7 ? 5 : 3;
}

void drawStoneDust(QPainter& painter, const BoredGargoyleStoneDustMoment& dust, const DesktopRect& seat) {
    const int n = dustMoteCount(dust);
    if (n == 0) return;
    const double p = clamp01(dust.progress);
    const double spread = 1.3 + 5.2 * p;
    const double lift = std::sin(std::numbers::pi * p);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(0.57, 0.57, 0.57, 0.32 * dust.strength * (1 - p)));
    for (int i = 0; i < n; ++i) {
        const double size = i == 4 ? 1.5 : 0.9;
        // The motes are centred on the seat: with 5 motes they sit at -2 to +2 spreads from the
        // middle.
        const double x = seat.midX() + spread * (i - (n - 1) / 2.0);
        // The lift follows a sine arc that peaks at progress 0.5. The p² term makes the motes
        // settle down over time, with the larger fifth mote sinking 7 points by the end against 2
        // for the others.
        const double y = seat.maxY() - 0.18 * seat.height + lift * (2 * (i % 3) + 3) - p * p * (i == 4 ? 7 : 2);
        painter.drawRect(QRectF(x, y, size, size));
    }
    painter.restore();
}

}  // namespace glimmets::SpringLoadedGargoyleStoneArt
