#pragma once

#include "SillyTurtleLook.h"
#include "SillyTurtleRenderer.h"

namespace glimmets {

// A turtle as vector shapes while its sprites are missing or not ready: its look's shapes on the body
// box, squashed by state toward the bottom edge, the action's cue once the pose shows, and the eyes.
// Drawn antialiased on its own; as the pixel-art renderer's fallback it takes that painter's settings.
class PlaceholderSillyTurtleRenderer : public SillyTurtleRenderer {
public:
    explicit PlaceholderSillyTurtleRenderer(const SillyTurtleLook& look) : look_(&look) {}

    void draw(QPainter& painter, const SillyTurtlePresentation& presentation, const QRectF& rect) const override;
    // The drawing from the squash on, with the painter's mirroring and render hints as they are.
    static void drawShapes(QPainter& painter, const SillyTurtleLook& look, const SillyTurtlePresentation& presentation,
                           const QRectF& rect);

    const SillyTurtleLook& look() const { return *look_; }

private:
    const SillyTurtleLook* look_;
};

}  // namespace glimmets
