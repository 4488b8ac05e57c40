#pragma once

#include "Characters/Slime/SlimeModel.h"
#include "Runtime/Rendering/GlimmetStateRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Slime's state (GlimmetStateRenderer).
using SlimeRenderer = GlimmetStateRenderer<SlimeState>;

// The placeholder: a green blob with a pale highlight and two eyes, flat at rest, squeezed while held,
// tall in the air and on walls; the pupils look up while it is held.
class PlaceholderSlimeRenderer final : public SlimeRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0, 0.8f, 0.333f); }
    static QColor highlight() { return QColor::fromRgbF(0.45f, 0.95f, 0.62f, 0.7f); }
    // The body's oval in a rectangle (y up, origin at the rectangle's bottom-left corner).
    static QRectF bodyRect(SlimeState state, QSizeF rect);
    void draw(QPainter& painter, SlimeState state, const QRectF& rect) const override;
};

// The Slime's four pictures, each falling back along its chain ("slime-sliding" to "slime-airborne" to
// "slime-idle"), fitted into the grounded part of the rectangle; the placeholder while none is ready.
class PixelArtSlimeRenderer final : public SlimeRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr const char* stainStem = "slime-stain";
    // The pictures the view needs before it takes this renderer.
    static std::vector<std::string> bodyStems();
    // Every picture the Slime and its stains ask for.
    static std::vector<std::string> allStems();

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtSlimeRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, SlimeState state, const QRectF& rect) const override;
    PixelArtImageRef image(SlimeState state) const;
    // Where the picture goes in the rectangle: the grounded draw bounds.
    static QRectF drawBounds(const QRectF& rect);

    const PlaceholderSlimeRenderer& fallback() const { return fallback_; }

private:
    PlaceholderSlimeRenderer fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
