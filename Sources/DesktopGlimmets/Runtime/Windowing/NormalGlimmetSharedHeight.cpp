/*
 * Measures how tall a species' drawing really is and turns that into a scale toward a target
 * height, which depends on a display class picked from the pixel scale. The scales found are kept
 * in a process-wide map under a mutex, so each species and class needs measuring only once.
 */
#include "NormalGlimmetSharedHeight.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace glimmets::NormalGlimmetSharedHeight {

namespace {

constexpr int opaqueAlpha = 128;

std::mutex& cacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::pair<std::string, DisplayClass>, double, std::less<>>& scales() {
    static std::map<std::pair<std::string, DisplayClass>, double, std::less<>> cache;
    return cache;
}

}  // namespace

DisplayClass displayClass(double pixelScale) {
    // A pixel scale of exactly 1.5 already counts as enlarged; 1.0 stays compact.
    return pixelScale >= enlargedPixelScale ? DisplayClass::enlarged : DisplayClass::compact;
}

double targetHeight(DisplayClass displayClass) {
    return displayClass == DisplayClass::enlarged ? enlargedTargetHeight : compactTargetHeight;
}

std::optional<double> visibleHeight(QWidget& view, const DesktopSize& size) {
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 1 || size.height < 1) {
        return std::nullopt;
    }
    // Fractional sizes round up, so 79.2 by 80.5 renders into an 80 by 81 image.
    const int w = static_cast<int>(std::ceil(size.width));
    const int h = static_cast<int>(std::ceil(size.height));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    const QRect saved = view.geometry();
    // The view must be laid out at the image size for the render to fill it; the saved geometry
    // goes back right after.
    view.setGeometry(0, 0, w, h);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    view.setGeometry(saved);
    std::optional<int> first;
    int last = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + w, [](QRgb p) { return qAlpha(p) >= opaqueAlpha; })) {
            if (!first) first = y;
            last = y;
        }
    }
    if (!first) return std::nullopt;
    // The span from the first to the last drawn row, transparent gaps included: drawn rows 10 and
    // 69 give 60.
    return static_cast<double>(last - *first + 1);
}

double scale(std::optional<double> measuredHeight, double target) {
    if (!measuredHeight || !std::isfinite(*measuredHeight) || !std::isfinite(target)) return 1;
    if (*measuredHeight < smallestUsableHeight || target < smallestUsableHeight) return 1;
    // Target 80 over measured 40 gives 2; measured 20 would give 4 and is held to 2.5.
    return std::clamp(target / *measuredHeight, minimumScale, maximumScale);
}

std::optional<double> cachedScale(std::string_view speciesID, DisplayClass displayClass) {
    std::lock_guard lock(cacheMutex());
    // Each lookup builds an owned string key from the view.
    auto found = scales().find(std::pair<std::string, DisplayClass>(std::string(speciesID), displayClass));
    if (found == scales().end()) return std::nullopt;
    return found->second;
}

void storeScale(std::string_view speciesID, DisplayClass displayClass, double value) {
    std::lock_guard lock(cacheMutex());
    scales()[{std::string(speciesID), displayClass}] = value;
}

}  // namespace glimmets::NormalGlimmetSharedHeight
