#include "GlimmetAsyncAnimationImageStore.h"

#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtBitmap.h"
#include "Runtime/Rendering/PixelArtDecode.h"

namespace glimmets {

std::optional<QImage> GlimmetAnimationAssetLoader::decodedCGImageRGBA(const std::string& resourceKey) {
    const auto file = ModulePNG::url(resourceKey);
    if (!file) return std::nullopt;
    auto image = PixelArt::imageSourceBitmap(*file);
    if (!image) return std::nullopt;
    // Only the pixel layout changes: frames in the drawing format cost nothing to convert per draw.
    QImage working = PixelArt::workingBitmap(*image);
    if (working.isNull()) return std::nullopt;
    return working;
}

}  // namespace glimmets
