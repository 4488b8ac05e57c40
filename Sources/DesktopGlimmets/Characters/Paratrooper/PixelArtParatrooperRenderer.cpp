/*
 * Draws the paratrooper from decoded pixel-art frames, found through a lookup that never waits.
 * Each draw picks the body frame for the state. In flight it falls back to the idle frame;
 * otherwise, or with the canopy missing while parachuting, the placeholder draws instead. Inside a
 * pixel-exact guard the frame is then laid out: squashed toward the bottom edge while landing,
 * under the canopy while parachuting, and grounded in any other state.
 */
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

namespace {

constexpr const char* idleStem = "paratrooper-idle";
constexpr const char* canopyStem = "parachute";
// Through a landing the figure starts 12 % shorter and grows back to full height.
constexpr double landingSquash = 0.12;

bool isInFlight(ParatrooperState state) {
    return state == ParatrooperState::thrown || state == ParatrooperState::falling ||
           state == ParatrooperState::parachuting;
}

// Converts the y-up rect at scale 1 and pins the image by its feet, with no interpolation.
void fit(QPainter& painter, const PixelArtImage& image, const DesktopRect& rect, const QRectF& bounds) {
    PixelArt::draw(painter, image.bitmap(), ParatrooperDrawing::fromBottomLeft(rect, bounds), PixelArt::Pin::feet,
                   std::nullopt, false, false, PixelArt::Interpolation::none);
}

}  // namespace

PixelArtParatrooperRenderer::PixelArtParatrooperRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

// Stowed shares the idle frame; the trailing return covers values outside the listed enumerators.
std::string PixelArtParatrooperRenderer::bodyStem(ParatrooperState state) {
    switch (state) {
    case ParatrooperState::grabbed:
    case ParatrooperState::controlled: return "paratrooper-grabbed";
    case ParatrooperState::thrown:
    case ParatrooperState::falling:
    case ParatrooperState::parachuting: return "paratrooper-airborne";
    case ParatrooperState::landing: return "paratrooper-landing";
    case ParatrooperState::idle:
    case ParatrooperState::stowed: return idleStem;
    }
    return idleStem;
}

PixelArtParatrooperRenderer::ParachuteLayout PixelArtParatrooperRenderer::parachuteLayout(const DesktopRect& rect) {
    const DesktopRect body = GlimmetCharacterPanel::parachuteBodyRect(rect);
    // The canopy spans the full width from the body's top to the rect's top; its height clamps at
    // 0 if the body reaches past the top.
    return {body, DesktopRect{rect.minX(), body.maxY(), rect.width, std::max(0.0, rect.maxY() - body.maxY())}};
}

void PixelArtParatrooperRenderer::draw(QPainter* painter, ParatrooperState state, double landingProgress,
                                       const QRectF& bounds) const {
    if (!ParatrooperDrawing::canDraw(painter)) return;
    PixelArtImageRef body = readyImage_(bodyStem(state));
    // Only flight states borrow the idle frame; a missing grabbed or landing frame goes straight
    // to the placeholder.
    if (!body && isInFlight(state)) body = readyImage_(idleStem);
    if (!body) {
        fallback_.draw(painter, state, landingProgress, bounds);
        return;
    }
    PixelArtImageRef canopy;
    if (state == ParatrooperState::parachuting) {
        canopy = readyImage_(canopyStem);
        if (!canopy) {
            // With no ready canopy, the whole parachuting draw goes to the placeholder, never a
            // body alone.
            fallback_.draw(painter, state, landingProgress, bounds);
            return;
        }
    }

    ParatrooperDrawing::PixelExactScope pixelExact(*painter);
    const DesktopRect rect{0, 0, bounds.width(), bounds.height()};
    const DesktopRect grounded =
        GlimmetCharacterPanel::groundedDrawBounds(rect, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    switch (state) {
    case ParatrooperState::landing: {
        // Clamped into 0..1; a negative or NaN progress counts as 0.
        const double progress = landingProgress >= 0 ? std::min(landingProgress, 1.0) : 0;
        // Scaling about the bottom edge keeps the feet on it. At progress 0.25 the height factor
        // is 1 − 0.12·0.75 = 0.91.
        painter->translate(0, bounds.bottom());
        painter->scale(1, 1 - landingSquash * (1 - progress));
        painter->translate(0, -bounds.bottom());
        fit(*painter, *body, grounded, bounds);
        break;
    }
    case ParatrooperState::parachuting: {
        const ParachuteLayout layout = parachuteLayout(rect);
        // A canopy 1 point tall or less is not drawn.
        if (layout.canopy.height > 1) fit(*painter, *canopy, layout.canopy, bounds);
        fit(*painter, *body, layout.body, bounds);
        break;
    }
    default: fit(*painter, *body, grounded, bounds); break;
    }
}

}  // namespace glimmets
