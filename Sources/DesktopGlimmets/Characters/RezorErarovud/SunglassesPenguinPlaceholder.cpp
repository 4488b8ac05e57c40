#include "SunglassesPenguinPlaceholder.h"

#include <QPainter>

namespace glimmets {

PlaceholderSunglassesPenguinRenderer::Palette PlaceholderSunglassesPenguinRenderer::palette() {
    return {QColor::fromRgbF(0.18f, 0.18f, 0.18f), Qt::white, QColor(255, 149, 0), Qt::black};
}

void PlaceholderSunglassesPenguinRenderer::draw(QPainter& painter, const PersonalityPenguinPresentation& p,
                                                const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, p.facing, r);
    tiltAndSquash(painter, p, r);

    const QRectF d = r.adjusted(18, 10, -18, -10);
    const double midX = d.center().x();
    const double midY = d.height() / 2;  // heights are measured up from d's bottom edge
    const auto at = [&](double x, double up, double width, double height) {
        return QRectF(x, d.bottom() - up - height, width, height);
    };

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.body);
    painter.drawEllipse(d);
    painter.setBrush(colours.belly);
    painter.drawEllipse(at(midX - 0.28 * d.width(), 6, 0.56 * d.width(), 0.55 * d.height()));
    painter.setBrush(colours.beak);
    painter.drawEllipse(at(midX - 5, midY + 2, 10, 8));
    // The shades stand for the eyes, so a blink changes nothing.
    painter.setBrush(colours.sunglasses);
    painter.drawRoundedRect(at(midX - 16, midY + 10, 14, 8), 2, 2);
    painter.drawRoundedRect(at(midX + 2, midY + 10, 14, 8), 2, 2);
    painter.restore();
}

}  // namespace glimmets
