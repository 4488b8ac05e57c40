#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmets {

// Where the tiny kaiju renderers and views find their frames and measure them: the application's
// pixel-art store, or frames a test brings. Bodies are measured at alpha 250. Main thread only.
class TinyKaijuArt {
public:
    using Lookup = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr std::uint8_t bodyMinimumAlpha = 250;
    // Design sizes: every pose 104 points high, at least 104 wide, the body scaled to 101 points.
    static constexpr double designHeight = 104;
    static constexpr double minimumDesignWidth = 104;
    static constexpr double targetBodyHeight = 101;
    static constexpr double designSideInset = 1;

    // `readyImage` never blocks (a frame not decoded yet gives none), `image` may decode now, `exists`
    // tells whether a stem has a resource at all.
    TinyKaijuArt(Lookup readyImage, Lookup image, std::function<bool(const std::string&)> exists);

    // The application's frames.
    static TinyKaijuArt& shared();

    PixelArtImageRef readyImage(const std::string& stem) const { return readyImage_(stem); }
    PixelArtImageRef image(const std::string& stem) const { return image_(stem); }
    bool hasImages(std::span<const std::string> stems) const;

    static std::optional<PixelArt::BodyExtent> bodyExtent(const PixelArtImageRef& image);
    // The layout shared by frames: none when one of them is missing, has no body or another height.
    // `ready` takes only decoded frames (for drawing); otherwise they are loaded now.
    std::optional<PixelArt::SharedBodyLayout> sharedLayout(const std::vector<std::string>& stems, bool ready) const;

    // The design width of a frame at a body height (its own when none): none when the frame cannot be
    // loaded or has no body.
    std::optional<double> designWidth(const std::string& stem, std::optional<double> bodyHeight = std::nullopt) const;
    // The widest of the minimum and the own-height widths of the frames that can be measured.
    double widestOwnWidth(std::initializer_list<std::string> stems) const;

    // Widths of frames measured once for the life of this art (a missing frame's 104 included).
    std::unordered_map<std::string, double>& widthCache() const { return widthCache_; }

private:
    Lookup readyImage_;
    Lookup image_;
    std::function<bool(const std::string&)> exists_;
    mutable std::unordered_map<std::string, double> widthCache_;
};

}  // namespace glimmets
