#pragma once

#include "GlimmetThrowPoseWarmup.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmets {

class PixelArtStore;

// The warm-up as the application runs it: a species' stems from the catalogue, decoded by a
// pixel-art store on its background lanes, and the cut clips of the creatures that have them.
// Main thread.
class GlimmetPixelArtWarmupTarget final : public GlimmetThrowPoseWarmupTarget {
public:
    using PreloadNames = std::function<std::vector<std::string>(const std::string& speciesID)>;
    // Schedules a species' prepared clips (forgetting earlier failures); false for a species without them.
    using PreparedClipsWarmer = std::function<bool(const std::string& speciesID)>;

    // The store must outlive the target.
    GlimmetPixelArtWarmupTarget(PixelArtStore& store, PreloadNames preloadNames);

    // The catalogue's stems and the process's pixel-art store, made on first use.
    static GlimmetPixelArtWarmupTarget& shared();

    // Installed by whatever prepares cut clips; until then no species has any.
    void setPreparedClipsWarmer(PreparedClipsWarmer warmer);

    std::vector<std::string> preloadResourceNames(const std::string& speciesID) override;
    bool needsDecode(const std::string& stem) override;
    void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) override;
    void preloadInBackground(const std::vector<std::string>& stems, bool urgent) override;
    void preloadProgressively(const std::vector<std::string>& stems) override;
    bool warmPreparedClips(const std::string& speciesID) override;

private:
    PixelArtStore& store_;
    PreloadNames preloadNames_;
    PreparedClipsWarmer preparedClipsWarmer_;
};

}  // namespace glimmets
