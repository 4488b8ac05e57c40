/*
 * Provides the lounger art helpers. OffDutySpriteChain is a fixed-capacity list of stems, whole
 * images or sheet cells, resolved to the first ready image. OffDutyPeekStems holds the per-species
 * peek stem names. OffDutyArt places a pose image feet-down in a view, sizes panels and body
 * rectangles from the image's opaque body rows, and draws a scaled placeholder figure. upward and
 * downward convert between Qt's y-down rectangles and y-up desktop rectangles. standingBodyHeight
 * fills a caller-owned lock from the idle image once, and later calls reuse it.
 */
#include "OffDutySpriteChain.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <cmath>

#include <algorithm>

namespace glimmets {

void OffDutySpriteChain::add(const std::string& stem) {
    // A link keeps a pointer to `stem`, so the string must outlive the chain's use. Adds past
    // capacity are dropped.
    if (count < capacity) links[static_cast<std::size_t>(count++)] = {&stem};
}

void OffDutySpriteChain::addCell(const std::string& stem, int columns, int rows, int cell) {
    if (count < capacity) links[static_cast<std::size_t>(count++)] = {&stem, columns, rows, cell};
}

PixelArtImageRef OffDutySpriteChain::firstReady() const {
    for (int i = 0; i < count; ++i) {
        const OffDutySpriteLink& link = links[static_cast<std::size_t>(i)];
        // A positive column count picks one cell of a sheet; otherwise the whole image.
        PixelArtImageRef image = link.columns > 0
                                     ? PixelArt::readyCellImage(*link.stem, link.columns, link.rows, link.cell)
                                     : PixelArt::readyImage(*link.stem);
        if (image) return image;
    }
    return nullptr;
}

// Each stem is the species ID followed by a fixed suffix.
OffDutyPeekStems::OffDutyPeekStems(std::string_view speciesID)
    : top_(std::string(speciesID) + "-window-peek-top-sheet"),
      bottom_(std::string(speciesID) + "-window-peek-bottom-one-flipper"),
      hang_(std::string(speciesID) + "-window-peek-bottom-hang-sheet"),
      side_(std::string(speciesID) + "-window-peek-right-sheet") {}

const std::string& OffDutyPeekStems::of(WindowPeekPose pose) const {
    switch (pose) {
    case WindowPeekPose::top: return top_;
    case WindowPeekPose::bottom: return bottom_;
    case WindowPeekPose::bottomHang: return hang_;
    case WindowPeekPose::side: return side_;
    }
    // Reached only for a value outside the four cases, which gets the top stem.
    return top_;
}

namespace OffDutyArt {

const std::string& clampedStem(const std::vector<std::string>& stems, int frame) {
    // Needs a non-empty list; the frame is clamped, so −3 gives the first stem and any frame past
    // the end gives the last.
    return stems[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(stems.size()) - 1))];
}

// Negating the bottom turns y-down into y-up: Qt y 10, height 80 gives y −90. downward reverses
// this, turning y −90, height 80 back into top 10.
DesktopRect upward(const QRectF& r) { return {r.x(), -r.bottom(), r.width(), r.height()}; }

QRectF downward(const DesktopRect& r) { return QRectF(r.x, -(r.y + r.height), r.width, r.height); }

void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // Written as !(facing < 0), so zero and NaN face right, unmirrored.
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

void drawPose(QPainter& painter, const PixelArtImage& image, double facing, const QRectF& rect,
              const std::optional<QRectF>& placed, QSizeF (*canvas)()) {
    // save and restore keep the mirror from leaking into later painting.
    painter.save();
    mirrorForFacing(painter, facing, rect);
    QRectF target = rect;
    if (placed) {
        target = *placed;
    } else if (image.width() > 0 && image.height() > 0) {
        const QSizeF shared = canvas();
        const DesktopSize drawn = GlimmetPoseLayout::fillCanvasHeight(
            {static_cast<double>(image.width()), static_cast<double>(image.height())}, {shared.width(), shared.height()},
            {rect.width(), rect.height()});
        target = QRectF(rect.center().x() - drawn.width / 2, rect.bottom() - drawn.height, drawn.width, drawn.height);
    }
    PixelArt::drawFilling(painter, image.bitmap(), target);
    painter.restore();
}

void drawPoseOr(QPainter& painter, const PixelArtImageRef& image, double facing, const QRectF& rect,
                const std::function<std::optional<QRectF>(const PixelArtImage&)>& place, QSizeF (*canvas)(),
                const std::function<void()>& fallback) {
    // A missing image or an inactive painter draws the fallback, and `place` is not called.
    if (!image || !painter.isActive()) {
        fallback();
        return;
    }
    drawPose(painter, *image, facing, rect, place(*image), canvas);
}

