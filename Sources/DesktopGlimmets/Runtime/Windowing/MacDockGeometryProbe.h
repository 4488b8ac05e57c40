#pragma once

#include "GlimmetScreens.h"
#include "Sensing/MacDockScreenGeometry.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// Why a Dock sample was taken; recorded only.
enum class MacDockGeometrySamplePolicy { manualDebug, screenParametersChanged, firstFloorWalkerSpawn, nearDockDecision, unitTest };

// Where the Dock (here: the desktop's panel strip) stands on one screen.
struct MacDockGeometrySample {
    DesktopRect screenFrame;
    DesktopRect visibleFrame;
    MacDockOrientation orientation = MacDockOrientation::hidden;
    double stripInset = 0;
    std::optional<DesktopRect> island;  // only for a bottom Dock
    bool islandEstimated = false;
    MacDockGeometrySamplePolicy samplePolicy = MacDockGeometrySamplePolicy::unitTest;

    bool operator==(const MacDockGeometrySample&) const = default;
};

// Per-screen Dock geometry from the difference between a screen's frame and its visible frame, with a
// cache so that per-frame callers do not resample. Panel windows narrower than the screen standing on
// the visible bottom (from the optional window source) count as the Dock's island.
class MacDockGeometryProbe {
public:
    using Uptime = std::function<double()>;
    // Frames of the desktop's panel windows in desktop space.
    using DockWindowSource = std::function<std::vector<DesktopRect>()>;

    MacDockGeometryProbe(const GlimmetScreenSource& screens, Uptime uptime, DockWindowSource windows = {});

    // Samples every screen, replaces the cache and stamps it.
    std::vector<MacDockGeometrySample> sampleAllScreens(MacDockGeometrySamplePolicy policy);
    // One screen, without touching the cache; reads the window source when no list is given.
    MacDockGeometrySample sample(const GlimmetScreen& screen, MacDockGeometrySamplePolicy policy,
                                 const std::vector<DesktopRect>* windows = nullptr) const;
    // From the cache when it is no older than `maxAge` seconds and holds this screen (frames within half a
    // point), refreshed against the screen's current frames; otherwise after a full sampling.
    MacDockGeometrySample sampleCached(const GlimmetScreen& screen, MacDockGeometrySamplePolicy policy, double maxAge);

    const std::vector<MacDockGeometrySample>& latestSamples() const { return latestSamples_; }

    // Owner names of the Dock's own windows; the desktop's panels are found by their window type as well.
    static inline const std::set<std::string, std::less<>> dockOwnerNames{"Dock", "dock"};

    // The largest panel window over the screen's visible bottom that is narrower than the screen.
    static std::optional<DesktopRect> dockIsland(const std::vector<DesktopRect>& windows, const DesktopRect& screenFrame,
                                                 const DesktopRect& visibleFrame);

private:
    const GlimmetScreenSource& screens_;
    Uptime uptime_;
    DockWindowSource windows_;
    std::vector<MacDockGeometrySample> latestSamples_;
    double latestSampleUptime_ = 0;
};

}  // namespace glimmets
