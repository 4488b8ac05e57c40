/*
 * Places a pose sprite in a view. Tall views hand the size to GlimmetPoseLayout's canvas-height
 * lock, and others scale the sprite uniformly to fit. Either way it is centred horizontally and
 * set on the bottom edge.
 */
#include "Runtime/Rendering/PixelArtPoseFit.h"

#include "Rendering/GlimmetPoseLayout.h"

#include <algorithm>

namespace glimmets {

bool PixelArtPoseFit::locksToPoseCanvas(const QRectF& rect) {
    // The half-point slack lets a height just under the enlarged panel height, from rounding,
    // still lock.
    return rect.height() + 0.5 >= GlimmetCharacterPanel::enlarged.height;
}

QRectF PixelArtPoseFit::standingRect(QSizeF sprite, const QRectF& rect, QSizeF poseCanvas) {
    if (!(sprite.width() > 0) || !(sprite.height() > 0)) return rect;
    DesktopSize drawn;
    if (locksToPoseCanvas(rect)) {
        drawn = GlimmetPoseLayout::lockCanvasHeight({sprite.width(), sprite.height()},
                                                    {poseCanvas.width(), poseCanvas.height()},
                                                    {rect.width(), rect.height()});
    } else if (rect.width() > 0 && rect.height() > 0) {
        // Example: a 40×20 sprite in a 100×100 view has scale min(2.5, 5) = 2.5, so it draws
        // 100×50 on the view's bottom.
        const double scale = std::min(rect.width() / sprite.width(), rect.height() / sprite.height());
        drawn = {sprite.width() * scale, sprite.height() * scale};
    }
    return QRectF(rect.center().x() - drawn.width / 2, rect.bottom() - drawn.height, drawn.width, drawn.height);
}

}  // namespace glimmets
