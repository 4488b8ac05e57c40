/*
 * Works out, under one mutex, each species' window scale as the reference species' seated figure
 * height over its own, and caches two things: the opaque-row span of each art stem and the scale
 * of each species. The public methods take the lock and then call the `Locked` helpers, which
 * expect the mutex to be held already. `sheetSpanLocked` finds a stem's file, decodes it, takes
 * the painted box at alpha 128 and stores its rows as fractions of the image height. A free
 * function forwards to one process-wide instance.
 */
#include "BobbleheadSharedHeight.h"

#include "BobbleheadLiveSeatTuner.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtBitmap.h"
#include "Runtime/Rendering/PixelArtDecode.h"

namespace glimmets {

BobbleheadSharedHeightCache::BobbleheadSharedHeightCache(Locate locate)
    : locate_(locate ? std::move(locate) : Locate([](const std::string& stem) { return ModulePNG::url(stem); })) {}

double BobbleheadSharedHeightCache::windowScale(const BobbleheadDefinition& definition) {
    std::lock_guard lock(mutex_);
    // A cached scale is returned at once, even a 1 that was stored because the art could not be
    // measured.
    if (const auto cached = scales_.find(definition.speciesID); cached != scales_.end()) return cached->second;
    const auto reference = measuredHeightLocked(BobbleheadDefinition::vodizada());
    const auto own = measuredHeightLocked(definition);
    // A missing measurement on either side, or a height of 1 or less, gives 1. Otherwise a
    // reference of 120 and an own height of 80 give 1.5.
    const double scale = reference && own && *reference > 1 && *own > 1 ? *reference / *own : 1;
    scales_.emplace(definition.speciesID, scale);
    return scale;
}

std::optional<BobbleheadSheetSpan> BobbleheadSharedHeightCache::sheetSpan(const std::string& stem) {
    std::lock_guard lock(mutex_);
    return sheetSpanLocked(stem);
}

std::optional<double> BobbleheadSharedHeightCache::measuredHeightLocked(const BobbleheadDefinition& definition) {
    const auto body = sheetSpanLocked(definition.bodyBaseStem);
    const auto head = sheetSpanLocked(definition.headNeutralStem);
    // Body and neutral head are required. A skirt that cannot be found passes an empty optional
    // instead of failing the measurement.
    if (!body || !head) return std::nullopt;
    std::optional<BobbleheadSheetSpan> skirt;
    if (definition.skirtStem) skirt = sheetSpanLocked(*definition.skirtStem);
    return BobbleheadRestHeight::figureHeight(BobbleheadLiveSeatTuner::seat(definition), *body, *head, skirt);
}

std::optional<BobbleheadSheetSpan> BobbleheadSharedHeightCache::sheetSpanLocked(const std::string& stem) {
    // Only successes are stored, so a stem that failed is located and decoded again on every call.
    if (const auto cached = spans_.find(stem); cached != spans_.end()) return cached->second;
    const auto file = locate_(stem);
    if (!file) return std::nullopt;
    const auto image = PixelArt::imageSourceBitmap(*file);
    if (!image || image->width() <= 0 || image->height() <= 0) return std::nullopt;
    const QImage working = PixelArt::workingBitmap(*image);
    const auto box = PixelArt::paintedBox(working, opaqueAlpha);
    if (!box) return std::nullopt;
    const double height = working.height();
    // The end row is exclusive. Painted rows 10 to 49 of a 100-row image give 0.10 to 0.50.
    const BobbleheadSheetSpan span{box->minY / height, (box->maxY + 1) / height};
    spans_.emplace(stem, span);
    return span;
}

namespace BobbleheadSharedHeight {

BobbleheadSharedHeightCache& shared() {
    // A function-local static is built on first use, and the language makes its initialisation
    // thread-safe.
    static BobbleheadSharedHeightCache cache;
    return cache;
}

double windowScale(const BobbleheadDefinition& definition) { return shared().windowScale(definition); }

}  // namespace BobbleheadSharedHeight

}  // namespace glimmets
