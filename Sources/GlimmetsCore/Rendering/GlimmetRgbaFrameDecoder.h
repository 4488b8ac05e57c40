#pragma once

#include "GlimmetAnimationAssetStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// A decoded frame: rows top to bottom, four bytes per pixel (red, green, blue, alpha).
struct GlimmetRgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool operator==(const GlimmetRgbaImage&) const = default;
};

// Turns a resource key into pixels; the platform layer supplies the real one.
class GlimmetRgbaFrameDecoder {
public:
    virtual ~GlimmetRgbaFrameDecoder() = default;
    virtual std::optional<GlimmetRgbaImage> decode(const std::string& resourceKey) = 0;
};

using GlimmetRgbaAssetStore = GlimmetAnimationAssetStore<std::shared_ptr<const GlimmetRgbaImage>>;

// The store's decode function over a decoder. An image whose buffer is shorter than its sides
// say counts as a failed decode.
GlimmetRgbaAssetStore::Decode makeRgbaDecode(std::shared_ptr<GlimmetRgbaFrameDecoder> decoder);

}  // namespace glimmets
