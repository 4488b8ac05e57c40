/*
 * Measures gargoyle pose images and places each alternate pose relative to its identity's
 * reference idle. measure scans an image for the box of its pixels with alpha 128 or more, and for
 * the mean column of a band at that box's top. metrics caches the result per stem in one of two
 * maps. bodyRect scales and shifts the character rectangle so the alternate pose's opaque box
 * lines up with the reference's; Roamer uses fixed fractions instead. A stem is measured once
 * until forgetMeasurements.
 */
#include "GrumblePoseRegistration.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace glimmets::GrumblePoseRegistration {

namespace {

constexpr int opaqueAlpha = 128;
constexpr std::string_view secretDancePrefix = "shimmy-secret-";
constexpr double secretDanceDrop = 16;

// Transparent hashing with std::equal_to<> lets find take a string_view, so a cache hit builds no
// std::string.
struct StemHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view stem) const { return std::hash<std::string_view>{}(stem); }
};
using MetricsCache = std::unordered_map<std::string, Metrics, StemHash, std::equal_to<>>;

// Any value other than grumble selects the gargoyles map.
MetricsCache& cacheOf(Cache cache) {
    static MetricsCache grumble;
    static MetricsCache gargoyles;
    return cache == Cache::grumble ? grumble : gargoyles;
}

// Roamer is placed by fixed fractions of its art: (feet, opaque height, centre) of the canvas.
struct RoamerFractions {
    double m;
    double l;
    double c;
};
// bodyRect divides roamerHeightFraction by l to get its scale, and offsets x by c and y by m times
// the scaled size.
constexpr RoamerFractions roamerStatue{0.09330143540669857, 0.8349282296650717, 0.4996012759170654};
constexpr RoamerFractions roamerPose{0.1748046875, 0.7158203125, 0.48486328125};
constexpr double roamerHeightFraction = 0.8272251308900523;
constexpr double roamerCentreFraction = 0.5025510204081632;
constexpr double roamerFeetFraction = 0.09723261032161555;

}  // namespace

Metrics measure(const QImage& source) {
    if (source.width() < 1 || source.height() < 1) return Metrics{};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double w = image.width();
    const double h = image.height();
    // A failed conversion, like an image with no opaque pixel, measures as if the whole canvas
    // were opaque, with both centres at w / 2 and row 0.
    if (image.isNull()) return Metrics{w, h, w, h, w / 2, 0, w / 2};
    int minX = image.width(), maxX = -1, top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < opaqueAlpha) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return Metrics{w, h, w, h, w / 2, 0, w / 2};
    const double centerX = (minX + maxX) / 2.0;
    // The band spans an eighth of the opaque height, at least one row, from the top row: top 10
    // and bottom 90 give band 10 and rows 10 to 20.
    const int band = std::max(1, (bottom - top) / 8);
    const int last = std::min(top + band, image.height() - 1);
    double sum = 0;
    int count = 0;
    for (int y = top; y <= last; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < opaqueAlpha) continue;
            sum += x;
            ++count;
        }
    }
    // Opaque sizes count pixels inclusively, so columns 3 to 7 are 5 wide. feetFromBottom receives
    // the top row index, and footCenterX falls back to centerX when the band holds no opaque
    // pixel.
    return Metrics{w,
                   h,
                   static_cast<double>(maxX - minX + 1),
                   static_cast<double>(bottom - top + 1),
                   centerX,
                   static_cast<double>(top),
                   count > 0 ? sum / count : centerX};
}

Metrics metrics(Cache cache, std::string_view stem, const QImage& image) {
    MetricsCache& cached = cacheOf(cache);
    // Only the stem is the key: a later call with a different image under a cached stem gets the
    // first measurement.
    if (const auto found = cached.find(stem); found != cached.end()) return found->second;
    return cached.emplace(std::string(stem), measure(image)).first->second;
}

std::size_t cachedCount(Cache cache) { return cacheOf(cache).size(); }

void forgetMeasurements() {
    cacheOf(Cache::grumble).clear();
    cacheOf(Cache::boredGargoyle).clear();
}

