/*
 * Lays the small baked frames out on one review image: a title in a built-in 3x5 pixel font, then
 * a grid of up to six cells per row. Each cell holds the frame at 1x on a dark swatch, the same
 * frame enlarged by previewScale on a checkerboard, and its stem underneath. render first measures
 * the largest shown frame so that all cells share one size. It then writes pixels straight into an
 * ARGB32 image through fill, checker and stamp, which copy colours without blending. drawLabel
 * turns each character into glyph bits and fills one square of `scale` pixels per set bit.
 */
#include "SpriteContactSheet.h"

#include <QPainter>

#include <array>
#include <cctype>

namespace glimmets {

namespace {

// 3x5 glyphs, one row of three bits per entry, top row first.
using Glyph = std::array<std::uint8_t, 5>;

// Each entry is a five-row bitmask in which the value 4 is the left column and 1 the right,
// matched by drawLabel's 4 >> column test. Letters are looked up case-blind, and any other
// character, space included, yields an all-zero glyph that draws nothing but still takes its
// advance.
Glyph glyph(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'a': return {2, 5, 7, 5, 5};
    case 'b': return {6, 5, 6, 5, 6};
    case 'c': return {3, 4, 4, 4, 3};
    case 'd': return {6, 5, 5, 5, 6};
    case 'e': return {7, 4, 6, 4, 7};
    case 'f': return {7, 4, 6, 4, 4};
    case 'g': return {3, 4, 5, 5, 3};
    case 'h': return {5, 5, 7, 5, 5};
    case 'i': return {7, 2, 2, 2, 7};
    case 'j': return {1, 1, 1, 5, 2};
    case 'k': return {5, 5, 6, 5, 5};
    case 'l': return {4, 4, 4, 4, 7};
    case 'm': return {5, 7, 7, 5, 5};
    case 'n': return {6, 5, 5, 5, 5};
    case 'o': return {2, 5, 5, 5, 2};
    case 'p': return {6, 5, 6, 4, 4};
    case 'q': return {2, 5, 5, 6, 3};
    case 'r': return {6, 5, 6, 5, 5};
    case 's': return {3, 4, 2, 1, 6};
    case 't': return {7, 2, 2, 2, 2};
    case 'u': return {5, 5, 5, 5, 7};
    case 'v': return {5, 5, 5, 5, 2};
    case 'w': return {5, 5, 7, 7, 5};
    case 'x': return {5, 5, 2, 5, 5};
    case 'y': return {5, 5, 2, 2, 2};
    case 'z': return {7, 1, 2, 4, 7};
    case '0': return {7, 5, 5, 5, 7};
    case '1': return {2, 6, 2, 2, 7};
    case '2': return {6, 1, 2, 4, 7};
    case '3': return {6, 1, 2, 1, 6};
    case '4': return {5, 5, 7, 1, 1};
    case '5': return {7, 4, 6, 1, 6};
    case '6': return {3, 4, 7, 5, 7};
    case '7': return {7, 1, 1, 2, 2};
    case '8': return {7, 5, 7, 5, 7};
    case '9': return {7, 5, 7, 1, 6};
    case '-': return {0, 0, 7, 0, 0};
    case '.': return {0, 0, 0, 0, 2};
    default: return {0, 0, 0, 0, 0};
    }
}

constexpr QRgb sheetBackground = qRgb(0x2b, 0x2d, 0x33);
constexpr QRgb labelColour = qRgb(0xe6, 0xe6, 0xe6);
constexpr QRgb darkSwatch = qRgb(0x16, 0x17, 0x1c);
constexpr QRgb checkerA = qRgb(0xdc, 0xdc, 0xdc);
constexpr QRgb checkerB = qRgb(0xf4, 0xf4, 0xf4);
// Pixels between the sheet edge, the title and every cell, both across and down.
constexpr int gap = 8;

// Writes the colour straight into 32-bit scanlines after clipping the rectangle to the image, so a
// rectangle partly off the sheet writes only its overlapping pixels. The image must use 32 bits
// per pixel, as the ARGB32 sheet does.
void fill(QImage& image, QRect rect, QRgb colour) {
    rect = rect.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) row[x] = colour;
    }
}

// Square parity is counted from the rectangle's own top-left, so every checkerboard starts with
// the same colour wherever it sits. With cell 6, pixels 0-5 of the first row take checkerB and
// pixels 6-11 take checkerA.
void checker(QImage& image, QRect rect, int cell) {
    rect = rect.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            row[x] = (((x - rect.left()) / cell + (y - rect.top()) / cell) % 2) ? checkerA : checkerB;
        }
    }
}

