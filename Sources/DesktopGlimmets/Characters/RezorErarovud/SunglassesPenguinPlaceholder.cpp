/*
 * Draws the shared sunglasses penguin from filled shapes through PenguinFigure, layer over layer:
 * the body, the belly on it, the beak, then the shade bars on top.
 */
#include "SunglassesPenguinPlaceholder.h"

#include "PenguinFigure.h"

#include <QPainter>

namespace glimmets {

PlaceholderSunglassesPenguinRenderer::Palette PlaceholderSunglassesPenguinRenderer::palette() {
    return {QColor::fromRgbF(0.18f, 0.18f, 0.18f), Qt::white, QColor(255, 149, 0), Qt::black};
}

void PlaceholderSunglassesPenguinRenderer::draw(QPainter& painter, const PersonalityPenguinPresentation& p,
                                                const QRectF& r) const {
    // With an inactive painter nothing is drawn and no figure is built.
    if (!painter.isActive()) return;
    const Palette colours = palette();
    PenguinFigure figure(painter, r, p.facing, walkTilt(p), squash(p.state), 18, 10);
    figure.fillBody(colours.body);
    figure.fillBelly(colours.belly, 6);
    figure.fillBeak(colours.beak, 2, 10, 8);
    // The shades stand for the eyes, so a blink changes nothing.
    figure.fillEyeBars(colours.sunglasses);
}

}  // namespace glimmets
