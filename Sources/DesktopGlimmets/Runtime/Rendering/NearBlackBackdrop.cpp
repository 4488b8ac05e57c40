/*
 * Clears a near-black backdrop from a picture by flood fill, and loads a stem's picture with that
 * clearing applied. `punched` works on a premultiplied RGBA copy. It seeds the fill from every
 * border pixel and grows it through a stack of pixels that were just cleared. `load` finds the
 * file through `ModulePNG::url`, decodes it and punches it, and keeps the unpunched picture when
 * punching yields nothing.
 */
#include "NearBlackBackdrop.h"

#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtDecode.h"

#include <cstdint>
#include <vector>

namespace glimmets::NearBlackBackdrop {

std::optional<QImage> punched(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    if (width < 1 || height < 1) return std::nullopt;
    QImage buffer = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (buffer.isNull()) return std::nullopt;
    auto pixel = [&](int x, int y) { return buffer.scanLine(y) + static_cast<std::ptrdiff_t>(x) * 4; };
    auto isBackdrop = [&](int x, int y) {
        const std::uint8_t* p = pixel(x, y);
        // Alpha 0 is excluded, so a pixel the fill has cleared is never a backdrop again. Each
        // pixel is therefore pushed at most once, and pixels that were already transparent do not
        // carry the fill.
        return p[3] != 0 && p[0] <= maxChannel && p[1] <= maxChannel && p[2] <= maxChannel;
    };
    std::vector<std::pair<int, int>> stack;
    auto clearAndPush = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || !isBackdrop(x, y)) return;
        std::uint8_t* p = pixel(x, y);
        p[0] = p[1] = p[2] = p[3] = 0;
        stack.emplace_back(x, y);
    };
    // Corners and, for one-row or one-column images, whole edges are visited twice; the second
    // visit finds alpha 0 and returns.
    for (int x = 0; x < width; ++x) {
        clearAndPush(x, 0);
        clearAndPush(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        clearAndPush(0, y);
        clearAndPush(width - 1, y);
    }
    // An explicit stack keeps a large backdrop region from needing call depth that grows with its
    // size. The cleared set does not depend on the visiting order.
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        clearAndPush(x - 1, y);
        clearAndPush(x + 1, y);
        clearAndPush(x, y - 1);
        clearAndPush(x, y + 1);
    }
    return buffer;
}

std::optional<QImage> load(const std::string& stem) {
    const std::optional<std::filesystem::path> url = ModulePNG::url(stem);
    if (!url) return std::nullopt;
    std::optional<QImage> image = PixelArt::imageSourceBitmap(*url);
    if (!image || image->isNull()) return std::nullopt;
    if (std::optional<QImage> cleared = punched(*image)) return cleared;
    return image;
}

}  // namespace glimmets::NearBlackBackdrop
