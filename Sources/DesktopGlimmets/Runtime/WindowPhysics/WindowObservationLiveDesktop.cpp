/*
 * Converts X root coordinates into the window list's convention and into desktop space, and builds
 * display descriptions from screen frames. `update` stores the primary screen's geometry and pixel
 * ratio under a mutex. Every conversion takes the same lock, so the worker's list conversion and
 * the main thread's updates do not race. The screen helpers take the primary top from a frame at
 * the desktop origin and number displays by their position.
 */
#include "Runtime/WindowPhysics/WindowObservationLiveDesktop.h"

#include "Sensing/WindowObservationDisplays.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"

namespace glimmets {

void WindowObservationRootCoordinates::update(const QRectF& primaryScreenGeometry, double devicePixelRatio) {
    std::lock_guard lock(mutex_);
    primary_ = primaryScreenGeometry;
    // A zero or negative ratio is replaced by 1, which keeps the divisions defined.
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
}

// Pixels are divided into points, then shifted by the primary's origin: with ratio 2 and the
// primary at (0, 0), root x 200 becomes 100.
WindowObservationBounds WindowObservationRootCoordinates::toQuartz(const WindowObservationBounds& root) const {
    std::lock_guard lock(mutex_);
    return WindowObservationBounds{root.x / ratio_ - primary_.x(), root.y / ratio_ - primary_.y(), root.width / ratio_,
                                   root.height / ratio_};
}

DesktopPoint WindowObservationRootCoordinates::toDesktop(double rootX, double rootY) const {
    std::lock_guard lock(mutex_);
    // As DesktopCoordinateSpace: QRectF::bottom() is y + height, the desktop's y = 0.
    return DesktopPoint{rootX / ratio_ - primary_.x(), primary_.bottom() - rootY / ratio_};
}

void WindowObservationRootCoordinates::convertBounds(std::vector<WindowInfo>& list) const {
    for (WindowInfo& entry : list) {
        const auto found = entry.find(WindowInfoKey::bounds);
        if (found == entry.end()) continue;
        const auto root = MacExternalWindowAdapter::quartzBounds(&found->second);
        if (!root) continue;  // left as it is, for the reader to refuse
        const WindowObservationBounds q = toQuartz(*root);
        // The whole bounds dictionary is replaced, so any keys beyond the four are dropped.
        found->second = WindowInfoBounds{{std::string(WindowInfoBoundsKey::x), q.x},
                                         {std::string(WindowInfoBoundsKey::y), q.y},
                                         {std::string(WindowInfoBoundsKey::width), q.width},
                                         {std::string(WindowInfoBoundsKey::height), q.height}};
    }
}

namespace WindowObservationScreens {

double primaryMaxY(const std::vector<DesktopRect>& screenFrames) {
    for (const DesktopRect& frame : screenFrames) {
        // The comparison is exact, so a frame at 0.5 does not count as the origin.
        if (frame.x == 0 && frame.y == 0) return frame.maxY();
    }
    return screenFrames.empty() ? 0 : screenFrames.front().maxY();
}

std::vector<WindowObservationDisplay> displays(const std::vector<DesktopRect>& screenFrames, double primaryMaxY) {
    std::vector<WindowObservationDisplay> result;
    result.reserve(screenFrames.size());
    for (std::size_t i = 0; i < screenFrames.size(); ++i) {
        const DesktopRect& f = screenFrames[i];
        // Ids are positions in `screenFrames`, so they change if the screen order changes.
        result.push_back({ExternalDisplayID{i},
                          WindowObservationDisplays::quartzFrame(f.x, f.y, f.width, f.height, primaryMaxY)});
    }
    return result;
}

}  // namespace WindowObservationScreens

std::shared_ptr<WindowListSource> applicationWindowListSource() {
    return GlimmetPlatformServices::shared().windowListSource();
}

}  // namespace glimmets
