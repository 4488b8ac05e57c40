/*
 * Holds geometry and fallback drawing shared by the Booster's views. scannedOpaqueRect finds the
 * painted bounds of an image. OpaqueRectCache keeps one such rectangle per stem in a process-wide
 * map, so each stem is scanned at most once. fittedDest places a rectangle of a given aspect
 * inside a view, toWidget flips a y-up rectangle to Qt's y-down one, and drawStandIn paints a
 * figure when no art is ready.
 */
#include "BoosterSpriteDraw.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace glimmets::BoosterSpriteDraw {

namespace {

constexpr double growth = 8;
constexpr int countedAlpha = 8;

}  // namespace

std::optional<DesktopRect> scannedOpaqueRect(const QImage& image) {
    if (image.isNull() || image.depth() < 32 || image.width() < 1 || image.height() < 1) return std::nullopt;
    // Bounds start empty (mins past the end, maxes at -1), so the first counted pixel sets all
    // four; maxX still at -1 afterwards means no pixel counted.
    int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) <= countedAlpha) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            // Rows are scanned top to bottom, so the last counted row is always the largest, and
            // no max is needed here.
            maxY = y;
        }
    }
    if (maxX < 0) return std::nullopt;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    const double pointWidth = image.width() / ratio;
    const double pointHeight = image.height() / ratio;
    const double perPixel = 1 / ratio;
    // Rows count from the top; y counts from the bottom.
    const double left = minX * perPixel - growth;
    const double right = (maxX + 1) * perPixel + growth;
    // Example: a 100-row image at ratio 1 painted on rows 10 to 59 gives bottom (100-1-59)-8 = 32
    // and top (100-10)+8 = 98, a height of 66: the 50 rows plus 8 on each side.
    const double bottom = (image.height() - 1 - maxY) * perPixel - growth;
    const double top = (image.height() - minY) * perPixel + growth;
    // The grown edges are clamped to the image; a figure starting at column 2 would otherwise
    // begin at -6.
    const double x0 = std::max(0.0, left), x1 = std::min(pointWidth, right);
    const double y0 = std::max(0.0, bottom), y1 = std::min(pointHeight, top);
    if (x1 - x0 <= 1 || y1 - y0 <= 1) return std::nullopt;
    return DesktopRect{x0, y0, x1 - x0, y1 - y0};
}

OpaqueRectCache& OpaqueRectCache::shared() {
    static OpaqueRectCache cache;
    return cache;
}

DesktopRect OpaqueRectCache::opaqueContentRect(const std::string& stem, const QImage& image) {
    // A hit returns the stored rectangle without looking at the image, so the first image seen
    // under a stem decides the rectangle for every later call with that stem.
    if (auto found = rects_.find(stem); found != rects_.end()) return found->second;
    // Counts misses only, which is the number of scans run.
    ++scannedCount_;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    const DesktopRect rect =
        scannedOpaqueRect(image).value_or(DesktopRect{0, 0, image.width() / ratio, image.height() / ratio});
    return rects_.emplace(stem, rect).first->second;
}

DesktopRect fittedDest(double aspect, const DesktopRect& r, double noseAimRadians) {
    if (std::abs(noseAimRadians) > 0.01) {
        const double s = std::abs(std::sin(noseAimRadians));
        const double c = std::abs(std::cos(noseAimRadians));
        // A w × h box turned by θ needs w·c + h·s of width and w·s + h·c of height; with w =
        // aspect·h, solve for h. Example: 80°, aspect 0.6, r 148 × 240 gives h = min(148 / 1.089,
        // 240 / 0.765) ≈ 135.9 and w ≈ 81.5. The 0.001 floors keep the divisors from reaching
        // zero.
        const double h = std::min(r.width / std::max(s + aspect * c, 0.001), r.height / std::max(c + aspect * s, 0.001));
        const double w = aspect * h;
        return DesktopRect{r.midX() - w / 2, r.midY() - h / 2, w, h};
    }
    // Upright, the image is width-bound when its aspect exceeds the box's. A box 1 point high or
    // less compares the aspect with the raw width instead. Example: 148 × 240 with aspect 1 gives
    // 148 × 148 standing on the bottom.
    const bool wider = r.height <= 1 ? aspect > r.width : r.width / r.height < aspect;
    const double w = wider ? r.width : aspect * r.height;
    const double h = wider ? r.width / aspect : r.height;
    return DesktopRect{r.midX() - w / 2, r.minY(), w, h};
}

QRectF toWidget(const DesktopRect& rect, double widgetHeight) {
    // Example: y 10, height 50 in a widget 240 high gives a top of 180.
    return QRectF(rect.x, widgetHeight - rect.y - rect.height, rect.width, rect.height);
}

void drawStandIn(QPainter& painter, const QRectF& target) {
    if (target.width() <= 0 || target.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor outline(0x1d, 0x1b, 0x2a);
    const double w = target.width();
    const double h = target.height();
    // The figure is sized by the shorter side and anchored at the bottom centre, so it keeps its
    // proportions in any target.
    const double side = std::min(w, h);
    const QPointF bottom(target.center().x(), target.bottom());
    QPen pen(outline, std::max(1.0, side * 0.03));
    painter.setPen(pen);
    // Boots, body, then the big round head on top.
    painter.setBrush(QColor(0x3b, 0x3f, 0x5c));
    painter.drawRoundedRect(QRectF(bottom.x() - side * 0.22, bottom.y() - side * 0.1, side * 0.18, side * 0.1), 2, 2);
    painter.drawRoundedRect(QRectF(bottom.x() + side * 0.04, bottom.y() - side * 0.1, side * 0.18, side * 0.1), 2, 2);
    painter.setBrush(QColor(0xe8, 0x6a, 0x3c));
    painter.drawRoundedRect(QRectF(bottom.x() - side * 0.2, bottom.y() - side * 0.42, side * 0.4, side * 0.33),
                            side * 0.08, side * 0.08);
    painter.setBrush(QColor(0x8c, 0xd8, 0xf5));
    painter.drawEllipse(QRectF(bottom.x() - side * 0.26, bottom.y() - side * 0.92, side * 0.52, side * 0.52));
    painter.setBrush(outline);
    painter.drawEllipse(QRectF(bottom.x() + side * 0.04, bottom.y() - side * 0.72, side * 0.06, side * 0.09));
    painter.restore();
}

}  // namespace glimmets::BoosterSpriteDraw
