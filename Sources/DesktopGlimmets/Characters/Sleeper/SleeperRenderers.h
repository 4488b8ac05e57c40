#pragma once

#include "Characters/Sleeper/SleeperModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Sleeper's state (GlimmetStateRenderer); the Sleeper is never mirrored.
using SleeperRenderer = GlimmetStateRenderer<SleeperState>;

// The placeholder: a sleeper tucked under a white blanket with puffs, its head on the right, eyes shut,
// squashed a little while drowsy, held or flying.
class PlaceholderSleeperRenderer final : public SleeperRenderer {
public:
    static QColor skin() { return QColor::fromRgbF(0.96f, 0.78f, 0.68f); }
    static QColor blanket() { return QColor::fromRgbF(0.96f, 0.96f, 0.96f); }
    static double squash(SleeperState state);

    void draw(QPainter& painter, SleeperState state, const QRectF& rect) const override;
};

// The Sleeper's four pictures ("sleeper-sleeping" the fallback of the others), fitted into the grounded
// body area of the panel, standing on its bottom edge, with hard pixel edges; the placeholder while no
// picture is ready.
class PixelArtSleeperRenderer final
    : public PixelArtStateRenderer<PixelArtSleeperRenderer, SleeperState, PlaceholderSleeperRenderer> {
public:
    static constexpr const char* sleepingStem = "sleeper-sleeping";
    static constexpr const char* idleStem = sleepingStem;
    static std::string stem(SleeperState state);
    static std::vector<std::string> allStems();

    using PixelArtStateRenderer::PixelArtStateRenderer;

    // Where a picture is fitted in the rectangle: the whole of a compact panel, the lower 70/97 of the
    // enlarged body height in a larger one.
    static QRectF groundedArea(const QRectF& rect);
    static QRectF pictureArea(SleeperState, const QRectF& rect) { return groundedArea(rect); }
};

}  // namespace glimmets