// Source-over for images whose pixels are fully opaque or fully transparent.
void stamp(QImage& target, const QImage& frame, int left, int top, int scale) {
    // Nearest-neighbour enlargement: each target pixel reads source pixel (x / scale, y / scale),
    // so at scale 3 target columns 0-2 all copy source column 0. Transparent pixels are skipped so
    // the swatch or checkerboard shows through, and the others overwrite without blending.
    for (int y = 0; y < frame.height() * scale; ++y) {
        for (int x = 0; x < frame.width() * scale; ++x) {
            const QRgb pixel = frame.pixel(x / scale, y / scale);
            if (qAlpha(pixel) == 0) continue;
            target.setPixel(left + x, top + y, pixel);
        }
    }
}

}  // namespace

void SpriteContactSheet::drawLabel(QImage& image, int x, int y, const std::string& text, QRgb colour, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph g = glyph(text[i]);
        // Each glyph advances four columns of `scale` pixels, three for the glyph and one of
        // space, so at scale 2 the third character starts at x + 16.
        const int left = x + static_cast<int>(i) * 4 * scale;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // 4 >> column picks the bit 4, 2 or 1 for columns 0, 1 and 2, left to right.
                if (g[static_cast<std::size_t>(row)] & (4 >> column)) {
                    fill(image, QRect(left + column * scale, y + row * scale, scale, scale), colour);
                }
            }
        }
    }
}

QImage SpriteContactSheet::render(const std::string& title, const std::map<std::string, QImage>& frames,
                                  int largestPreview) {
    // Holds pointers into `frames`, which stays alive for the whole call. std::map iterates by
    // key, so cells come in stem order.
    std::vector<std::pair<std::string, const QImage*>> shown;
    QSize cellArt;
    for (const auto& [stem, image] : frames) {
        // Larger images are skipped so they do not widen every cell. cellArt grows to the widest
        // and the tallest of the rest, and those two sides may come from different frames.
        if (image.width() > largestPreview || image.height() > largestPreview) continue;
        shown.emplace_back(stem, &image);
        cellArt = cellArt.expandedTo(image.size());
    }
    // A cell: the 1x frame on a dark swatch, the enlarged frame on a checkerboard, the stem below.
    const int labelHeight = 5 + 4;
    // The floor of 4 * 30 leaves room for a 30-character stem at scale 1, since each glyph
    // advances four pixels. The art part is the 1x swatch plus the enlarged checkerboard, each
    // with a 2-pixel border on both sides.
    const int cellWidth = std::max(cellArt.width() + 4 + cellArt.width() * previewScale + 4, 4 * 30);
    const int cellHeight = cellArt.height() * previewScale + 4 + labelHeight;
    // Up to six cells per row, rounded up into rows: 8 frames give 6 columns and (8 + 5) / 6 = 2
    // rows. With no frames the sheet still reserves one empty cell under the title.
    const int columns = std::max(1, std::min(static_cast<int>(shown.size()), 6));
    const int rows = std::max(1, (static_cast<int>(shown.size()) + columns - 1) / columns);
    // The title is drawn at scale 2, so it is 10 pixels high, with a gap above and below it.
    const int titleHeight = 2 * 5 + 2 * gap;
    QImage sheet(gap + columns * (cellWidth + gap), titleHeight + rows * (cellHeight + gap), QImage::Format_ARGB32);
    sheet.fill(sheetBackground);
    drawLabel(sheet, gap, gap, title, labelColour, 2);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [stem, image] = shown[i];
        const int left = gap + static_cast<int>(i % columns) * (cellWidth + gap);
        const int top = titleHeight + static_cast<int>(i / columns) * (cellHeight + gap);
        const QRect small(left, top, cellArt.width() + 4, cellArt.height() + 4);
        fill(sheet, small, darkSwatch);
        // The 1x copy is centred across the swatch, with the left side taking the smaller half of
        // an odd margin, and stands on the swatch's bottom inner row.
        stamp(sheet, *image, small.left() + 2 + (cellArt.width() - image->width()) / 2,
              small.top() + 2 + cellArt.height() - image->height(), 1);
        const QRect large(small.right() + 1, top, cellArt.width() * previewScale + 4, cellArt.height() * previewScale + 4);
        // Checker squares of previewScale * 2 pixels are two enlarged art pixels wide.
        checker(sheet, large, previewScale * 2);
        // Bottom-aligned as the renderers stand frames on their feet.
        stamp(sheet, *image, large.left() + 2 + (cellArt.width() - image->width()) * previewScale / 2,
              large.top() + 2 + (cellArt.height() - image->height()) * previewScale, previewScale);
        // The stem sits 4 pixels below the checkerboard, inside the labelHeight allowance of 5
        // glyph rows plus 4 pixels.
        drawLabel(sheet, left, large.bottom() + 4, stem, labelColour);
    }
    return sheet;
}

}  // namespace glimmets
