/*
 * Draws Zuvudo's placeholder figure from flat shapes inside an inset body rectangle, placing each
 * part by offsets from the body's bottom-left corner. draw mirrors the painter for her facing
 * before anything is drawn, so the offsets need no left or right cases, and it restores the
 * painter at the end. Only the figure's facing, eyesClosed and mouthHoldingBone change what is
 * drawn.
 */
#include "PlaceholderZuvudoRenderer.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

QColor PlaceholderZuvudoRenderer::bodyColour() { return QColor::fromRgbF(0.15f, 0.55f, 0.58f); }
QColor PlaceholderZuvudoRenderer::patchColour() { return QColor::fromRgbF(0.95f, 0.82f, 0.20f); }
QColor PlaceholderZuvudoRenderer::pawColour() { return QColor::fromRgbF(0.95f, 0.95f, 0.95f); }
QColor PlaceholderZuvudoRenderer::blueEyeColour() { return QColor::fromRgbF(0.35f, 0.65f, 0.95f); }
QColor PlaceholderZuvudoRenderer::brownEyeColour() { return QColor::fromRgbF(0.45f, 0.28f, 0.12f); }
QColor PlaceholderZuvudoRenderer::boneColour() { return QColor::fromRgbF(0.85f, 0.78f, 0.55f); }

QRectF PlaceholderZuvudoRenderer::bodyRect(const QRectF& rect) {
    // Width and height stop at zero, so a rectangle narrower than 44 or lower than 24 gives an
    // empty body, not a negative one. For example, 100 by 60 at the origin gives (22, 12, 56, 36).
    return QRectF(rect.x() + 22, rect.y() + 12, std::max(rect.width() - 44, 0.0), std::max(rect.height() - 24, 0.0));
}

void PlaceholderZuvudoRenderer::draw(QPainter& painter, const ZuvudoFigure& figure, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // Set before any shape and undone by the restore below, so every part after it is laid out in
    // the same facing.
    mirrorForFacing(painter, figure.facing, rect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF b = bodyRect(rect);
    // The figure is laid out from the body's bottom-left with y up, as the drawing was designed.
    const auto upward = [&b](double x, double y, double width, double height) {
        // With the 56 by 36 body at (22, 12), upward(6, 4, 14, 12) puts the paw at x 28 and y 48 −
        // 4 − 12 = 32.
        return QRectF(b.x() + x, b.bottom() - y - height, width, height);
    };
    const double midX = b.width() / 2;
    const double midY = b.height() / 2;

    painter.setBrush(bodyColour());
    painter.drawRoundedRect(b, 10, 10);
    painter.setBrush(patchColour());
    painter.drawEllipse(upward(midX - 6, midY - 4, 10, 8));
    painter.setBrush(pawColour());
    painter.drawEllipse(upward(6, 4, 14, 12));
    if (!figure.eyesClosed) {
        painter.setBrush(blueEyeColour());
        // At y = height − 28 with a height of 5, each eye's top sits 23 below the body's top,
        // whatever the body's height.
        painter.drawEllipse(upward(midX - 10, b.height() - 28, 5, 5));
        painter.setBrush(brownEyeColour());
        painter.drawEllipse(upward(midX + 4, b.height() - 28, 5, 5));
    }
    if (figure.mouthHoldingBone) {
        painter.setBrush(boneColour());
        painter.drawRoundedRect(upward(midX - 14, midY + 2, 28, 8), 3, 3);
    }
    painter.restore();
}

}  // namespace glimmets
