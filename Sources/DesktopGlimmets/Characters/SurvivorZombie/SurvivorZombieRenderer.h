#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieKinds.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws a survivor or zombie of one profile, look and state into a view's bounds (Qt coordinates, y
// down), mirrored about the middle when it faces left. Never waits for art; an inactive painter draws
// nothing.
template <class Kind>
class SurvivorZombieRenderer {
public:
    using Profile = typename Kind::Profile;
    using State = typename Kind::State;
    virtual ~SurvivorZombieRenderer() = default;
    virtual void draw(QPainter& painter, Profile profile, GlimmetArtVariant variant, State state, double facing,
                      const QRectF& rect) const = 0;
};

// The stand-in figure from filled rectangles (and the survivor's bat), drawn while a sprite is not ready.
template <class Kind>
class PlaceholderSurvivorZombieRenderer final : public SurvivorZombieRenderer<Kind> {
public:
    using Profile = typename Kind::Profile;
    using State = typename Kind::State;
    void draw(QPainter& painter, Profile profile, GlimmetArtVariant variant, State state, double facing,
              const QRectF& rect) const override;
};

// The sprite the art sheet names for the profile, look and state (its pose, else the look's base, else
// the original base), nudged by the pose table after mirroring. Poses stand on the floor, fitted whole;
// a view 168 points or taller keeps the scale of the knight's shared pose canvas. In the hand, in the air
// and on landing the sprite is grounded at the scale of a 140 × 168 canvas. A sprite not decoded yet
// draws the placeholder for that frame.
template <class Kind>
class PixelArtSurvivorZombieRenderer final : public SurvivorZombieRenderer<Kind> {
public:
    using Profile = typename Kind::Profile;
    using State = typename Kind::State;
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    using HasImage = std::function<bool(const std::string& stem)>;

    // The canvas grounded sprites are scaled to.
    static constexpr double groundedCanvasWidth = 140;
    static constexpr double groundedCanvasHeight = 168;
    static constexpr double groundedOccupancy = 70.0 / 97.0;

    // Without lookups the sprites and their files come from the pixel-art loader.
    explicit PixelArtSurvivorZombieRenderer(ReadyImage readyImage = {}, HasImage hasImage = {});

    std::string stem(Profile profile, GlimmetArtVariant variant, State state) const;
    // Every stem the renderer may ask for a profile, in both looks.
    static std::vector<std::string> allStems(Profile profile);
    // Where a sprite of this size goes for the state (y down, before the nudge); the whole rectangle for
    // a sprite without a size.
    static QRectF spriteRect(QSizeF sprite, State state, const QRectF& rect, QSizeF poseCanvas);
    // The knight's shared pose canvas.
    static QSizeF sharedPoseCanvas();

    const PlaceholderSurvivorZombieRenderer<Kind>& fallback() const { return fallback_; }
    void draw(QPainter& painter, Profile profile, GlimmetArtVariant variant, State state, double facing,
              const QRectF& rect) const override;

private:
    PlaceholderSurvivorZombieRenderer<Kind> fallback_;
    ReadyImage readyImage_;
    HasImage hasImage_;
};

extern template class PlaceholderSurvivorZombieRenderer<SurvivorKind>;
extern template class PlaceholderSurvivorZombieRenderer<ZombieKind>;
extern template class PixelArtSurvivorZombieRenderer<SurvivorKind>;
extern template class PixelArtSurvivorZombieRenderer<ZombieKind>;

using SurvivorRenderer = SurvivorZombieRenderer<SurvivorKind>;
using ZombieRenderer = SurvivorZombieRenderer<ZombieKind>;
using PlaceholderSurvivorRenderer = PlaceholderSurvivorZombieRenderer<SurvivorKind>;
using PlaceholderZombieRenderer = PlaceholderSurvivorZombieRenderer<ZombieKind>;
using PixelArtSurvivorRenderer = PixelArtSurvivorZombieRenderer<SurvivorKind>;
using PixelArtZombieRenderer = PixelArtSurvivorZombieRenderer<ZombieKind>;

}  // namespace glimmets
