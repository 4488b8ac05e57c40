/*
 * Paints the banded placeholder in the y-up space that WalkerPlaceholderRenderer::draw sets up,
 * with any mirroring already applied: the body, then the band over it, then two white eyes unless
 * they are shut.
 */
#include "Characters/Walker/BandedWalkerPlaceholder.h"

#include <QPainter>

namespace glimmets {

void BandedWalkerPlaceholderRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                                  const QRectF& r) const {
    const BandedWalkerFigure& f = figure_;
    const QRectF bodyRect = r.adjusted(f.bodyInsetX, f.bodyInsetY, -f.bodyInsetX, -f.bodyInsetY);
    const double cx = bodyRect.center().x();
    // In y-up space bottom() is the larger y, so it is the body's top edge. The band and the eyes
    // are placed by subtracting from it.
    const double top = bodyRect.bottom();  // y grows upward here
    painter.setBrush(f.body);
    painter.drawRoundedRect(bodyRect, f.bodyRadius, f.bodyRadius);
    painter.setBrush(f.band);
    painter.drawRoundedRect(QRectF(bodyRect.left() + f.bandInsetX, top - f.bandBottomBelowTop,
                                   bodyRect.width() - 2 * f.bandInsetX, f.bandHeight),
                            f.bandRadius, f.bandRadius);
    if (presentation.eyesClosed) return;
    painter.setBrush(Qt::white);
    // The eyes are fixed 5 × 4 ellipses spanning cx−8 to cx−3 and cx+4 to cx+9.
    painter.drawEllipse(QRectF(cx - 8, top - f.eyesBelowTop, 5, 4));
    painter.drawEllipse(QRectF(cx + 4, top - f.eyesBelowTop, 5, 4));
}

}  // namespace glimmets
