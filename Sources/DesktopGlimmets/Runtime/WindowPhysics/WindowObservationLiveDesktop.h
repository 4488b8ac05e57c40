#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/WindowPhysics/MacExternalWindowAdapter.h"
#include "WindowListSource.h"

#include <QRectF>

#include <memory>
#include <mutex>
#include <vector>

namespace glimmets {

// The X server's root coordinates (pixels, y down, origin at the root's top-left) seen from the
// primary screen: in the window list's convention (points, y down, origin at the primary screen's
// top-left) and in desktop space. Agrees with DesktopCoordinateSpace. Updated on the main thread when
// the screens change, read from any thread.
class WindowObservationRootCoordinates {
public:
    // The primary screen's geometry in Qt's global coordinates, and device pixels per Qt point.
    void update(const QRectF& primaryScreenGeometry, double devicePixelRatio);

    WindowObservationBounds toQuartz(const WindowObservationBounds& root) const;
    DesktopPoint toDesktop(double rootX, double rootY) const;
    // Every entry's bounds from root coordinates into the list's convention; other values untouched.
    void convertBounds(std::vector<WindowInfo>& list) const;

private:
    mutable std::mutex mutex_;
    QRectF primary_;
    double ratio_ = 1;
};

// The screens as window observation reads them. Pure.
namespace WindowObservationScreens {

// The top of the screen whose frame starts at the desktop origin; without one the first screen's; 0
// without screens.
double primaryMaxY(const std::vector<DesktopRect>& screenFrames);
// Each screen in order, its index as its id, its frame in the list's convention.
std::vector<WindowObservationDisplay> displays(const std::vector<DesktopRect>& screenFrames, double primaryMaxY);

}  // namespace WindowObservationScreens

// The application's window list, from its platform services: an empty one without a window server.
std::shared_ptr<WindowListSource> applicationWindowListSource();

}  // namespace glimmets
