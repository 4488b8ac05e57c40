#pragma once

#include "Characters/Magnet/MagnetModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Magnet's state (GlimmetStateRenderer); the Magnet is never mirrored.
using MagnetRenderer = GlimmetStateRenderer<MagnetState>;

// The placeholder: a red horseshoe standing on its two grey poles, outlined in black, drawn a little
// lower while grabbed and higher while flying.
class PlaceholderMagnetRenderer final : public MagnetRenderer {
public:
    // The horseshoe's box and proportions in a rectangle (y up, origin at its bottom-left corner).
    struct Layout {
        QRectF box;         // M
        double poleHeight;  // T
        double armWidth;    // A
        double bendHeight;  // L
    };
    static QColor red() { return QColor::fromRgbF(0.86f, 0.16f, 0.18f); }
    static QColor darkRed() { return QColor::fromRgbF(0.55f, 0.07f, 0.09f); }
    static QColor highlight() { return QColor::fromRgbF(0.95f, 0.32f, 0.3f); }
    static QColor pole() { return QColor::fromRgbF(0.84f, 0.84f, 0.84f); }
    static QColor poleEdge() { return QColor::fromRgbF(0.52f, 0.52f, 0.52f); }

    static Layout layout(MagnetState state, QSizeF rect);
    void draw(QPainter& painter, MagnetState state, const QRectF& rect) const override;
};

// The Magnet's three pictures ("magnet-idle" the fallback of the others), fitted into the whole
// rectangle, standing on its bottom edge, with hard pixel edges; the placeholder while no picture is
// ready.
class PixelArtMagnetRenderer final
    : public PixelArtStateRenderer<PixelArtMagnetRenderer, MagnetState, PlaceholderMagnetRenderer> {
public:
    static constexpr const char* idleStem = "magnet-idle";
    static std::string stem(MagnetState state);
    static std::vector<std::string> allStems();

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

}  // namespace glimmets
