#include "FeltPuppetDraw.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace glimmets {

void FeltPuppetDraw::draw(QPainter& painter, const QImage& image, const QRectF& rect, double fraction) {
    if (!(fraction > 0.01) || !painter.isActive()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Opacity is part of the painter's state; only it is put back.
    const double previousOpacity = painter.opacity();
    painter.setOpacity(previousOpacity * std::min(fraction, 1.0));
    painter.drawImage(rect, image, QRectF(0, 0, image.width(), image.height()));
    painter.setOpacity(previousOpacity);
}

}  // namespace glimmets
