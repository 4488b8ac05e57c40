#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <QSizeF>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Where the walker renderers and views find their frames: the application's pixel-art store, or frames
// a test brings. Main thread only.
class WalkerArt {
public:
    using Lookup = std::function<PixelArtImageRef(const std::string& stem)>;

    // `readyImage` never blocks (a frame not decoded yet gives none), `image` may decode now, `exists`
    // tells whether a stem has a resource at all.
    WalkerArt(Lookup readyImage, Lookup image, std::function<bool(const std::string&)> exists);

    // The application's frames.
    static WalkerArt& shared();

    PixelArtImageRef readyImage(const std::string& stem) const { return readyImage_(stem); }
    bool hasImages(std::span<const std::string> stems) const;

    // The pixel size of the first of the frames that exists and loads (blocking), else 104 × 80;
    // worked out once per list for the life of this art, so every view of a species shares it.
    QSizeF poseCanvas(const std::vector<std::string>& stems) const;

private:
    Lookup readyImage_;
    Lookup image_;
    std::function<bool(const std::string&)> exists_;
    mutable std::map<std::vector<std::string>, QSizeF> canvases_;
};

}  // namespace glimmets
