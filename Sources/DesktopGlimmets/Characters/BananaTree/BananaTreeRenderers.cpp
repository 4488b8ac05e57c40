/*
 * Draws the Banana Tree either as a fixed green block with a yellow oval or from one of two
 * sprites, chosen by whether a pick beat is under way. With no sprite ready, the pixel-art
 * renderer defers to its placeholder member.
 */
#include "Characters/BananaTree/BananaTreeRenderers.h"

#include <QPainter>

namespace glimmets {

void PlaceholderBananaTreeRenderer::draw(QPainter& painter, BananaTreeState, const BananaTreePickupPhase&,
                                         const QRectF& rect) const {
    if (!painter.isActive()) return;
    // Save and restore keep the pen and brush changes out of the caller's painter.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(green());
    // On a 104 × 112 view the block is 44 × 92 and the oval 32 × 40.
    painter.drawRect(rect.adjusted(30, 10, -30, -10));
    painter.setBrush(yellow());
    painter.drawEllipse(rect.adjusted(36, 36, -36, -36));
    painter.restore();
}

PixelArtBananaTreeRenderer::PixelArtBananaTreeRenderer(ReadyImage readyImage)
    : pictures_(idleStem, std::move(readyImage)) {}

void PixelArtBananaTreeRenderer::draw(QPainter& painter, BananaTreeState state, const BananaTreePickupPhase& pickupPhase,
                                      const QRectF& rect) const {
    if (!painter.isActive()) return;
    const bool picking = pickupPhase.kind == BananaTreePickupPhase::Kind::pickBeat;
    const PixelArtImageRef picture = pictures_.picture(picking ? pickStem : idleStem);
    if (!picture) {
        fallback_.draw(painter, state, pickupPhase, rect);
        return;
    }
    PixelArtStatePictures::drawFitted(painter, *picture, rect);
}

}  // namespace glimmets
