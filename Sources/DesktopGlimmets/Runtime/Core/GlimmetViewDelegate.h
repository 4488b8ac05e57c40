#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

class GlimmetContentView;

// What a content view tells its host (the window controller). Points are desktop points (y up),
// the velocity is the estimated throw velocity in points per second.
class GlimmetViewDelegate {
public:
    virtual ~GlimmetViewDelegate() = default;
    virtual void glimmetViewDidBeginDrag(GlimmetContentView& view, DesktopPoint at) = 0;
    virtual void glimmetViewDidDragTo(GlimmetContentView& view, DesktopPoint point) = 0;
    virtual void glimmetViewDidRelease(GlimmetContentView& view, DesktopPoint at, DesktopPoint velocity) = 0;
    virtual void glimmetViewDidClickWithoutDrag(GlimmetContentView& view) = 0;
};

}  // namespace glimmets
