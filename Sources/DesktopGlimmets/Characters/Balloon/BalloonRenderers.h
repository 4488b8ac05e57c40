#pragma once

#include "Characters/Balloon/BalloonModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Balloon into a rectangle of its view (widget coordinates, y down), inside the grounded draw
// bounds of the rectangle. Renderers leave the painter as they found it and draw nothing on an inactive
// painter. The Balloon is never mirrored.
class BalloonRenderer {
public:
    virtual ~BalloonRenderer() = default;
    virtual void draw(QPainter& painter, BalloonState state, const QRectF& rect) const = 0;

    // The grounded draw bounds of a view rectangle (the lower 70/97 of it, centred).
    static QRectF drawBounds(const QRectF& rect);
};

// The placeholder: a red oval with a white shine and a brown knot on a white string down to the panel's
// bottom; while grabbed it is squashed to 0.78 about the bottom edge and its string curls.
class PlaceholderBalloonRenderer final : public BalloonRenderer {
public:
    static QColor body() { return QColor(255, 59, 48); }
    static QColor shine() { return QColor(255, 255, 255, 217); }
    static QColor knot() { return QColor(162, 132, 94); }
    static constexpr double squash = 0.78;

    void draw(QPainter& painter, BalloonState state, const QRectF& rect) const override;
};

// The Balloon's three pictures ("balloon-idle" the fallback of the others), fitted into the grounded draw
// bounds, standing on their bottom edge; the placeholder while none is ready.
class PixelArtBalloonRenderer final : public BalloonRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* idleStem = "balloon-idle";
    static std::string stem(BalloonState state);
    // Idle, grabbed, rising: the pictures without which a new view draws the placeholder.
    static std::vector<std::string> allStems();

    explicit PixelArtBalloonRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, BalloonState state, const QRectF& rect) const override;
    PixelArtImageRef image(BalloonState state) const { return pictures_.picture(stem(state)); }

    const PlaceholderBalloonRenderer& fallback() const { return fallback_; }

private:
    PlaceholderBalloonRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
