/*
 * Pixel operations on working-format bitmaps: conversion, owned copies, the alpha bounding box,
 * padded crops, nearest-neighbour scaling and placement on a canvas. Each operation that takes an
 * arbitrary bitmap first passes it through `workingBitmap`. Its byte loops can then read four
 * bytes per pixel, with alpha at offset 3. `croppedBitmap` builds on `paintedBox`.
 */
#include "PixelArtBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glimmets::PixelArt {

QImage workingBitmap(const QImage& bitmap) {
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1) return {};
    // QImage copies share pixel data until written, so this return does not duplicate pixels.
    if (bitmap.format() == workingFormat) return bitmap;
    return bitmap.convertToFormat(workingFormat);
}

std::optional<QImage> bitmapOwnedCopy(const QImage& bitmap) {
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1) return std::nullopt;
    // A conversion makes new pixels; an image already in the format is copied so that the result
    // shares nothing with the source.
    QImage copy = bitmap.format() == workingFormat ? bitmap.copy() : bitmap.convertToFormat(workingFormat);
    if (copy.isNull()) return std::nullopt;
    return copy;
}

// Does not convert: the caller must pass working-format pixels, or the alpha offset read below is
// wrong.
std::optional<PaintedBox> paintedBox(const QImage& working, std::uint8_t minimumAlpha) {
    const int width = working.width();
    const int height = working.height();
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uchar* row = working.constScanLine(y);
        int rowMin = -1, rowMax = -1;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] >= minimumAlpha) {
                rowMin = x;
                break;
            }
        }
        if (rowMin < 0) continue;
        // The scan from the right stops at `rowMin`, which is known to be painted, so `rowMax` is
        // always at least `rowMin`.
        for (int x = width - 1; x >= rowMin; --x) {
            if (row[x * 4 + 3] >= minimumAlpha) {
                rowMax = x;
                break;
            }
        }
        minX = std::min(minX, rowMin);
        maxX = std::max(maxX, rowMax);
        // Rows are visited top to bottom, so the first painted row sets `minY` once.
        if (minY == height) minY = y;
        maxY = y;
    }
    // `maxY` stays -1 only when no row had a painted pixel.
    if (maxY < 0) return std::nullopt;
    return PaintedBox{minX, minY, maxX, maxY};
}

std::optional<QImage> croppedBitmap(const QImage& bitmap, int pad, std::optional<int> padBottom,
                                    std::uint8_t minimumAlpha) {
    const QImage working = workingBitmap(bitmap);
    if (working.isNull()) return std::nullopt;
    auto box = paintedBox(working, minimumAlpha);
    if (!box) return std::nullopt;
    const int bottomMargin = padBottom.value_or(pad);
    // A negative pad grows nothing. For a box x 5..10, y 4..9 with pad 2 and padBottom 0, the
    // result is x 3..12, y 2..9, each end clamped to the bitmap.
    if (pad > 0 || bottomMargin > 0) {
        const int side = std::max(pad, 0);
        box->minX = std::max(box->minX - side, 0);
        box->minY = std::max(box->minY - side, 0);
        box->maxX = std::min(box->maxX + side, working.width() - 1);
        box->maxY = std::min(box->maxY + std::max(bottomMargin, 0), working.height() - 1);
    }
    // Bounds are inclusive, hence the +1; `copy` gives new pixels.
    QImage crop = working.copy(box->minX, box->minY, box->maxX - box->minX + 1, box->maxY - box->minY + 1);
    if (crop.isNull()) return std::nullopt;
    return crop;
}

std::optional<QImage> nearestScaled(const QImage& bitmap, int width, int height) {
    const QImage source = workingBitmap(bitmap);
    if (source.isNull() || width < 1 || height < 1) return std::nullopt;
    QImage scaled(width, height, workingFormat);
    if (scaled.isNull()) return std::nullopt;
    std::vector<int> sourceColumns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // (2x + 1) · sw / (2w) is the floor of (x + ½) · sw / w, the column under the target
        // pixel's centre. Scaling 3 columns to 5 gives 0, 0, 1, 2, 2. The 64-bit products avoid
        // overflow at large sizes.
        sourceColumns[static_cast<std::size_t>(x)] =
            std::min(source.width() - 1, static_cast<int>((2LL * x + 1) * source.width() / (2LL * width)));
    }
    for (int y = 0; y < height; ++y) {
        const int sourceRow = std::min(source.height() - 1, static_cast<int>((2LL * y + 1) * source.height() / (2LL * height)));
        // Each pixel is moved as one 32-bit word, so its four bytes keep their order.
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(sourceRow));
        auto* to = reinterpret_cast<std::uint32_t*>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = from[sourceColumns[static_cast<std::size_t>(x)]];
    }
    return scaled;
}

std::optional<QImage> placedOnCanvas(const QImage& bitmap, int width, int height, int left, int top) {
    const QImage source = workingBitmap(bitmap);
    if (source.isNull() || width < 1 || height < 1) return std::nullopt;
    QImage canvas(width, height, workingFormat);
    if (canvas.isNull()) return std::nullopt;
    canvas.fill(Qt::transparent);
    // `fromX` is the first source column that lands on the canvas, and `toX` the end, exclusive.
    // With left -3, a source 10 wide and a canvas 5 wide, source columns 3..7 go to canvas columns
    // 0..4.
    const int fromX = std::max(0, -left);
    const int toX = std::min(source.width(), width - left);
    // A source entirely left or right of the canvas gives the blank canvas, not none.
    if (fromX >= toX) return canvas;
    const auto rowBytes = static_cast<std::size_t>(toX - fromX) * 4;
    // Rows start at -top when top is negative and stop at the source's last row or the canvas's
    // bottom.
    for (int y = std::max(0, -top); y < source.height() && y + top < height; ++y) {
        std::memcpy(canvas.scanLine(y + top) + static_cast<std::ptrdiff_t>(left + fromX) * 4,
                    source.constScanLine(y) + static_cast<std::ptrdiff_t>(fromX) * 4, rowBytes);
    }
    return canvas;
}

}  // namespace glimmets::PixelArt
