/*
 * Draws a pudgy with its pixel art once the species' idle image exists, and otherwise with the
 * cream placeholder oval.
 */
#include "TuckitPudgiesRenderer.h"

#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

PixelArtTuckitPudgiesRenderer::PixelArtTuckitPudgiesRenderer(std::string speciesID)
    : art_(std::move(speciesID), PlaceholderTuckitPudgiesRenderer()) {}

void PixelArtTuckitPudgiesRenderer::draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
                                         const QRectF& rect) const {
    // The check runs on every draw, so idle art that appears later is picked up by the same
    // renderer.
    if (!PixelArt::hasImages({art_.stemPrefix() + "-idle"})) {
        fallback_.draw(painter, state, facing, eyesClosed, rect);
        return;
    }
    art_.draw(painter, state, facing, eyesClosed, rect);
}

}  // namespace glimmets
