#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QImage>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace glimmets {

// Rirarez's poses laid out in one design box (points, y up): every pose's head drawn as large as the
// idle head, its centre column on the idle's and its feet on the idle's feet line.
struct BoosterPoseLayout {
    std::map<std::string, DesktopRect, std::less<>> rects;
    DesktopSize canvasSize;

    bool operator==(const BoosterPoseLayout&) const = default;
};

namespace BoosterPoseRegistration {

inline constexpr std::string_view idleStem = "booster-idle";
inline constexpr std::array<std::string_view, 13> stems{
    "booster-idle",    "booster-idle-blink", "booster-grabbed", "booster-flying",
    "booster-landing", "booster-walk-00",    "booster-walk-01", "booster-walk-02",
    "booster-walk-03", "booster-walk-04",    "booster-walk-05", "booster-edge-chill-left",
    "booster-edge-chill-right"};
inline constexpr DesktopSize designBox{104, 80};

// What one image says of the figure in it, in pixels.
struct Metrics {
    double canvasWidth = 1;
    double canvasHeight = 1;
    double headDiameter = 1;
    double centerX = 0.5;
    double feetFromBottom = 0;

    bool operator==(const Metrics&) const = default;
};

// The light-blue head as the scan tells it, on premultiplied bytes.
bool isHeadPixel(int red, int green, int blue);
// Scans every pixel; a null or empty image measures (1, 1, 1, 0.5, 0).
Metrics measure(const QImage& image);

// Metrics by stem, each stem measured once (a scan reads every pixel).
class MetricCache {
public:
    // The process's own cache.
    static MetricCache& shared();
    const Metrics& metrics(const std::string& stem, const QImage& image);
    int measuredCount() const { return measuredCount_; }

private:
    std::map<std::string, Metrics, std::less<>> metrics_;
    int measuredCount_ = 0;
};

// The fallback: the idle pose filling the 104 × 80 box.
BoosterPoseLayout fallbackLayout();

// An image by stem; null or empty when there is none.
using ImageLookup = std::function<QImage(const std::string& stem)>;
BoosterPoseLayout buildLayout(const ImageLookup& images, MetricCache& cache = MetricCache::shared());

// The process's layout, built once every shipped pose is decoded; the fallback until then. Never blocks.
const BoosterPoseLayout& cachedLayout();

// Where a stem is drawn in bounds (y up): its entry, else the idle's, else the whole canvas, scaled
// uniformly, centred horizontally and standing on the bottom of the bounds.
DesktopRect dest(std::string_view stem, const BoosterPoseLayout& layout, const DesktopRect& bounds);

}  // namespace BoosterPoseRegistration

}  // namespace glimmets
