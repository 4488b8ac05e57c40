#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// A peek image's size and the transparent margins around its figure, in the image's pixels (images
// of the pixel-art loader measure as many points as pixels). The artist leaves any margin around the
// figure; a view draws the figure's opaque pixels flush with the window edge.
struct VuziWindowPeekPads {
    double imageWidth = 0;
    double imageHeight = 0;
    double left = 0;    // columns before the first that holds a pixel of alpha 17 or more
    double right = 0;
    double top = 0;     // rows before the first such row
    double bottom = 0;

    bool operator==(const VuziWindowPeekPads&) const = default;
};

// The measurement every window-peeking creature's view makes of its peek art.
namespace VuziWindowPeekArt {

// Pixels with at least this alpha belong to the figure.
inline constexpr std::uint8_t opaqueAlpha = 17;

// Measured once per image (by its id, never its address) and kept while the image lives; none for
// no image, an image without pixels, or one without a pixel of `opaqueAlpha`. Any thread.
std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImageRef& image);
std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImage& image);

}  // namespace VuziWindowPeekArt

}  // namespace glimmets
