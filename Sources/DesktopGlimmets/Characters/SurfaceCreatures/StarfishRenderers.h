#pragma once

#include "Characters/SurfaceCreatures/StarfishModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What the Starfish's view draws.
struct StarfishPresentation {
    StarfishState state = StarfishState::stuck;
    StarfishMood mood = StarfishMood::calm;
    double progress = 0;  // through the current pose, 0 to 1

    bool operator==(const StarfishPresentation&) const = default;
};

// Draws the Starfish into a rectangle of its view (y down). Renderers leave the painter as they found it
// and draw nothing on an inactive painter.
class StarfishRenderer {
public:
    virtual ~StarfishRenderer() = default;
    virtual void draw(QPainter& painter, const StarfishPresentation& presentation, const QRectF& rect) const = 0;
};

// An orange pentagon with two black eyes, which shut to slits while it blinks.
class PlaceholderStarfishRenderer final : public StarfishRenderer {
public:
    static QColor body() { return QColor(255, 149, 0); }

    void draw(QPainter& painter, const StarfishPresentation& presentation, const QRectF& rect) const override;
};

// One picture per mood and one for the fall, fitted to the grounded height and centred in the view; the
// furious one shakes four times over its pose. A picture not ready yet shows the idle one, and the
// placeholder while that is not ready either.
class PixelArtStarfishRenderer final : public StarfishRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* idleStem = "starfish-idle";
    static constexpr double shakeAmplitude = 3;

    static std::string stem(StarfishState state, StarfishMood mood);
    static const std::vector<std::string>& allStems();
    // Where a picture of that size is drawn, shaken or not.
    static QRectF pictureRect(QSizeF picture, const StarfishPresentation& presentation, const QRectF& rect);

    explicit PixelArtStarfishRenderer(ReadyImage readyImage = {}) : pictures_(idleStem, std::move(readyImage)) {}

    void draw(QPainter& painter, const StarfishPresentation& presentation, const QRectF& rect) const override;

private:
    PlaceholderStarfishRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
