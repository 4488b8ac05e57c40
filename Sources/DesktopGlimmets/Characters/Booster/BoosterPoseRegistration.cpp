/*
 * Measures Rirarez's pose images and lays them out so every pose lines up with the idle pose.
 * measure scans the pixels for the opaque bounds and for the widest row of head-coloured pixels,
 * and MetricCache keeps one measurement per stem. buildLayout fits the idle into the design box.
 * It then scales each other pose so its head matches the idle's head, and places its centre column
 * and feet line on the idle's. Finally it shifts everything into one canvas. cachedLayout builds
 * once every shipped pose is decoded, and dest maps a pose's rect into drawing bounds.
 */
#include "BoosterPoseRegistration.h"

#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace glimmets::BoosterPoseRegistration {

namespace {

// Values of 1 or less are the defaults from an empty or blank image and would give meaningless
// ratios.
bool usable(const Metrics& m) { return m.canvasWidth > 1 && m.canvasHeight > 1 && m.headDiameter > 1; }

}  // namespace

bool isHeadPixel(int red, int green, int blue) {
    return red <= 169 && green >= 191 && blue >= 211 && blue > red + 60;
}

Metrics measure(const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1) return Metrics{};
    const int width = image.width();
    const int height = image.height();
    // Redrawing into a known RGBA format lets the scan read four bytes per pixel with alpha last,
    // whatever the source format.
    QImage buffer(width, height, QImage::Format_RGBA8888_Premultiplied);
    buffer.fill(Qt::transparent);
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, width, height), image);
    }
    int firstColumn = width, lastColumn = -1, firstRow = height, lastRow = -1;
    int widestHead = 0;
    for (int y = 0; y < height; ++y) {
        const uchar* row = buffer.constScanLine(y);
        int headFirst = -1, headLast = -1;
        for (int x = 0; x < width; ++x) {
            const uchar* p = row + 4 * x;
            // Only pixels at least half opaque count toward the bounds and the head.
            if (p[3] < 128) continue;
            firstColumn = std::min(firstColumn, x);
            lastColumn = std::max(lastColumn, x);
            firstRow = std::min(firstRow, y);
            lastRow = y;
            if (isHeadPixel(p[0], p[1], p[2])) {
                if (headFirst < 0) headFirst = x;
                headLast = x;
            }
        }
        // The head diameter is the widest single row of head pixels, measured first to last with
        // gaps included.
        if (headFirst >= 0) widestHead = std::max(widestHead, headLast - headFirst + 1);
    }
    const double w = width;
    const double h = height;
    // With no opaque pixel, the head diameter is the canvas height, the centre is the middle
    // column and the feet sit on the bottom.
    if (lastRow < 0) return Metrics{w, h, h, w * 0.5, 0};
    // Without head pixels, the opaque height is used as the head diameter. feetFromBottom counts
    // the empty rows below the lowest opaque row: height 80 with last opaque row 75 gives 4.
    return Metrics{w, h, widestHead > 0 ? double(widestHead) : double(lastRow - firstRow + 1),
                   (firstColumn + lastColumn) / 2.0, double(height - 1 - lastRow)};
}

MetricCache& MetricCache::shared() {
    static MetricCache cache;
    return cache;
}

const Metrics& MetricCache::metrics(const std::string& stem, const QImage& image) {
    // Keyed by stem alone, so a later call for the same stem with a different image returns the
    // first measurement.
    if (auto found = metrics_.find(stem); found != metrics_.end()) return found->second;
    ++measuredCount_;
    return metrics_.emplace(stem, measure(image)).first->second;
}

BoosterPoseLayout fallbackLayout() {
    return BoosterPoseLayout{{{std::string(idleStem), DesktopRect{0, 0, designBox.width, designBox.height}}},
                             designBox};
}

