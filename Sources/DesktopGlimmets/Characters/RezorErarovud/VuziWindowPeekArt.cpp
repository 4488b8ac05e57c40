#include "Characters/RezorErarovud/VuziWindowPeekArt.h"

#include "Runtime/Rendering/PixelArtGeometry.h"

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
    if (!extent) return std::nullopt;
    return VuziWindowPeekPads{static_cast<double>(image.width()),
                              static_cast<double>(image.height()),
                              static_cast<double>(extent->minX),
                              static_cast<double>(extent->width - 1 - extent->maxX),
                              static_cast<double>(extent->minY),
                              static_cast<double>(extent->height - 1 - extent->maxY)};
}

}  // namespace glimmets::VuziWindowPeekArt