std::optional<std::string_view> referenceStem(SpringLoadedGrumpIdentity identity) {
    switch (identity) {
    case SpringLoadedGrumpIdentity::grumble:
        return "grumble-idle";
    case SpringLoadedGrumpIdentity::munch:
        return "munch-idle";
    case SpringLoadedGrumpIdentity::scratch:
        return "scratch-idle";
    case SpringLoadedGrumpIdentity::shimmy:
        return "shimmy-idle";
    default:
        return std::nullopt;
    }
}

DesktopRect bodyRect(SpringLoadedGrumpIdentity identity, std::string_view stem, const QImage& image,
                     const QImage* reference, const DesktopRect& r) {
    using Identity = SpringLoadedGrumpIdentity;
    if (identity == Identity::roamer) {
        // Roamer needs neither reference nor measuring. "roamer-statue-curious" takes the statue
        // fractions and every other stem the pose fractions.
        const RoamerFractions f = stem == "roamer-statue-curious" ? roamerStatue : roamerPose;
        const double k = roamerHeightFraction / f.l;
        const double width = k * r.width;
        const double height = k * r.height;
        return DesktopRect{r.minX() + roamerCentreFraction * r.width - f.c * width,
                           r.minY() + roamerFeetFraction * r.height - f.m * height, width, height};
    }
    const auto referenceName = referenceStem(identity);
    // The reference pose itself, an identity without a reference, and a missing or null reference
    // all draw in the rectangle unchanged.
    if (!referenceName || stem == *referenceName || !reference || reference->isNull()) return r;
    const Cache cache = identity == Identity::grumble ? Cache::grumble : Cache::boredGargoyle;
    const Metrics q = metrics(cache, *referenceName, *reference);
    const Metrics p = metrics(cache, stem, image);
    const bool secretDance = identity == Identity::shimmy && stem.starts_with(secretDancePrefix);
    const auto usable = [&](const Metrics& m) {
        // A shimmy secret-dance stem may have an opaque width of 1 or less. Every other check
        // needs more than one pixel of canvas and of opaque box.
        return m.canvasWidth > 1 && m.canvasHeight > 1 && m.opaqueHeight > 1 && (secretDance || m.opaqueWidth > 1);
    };
    if (!usable(q) || !usable(p)) return r;
    // The scale gives both opaque heights the same share of their canvases: reference 80 of 100
    // rows and pose 60 of 100 give s = 0.8 / 0.6 ≈ 1.33.
    const double heightMatched = (q.opaqueHeight / q.canvasHeight) / (p.opaqueHeight / p.canvasHeight);
    double s = heightMatched;
    if (identity == Identity::grumble) {
        const double qAspect = q.opaqueWidth / q.opaqueHeight;
        const double pAspect = p.opaqueWidth / p.opaqueHeight;
        // Grumble matches widths instead when the pose is over 1.25 times as wide for its height
        // as the reference, e.g. aspect 1.5 against 1.0.
        if (pAspect > 1.25 * qAspect) s = (q.opaqueWidth / q.canvasWidth) / (p.opaqueWidth / p.canvasWidth);
    }
    const double width = s * r.width;
    const double height = s * r.height;
    // x puts the pose's opaque centre, or its foot centre for the secret dance, at the same
    // fraction of the rectangle as the reference's. y does the same with feetFromBottom and is
    // then reduced by 16 for the secret dance.
    const double x = secretDance ? r.minX() + r.width * (q.footCenterX / q.canvasWidth) -
                                       width * (p.footCenterX / p.canvasWidth)
                                 : r.minX() + r.width * (q.centerX / q.canvasWidth) - width * (p.centerX / p.canvasWidth);
    double y = r.minY() + r.height * (q.feetFromBottom / q.canvasHeight) - height * (p.feetFromBottom / p.canvasHeight);
    if (secretDance) y -= secretDanceDrop;
    return DesktopRect{x, y, width, height};
}

}  // namespace glimmets::GrumblePoseRegistration
