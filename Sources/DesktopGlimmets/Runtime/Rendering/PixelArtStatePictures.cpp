/*
 * Finds a state's picture through the ready-image lookup, falling back to the idle stem. It draws
 * the picture pinned by its feet with no interpolation, inside a saved painter state.
 */
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QPainter>

namespace glimmets {

PixelArtStatePictures::PixelArtStatePictures(std::string idleStem, ReadyImage readyImage)
    : idleStem_(std::move(idleStem)),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

PixelArtImageRef PixelArtStatePictures::picture(const std::string& stem) const {
    if (PixelArtImageRef own = readyImage_(stem)) return own;
    // Asking for the idle stem itself skips a second, identical lookup.
    return stem == idleStem_ ? nullptr : readyImage_(idleStem_);
}

void PixelArtStatePictures::drawFitted(QPainter& painter, const PixelArtImage& picture, const QRectF& rect) {
    // The drawing sets hard pixel edges, which stay on the painter until it is restored.
    painter.save();
    PixelArt::draw(painter, picture.bitmap(), rect, PixelArt::Pin::feet, std::nullopt, false, false,
                   PixelArt::Interpolation::none);
    painter.restore();
}

bool PixelArtStatePictures::drawFitted(QPainter& painter, const std::string& stem, const QRectF& rect) const {
    // Returns true rather than false, so the caller draws no placeholder on a painter that cannot
    // paint.
    if (!painter.isActive()) return true;
    const PixelArtImageRef own = picture(stem);
    if (!own) return false;
    drawFitted(painter, *own, rect);
    return true;
}

}  // namespace glimmets
