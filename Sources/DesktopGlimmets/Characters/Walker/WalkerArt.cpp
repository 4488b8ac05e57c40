/*
 * Wraps three stem lookups (non-blocking, blocking and existence) so renderers can be handed
 * frames a test brings. It also caches, per stem list, the canvas size taken from the first frame
 * that loads. shared() builds the application's instance once, over PixelArt.
 */
#include "Characters/Walker/WalkerArt.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QImage>
#include <algorithm>

namespace glimmets {

WalkerArt::WalkerArt(Lookup readyImage, Lookup image, std::function<bool(const std::string&)> exists)
    : readyImage_(std::move(readyImage)), image_(std::move(image)), exists_(std::move(exists)) {}

// This function-local static is built on the first call and lives for the program, so its canvas
// cache is shared by every caller.
WalkerArt& WalkerArt::shared() {
    static WalkerArt art([](const std::string& stem) { return PixelArt::readyImage(stem); },
                         [](const std::string& stem) { return PixelArt::image(stem); },
                         [](const std::string& stem) { return PixelArt::hasImages({stem}); });
    return art;
}

bool WalkerArt::hasImages(std::span<const std::string> stems) const {
    // An empty span gives true.
    return std::all_of(stems.begin(), stems.end(), [this](const std::string& stem) { return exists_(stem); });
}

QSizeF WalkerArt::poseCanvas(const std::vector<std::string>& stems) const {
    // The cache is keyed by the whole list in its order, and a hit skips the blocking loads. A
    // miss that found no frame still caches 104 × 80, so frames that appear later do not change
    // that list's canvas.
    if (const auto found = canvases_.find(stems); found != canvases_.end()) return found->second;
    QSizeF canvas(104, 80);
    for (const auto& stem : stems) {
        if (!exists_(stem)) continue;
        const PixelArtImageRef image = image_(stem);
        if (!image || image->bitmap().isNull()) continue;
        canvas = QSizeF(image->bitmap().width(), image->bitmap().height());
        break;
    }
    canvases_.emplace(stems, canvas);
    return canvas;
}

}  // namespace glimmets
