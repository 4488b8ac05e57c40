/*
 * Forwards frame lookups and preloads to the process-wide `PixelArtStore::shared()`, and answers
 * file-presence and canvas-size questions with `ModulePNG` lookups. `hasImages` only checks
 * lookups; `firstPoseCanvas` may decode.
 */
#include "PixelArt.h"

#include "ModulePNG.h"
#include "PixelArtStore.h"

#include <algorithm>

namespace glimmets::PixelArt {

PixelArtImageRef readyImage(const std::string& stem) { return PixelArtStore::shared().readyImage(stem); }

PixelArtImageRef readyCellImage(const std::string& stem, int columns, int rows, int frame) {
    return PixelArtStore::shared().readyCellImage(stem, columns, rows, frame);
}

PixelArtImageRef image(const std::string& stem) { return PixelArtStore::shared().image(stem); }

PixelArtImageRef cellImage(const std::string& stem, int columns, int rows, int frame) {
    return PixelArtStore::shared().cellImage(stem, columns, rows, frame);
}

void preload(const std::vector<std::string>& stems) { PixelArtStore::shared().preload(stems); }

void preloadInBackground(std::span<const std::string> stems, bool urgent) {
    PixelArtStore::shared().preloadInBackground(stems, urgent);
}

void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) {
    PixelArtStore::shared().preloadCellsInBackground(stem, columns, rows, urgent);
}

void preloadProgressively(const std::vector<std::string>& stems) {
    PixelArtStore::shared().preloadProgressively(stems);
}

std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<std::string>& stems, std::uint8_t minimumAlpha) {
    // The blocking `image` lookup is handed to the `sharedBodyLayout` overload that takes a
    // fetcher.
    return sharedBodyLayout(stems, minimumAlpha, [](const std::string& stem) { return image(stem); });
}

QSizeF firstPoseCanvas(const std::vector<std::string>& stems, std::optional<QSizeF> fallback) {
    for (const auto& stem : stems) {
        // Stems without a file are skipped before any decode, and stems whose decode fails are
        // skipped too. For stems {a, b} where a has no file and b is 32 × 24, the result is 32 ×
        // 24.
        if (!ModulePNG::url(stem)) continue;
        if (auto pose = image(stem)) return QSizeF(pose->width(), pose->height());
    }
    return fallback.value_or(QSizeF(104, 80));
}

bool hasImages(std::span<const std::string> stems) {
    // An empty list gives true.
    return std::all_of(stems.begin(), stems.end(), [](const std::string& stem) { return ModulePNG::hasResource(stem); });
}

bool hasImages(std::initializer_list<std::string> stems) {
    return hasImages(std::span<const std::string>(stems.begin(), stems.size()));
}

}  // namespace glimmets::PixelArt
