/*
 * Paints pixel-art frames with a QPainter. draw mirrors the target rectangle into y-up
 * coordinates, lets GlimmetPoseLayout::destinationRect place the frame there, mirrors the answer
 * back and draws the whole image into it. drawFilling stretches the whole image over the rectangle
 * with nearest-neighbour sampling inside a save/restore pair.
 */
#include "PixelArtDrawing.h"

#include <QImage>
#include <QPainter>

namespace glimmets::PixelArt {

namespace {

// The layout rules work y-up; painters run y-down. Mirroring y keeps every edge where it belongs.
DesktopRect mirrored(const QRectF& rect) { return {rect.x(), -rect.bottom(), rect.width(), rect.height()}; }
// Inverse of the overload above: a QRectF at y 10 with height 20 becomes y -30 and maps back to y
// 10.
QRectF mirrored(const DesktopRect& rect) { return {rect.x, -(rect.y + rect.height), rect.width, rect.height}; }

void setSampling(QPainter& painter, bool smooth) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

}  // namespace

void draw(QPainter& painter, const QImage& image, const QRectF& rect, Pin pin, std::optional<QSizeF> canvas,
          bool lockHeight, bool fillHeight, Interpolation interpolation) {
    if (!painter.isActive()) return;
    // No save/restore surrounds this, so these hints stay set on the painter after the call
    // returns.
    setSampling(painter, interpolation != Interpolation::none);
    std::optional<DesktopSize> canvasSize;
    if (canvas) canvasSize = DesktopSize{canvas->width(), canvas->height()};
    const DesktopSize imageSize{static_cast<double>(image.width()), static_cast<double>(image.height())};
    const QRectF destination = mirrored(
        GlimmetPoseLayout::destinationRect(imageSize, mirrored(rect), pin, canvasSize, lockHeight, fillHeight));
    painter.drawImage(destination, image, QRectF(0, 0, image.width(), image.height()));
}

void drawFilling(QPainter& painter, const QImage& image, const QRectF& rect) {
    if (!painter.isActive()) return;
    painter.save();
    setSampling(painter, false);
    painter.drawImage(rect, image, QRectF(0, 0, image.width(), image.height()));
    painter.restore();
}

}  // namespace glimmets::PixelArt
