/*
 * Answers questions about the Guitarist's pose art: whether the required stems exist, and,
 * measured from the images, whether a sheet has visible pixels, its opaque bounds, its foot centre
 * and its registration offset. All lookups go through one shared `State`, whose `Sources` hooks
 * can each replace the default bundle, pack-cache, image or generation lookup. Measured answers
 * are cached per stem and cleared by `useSources` or when the pack index generation changes. The
 * measures sample pixels on a stride rather than reading every one.
 */
#include "Characters/Guitarist/GuitaristProductionArt.h"

#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include <algorithm>
#include <unordered_map>

namespace glimmets::GuitaristProductionArt {

namespace {

constexpr std::string_view baseStem = "guitarist-base";

// Alpha above 0.05.
bool visible(QRgb pixel) { return qAlpha(pixel) > 12; }

// Scanlines of the two kept formats can be read directly as `QRgb`, whose alpha the measures use;
// any other format is converted.
QImage readable(const QImage& image) {
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

struct State {
    Sources sources;
    std::uint64_t generation = 0;
    std::unordered_map<std::string, bool> visibleContent;
    std::unordered_map<std::string, std::optional<OpaqueBounds>> bounds;
    std::unordered_map<std::string, std::optional<double>> feet;

    void forget() {
        visibleContent.clear();
        bounds.clear();
        feet.clear();
    }
    // The caches hold answers of one pack index only.
    void follow() {
        const std::uint64_t now = packGeneration();
        if (now == generation) return;
        generation = now;
        forget();
    }
    std::uint64_t packGeneration() const {
        // Each hook, when set, replaces the shared pack cache store's default lookup.
        return sources.packIndexGeneration ? sources.packIndexGeneration()
                                           : GlimmetContentPackCacheStore::shared()->indexGeneration();
    }
    bool inBundle(const std::string& stem) const {
        return sources.inBundle ? sources.inBundle(stem) : ModulePNG::bundleURL(stem).has_value();
    }
    bool inPackCache(const std::string& stem) const {
        return sources.inPackCache ? sources.inPackCache(stem)
                                   : GlimmetContentPackCacheStore::shared()->url(stem).has_value();
    }
    QImage image(const std::string& stem) const {
        if (sources.image) return sources.image(stem);
        const PixelArtImageRef found = PixelArt::image(stem);
        return found ? found->bitmap() : QImage();
    }
};

State& state() {
    static State shared;
    return shared;
}

// The generation is checked before the cache, so an answer from an older pack index is never
// returned. A stem without an image caches the default answer (false or none), so it is not
// reloaded until the cache is cleared.
template <class T, class Measure>
T cached(std::unordered_map<std::string, T>& cache, const std::string& stem, Measure measure) {
    state().follow();
    if (const auto found = cache.find(stem); found != cache.end()) return found->second;
    const QImage image = state().image(stem);
    T answer = image.isNull() ? T{} : measure(readable(image));
    cache.emplace(stem, answer);
    return answer;
}

}  // namespace

void useSources(Sources sources) {
    state().sources = std::move(sources);
    // Recording the current generation keeps the next `follow` from clearing the cache a second
    // time.
    state().forget();
    state().generation = state().packGeneration();
}

bool isAvailable() {
    const State& s = state();
    for (const std::string_view stem : requiredStems) {
        const std::string name(stem);
        // A required stem counts as present when it is in the bundle or in the pack cache.
        if (!s.inBundle(name) && !s.inPackCache(name)) return false;
    }
    return true;
}

bool hasResource(const std::string& stem) {
    const State& s = state();
    // Precedence: the `hasResource` hook, then the bundle and pack-cache hooks, then the module's
    // own lookup.
    if (s.sources.hasResource) return s.sources.hasResource(stem);
    if (s.sources.inBundle || s.sources.inPackCache) return s.inBundle(stem) || s.inPackCache(stem);
    return ModulePNG::hasResource(stem);
}

std::vector<std::string> inspectableStemsWithContent() {
    std::vector<std::string> stems;
    for (const std::string_view stem : inspectableStems) {
        std::string name(stem);
        if (sheetHasVisiblePixels(name)) stems.push_back(std::move(name));
    }
    return stems;
}

bool sheetHasVisiblePixels(const std::string& stem) {
    return cached(state().visibleContent, stem, [](const QImage& image) { return Measure::hasVisiblePixels(image); });
}

std::optional<OpaqueBounds> opaqueBounds(const std::string& stem) {
    return cached(state().bounds, stem, [](const QImage& image) { return Measure::opaqueBounds(image); });
}

std::optional<double> footCenterX(const std::string& stem) {
    return cached(state().feet, stem, [](const QImage& image) { return Measure::footCenterX(image); });
}

DesktopPoint poseRegistrationOffset(const std::string& stem) {
    static constexpr std::array<std::string_view, 4> anchored{baseStem, "guitarist-body-lean", "guitarist-body-brace",
                                                              "guitarist-fret-low"};
    // Anchored poses are never shifted. Any other pose is shifted horizontally so its foot centre
    // lines up with the base pose's: a base foot at 120 and a pose foot at 112 give {8, 0}. When
    // either foot is unknown there is no shift.
    if (std::find(anchored.begin(), anchored.end(), stem) != anchored.end()) return {0, 0};
    const std::optional<double> base = footCenterX(std::string(baseStem));
    const std::optional<double> pose = footCenterX(stem);
    if (!base || !pose) return {0, 0};
    return {*base - *pose, 0};
}

namespace Measure {

bool hasVisiblePixels(const QImage& source) {
    const QImage image = readable(source);
    // The image is sampled on a grid of about 16 × 16; a 256 px wide image is read every 16th
    // column. The first visible sample ends the search.
    const int dx = std::max(1, image.width() / 16);
    const int dy = std::max(1, image.height() / 16);
    for (int y = 0; y < image.height(); y += dy) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += dx) {
            if (visible(row[x])) return true;
        }
    }
    return false;
}

std::optional<OpaqueBounds> opaqueBounds(const QImage& source) {
    const QImage image = readable(source);
    // The stride is the smaller side divided by 96, so a 512 × 384 image is sampled every 4 px.
    // The bounds cover sampled pixels only, so they can fall up to stride − 1 px inside the true
    // edges.
    const int stride = std::max(1, std::min(image.width(), image.height()) / 96);
    std::optional<OpaqueBounds> found;
    for (int y = 0; y < image.height(); y += stride) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += stride) {
            if (!visible(row[x])) continue;
            // The first visible sample starts the bounds at that single point.
            if (!found) {
                found = OpaqueBounds{x, y, x, y};
                continue;
            }
            found->minX = std::min(found->minX, x);
            found->maxX = std::max(found->maxX, x);
            found->minY = std::min(found->minY, y);
            found->maxY = std::max(found->maxY, y);
        }
    }
    return found;
}

std::optional<double> footCenterX(const QImage& source) {
    const QImage image = readable(source);
    // Every row of the bottom 12% is read (rows 352 to 399 of a 400 px image), with columns
    // sampled every width/128 px. Visible pixels are averaged by x, weighted by alpha.
    const int dx = std::max(1, image.width() / 128);
    double weighted = 0;
    double total = 0;
    for (int y = static_cast<int>(image.height() * 0.88); y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += dx) {
            if (!visible(row[x])) continue;
            const double alpha = qAlpha(row[x]) / 255.0;
            weighted += alpha * x;
            total += alpha;
        }
    }
    // No visible pixel in those rows gives none instead of dividing by zero.
    if (total <= 0) return std::nullopt;
    return weighted / total;
}

}  // namespace Measure

}  // namespace glimmets::GuitaristProductionArt
