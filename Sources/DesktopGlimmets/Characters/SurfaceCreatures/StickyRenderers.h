#pragma once

#include "Characters/SurfaceCreatures/StickyModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws Sticky's state (GlimmetStateRenderer).
using StickyRenderer = GlimmetStateRenderer<StickyState>;

// A green vector frog with pink toe pads: squashed about the bottom edge while held (0.82) and in
// flight (0.92), its feet spread 8 points in flight and its pupils 3 points higher while held.
class PlaceholderStickyRenderer final : public StickyRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0.52f, 0.88f, 0.18f); }
    static QColor toePad() { return QColor::fromRgbF(0.82f, 0.52f, 0.78f); }
    static double squash(StickyState state);
    static double footSpread(StickyState state) { return state == StickyState::flying ? 8 : 0; }
    static double pupilLift(StickyState state) { return state == StickyState::grabbed ? 3 : 0; }

    void draw(QPainter& painter, StickyState state, const QRectF& rect) const override;
};

// One picture per state, fitted into the grounded bounds and standing on their bottom edge; a picture not
// ready yet shows the idle one, and the placeholder frog while that is not ready either.
class PixelArtStickyRenderer final
    : public PixelArtStateRenderer<PixelArtStickyRenderer, StickyState, PlaceholderStickyRenderer> {
public:
    static constexpr const char* idleStem = "sticky-idle";
    static std::string stem(StickyState state);
    static const std::vector<std::string>& allStems();
    static QRectF pictureArea(StickyState state, const QRectF& rect);

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

}  // namespace glimmets