double standingBodyHeight(std::optional<StandingScale>& lock, PixelArtImageRef (*idle)(), const PixelArtImage& image,
                          std::uint8_t minimumAlpha) {
    // The lock is set once, from the idle image's canvas height and body rows. Later images are
    // scaled by that ratio: idle 64 tall with 48 body rows and an image 80 tall gives 60.
    if (!lock) {
        if (const PixelArtImageRef standing = idle(); standing && standing->height() > 0) {
            const auto extent = PixelArt::bodyExtent(*standing, minimumAlpha);
            // An idle without a body sets nothing, so that a later valid one still can.
            if (extent && bodyRows(*extent) > 0) {
                lock = StandingScale{static_cast<double>(standing->height()), bodyRows(*extent)};
            }
        }
    }
    if (lock) return lock->bodyHeight / lock->canvasHeight * image.height();
    // Without a lock the image's own body rows count; with no body found, its full height.
    if (const auto extent = PixelArt::bodyExtent(image, minimumAlpha)) return bodyRows(*extent);
    return image.height();
}

DesktopSize grownPanelSize(const PixelArtImage& image, double standing, DesktopSize base, std::uint8_t minimumAlpha) {
    const double w = base.width;
    const double h = base.height;
    // A non-positive or NaN base size is returned unchanged.
    if (!(w > 0) || !(h > 0)) return base;
    const auto extent = PixelArt::bodyExtent(image, minimumAlpha);
    if (!extent) return base;
    const double rows = bodyRows(*extent);
    if (rows < 1 || !(standing > 0)) return base;
    const double width = GlimmetPoseLayout::panelWidth(
        {static_cast<double>(image.width()), static_cast<double>(image.height())}, extent->minX, extent->maxX, rows,
        h * rows / standing, w, 1);
    // Height grows with rows over standing but never drops below the base: 60 rows over 48
    // standing gives 1.25 × h, and 40 rows gives h.
    return {width, h * std::max(rows / standing, 1.0)};
}

std::optional<QRectF> ownBodyRect(const PixelArtImage& image, double standing, const QRectF& rect,
                                  GlimmetPoseLayout::HorizontalBodyAlign align, bool anchorAtSole,
                                  std::uint8_t minimumAlpha) {
    const auto extent = PixelArt::bodyExtent(image, minimumAlpha);
    if (!extent) return std::nullopt;
    const double rows = bodyRows(*extent);
    // No rect for fewer than 1 body row or a non-positive standing height.
    if (rows < 1 || !(standing > 0)) return std::nullopt;
    // The sole centre is used only when anchoring at the sole.
    const std::optional<double> sole = anchorAtSole ? PixelArt::soleCenterX(image, minimumAlpha) : std::nullopt;
    // Works in y-up space, passing the transparent rows below the body (height − maxY − 1; height
    // 64 with maxY 59 gives 4), then converts back to Qt's y-down.
    return downward(GlimmetPoseLayout::feetPinnedBodyRect(
        {static_cast<double>(image.width()), static_cast<double>(image.height())}, std::max(standing, rows),
        image.height() - extent->maxY - 1, upward(rect), extent->minX, static_cast<double>(extent->maxX), align, sole));
}

PlaceholderFigure::PlaceholderFigure(QPainter& painter, double facing, const QRectF& rect)
    : painter(painter), k(std::max(rect.height() / 80, 0.25)), cx(rect.center().x()),
      frame_(painter, facing, rect), bottom_(rect.bottom()) {}

QRectF PlaceholderFigure::box(double x, double yUp, double width, double height) const {
    // `yUp` is measured up from the bottom; the result is in Qt's y-down coordinates.
    return QRectF(x, bottom_ - yUp - height, width, height);
}

QRectF PlaceholderFigure::body(double width, const QColor& outline, const QColor& fill) {
    // A body 44k tall, raised 8k off the bottom and centred on cx.
    const QRectF rect = box(cx - width / 2 * k, 8 * k, width * k, 44 * k);
    painter.setBrush(outline);
    // The outline is 1.5k larger on every side and drawn first, then the fill covers all but its
    // rim.
    painter.drawRoundedRect(rect.adjusted(-1.5 * k, -1.5 * k, 1.5 * k, 1.5 * k), 8 * k, 8 * k);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 7 * k, 7 * k);
    return rect;
}

void PlaceholderFigure::closedEyes(double yUp, double left, double right, double barWidth, const QColor& colour) {
    painter.setBrush(colour);
    // `yUp` is used as given while the offsets, width and 1.5k height are scaled by `k`.
    painter.drawRect(box(cx + left * k, yUp, barWidth * k, 1.5 * k));
    painter.drawRect(box(cx + right * k, yUp, barWidth * k, 1.5 * k));
}

}  // namespace OffDutyArt

}  // namespace glimmets
