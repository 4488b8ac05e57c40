#pragma once

#include <QPainter>
#include <QRectF>

namespace glimmets::FacingMirror {

// Art faces right: a creature facing left is drawn mirrored about its rectangle's mid x.
inline void applyIfFacingLeft(QPainter& painter, double facing, const QRectF& rect) {
    if (!(facing < 0)) return;
    const double midX = rect.center().x();
    painter.translate(midX, 0);
    painter.scale(-1, 1);
    painter.translate(-midX, 0);
}

}  // namespace glimmets::FacingMirror
