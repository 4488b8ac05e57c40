#include "Characters/RezorErarovud/VuziWindowPeekArt.h"

#include "Runtime/Rendering/PixelArtGeometry.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace glimmets::VuziWindowPeekArt {

std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImageRef& image) {
    if (!image) return std::nullopt;
    return measuredPads(*image);
}

std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImage& image) {
    if (image.width() < 1 || image.height() < 1) return std::nullopt;
    // The painted box is measured once per image id and kept while the image lives, so drawing code
    // may ask on every frame.
    const auto extent = PixelArt::bodyExtent(image, opaqueAlpha);
    if (!extent) {
        // Nothing painted is not kept: the next call measures again.
        PixelArt::forgetBodyExtent(image, opaqueAlpha);
        return std::nullopt;
    }
    return VuziWindowPeekPads{static_cast<double>(image.width()),
                              static_cast<double>(image.height()),
                              static_cast<double>(extent->minX),
                              static_cast<double>(extent->width - 1 - extent->maxX),
                              static_cast<double>(extent->minY),
                              static_cast<double>(extent->height - 1 - extent->maxY)};
}

QRectF placement(WindowPeekPose pose, QSizeF imageSize, const std::optional<VuziWindowPeekPads>& pads,
                 const QRectF& bounds) {
    const double iw = imageSize.width();
    const double ih = imageSize.height();
    if (!(iw > 0) || !(ih > 0) || !(bounds.width() > 0) || !(bounds.height() > 0)) return bounds;
    const VuziWindowPeekPads p = pads.value_or(VuziWindowPeekPads{iw, ih, 0, 0, 0, 0});
    const double s = std::min(bounds.width() / iw, bounds.height() / ih);
    const double dw = iw * s;
    const double dh = ih * s;
    double x = bounds.center().x() - dw / 2;
    double y = bounds.center().y() - dh / 2;
    switch (pose) {
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang: y = bounds.top() - p.top * s; break;
    case WindowPeekPose::top: y = bounds.bottom() + p.bottom * s - dh; break;
    case WindowPeekPose::side: x = bounds.left() - p.left * s; break;
    }
    return {x, y, dw, dh};
}

void draw(QPainter& painter, WindowPeekPose pose, const PixelArtImageRef& image, double facing, const QRectF& bounds) {
    if (!image || !painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(bounds);
    // Mirrored before placement: a left-facing side peek meets the right edge.
    if (facing < 0) {
        painter.translate(bounds.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-bounds.center().x(), 0);
    }
    const QRectF destination = placement(pose, QSizeF(image->width(), image->height()), measuredPads(image), bounds);
    painter.drawImage(destination, image->bitmap());
    painter.restore();
}

FaceStems faceStems(const std::string& key, const std::string& hangHold, bool bottomFaces) {
    const std::string base = key + "-window-peek";
    const auto faces = [](const std::string& rest, const std::string& blink, const std::string& bored,
                          const std::string& sleep, const std::string& lookingUp) {
        return std::array<std::string, 5>{rest, blink, bored, sleep, lookingUp};
    };
    const std::string top = base + "-top";
    const std::string bottom = base + "-bottom";
    const std::string hang = bottom + "-" + hangHold;
    return {{
        faces(top, top + "-blink", top + "-bored", top + "-sleep", top),
        bottomFaces ? faces(bottom, bottom + "-blink", bottom + "-bored", bottom + "-sleep", bottom)
                    : faces(bottom, bottom, bottom, bottom, bottom),
        // Hanging blinks with the sleeping face; only it looks up.
        faces(hang, hang + "-sleep", hang + "-bored", hang + "-sleep", hang + "-looking-up"),
        faces(base, base + "-right-blink", base + "-right-bored", base + "-right-sleep", base),
    }};
}

const std::string& stemIn(const FaceStems& stems, WindowPeekPose pose, WindowPeekExpression expression) {
    const auto row = std::min<std::size_t>(static_cast<std::size_t>(pose), stems.size() - 1);
    const auto column = std::min<std::size_t>(static_cast<std::size_t>(expression), stems[row].size() - 1);
    return stems[row][column];
}

const std::string& stem(WindowPeekPose pose, WindowPeekExpression expression) {
    static const FaceStems stems = faceStems("vuzi", "one-hand", true);
    return stemIn(stems, pose, expression);
}

}  // namespace glimmets::VuziWindowPeekArt
