#pragma once

#include "Characters/Dragon/DragonModel.h"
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

// Draws the Dragon at one stage into a view's bounds (Qt coordinates, y down). Only the adult turns: a
// left-facing adult is mirrored about the middle, eggs and babies never. An inactive painter draws nothing.
class DragonRenderer {
public:
    virtual ~DragonRenderer() = default;
    virtual void draw(QPainter& painter, DragonState state, double facing, const QRectF& rect) const = 0;

protected:
    static bool turns(DragonState state) { return state == DragonState::adult || state == DragonState::adultFire; }
};

// The Dragon from ovals and lines while its art is missing: an orange egg with a yellow spot (cracked,
// then with eyes), a round baby, and an adult with a red head that frowns while breathing fire.
class PlaceholderDragonRenderer final : public DragonRenderer {
public:
    // An oval in `rect`, or a polyline through the first `pointCount` points; from the bottom-left corner of
    // the drawing area, y up.
    struct Shape {
        enum class Kind { oval, polyline };
        Kind kind = Kind::oval;
        QColor colour;
        DesktopRect rect;
        std::array<DesktopPoint, 4> points{};
        int pointCount = 0;
        double lineWidth = 0;
    };

    static QColor body() { return QColor::fromRgbF(0.92f, 0.38f, 0.12f); }
    static QColor belly() { return QColor::fromRgbF(1.0f, 0.78f, 0.2f); }
    static QColor adultHead() { return QColor::fromRgbF(0.82f, 0.18f, 0.08f); }
    static QColor adultEye() { return QColor::fromRgbF(1.0f, 0.9f, 0.35f); }

    // The stage's shapes, back to front, for a drawing area of this size.
    static std::vector<Shape> figure(DragonState state, DesktopSize size);

    void draw(QPainter& painter, DragonState state, double facing, const QRectF& rect) const override;
};

// The Dragon's sprites, one per stage, each looked up without blocking and standing in with the whole egg
// while its own is not ready; while neither is, the placeholder draws. A sprite is fitted below an 18-point
// headroom and 4 points in from the other edges, centred and standing on the bottom. The fire-breathing
// adult gets angry brows drawn over its sprite.
class PixelArtDragonRenderer final : public DragonRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* eggStem = "dragon-egg";

    // The stage's own stem.
    static const char* stem(DragonState state);
    // The six stems the renderer draws, which a view needs all of to choose it.
    static const std::vector<std::string>& stageStems();
    // Where a sprite of this size goes in the rectangle (y down); empty for an empty area or sprite.
    static QRectF spriteRect(QSizeF sprite, const QRectF& rect);
    // The brows' two strokes, as fractions of the rectangle from its bottom-left corner (y up).
    static constexpr std::array<std::array<DesktopPoint, 2>, 2> brows{{{{{0.67, 0.63}, {0.78, 0.58}}},
                                                                      {{{0.79, 0.58}, {0.88, 0.62}}}}};
    static QColor browColour() { return QColor::fromRgbF(0.18f, 0.05f, 0.03f); }

    // Without a lookup the frames come from the pixel-art loader.
    explicit PixelArtDragonRenderer(ReadyImage readyImage = {});
    void draw(QPainter& painter, DragonState state, double facing, const QRectF& rect) const override;

private:
    PlaceholderDragonRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new Dragon view keeps: the pixel-art one when all six stage stems exist, else the placeholder.
std::unique_ptr<DragonRenderer> makeDragonRenderer();

}  // namespace glimmets
