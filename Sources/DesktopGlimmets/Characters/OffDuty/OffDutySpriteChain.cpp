#include "OffDutySpriteChain.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

void OffDutySpriteChain::add(const std::string& stem) {
    if (count < capacity) links[static_cast<std::size_t>(count++)] = {&stem};
}

void OffDutySpriteChain::addCell(const std::string& stem, int columns, int rows, int cell) {
    if (count < capacity) links[static_cast<std::size_t>(count++)] = {&stem, columns, rows, cell};
}

PixelArtImageRef OffDutySpriteChain::firstReady() const {
    for (int i = 0; i < count; ++i) {
        const OffDutySpriteLink& link = links[static_cast<std::size_t>(i)];
        PixelArtImageRef image = link.columns > 0
                                     ? PixelArt::readyCellImage(*link.stem, link.columns, link.rows, link.cell)
                                     : PixelArt::readyImage(*link.stem);
        if (image) return image;
    }
    return nullptr;
}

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
    return top_;
}

namespace OffDutyArt {

const std::string& clampedStem(const std::vector<std::string>& stems, int frame) {
    return stems[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(stems.size()) - 1))];
}

DesktopRect upward(const QRectF& r) { return {r.x(), -r.bottom(), r.width(), r.height()}; }

QRectF downward(const DesktopRect& r) { return QRectF(r.x, -(r.y + r.height), r.width, r.height); }

void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

void drawPose(QPainter& painter, const PixelArtImage& image, double facing, const QRectF& rect,
              const std::optional<QRectF>& placed, QSizeF (*canvas)()) {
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

}  // namespace OffDutyArt

}  // namespace glimmets
