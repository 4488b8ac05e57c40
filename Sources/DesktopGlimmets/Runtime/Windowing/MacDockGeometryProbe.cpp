/*
 * Samples the Dock's side and strip inset per screen from the gap between the screen frame and its
 * visible frame, and for a bottom Dock picks an island from a list of window rects.
 * sampleAllScreens fetches the window list once, samples every screen from it and caches the
 * results with the uptime. sampleCached reuses a cached sample matched by screen frame while it is
 * at most maxAge old, recomputing the fields that come from the frames; otherwise it samples all
 * screens again.
 */
#include "MacDockGeometryProbe.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Passed as the minimum inset to both the orientation and strip-inset helpers.
constexpr double minimumInset = 4;
// Frames within half a point on every side count as the same screen when a cached sample is looked
// up.
constexpr double frameMatchTolerance = 0.5;

bool framesMatch(const DesktopRect& a, const DesktopRect& b) {
    return std::fabs(a.minX() - b.minX()) < frameMatchTolerance && std::fabs(a.minY() - b.minY()) < frameMatchTolerance &&
           std::fabs(a.width - b.width) < frameMatchTolerance && std::fabs(a.height - b.height) < frameMatchTolerance;
}

bool intersects(const DesktopRect& a, const DesktopRect& b) {
    // Strict comparisons: rects that only share an edge do not intersect.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

MacDockGeometryProbe::MacDockGeometryProbe(const GlimmetScreenSource& screens, Uptime uptime, DockWindowSource windows)
    : screens_(screens), uptime_(std::move(uptime)), windows_(std::move(windows)) {}

std::optional<DesktopRect> MacDockGeometryProbe::dockIsland(const std::vector<DesktopRect>& windows,
                                                            const DesktopRect& screenFrame,
                                                            const DesktopRect& visibleFrame) {
    const double floorY = visibleFrame.minY();
    // The tolerance is 8% of the screen height, at least 24: a 1000-point screen gives 80, a
    // 200-point screen gives 24.
    const double tolerance = std::max(0.08 * screenFrame.normalized().height, 24.0);
    std::optional<DesktopRect> best;
    double bestArea = 0;
    for (const DesktopRect& raw : windows) {
        const DesktopRect window = raw.normalized();
        // Negated comparisons also reject NaN sizes.
        if (!(window.width > 32) || !(window.height > 8)) continue;
        if (!intersects(window, screenFrame.normalized())) continue;
        // Keeps only windows whose maxY lies within tolerance of the visible frame's minY.
        if (!(std::fabs(window.maxY() - floorY) < tolerance)) continue;
        // A window as wide as the screen is the strip itself, not an island on it.
        if (!(window.width + 1 < screenFrame.normalized().width)) continue;
        const double area = window.width * window.height;
        // The largest area wins; on equal areas the first one stays.
        if (area > bestArea) {
            best = window;
            bestArea = area;
        }
    }
    return best;
}

MacDockGeometrySample MacDockGeometryProbe::sample(const GlimmetScreen& screen, MacDockGeometrySamplePolicy policy,
                                                   const std::vector<DesktopRect>* windows) const {
    MacDockGeometrySample result;
    result.screenFrame = screen.frame;
    result.visibleFrame = screen.visibleFrame;
    result.orientation = MacDockScreenGeometry::orientation(screen.frame, screen.visibleFrame, minimumInset);
    result.stripInset = MacDockScreenGeometry::stripInset(screen.frame, screen.visibleFrame, minimumInset);
    result.samplePolicy = policy;
    if (result.orientation == MacDockOrientation::bottom) {
        std::vector<DesktopRect> fetched;
        // Only when the caller passed no list does this fetch the windows itself; such a fetch
        // leaves the cache untouched.
        if (!windows && windows_) {
            fetched = windows_();
            windows = &fetched;
        }
        if (windows) result.island = dockIsland(*windows, screen.frame, screen.visibleFrame);
    }
    return result;
}

std::vector<MacDockGeometrySample> MacDockGeometryProbe::sampleAllScreens(MacDockGeometrySamplePolicy policy) {
    const std::vector<DesktopRect> windows = windows_ ? windows_() : std::vector<DesktopRect>{};
    std::vector<MacDockGeometrySample> samples;
    for (const GlimmetScreen& screen : screens_.screens()) samples.push_back(sample(screen, policy, &windows));
    latestSamples_ = samples;
    latestSampleUptime_ = uptime_();
    return samples;
}

MacDockGeometrySample MacDockGeometryProbe::sampleCached(const GlimmetScreen& screen, MacDockGeometrySamplePolicy policy,
                                                         double maxAge) {
    const double now = uptime_();
    auto cached = std::find_if(latestSamples_.begin(), latestSamples_.end(),
                               [&](const MacDockGeometrySample& s) { return framesMatch(s.screenFrame, screen.frame); });
    // A hit needs a matching frame and an age of at most maxAge; the island comes from the cache,
    // while orientation and inset are recomputed from the current frames.
    if (cached != latestSamples_.end() && now - latestSampleUptime_ <= maxAge) {
        MacDockGeometrySample refreshed = *cached;
        refreshed.screenFrame = screen.frame;
        refreshed.visibleFrame = screen.visibleFrame;
        refreshed.orientation = MacDockScreenGeometry::orientation(screen.frame, screen.visibleFrame, minimumInset);
        refreshed.stripInset = MacDockScreenGeometry::stripInset(screen.frame, screen.visibleFrame, minimumInset);
        // An island only makes sense for a bottom Dock, so it is dropped when the orientation
        // changed.
        if (refreshed.orientation != MacDockOrientation::bottom) {
            refreshed.island.reset();
            refreshed.islandEstimated = false;
        }
        return refreshed;
    }
    for (const MacDockGeometrySample& fresh : sampleAllScreens(policy)) {
        if (framesMatch(fresh.screenFrame, screen.frame)) return fresh;
    }
    // When no sampled screen matches, only this screen is sampled, and the cache is not updated
    // with it.
    return sample(screen, policy);
}

}  // namespace glimmets
