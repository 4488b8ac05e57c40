/*
 * Two cannon renderers: one built from plain shapes, and a pixel-art one that draws the best ready
 * picture for the presentation or else its own placeholder. The placeholder derives the barrel box
 * from the rectangle's size and the semantic state, then draws in a y-up frame. The pixel-art
 * renderer asks a stem chain, best first, for the first image its lookup has ready.
 */
#include "Characters/Circus/CannonRenderers.h"

#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace glimmets {

double PlaceholderCannonRenderer::barrelAngle(CannonSemanticState state) {
    switch (state) {
    case CannonSemanticState::aimed:
    // Aimed and firing dip the mouth by π/10 (18°); recoil lifts it by π/16; every other state
    // keeps it level.
    case CannonSemanticState::firing: return -std::numbers::pi / 10;
    case CannonSemanticState::recoil: return std::numbers::pi / 16;
    default: return 0;
    }
}

QRectF PlaceholderCannonRenderer::barrelRect(const CannonPresentation& presentation, QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    // r is the wheel radius; the carriage's bottom sits at r + 4, level with the wheel centres,
    // matching draw.
    const double r = 0.12 * w;
    const QRectF carriageRect(0.08 * w, r + 4, 0.84 * w, 0.28 * h);
    const double barrelHeight = 0.14 * h;
    // For example, w = 100 while aimed gives sin(−π/10) × 0.55 × 100 × 0.08 ≈ −0.309 × 4.4 ≈
    // −1.36, lowering the barrel by about 1.4 in the y-up frame.
    const double lift = std::sin(barrelAngle(presentation.semanticState)) * 0.55 * w * 0.08;
    // The barrel starts 22% into the carriage, is 0.55 w long, and is centred vertically on the
    // carriage, shifted by the lift.
    return {carriageRect.left() + 0.22 * carriageRect.width(), carriageRect.center().y() - barrelHeight / 2 + lift,
            0.55 * w, barrelHeight};
}

void PlaceholderCannonRenderer::draw(QPainter& painter, const CannonPresentation& presentation, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // Mirroring is applied before the y-up flip.
    FacingMirror::applyIfFacingLeft(painter, presentation.facing, rect);
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    painter.setPen(Qt::NoPen);
    const double w = rect.width();
    const double h = rect.height();
    const double r = 0.12 * w;
    painter.setBrush(wheel());
    // Wheel centres sit 0.12 w in from each side and r + 4 above the bottom, so each wheel clears
    // the bottom edge by 4.
    painter.drawEllipse(QPointF(0.12 * w, r + 4), r, r);
    painter.drawEllipse(QPointF(w - 0.12 * w, r + 4), r, r);
    painter.setBrush(carriage());
    painter.drawRoundedRect(QRectF(0.08 * w, r + 4, 0.84 * w, 0.28 * h), 4, 4);
    const QRectF barrelBox = barrelRect(presentation, rect.size());
    painter.setBrush(barrel());
    painter.drawRoundedRect(barrelBox, 3, 3);
    // The dot sits 4 inside the barrel's right end and is hidden during recoil, even while a
    // payload is present.
    if (presentation.payloadPresent && presentation.semanticState != CannonSemanticState::recoil) {
        painter.setBrush(payloadDot());
        painter.drawEllipse(QPointF(barrelBox.right() - 4, barrelBox.center().y()), 5, 5);
    }
    if (presentation.placementState == CannonState::grabbed) {
        painter.setBrush(heldTint());
        // The held tint covers the whole rectangle inset by 2.
        painter.drawRect(QRectF(0, 0, w, h).adjusted(2, 2, -2, -2));
    }
    painter.restore();
}

PixelArtCannonRenderer::PixelArtCannonRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage) : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

PixelArtStemChain<3> PixelArtCannonRenderer::stems(const CannonPresentation& presentation) {
    // Every state except loaded uses only the aimed picture.
    if (presentation.semanticState != CannonSemanticState::loaded) return {{aimedStem}, 1};
    // A clown first tries its own loaded picture, then the generic loaded one, then aimed; the
    // count states how many stems the chain holds.
    if (presentation.payloadSpeciesId == "clown") return {{clownLoadedStem, glimmetLoadedStem, aimedStem}, 3};
    return {{glimmetLoadedStem, aimedStem}, 2};
}

PixelArtImageRef PixelArtCannonRenderer::image(const CannonPresentation& presentation) const {
    // Gives the first stem in the chain that the lookup has ready, or an empty reference when none
    // is.
    return stems(presentation).firstReady(readyImage_);
}

void PixelArtCannonRenderer::draw(QPainter& painter, const CannonPresentation& presentation, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef picture = image(presentation);
    if (!picture) {
        // The placeholder mirrors itself; mirroring here too would turn it back to face right.
        fallback_.draw(painter, presentation, rect);
        return;
    }
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, presentation.facing, rect);
    PixelArtStatePictures::drawFitted(painter, *picture, rect);
    painter.restore();
}

}  // namespace glimmets
