/*
 * Draws Zuvudo's bone from a flying or idle image chosen through an injectable lookup, scaling it
 * uniformly to fit the rectangle, centred on the bottom edge. When neither image is ready, the
 * placeholder bone renderer draws instead.
 */
#include "PixelArtZuvudoBoneRenderer.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

// An empty lookup is replaced by the application's pixel-art loader, so readyImage_ is never
// empty.
PixelArtZuvudoBoneRenderer::PixelArtZuvudoBoneRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

QRectF PixelArtZuvudoBoneRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    // A rectangle with no positive size collapses to a zero-size rectangle at its bottom centre.
    if (!(rect.width() > 0) || !(rect.height() > 0)) return QRectF(rect.center().x(), rect.bottom(), 0, 0);
    if (!(image.width() > 0) || !(image.height() > 0)) return rect;
    const double scale = std::min(rect.width() / image.width(), rect.height() / image.height());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(rect.x() + (rect.width() - width) / 2, rect.bottom() - height, width, height);
}

void PixelArtZuvudoBoneRenderer::draw(QPainter& painter, ZuvudoBoneState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // The idle image is asked for in every state, so that it is decoded before the bone lands.
    PixelArtImageRef image = readyImage_(idleStem);
    // While airborne, a ready flying image replaces idle; otherwise idle stands.
    if (state == ZuvudoBoneState::airborne) {
        if (PixelArtImageRef flying = readyImage_(flyingStem)) image = std::move(flying);
    }
    if (!image) {
        fallback_.draw(painter, state, rect);
        return;
    }
    const QImage& bitmap = image->bitmap();
    PixelArt::drawFilling(painter, bitmap, fittedRect(QSizeF(bitmap.size()), rect));
}

}  // namespace glimmets
