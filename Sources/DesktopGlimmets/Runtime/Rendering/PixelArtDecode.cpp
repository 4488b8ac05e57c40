/*
 * Reads image files and turns them into keyed, trimmed working-format bitmaps. `decodedBitmap`
 * locates the file with `ModulePNG::url`, reads it with `imageSourceBitmap` and asks
 * `decodeSteps(stem)` which path to take. That path is a parachute crop, a plain conversion, or
 * keying followed by an optional trim. `keyedBitmap` zeroes backdrop pixels on an owned copy, then
 * calls `punchFringeConnectedToTransparency` to flood-clear fringe from transparent pixels.
 */
#include "PixelArtDecode.h"

#include "ModulePNG.h"
#include "PixelArtBitmap.h"
#include "Rendering/PixelArtDecodeRules.h"
#include "Rendering/PixelSheetKey.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <span>
#include <vector>

namespace glimmets::PixelArt {

namespace {

// Alpha levels of the keying and trimming rules.
constexpr std::uint8_t trimMinimumAlpha = 13;
// A seed has alpha at most 11 and a candidate at least 12, so no pixel is both at once.
constexpr std::uint8_t transparentSeedMaximumAlpha = 11;
constexpr std::uint8_t fringeCandidateMinimumAlpha = 12;

}  // namespace

std::optional<QImage> imageSourceBitmap(const std::filesystem::path& file) {
    const QString name = QFile::decodeName(file.c_str());
    // Read as the extension says: left to guess, the reader loads every image plugin installed to ask
    // each about the file, though a PNG needs none of them. A file whose contents are not what its
    // extension says is read again with guessing.
    QImageReader reader(name, QFile::decodeName(file.extension().c_str()).mid(1).toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // The second reader keeps format detection on.
    if (image.isNull()) image = QImageReader(name).read();
    if (image.isNull()) return std::nullopt;
    return image;
}

void punchFringeConnectedToTransparency(unsigned char* buffer, int width, int height, bool haloFringe,
                                        bool whiteFringe) {
    if (buffer == nullptr || width < 1 || height < 1) return;
    auto isCandidate = [&](const unsigned char* pixel) {
        if (pixel[3] < fringeCandidateMinimumAlpha) return false;
        const std::uint8_t r = pixel[0], g = pixel[1], b = pixel[2];
        // Each switch adds one more colour test to the plain fringe test.
        return PixelSheetKey::isFringe(r, g, b) || (whiteFringe && PixelSheetKey::isMarmaladeEdgeHalo(r, g, b)) ||
               (haloFringe && PixelSheetKey::isParatrooperEdgeHalo(r, g, b));
    };
    // Pixel indices; a cleared pixel has alpha 0 and is never a candidate again, so each is pushed once.
    std::vector<std::size_t> stack;
    // Clears and pushes each in-bounds neighbour, of the four, that is a candidate.
    auto clearCandidateNeighbours = [&](int x, int y) {
        auto visit = [&](int nx, int ny) {
            const std::size_t index = static_cast<std::size_t>(ny) * width + nx;
            unsigned char* pixel = buffer + index * 4;
            if (!isCandidate(pixel)) return;
            std::fill(pixel, pixel + 4, 0);
            stack.push_back(index);
        };
        if (x > 0) visit(x - 1, y);
        if (x + 1 < width) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < height) visit(x, y + 1);
    };
    // Every pixel with alpha at most 11 seeds the fill, whether it was transparent in the file or
    // keyed to zero just before. The stack then carries the fill past the scan position.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * width + x;
            if (buffer[index * 4 + 3] <= transparentSeedMaximumAlpha) clearCandidateNeighbours(x, y);
        }
    }
    while (!stack.empty()) {
        const std::size_t index = stack.back();
        stack.pop_back();
        // The pixel's coordinates are recovered from its row-major index.
        clearCandidateNeighbours(static_cast<int>(index % width), static_cast<int>(index / width));
    }
}

std::optional<QImage> keyedBitmap(const QImage& image, bool punchFringe, bool haloFringe,
                                  bool whiteFringe) {
    // Keying writes into this owned copy, so the caller's image is left unchanged.
    auto owned = bitmapOwnedCopy(image);
    if (!owned) return std::nullopt;
    QImage& working = *owned;
    const int width = working.width();
    const int height = working.height();
    unsigned char* bytes = working.bits();
    const std::size_t count = static_cast<std::size_t>(width) * height * 4;
    if (PixelSheetKey::bufferContainsBackdrop(std::span<const std::uint8_t>(bytes, count), count)) {
        for (std::size_t offset = 0; offset < count; offset += 4) {
            // A backdrop pixel becomes all zero, fully transparent in premultiplied form.
            if (PixelSheetKey::isBackdrop(bytes[offset], bytes[offset + 1], bytes[offset + 2])) {
                std::fill(bytes + offset, bytes + offset + 4, 0);
            }
        }
        // With `punchFringe`, the halo test follows `haloFringe` and the white test is off;
        // otherwise `whiteFringe` alone picks the white test.
        if (punchFringe) {
            punchFringeConnectedToTransparency(bytes, width, height, haloFringe, false);
        } else if (whiteFringe) {
            punchFringeConnectedToTransparency(bytes, width, height, false, true);
        }
    } else if (whiteFringe) {
        punchFringeConnectedToTransparency(bytes, width, height, false, true);
    }
    return working;
}

std::optional<QImage> decodedBitmap(const std::string& stem) {
    const auto file = ModulePNG::url(stem);
    if (!file) return std::nullopt;
    auto image = imageSourceBitmap(*file);
    if (!image) return std::nullopt;
    const DecodeSteps steps = decodeSteps(stem);
    // Crops with no padding; when no pixel reaches alpha 13, the uncropped image is only
    // converted.
    if (steps.parachuteCrop) {
        if (auto cropped = croppedBitmap(*image, 0, 0, trimMinimumAlpha)) return cropped;
        return workingBitmap(*image);
    }
    // Every cached frame shares one pixel layout, so frames taken as is are only converted.
    if (steps.asIs) return workingBitmap(*image);
    auto keyed = keyedBitmap(*image, steps.punchFringe, steps.haloFringe, steps.whiteFringe);
    // A failed key, or a frame that is not trimmed, is returned as is.
    if (!keyed || !steps.trim) return keyed;
    // The trim pads left, right and top by `steps.pad` and the bottom by 0. When nothing reaches
    // alpha 13 the untrimmed keyed bitmap is kept.
    if (auto cropped = croppedBitmap(*keyed, steps.pad, 0, trimMinimumAlpha)) return cropped;
    return keyed;
}

}  // namespace glimmets::PixelArt
