#pragma once

#include "Characters/Pirate/PirateModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// The dangle of a held pirate: about a point 6 points under the top of the bounds he sways by
// sin(7 t) × 11° and squashes and stretches by (2 − m, m), m = 0.93 + 0.045 sin(10 t).
namespace PirateGrabMotion {

double angleRadians(double phase);
double verticalScale(double phase);
// Applies the motion to a painter drawing into `rect` (y down).
void apply(QPainter& painter, const QRectF& rect, double phase);

}  // namespace PirateGrabMotion

// Draws the Pirate in one state into a view's bounds (Qt coordinates, y down), standing on the bottom
// edge and mirrored about the middle when he faces left. `phase` is seconds of uptime while grabbed (the
// dangle), else 0. Never waits for art; an inactive painter draws nothing.
class PirateRenderer {
public:
    virtual ~PirateRenderer() = default;
    virtual void draw(QPainter& painter, PirateState state, double facing, double phase, bool eyesClosed,
                      int walkFrame, const QRectF& rect) const = 0;
};

// A blocky pirate from filled rectangles while his art is missing: boots, navy coat with gold buttons,
// the head with its eye patch, the tricorn (gone while the hat is stolen or chased), the map in his hand
// while he roams and the sword at the angle of his state. Laid out in a 110 × 154 figure box standing 8
// points above the bounds' floor, shrunk to fit bounds that are smaller.
class PlaceholderPirateRenderer final : public PirateRenderer {
public:
    struct Piece {
        QColor colour;
        DesktopRect rect;  // in the figure box, from its bottom-left corner (y up)
    };
    static constexpr DesktopSize figureBox{110, 154};
    static constexpr double figureLift = 8;
    // The hat's top, 3 points over the box.
    static constexpr double figureTop = 157;

    static QColor outline() { return QColor::fromRgbF(0.08f, 0.09f, 0.16f); }
    static QColor navy() { return QColor::fromRgbF(0.12f, 0.17f, 0.31f); }
    static QColor blue() { return QColor::fromRgbF(0.22f, 0.29f, 0.45f); }
    static QColor skin() { return QColor::fromRgbF(0.92f, 0.62f, 0.44f); }
    static QColor lightSkin() { return QColor::fromRgbF(1.0f, 0.76f, 0.57f); }
    static QColor brown() { return QColor::fromRgbF(0.31f, 0.18f, 0.13f); }
    static QColor red() { return QColor::fromRgbF(0.63f, 0.17f, 0.12f); }
    static QColor gold() { return QColor::fromRgbF(0.95f, 0.57f, 0.10f); }
    static QColor parchment() { return QColor::fromRgbF(0.89f, 0.73f, 0.48f); }
    static QColor cream() { return QColor::fromRgbF(0.93f, 0.91f, 0.78f); }
    static QColor steel() { return QColor::fromRgbF(0.68f, 0.83f, 0.90f); }

    static bool wearsHat(PirateState state);
    static bool holdsMap(PirateState state);
    // The blade from its start (the hilt) to its point, in points.
    static DesktopPoint swordReach(PirateState state);
    // The coat: 50 × 54, centred, 26 points over the box bottom (28 while swaggering or chasing).
    static DesktopRect coat(PirateState state);
    // The blade's start: 7 points right of the coat and 7 over its middle.
    static DesktopPoint swordStart(PirateState state);
    // Every filled piece in drawing order (the sword strokes and hilt come after them).
    static std::vector<Piece> pieces(PirateState state, bool eyesClosed);
    // The scale that fits the lifted figure, hat included, into bounds of this size (1 when it fits).
    static double fitScale(DesktopSize bounds);

    void draw(QPainter& painter, PirateState state, double facing, double phase, bool eyesClosed, int walkFrame,
              const QRectF& rect) const override;
};

// The Pirate's sprites, cropped to their visible pixels (alpha 13 and up) and fitted into the grounded
// drawing bounds; while no sprite is ready the placeholder draws.
class PixelArtPirateRenderer final : public PirateRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "pirate-idle";
    static constexpr int cropMinimumAlpha = 13;

    // A state's stems, best first, ending in the idle frame.
    using StemChain = PixelArtStemChain<3>;
    static StemChain stems(PirateState state, bool eyesClosed, int walkFrame);
    // Every stem his states ask for.
    static const std::vector<std::string>& allStems();

    explicit PixelArtPirateRenderer(ReadyImage readyImage = {});
    const PlaceholderPirateRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, PirateState state, double facing, double phase, bool eyesClosed, int walkFrame,
              const QRectF& rect) const override;

private:
    PlaceholderPirateRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new Pirate view keeps: the pixel-art one when "pirate-idle" exists, else the placeholder.
std::unique_ptr<PirateRenderer> makePirateRenderer();

}  // namespace glimmets