BoosterPoseLayout buildLayout(const ImageLookup& images, MetricCache& cache) {
    BoosterPoseLayout layout = fallbackLayout();
    const QImage idleImage = images(std::string(idleStem));
    // A missing idle leaves the fallback layout, and no other pose is placed.
    if (idleImage.isNull() || idleImage.width() < 1 || idleImage.height() < 1) return layout;
    const Metrics idle = cache.metrics(std::string(idleStem), idleImage);
    if (!usable(idle)) return layout;

    // Wide idle art (aspect above 1.3) fills the box width and takes its height from the aspect.
    // Otherwise it fills the 80-point height and is centred: a 64×64 image gets width 80 at x 12.
    const double aspect = idle.canvasWidth / idle.canvasHeight;
    const DesktopRect idleRect = aspect > 1.3 ? DesktopRect{0, 0, designBox.width, designBox.width / aspect}
                                              : DesktopRect{(designBox.width - aspect * designBox.height) / 2, 0,
                                                            aspect * designBox.height, designBox.height};
    layout.rects = {{std::string(idleStem), idleRect}};
    // The idle's head size, centre column and feet line in design points; every other pose is
    // fitted to these.
    const double headPoints = idle.headDiameter * idleRect.height / idle.canvasHeight;
    const double anchorX = idleRect.x + idleRect.width * idle.centerX / idle.canvasWidth;
    const double feetLine = idleRect.y + idleRect.height * idle.feetFromBottom / idle.canvasHeight;

    for (std::string_view view : stems) {
        const std::string stem(view);
        if (view == idleStem) continue;
        const QImage image = images(stem);
        if (image.isNull() || image.width() < 1 || image.height() < 1) continue;
        const Metrics m = cache.metrics(stem, image);
        if (!usable(m)) continue;
        // Makes this pose's head as tall in points as the idle's. For example, headPoints 30, a
        // 64-pixel canvas and a 20-pixel head give height 96, and width 96 for a square image.
        const double height = headPoints * m.canvasHeight / m.headDiameter;
        const double width = m.canvasWidth * height / m.canvasHeight;
        // Placed so its own centre column lands on anchorX and its feet line on feetLine.
        layout.rects[stem] = DesktopRect{anchorX - (m.centerX / m.canvasWidth) * width,
                                         feetLine - height * m.feetFromBottom / m.canvasHeight, width, height};
    }

    double minX = idleRect.minX(), maxX = idleRect.maxX(), maxY = idleRect.maxY();
    for (const auto& [stem, rect] : layout.rects) {
        minX = std::min(minX, rect.minX());
        maxX = std::max(maxX, rect.maxX());
        maxY = std::max(maxY, rect.maxY());
    }
    // The canvas is the union of all rects padded by 2 points, but its lower edge is the feet line
    // less 2 rather than the lowest rect. Each rect is then shifted so the canvas origin is (0,
    // 0).
    const DesktopRect canvas{minX - 2, feetLine - 2, maxX - minX + 4, maxY + 2 - (feetLine - 2)};
    for (auto& [stem, rect] : layout.rects) {
        rect.x -= canvas.x;
        rect.y -= canvas.y;
    }
    layout.canvasSize = canvas.size();
    return layout;
}

const BoosterPoseLayout& cachedLayout() {
    static std::optional<BoosterPoseLayout> built;
    static const BoosterPoseLayout fallback = fallbackLayout();
    // Built at most once; until then, each call checks again whether every pose is ready.
    if (built) return *built;
    // Measured only once every pose that ships is decoded, so a late decode never drops a pose.
    for (std::string_view stem : stems) {
        const std::string name(stem);
        // A stem with no bundled resource does not hold up the build.
        if (ModulePNG::hasResource(name) && !PixelArt::readyImage(name)) return fallback;
    }
    // Measured through the shared MetricCache by default.
    built = buildLayout([](const std::string& stem) {
        const PixelArtImageRef image = PixelArt::readyImage(stem);
        return image ? image->bitmap() : QImage();
    });
    return *built;
}

DesktopRect dest(std::string_view stem, const BoosterPoseLayout& layout, const DesktopRect& bounds) {
    const DesktopSize canvas = layout.canvasSize;
    DesktopRect rect{0, 0, canvas.width, canvas.height};
    if (auto found = layout.rects.find(stem); found != layout.rects.end()) {
        rect = found->second;
    } else if (auto idle = layout.rects.find(idleStem); idle != layout.rects.end()) {
        rect = idle->second;
    }
    // A degenerate canvas or bounds returns the bounds unchanged.
    if (canvas.width <= 1 || canvas.height <= 1 || bounds.width <= 1 || bounds.height <= 1) return bounds;
    // The smaller ratio, so the whole canvas fits: a 104×80 canvas in 208×200 bounds gets scale 2.
    // It is centred horizontally and stands on the bounds' minY.
    const double scale = std::min(bounds.width / canvas.width, bounds.height / canvas.height);
    return DesktopRect{bounds.midX() - canvas.width * scale / 2 + scale * rect.minX(),
                       bounds.minY() + scale * rect.minY(), scale * rect.width, scale * rect.height};
}

}  // namespace glimmets::BoosterPoseRegistration
