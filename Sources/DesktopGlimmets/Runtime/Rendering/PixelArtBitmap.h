#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

namespace glimmets::PixelArt {

// The one pixel layout of processed art: bytes red, green, blue, alpha, alpha premultiplied,
// rows of exactly width × 4 bytes, row 0 at the top.
inline constexpr QImage::Format workingFormat = QImage::Format_RGBA8888_Premultiplied;

// The bitmap in the working format at its own size (shares the pixels when already in it); a
// null image for a null bitmap or one without a pixel in either direction.
QImage workingBitmap(const QImage& bitmap);

// A working-format copy that owns its pixels; none below one pixel in either direction.
std::optional<QImage> bitmapOwnedCopy(const QImage& bitmap);

// Inclusive pixel bounds, x from the left, y from the top.
struct PaintedBox {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;

    bool operator==(const PaintedBox&) const = default;
};

// The smallest box holding every pixel whose alpha is at least `minimumAlpha`, of a bitmap
// already in the working format; none when no pixel reaches it.
std::optional<PaintedBox> paintedBox(const QImage& working, std::uint8_t minimumAlpha);

// The painted box grown by `pad` on the left, right and top and by `padBottom` (else `pad`) at the
// bottom, clamped to the bitmap, as an owned working-format copy. None for a null bitmap or when
// nothing is painted. Pure; any thread.
std::optional<QImage> croppedBitmap(const QImage& bitmap, int pad, std::optional<int> padBottom,
                                    std::uint8_t minimumAlpha);

// A working-format copy scaled to width × height with nearest-neighbour sampling (each target pixel
// takes the source pixel under its centre); none for a null bitmap or a size below one pixel. Pure.
std::optional<QImage> nearestScaled(const QImage& bitmap, int width, int height);

// A transparent working-format canvas of width × height with the bitmap's pixels copied in, its
// top-left pixel at (left, top); what falls outside the canvas is cut off. None for a canvas below one
// pixel or a null bitmap. Pure.
std::optional<QImage> placedOnCanvas(const QImage& bitmap, int width, int height, int left, int top);

}  // namespace glimmets::PixelArt
