#pragma once

#include <QPainter>
#include <QRectF>

namespace glimmets {

// Pixel-exact drawing (no antialiasing, no smooth scaling) for the lifetime of the scope, mirrored about
// the rectangle's vertical middle for a figure facing left (facing below 0); the painter's state comes
// back at the end.
class PixelExactFigureScope {
public:
    PixelExactFigureScope(QPainter& painter, double facing, const QRectF& rect) : painter_(painter) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (facing < 0) {
            painter_.translate(rect.center().x(), 0);
            painter_.scale(-1, 1);
            painter_.translate(-rect.center().x(), 0);
        }
    }
    ~PixelExactFigureScope() { painter_.restore(); }
    PixelExactFigureScope(const PixelExactFigureScope&) = delete;
    PixelExactFigureScope& operator=(const PixelExactFigureScope&) = delete;

private:
    QPainter& painter_;
};

// A rectangle or point given from the bottom-left corner of `rect` with y up, in the rectangle's y-down
// coordinates.
inline QRectF fromBottomLeftOf(const QRectF& rect, double x, double y, double width, double height) {
    return QRectF(rect.left() + x, rect.bottom() - y - height, width, height);
}
inline QPointF fromBottomLeftOf(const QRectF& rect, double x, double y) { return {rect.left() + x, rect.bottom() - y}; }

}  // namespace glimmets
