#include "CollectibleToyDraw.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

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

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

}  // namespace

void draw(QPainter& painter, const QImage& image, const DesktopRect& rect, double fraction) {
    if (!(fraction > minimumFraction) || !painter.isActive() || image.isNull()) return;
    painter.save();
    smooth(painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(std::min(fraction, 1.0));
    // Rows of the image run downwards: its first row goes to the rectangle's top edge.
    painter.translate(rect.x, rect.y + rect.height);
    painter.scale(rect.width / image.width(), -rect.height / image.height());
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void drawHead(QPainter& painter, const QImage& image, const BobbleheadLayerLayout& layout, const DesktopRect& rect) {
    if (!painter.isActive()) return;
    painter.save();
    painter.translate(layout.headNeck.x, layout.headNeck.y);
    painter.rotate(degrees(layout.headAngle));
    painter.translate(-layout.restHeadNeck.x, -layout.restHeadNeck.y);
    draw(painter, image, rect, 1);
    painter.restore();
}

void drawSpring(QPainter& painter, const QImage& image, const BobbleheadLayerLayout& layout, double contentWidth) {
    const DesktopPoint start = layout.springStart;
    const DesktopPoint end = layout.springEnd;
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    const double angle = std::atan2(end.y - start.y, end.x - start.x);
    const double aspect = image.height() > 1 ? static_cast<double>(image.width()) / image.height() : springFallbackAspect;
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
