#include "Characters/BlueGiants/BlueGiantsBandSprites.h"

#include "Foundation/Log.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

namespace {

constexpr const char* logComponent = "BlueGiantsBand";

std::optional<QImage> bundleImage(const std::string& stem) {
    const auto image = PixelArt::image(stem);
    if (!image) return std::nullopt;
    return image->bitmap();
}

// The frames of an actor, each with its opaque body; none when one is missing or blank.
std::optional<std::vector<BlueGiantsSprite>> actorFrames(const BlueGiantsBandSprites::ImageSource& source,
                                                         const char* prefix, int count, std::string& problem) {
    std::vector<BlueGiantsSprite> frames;
    for (int i = 0; i < count; ++i) {
        const std::string stem = BlueGiantsBandSprites::numbered(prefix, i);
        auto image = source(stem);
        if (!image || image->isNull()) {
            problem = stem + " is missing";
            return std::nullopt;
        }
        const QRect opaque = opaqueBounds(*image);
        if (opaque.height() <= 0) {
            problem = stem + " has no opaque body";
            return std::nullopt;
        }
        frames.push_back({std::move(*image), opaque});
    }
    return frames;
}

double travelWidth(const BlueGiantsSprite& sprite, double opaqueHeight) {
    return opaqueHeight / sprite.opaque.height() * sprite.image.width();
}

}  // namespace

std::string BlueGiantsBandSprites::numbered(const char* prefix, int index) {
    return std::string(prefix) + (index < 10 ? "0" : "") + std::to_string(index);
}

std::vector<std::string> BlueGiantsBandSprites::allStems() {
    std::vector<std::string> stems{oceanStem, raysStem};
    for (int i = 0; i < seabedCount; ++i) stems.push_back(numbered(seabedPrefix, i));
    for (int i = 0; i < BlueGiantsBand::whaleFrameCount; ++i) stems.push_back(numbered(whalePrefix, i));
    for (int i = 0; i < BlueGiantsBand::diverFrameCount; ++i) stems.push_back(numbered(diverPrefix, i));
    return stems;
}

QRect opaqueBounds(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::optional<BlueGiantsBandSprites> BlueGiantsBandSprites::load(const ImageSource& given) {
    const ImageSource source = given ? given : ImageSource(bundleImage);
    std::string problem;
    BlueGiantsBandSprites sprites;
    auto ocean = source(oceanStem);
    auto rays = source(raysStem);
    for (int i = 0; i < seabedCount; ++i) {
        if (auto seabed = source(numbered(seabedPrefix, i)); seabed && !seabed->isNull()) {
            sprites.seabeds.push_back(std::move(*seabed));
        }
    }
    if (!ocean || !rays) {
        problem = "the ocean or rays tile is missing";
    } else if (sprites.seabeds.empty()) {
        problem = "no seabed tile";
    }
    std::optional<std::vector<BlueGiantsSprite>> whale, diver;
    if (problem.empty()) whale = actorFrames(source, whalePrefix, BlueGiantsBand::whaleFrameCount, problem);
    if (problem.empty()) diver = actorFrames(source, diverPrefix, BlueGiantsBand::diverFrameCount, problem);
    if (!problem.empty()) {
        logLine(logComponent, "the band shows nothing: " + problem);
        return std::nullopt;
    }
    sprites.ocean = std::move(*ocean);
    sprites.rays = std::move(*rays);
    sprites.whale = std::move(*whale);
    sprites.diver = std::move(*diver);
    sprites.whaleTravelWidth = travelWidth(sprites.whale.front(), BlueGiantsBand::farWhaleOpaqueHeight);
    sprites.diverTravelWidth = travelWidth(sprites.diver.front(), BlueGiantsBand::diverOpaqueHeight);
    return sprites;
}

}  // namespace glimmets
