#include "PixelArtBitmap.h"

#include <algorithm>

namespace glimmets::PixelArt {

QImage workingBitmap(const QImage& bitmap) {
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1) return {};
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
        for (int x = width - 1; x >= rowMin; --x) {
            if (row[x * 4 + 3] >= minimumAlpha) {
                rowMax = x;
                break;
            }
        }
        minX = std::min(minX, rowMin);
        maxX = std::max(maxX, rowMax);
        if (minY == height) minY = y;
        maxY = y;
    }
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
    if (pad > 0 || bottomMargin > 0) {
        const int side = std::max(pad, 0);
        box->minX = std::max(box->minX - side, 0);
        box->minY = std::max(box->minY - side, 0);
        box->maxX = std::min(box->maxX + side, working.width() - 1);
        box->maxY = std::min(box->maxY + std::max(bottomMargin, 0), working.height() - 1);
    }
    QImage crop = working.copy(box->minX, box->minY, box->maxX - box->minX + 1, box->maxY - box->minY + 1);
    if (crop.isNull()) return std::nullopt;
    return crop;
}

}  // namespace glimmets::PixelArt
