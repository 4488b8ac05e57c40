#pragma once

#include "ZuvudoRenderer.h"

#include <QColor>

namespace glimmets {

// Zuvudo from shapes, while her frames are missing or not decoded yet: a teal rounded body with a
// yellow patch, a white paw, one blue and one brown eye (none while they are closed) and the bone
// across her middle while she carries it; mirrored when she faces left. State and walk frame do not
// change the figure.
class PlaceholderZuvudoRenderer final : public ZuvudoRenderer {
public:
    // The figure's colours, for tests that tell the placeholder from the art.
    static QColor bodyColour();
    static QColor patchColour();
    static QColor pawColour();
    static QColor blueEyeColour();
    static QColor brownEyeColour();
    static QColor boneColour();

    // The body rectangle: the rectangle inset by 22 points on the sides and 12 at top and bottom.
    static QRectF bodyRect(const QRectF& rect);

    void draw(QPainter& painter, const ZuvudoFigure& figure, const QRectF& rect) const override;
};

}  // namespace glimmets
