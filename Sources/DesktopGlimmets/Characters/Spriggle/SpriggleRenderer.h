#pragma once

#include "Characters/Spriggle/SpriggleModel.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"

#include <array>
#include <string>
#include <string_view>

namespace glimmets {

// Draws Spriggle in a rectangle of the painter (y down), standing on its bottom edge, mirrored when it
// faces left.
class SpriggleRenderer {
public:
    virtual ~SpriggleRenderer() = default;
    virtual void draw(QPainter& painter, SpriggleState state, double facing, bool eyesClosed,
                      const QRectF& rect) const = 0;
};

// The olive oval, whatever the state: what shows while the clay art is missing or not ready.
class PlaceholderSpriggleRenderer final : public SpriggleRenderer {
public:
    static QColor olive() { return QColor::fromRgbF(0.45f, 0.55f, 0.22f, 1.0f); }

    void draw(QPainter& painter, SpriggleState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;

private:
    PlaceholderSquishyDeskPetRenderer oval_{olive()};
};

// The clay art: the squishy pets' pose images under Spriggle's stems, scaled smoothly (soft clay, not
// pixel art). A walk glides in the idle pose.
class ClaySpriggleRenderer final : public SpriggleRenderer {
public:
    static constexpr std::string_view stemPrefix = "spriggle";
    static constexpr std::array<std::string_view, 5> stems{"spriggle-idle", "spriggle-idle-blink", "spriggle-grabbed",
                                                           "spriggle-flying", "spriggle-landing"};

    void draw(QPainter& painter, SpriggleState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;

    // The squishy pose the state is drawn in.
    static SquishyDeskPetState pose(SpriggleState state);
    // The canvas every pose is scaled by (the idle image's size, computed once).
    static QSizeF sharedPoseCanvas() { return PixelArtSquishyDeskPetRenderer::sharedPoseCanvas(std::string(stemPrefix)); }
    const PixelArtSquishyDeskPetRenderer& art() const { return art_; }

private:
    PixelArtSquishyDeskPetRenderer art_{std::string(stemPrefix), PlaceholderSquishyDeskPetRenderer(PlaceholderSpriggleRenderer::olive()),
                                        PixelArt::Interpolation::high};
};

}  // namespace glimmets
