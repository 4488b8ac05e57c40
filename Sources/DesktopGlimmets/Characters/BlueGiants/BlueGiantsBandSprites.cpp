/*
 * Loads the Blue Giants band's art by stem from an injectable image source, or from the bundled
 * pixel art when none is given, and checks it before the band may use it. The ocean, rays and
 * seabed tiles are fetched first. The whale and diver frames are read only while no problem has
 * been found, and each frame is measured for its opaque box. Any problem gives one log line and no
 * sprites. On success, each actor's travel width is derived from its first frame.
 */
#include "Characters/BlueGiants/BlueGiantsBandSprites.h"

#include "Foundation/Log.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtGeometry.h"

namespace glimmets {

namespace {

constexpr const char* logComponent = "BlueGiantsBand";

// The bundled art as a bitmap; nullopt when the stem has no image.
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
        // A zero-height box means the frame has no painted body, and travelWidth would then divide
        // by zero.
        const QRect opaque = PixelArt::paintedRect(*image, 1);
        if (opaque.height() <= 0) {
            problem = stem + " has no opaque body";
            return std::nullopt;
        }
        frames.push_back({std::move(*image), opaque});
    }
    return frames;
}

// The width of the whole image once it is scaled so its opaque body is opaqueHeight tall. For
// example, a body 20 px high in a 60 px wide image, drawn 40 points high, travels 40 / 20 × 60 =
// 120 points.
double travelWidth(const BlueGiantsSprite& sprite, double opaqueHeight) {
    return opaqueHeight / sprite.opaque.height() * sprite.image.width();
}

}  // namespace

// Zero-pads to two digits: index 3 appends "03" and index 12 appends "12". Indices of three digits
// get no padding.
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

std::optional<BlueGiantsBandSprites> BlueGiantsBandSprites::load(const ImageSource& given) {
    // An empty function falls back to the bundled art.
    const ImageSource source = given ? given : ImageSource(bundleImage);
    std::string problem;
    BlueGiantsBandSprites sprites;
    auto ocean = source(oceanStem);
    auto rays = source(raysStem);
    // Missing or null seabeds are skipped; only an empty list fails the load.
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
    // Each actor is read only while no problem is recorded, so the log names the first failure and
    // later reads are skipped.
    std::optional<std::vector<BlueGiantsSprite>> whale, diver;
    if (problem.empty()) whale = actorFrames(source, whalePrefix, BlueGiantsBand::whaleFrameCount, problem);
    if (problem.empty()) diver = actorFrames(source, diverPrefix, BlueGiantsBand::diverFrameCount, problem);
    if (!problem.empty()) {
        logLine(logComponent, "the band shows nothing: " + problem);
        return std::nullopt;
    }
    // These dereferences hold because an empty problem means ocean, rays, whale and diver were all
    // set.
    sprites.ocean = std::move(*ocean);
    sprites.rays = std::move(*rays);
    sprites.whale = std::move(*whale);
    sprites.diver = std::move(*diver);
    // Travel widths come from frame 0 of each actor only.
    sprites.whaleTravelWidth = travelWidth(sprites.whale.front(), BlueGiantsBand::farWhaleOpaqueHeight);
    sprites.diverTravelWidth = travelWidth(sprites.diver.front(), BlueGiantsBand::diverOpaqueHeight);
    return sprites;
}

}  // namespace glimmets
