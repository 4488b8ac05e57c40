/*
 * Places the skirt pivot in the toy's y-up bounds, measuring x from the content box's left edge
 * and y down from its top edge.
 */
#include "HulaLaniIdentity.h"

#include "VodizadaBobbleheadGeometry.h"

namespace glimmets::HulaLaniIdentity {

DesktopPoint skirtPivot(const DesktopRect& in) {
    const DesktopRect art = VodizadaBobbleheadGeometry::contentRect(in);
    return DesktopPoint{art.x + art.width * skirtPivotFromImageTop.x,
                        art.y + art.height - art.height * skirtPivotFromImageTop.y};
}

}  // namespace glimmets::HulaLaniIdentity
