#include "CollectibleToyDraw.h"

#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets::CollectibleToyDraw {

namespace {

constexpr double minimumFraction = 0.01;
constexpr double springMinimumLength = 4;
constexpr double springWidthShare = 0.11;
constexpr double springMinimumWidth = 8;
constexpr double springFallbackAspect = 0.6;
constexpr double zigzagSide = 8;
constexpr int zigzagCorners = 5;
constexpr double zigzagLineWidth = 2.5;
constexpr int bandDeviceRows = 28;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

}  // namespace

void beginToy(QPainter& painter, double facing, const DesktopRect& in) {
    painter.save();
    smooth(painter);
    if (facing < 0) {
        painter.translate(in.midX(), 0);
        painter.scale(-1, 1);
        painter.translate(-in.midX(), 0);
    }
}

namespace {

// Sets the painter up to draw an image of `size` into `rect`; false when nothing is to be drawn.
bool beginLayer(QPainter& painter, QSize size, const DesktopRect& rect, double fraction) {
    if (!(fraction > minimumFraction) || !painter.isActive() || size.isEmpty()) return false;
    painter.save();
    smooth(painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(std::min(fraction, 1.0));
    // Rows of the image run downwards: its first row goes to the rectangle's top edge.
    painter.translate(rect.x, rect.y + rect.height);
    painter.scale(rect.width / size.width(), -rect.height / size.height());
    return true;
}

}  // namespace

void draw(QPainter& painter, const QImage& image, const DesktopRect& rect, double fraction) {
    if (image.isNull() || !beginLayer(painter, image.size(), rect, fraction)) return;
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void draw(QPainter& painter, const PixelArtImage& image, const DesktopRect& rect, double fraction) {
    if (!beginLayer(painter, QSize(image.width(), image.height()), rect, fraction)) return;
    const PixelArtImage::Region visible = image.visibleRegion();
    // Smoothing the outline only blends transparent pixels when transparent pixels border the region;
    // drawn without it, a turned row is one span instead of dozens.
    if (visible.bordered) painter.setRenderHint(QPainter::Antialiasing, false);
    if (!visible.pixels.isNull()) drawInBands(painter, QPointF(visible.rect.x(), visible.rect.y()), visible.pixels);
    painter.restore();
}

void drawInBands(QPainter& painter, QPointF at, const QImage& image) {
    // Qt's raster engine hands a draw of more than about 95 spans (a row each, or dozens where a turned
    // outline is smoothed) to its worker threads and waits for them: for a toy's layers the hand-over
    // costs more than the drawing. Bands of whole device rows, as wide as the layer, draw the same pixels.
    const QTransform transform = painter.worldTransform();
    const QRect covered =
        transform.mapRect(QRectF(at, QSizeF(image.size()) / image.devicePixelRatio())).toAlignedRect();
    const QPaintDevice* device = painter.device();
    const int bandRows = std::max(1, bandDeviceRows / std::max(1, qCeil(device ? device->devicePixelRatioF() : 1.0)));
    if (covered.height() <= bandRows) {
        painter.drawImage(at, image);
        return;
    }
    for (int top = covered.top(); top <= covered.bottom(); top += bandRows) {
        painter.save();
        painter.resetTransform();
        painter.setClipRect(QRect(covered.left() - 1, top, covered.width() + 2, bandRows), Qt::IntersectClip);
        painter.setTransform(transform);
        painter.drawImage(at, image);
        painter.restore();
    }
}

void drawHead(QPainter& painter, const PixelArtImage& image, const BobbleheadLayerLayout& layout,
              const DesktopRect& rect) {
    if (!painter.isActive()) return;
    painter.save();
    painter.translate(layout.headNeck.x, layout.headNeck.y);
    painter.rotate(degrees(layout.headAngle));
    painter.translate(-layout.restHeadNeck.x, -layout.restHeadNeck.y);
    draw(painter, image, rect, 1);
    painter.restore();
}

void drawSpring(QPainter& painter, const PixelArtImage& image, const BobbleheadLayerLayout& layout,
                double contentWidth) {
    const DesktopPoint start = layout.springStart;
    const DesktopPoint end = layout.springEnd;
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    const double angle = std::atan2(end.y - start.y, end.x - start.x);
    const double aspect =
        image.height() > 1 ? static_cast<double>(image.width()) / image.height() : springFallbackAspect;
    const double restLength = std::hypot(layout.restHeadNeck.x - start.x, layout.restHeadNeck.y - start.y);
    const double width = std::max({springWidthShare * contentWidth, springMinimumWidth,
                                   aspect * std::max(restLength, springMinimumLength)});
    if (!painter.isActive()) return;
    painter.save();
    painter.translate(start.x, start.y);
    painter.rotate(degrees(angle - std::numbers::pi / 2));
    draw(painter, image, DesktopRect{-width / 2, 0, width, std::max(length, springMinimumLength)}, 1);
    painter.restore();
}

void strokeSpring(QPainter& painter, DesktopPoint from, DesktopPoint to, const QColor& colour) {
    if (!painter.isActive()) return;
    const DesktopPoint d = to - from;
    // Between points closer than 1 the normal keeps the points' distance, so the zigzag shrinks.
    const DesktopPoint normal = DesktopPoint{-d.y, d.x} / std::max(std::hypot(d.x, d.y), 1.0);
    QPainterPath path(QPointF(from.x, from.y));
    for (int i = 1; i <= zigzagCorners; ++i) {
        const double k = i % 2 == 1 ? -zigzagSide : zigzagSide;
        const DesktopPoint corner = from + d * (static_cast<double>(i) / zigzagCorners) + normal * k;
        path.lineTo(corner.x, corner.y);
    }
    path.lineTo(to.x, to.y);
    painter.save();
    smooth(painter);
    QPen pen(colour);
    pen.setWidthF(zigzagLineWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

}  // namespace glimmets::CollectibleToyDraw
