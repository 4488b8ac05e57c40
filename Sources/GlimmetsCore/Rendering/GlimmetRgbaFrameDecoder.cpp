/*
 * Wraps a frame decoder as the asset store's decode function, rejecting images with empty sides or
 * undersized buffers.
 */
#include "GlimmetRgbaFrameDecoder.h"

#include "GlimmetByteCost.h"

namespace glimmets {

GlimmetRgbaAssetStore::Decode makeRgbaDecode(std::shared_ptr<GlimmetRgbaFrameDecoder> decoder) {
    return [decoder = std::move(decoder)](const std::string& key) -> std::optional<GlimmetRgbaAssetStore::Decoded> {
        // A null decoder makes every decode fail instead of being dereferenced.
        if (!decoder) return std::nullopt;
        std::optional<GlimmetRgbaImage> decoded = decoder->decode(key);
        if (!decoded || decoded->width <= 0 || decoded->height <= 0) return std::nullopt;
        const std::int64_t bytes = GlimmetByteCost::rgbaBitmap(decoded->width, decoded->height);
        // The buffer must hold at least the byte cost of its sides; a longer buffer is accepted.
        if (static_cast<std::uint64_t>(bytes) > decoded->pixels.size()) return std::nullopt;
        // Sizes are copied before the image is moved into the shared pointer.
        const std::int64_t width = decoded->width;
        const std::int64_t height = decoded->height;
        return GlimmetRgbaAssetStore::Decoded{std::make_shared<const GlimmetRgbaImage>(std::move(*decoded)), width,
                                              height};
    };
}

}  // namespace glimmets
