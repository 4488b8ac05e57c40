#pragma once

#include "ZuvudoBoneRenderer.h"

#include <QColor>

namespace glimmets {

// The bone from one shape, while its images are missing or not decoded yet: a white rounded bar low in
// the rectangle. The state does not change it.
class PlaceholderZuvudoBoneRenderer final : public ZuvudoBoneRenderer {
public:
    // White at 0.92, for tests that tell the placeholder from the art.
    static QColor barColour();
    // 0.64 of the width, 0.28 of the height, centred, its bottom 0.18 of the height above the bottom.
    static QRectF barRect(const QRectF& rect);

    void draw(QPainter& painter, ZuvudoBoneState state, const QRectF& rect) const override;
};

}  // namespace glimmets
