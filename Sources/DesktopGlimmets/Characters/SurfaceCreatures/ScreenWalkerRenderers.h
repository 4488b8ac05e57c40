#pragma once

#include "Characters/SurfaceCreatures/ScreenWalkerModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What the Screen Walker's view draws.
struct ScreenWalkerPresentation {
    ScreenWalkerState state = ScreenWalkerState::wiggling;
    double wigglePhase = 0;
    bool isOnWall = true;
    double floorFacing = 1;

    bool operator==(const ScreenWalkerPresentation&) const = default;
};

// Draws the Screen Walker into a rectangle of its view (y down). Renderers leave the painter as they
// found it and draw nothing on an inactive painter.
class ScreenWalkerRenderer {
public:
    virtual ~ScreenWalkerRenderer() = default;
    virtual void draw(QPainter& painter, const ScreenWalkerPresentation& presentation, const QRectF& rect) const = 0;

    // While crawling the body rocks 0.06 rad either way about the bottom centre and lifts 3 points off
    // its surface (sideways on the screen, upward on the floor) twice per wiggle.
    static void applyWiggle(QPainter& painter, const ScreenWalkerPresentation& presentation, const QRectF& rect);
};

// A chain of green circles with a yellow-green face on the head: lying along the floor, upright on the
// screen surface, held or in flight (three circles when held, swaying in flight).
class PlaceholderScreenWalkerRenderer final : public ScreenWalkerRenderer {
public:
    static QColor lightSegment() { return QColor::fromRgbF(0.62f, 0.86f, 0.22f); }
    static QColor darkSegment() { return QColor::fromRgbF(0.38f, 0.7f, 0.14f); }
    static QColor face() { return QColor::fromRgbF(0.84f, 0.94f, 0.38f); }

    void draw(QPainter& painter, const ScreenWalkerPresentation& presentation, const QRectF& rect) const override;
};

// The caterpillar's pictures, drawn facing left (mirrored while it crawls right on the floor): the
// grounded bounds on the floor, the whole view on the screen surface. A picture not ready yet shows the
// idle one, and the placeholder while that is not ready either.
class PixelArtScreenWalkerRenderer final : public ScreenWalkerRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* idleStem = "catapiller-idle";
    static std::string stem(const ScreenWalkerPresentation& presentation);
    static const std::vector<std::string>& allStems();
    // Mirrored about the middle: on the floor, neither held nor flying, and facing right.
    static bool mirrors(const ScreenWalkerPresentation& presentation);

    explicit PixelArtScreenWalkerRenderer(ReadyImage readyImage = {}) : pictures_(idleStem, std::move(readyImage)) {}

    void draw(QPainter& painter, const ScreenWalkerPresentation& presentation, const QRectF& rect) const override;
    const PlaceholderScreenWalkerRenderer& fallback() const { return fallback_; }

private:
    PlaceholderScreenWalkerRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
