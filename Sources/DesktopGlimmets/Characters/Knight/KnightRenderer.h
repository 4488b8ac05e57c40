#pragma once

#include "Characters/Knight/KnightModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Knight in one state into a view's bounds (Qt coordinates, y down), standing on the bottom
// edge and mirrored about the middle when he faces left. Never waits for art; an inactive painter draws
// nothing.
class KnightRenderer {
public:
    virtual ~KnightRenderer() = default;
    virtual void draw(QPainter& painter, KnightState state, double facing, int walkFrame, const QRectF& rect) const = 0;
};

// The Knight from filled rectangles while his art is missing: an armoured figure with a blue tabard, a
// gold-plumed helmet, a shield and a sword whose tip tells the state. Laid out in points from the
// rectangle's bottom-left corner (y up); the walk frame is not used.
class PlaceholderKnightRenderer final : public KnightRenderer {
public:
    struct Piece {
        QColor colour;
        DesktopRect rect;  // from the bottom-left corner, y up
    };
    // A line with square caps, drawn after the pieces.
    struct Stroke {
        QColor colour;
        DesktopPoint from;
        DesktopPoint to;
        double width = 0;
    };
    struct Figure {
        std::vector<Piece> pieces;
        std::array<Stroke, 2> sword;
        Piece hilt;
    };

    static QColor armour() { return QColor::fromRgbF(0.48f, 0.58f, 0.72f); }
    static QColor dark() { return QColor::fromRgbF(0.19f, 0.24f, 0.39f); }
    static QColor highlight() { return QColor::fromRgbF(0.72f, 0.82f, 0.92f); }
    static QColor tabard() { return QColor::fromRgbF(0.18f, 0.42f, 0.67f); }
    static QColor gold() { return QColor::fromRgbF(0.96f, 0.68f, 0.14f); }
    static QColor face() { return QColor::fromRgbF(0.93f, 0.66f, 0.48f); }

    // The 44 × 46 body in a rectangle of that size, raised 2 more points while patrolling.
    static DesktopRect body(KnightState state, DesktopSize size);
    static DesktopPoint swordTip(KnightState state, const DesktopRect& body);
    static Figure figure(KnightState state, DesktopSize size);

    void draw(QPainter& painter, KnightState state, double facing, int walkFrame, const QRectF& rect) const override;
};

// The Knight's sprites, one per state, each looked up without blocking along its chain of stand-ins
// (ending in "knight-idle"); while none is ready the placeholder draws. A sprite is fitted into the
// rectangle; in a view 168 points or taller every pose keeps the scale of the shared pose canvas.
class PixelArtKnightRenderer final : public KnightRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "knight-idle";

    // A state's stems, best first.
    using StemChain = PixelArtStemChain<3>;
    static StemChain stems(KnightState state, int walkFrame);
    // Every stem the renderer may ask for, the fourteen poses of the pose canvas in their order.
    static const std::vector<std::string>& poseStems();
    // The size of the first pose that loads (blocking, once per process), else 104 × 80.
    static QSizeF sharedPoseCanvas();
    // Where a sprite of this size goes in the rectangle (y down); the whole rectangle for an empty sprite.
    static QRectF spriteRect(QSizeF sprite, const QRectF& rect, QSizeF poseCanvas);

    // Without a lookup the frames come from the pixel-art loader.
    explicit PixelArtKnightRenderer(ReadyImage readyImage = {});
    const PlaceholderKnightRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, KnightState state, double facing, int walkFrame, const QRectF& rect) const override;

private:
    PlaceholderKnightRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new Knight view keeps: the pixel-art one when "knight-idle" exists, else the placeholder.
std::unique_ptr<KnightRenderer> makeKnightRenderer();

}  // namespace glimmets
