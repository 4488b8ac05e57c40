#pragma once

#include "Characters/Hopper/HopperModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Hopper into a rectangle of its view (widget coordinates, y down). Renderers leave the painter
// as they found it and draw nothing on an inactive painter. The Hopper is never mirrored.
class HopperRenderer {
public:
    virtual ~HopperRenderer() = default;
    virtual void draw(QPainter& painter, HopperState state, const QRectF& rect) const = 0;
};

// The placeholder Hopper: a teal oval body with a lighter belly and two eyes looking up while grabbed;
// squashed to 0.82 of its height about the bottom edge while grabbed and landing.
class PlaceholderHopperRenderer final : public HopperRenderer {
public:
    static QColor body() { return QColor(48, 176, 199); }
    static QColor belly() { return QColor(50, 173, 230); }
    static constexpr double bellyOpacity = 0.65;
    static constexpr double squash = 0.82;

    void draw(QPainter& painter, HopperState state, const QRectF& rect) const override;
};

// The Hopper's pictures, one per state (the ball while carried), each falling back to "hopper-idle":
// fitted into the grounded draw bounds when free and into the whole rectangle as a ball, standing on the
// bottom edge, with hard pixel edges; the placeholder while no picture is ready.
class PixelArtHopperRenderer final : public HopperRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* idleStem = "hopper-idle";
    // The picture of a state (the idle one for idle).
    static std::string stem(HopperState state);
    // The four pictures without which a new view draws the placeholder (the ball falls back to idle).
    static std::vector<std::string> requiredStems();
    // Every picture the renderer may ask for.
    static std::vector<std::string> allStems();

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtHopperRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, HopperState state, const QRectF& rect) const override;
    // The picture drawn for a state; none when neither it nor the idle one is ready.
    PixelArtImageRef image(HopperState state) const;

    const PlaceholderHopperRenderer& fallback() const { return fallback_; }

private:
    PlaceholderHopperRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
