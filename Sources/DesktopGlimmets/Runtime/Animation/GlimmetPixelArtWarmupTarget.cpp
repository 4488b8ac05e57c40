/*
 * Connects the throw-pose warm-up to a pixel-art store and a stem source. Every preload call
 * passes straight to the store, and the stem list comes from the injected function. Prepared clips
 * are warmed only once a warmer has been installed. The store is held by reference.
 */
#include "GlimmetPixelArtWarmupTarget.h"

#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Rendering/PixelArtStore.h"

namespace glimmets {

GlimmetPixelArtWarmupTarget::GlimmetPixelArtWarmupTarget(PixelArtStore& store, PreloadNames preloadNames)
    : store_(store), preloadNames_(std::move(preloadNames)) {}

GlimmetPixelArtWarmupTarget& GlimmetPixelArtWarmupTarget::shared() {
    // Made on first use and never destroyed, so references handed out stay valid until the process
    // ends.
    static auto* target = new GlimmetPixelArtWarmupTarget(
        PixelArtStore::shared(), [](const std::string& speciesID) { return GlimmetCatalog::preloadResourceNames(speciesID); });
    return *target;
}

void GlimmetPixelArtWarmupTarget::setPreparedClipsWarmer(PreparedClipsWarmer warmer) {
    preparedClipsWarmer_ = std::move(warmer);
}

std::vector<std::string> GlimmetPixelArtWarmupTarget::preloadResourceNames(const std::string& speciesID) {
    // With no function, no stems are returned, so the warm-up queues nothing for the species.
    return preloadNames_ ? preloadNames_(speciesID) : std::vector<std::string>{};
}

bool GlimmetPixelArtWarmupTarget::needsDecode(const std::string& stem) {
    // The store answers for missing stems here; stems it has cached or queued it drops itself,
    // under its lock, when the batch arrives, so they never reach a lane.
    return !store_.isMissing(stem);
}

void GlimmetPixelArtWarmupTarget::preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) {
    store_.preloadCellsInBackground(stem, columns, rows, urgent);
}

void GlimmetPixelArtWarmupTarget::preloadInBackground(const std::vector<std::string>& stems, bool urgent) {
    store_.preloadInBackground(stems, urgent);
}

void GlimmetPixelArtWarmupTarget::preloadProgressively(const std::vector<std::string>& stems) {
    store_.preloadProgressively(stems);
}

bool GlimmetPixelArtWarmupTarget::warmPreparedClips(const std::string& speciesID) {
    // Until a warmer is installed this is false, so the warm-up keeps the faint and walk sheets in
    // its own list.
    return preparedClipsWarmer_ && preparedClipsWarmer_(speciesID);
}

}  // namespace glimmets
