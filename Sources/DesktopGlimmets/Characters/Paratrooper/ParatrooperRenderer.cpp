/*
 * Chooses the renderer for a new view from which key frames exist, and supplies drawing helpers: a
 * bottom-left, y-up rectangle conversion, a guard that turns off smoothing, and a painter check.
 */
#include "Characters/Paratrooper/ParatrooperRenderer.h"

#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

namespace glimmets {

std::unique_ptr<ParatrooperRenderer> ParatrooperRenderer::makeForNewView(const HasImages& hasImages) {
    const std::vector<std::string> keyFrames{"paratrooper-idle", "parachute"};
    return makeArtOrPlaceholder<PixelArtParatrooperRenderer, PlaceholderParatrooperRenderer>(keyFrames, hasImages);
}

}  // namespace glimmets

namespace glimmets::ParatrooperDrawing {

// Example: y 10, height 20, scale 2 in bounds whose bottom is 100 gives top 100 − 30·2 = 40 and
// height 40.
QRectF fromBottomLeft(const DesktopRect& rect, const QRectF& bounds, double scale) {
    return QRectF(bounds.left() + rect.x * scale, bounds.bottom() - (rect.y + rect.height) * scale,
                  rect.width * scale, rect.height * scale);
}

PixelExactScope::PixelExactScope(QPainter& painter) : painter_(painter) {
    // Saved first, so the destructor's restore also undoes any transform set while the guard
    // lives.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

PixelExactScope::~PixelExactScope() { painter_.restore(); }

bool canDraw(const QPainter* painter) { return painter != nullptr && painter->isActive(); }

}  // namespace glimmets::ParatrooperDrawing
