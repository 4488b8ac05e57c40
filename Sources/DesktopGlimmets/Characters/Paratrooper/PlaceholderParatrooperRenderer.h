#pragma once

#include "Characters/Paratrooper/ParatrooperRenderer.h"
#include "Foundation/DesktopGeometry.h"

#include <QColor>
#include <vector>

namespace glimmets {

// The Paratrooper drawn from solid rectangles: a helmeted soldier in green with brown face and grey
// boots, a red and orange canopy on white lines while parachuting, squashed through a landing. It is
// what users see when the sprites are absent, so every state draws a complete figure.
class PlaceholderParatrooperRenderer final : public ParatrooperRenderer {
public:
    // The figure is laid out in points on a 104-wide panel; wider bounds scale it uniformly.
    static constexpr double designWidth = 104;

    // One filled rectangle, in design points measured from the bottom-left corner (y up).
    struct Piece {
        QColor colour;
        DesktopRect rect;
    };

    // The canopy (only while parachuting), then the figure, in drawing order. The progress counts
    // only in `landing`.
    static std::vector<Piece> pieces(ParatrooperState state, double landingProgress);

    void draw(QPainter* painter, ParatrooperState state, double landingProgress,
              const QRectF& bounds) const override;
};

}  // namespace glimmets
