#pragma once

#include "Characters/Climber/ClimberModel.h"
#include "Runtime/Rendering/GlimmetStateRenderer.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Climber's state (GlimmetStateRenderer); the spider is never mirrored.
using ClimberRenderer = GlimmetStateRenderer<ClimberState>;

// The stand-in spider: a dark round body on eight curved legs, squashed a little per state, with white
// eyes; a pale cocoon over it while cocooning.
class PlaceholderClimberRenderer final : public ClimberRenderer {
public:
    void draw(QPainter& painter, ClimberState state, const QRectF& rect) const override;
    // The web without art: five pale threads fanning out from the top-right corner.
    static void strokeWeb(QPainter& painter, const QRectF& rect);
};

// The spider's four pictures ("spider-walking" the fallback of the others), fitted and standing on the
// bottom; turned a quarter counter-clockwise while climbing, so the feet hold the wall on the right.
class PixelArtClimberRenderer final : public ClimberRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* walkingStem = "spider-walking";
    static std::string stem(ClimberState state);
    // The pictures without which a new view draws the stand-in.
    static std::vector<std::string> allStems();

    explicit PixelArtClimberRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, ClimberState state, const QRectF& rect) const override;
    const PlaceholderClimberRenderer& fallback() const { return fallback_; }

private:
    PlaceholderClimberRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
