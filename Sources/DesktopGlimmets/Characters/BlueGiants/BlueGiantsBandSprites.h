#pragma once

#include "Characters/BlueGiants/BlueGiantsBand.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// One actor frame and the box of its opaque body, in image pixels.
struct BlueGiantsSprite {
    QImage image;
    QRect opaque;
};

// The band's decoded art.
struct BlueGiantsBandSprites {
    QImage ocean;
    QImage rays;
    std::vector<QImage> seabeds;       // at least one
    std::vector<BlueGiantsSprite> diver;  // BlueGiantsBand::diverFrameCount frames
    std::vector<BlueGiantsSprite> whale;  // BlueGiantsBand::whaleFrameCount frames
    double diverTravelWidth = 0;  // points: the drawn width of a diver frame
    double whaleTravelWidth = 0;

    // The art's names: one ocean and one rays tile, numbered seabeds, whale and diver frames.
    static constexpr const char* oceanStem = "blue-giants-band-ocean";
    static constexpr const char* raysStem = "blue-giants-band-rays";
    static constexpr const char* seabedPrefix = "blue-giants-band-seabed-";
    static constexpr const char* whalePrefix = "blue-giants-band-whale-";
    static constexpr const char* diverPrefix = "blue-giants-band-diver-";
    static constexpr int seabedCount = 2;
    static std::string numbered(const char* prefix, int index);
    static std::vector<std::string> allStems();

    using ImageSource = std::function<std::optional<QImage>(const std::string& stem)>;
    // Loads every image (blocking). Art the timeline cannot index safely (no seabed, fewer than 6 whale or
    // 8 diver frames, a frame without an opaque body) leaves the band without sprites, with one log line.
    static std::optional<BlueGiantsBandSprites> load(const ImageSource& source = {});
};

}  // namespace glimmets
