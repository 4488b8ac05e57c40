/*
 * Implements both survivor and zombie renderers for the two kinds. The placeholder draws the
 * kind's rectangle figure inside a pixel-exact figure scope. The pixel-art renderer resolves a
 * stem through the kind's art sheet and fetches the decoded sprite, falling back to its own
 * placeholder member when the sprite is not ready. allStems replays the art sheet with a probe
 * that reports every name as missing, so each fallback name is collected. Layout chooses between a
 * standing fit against a pose canvas and a grounded fit scaled to a 140 × 168 canvas.
 */
#include "Characters/SurvivorZombie/SurvivorZombieRenderer.h"

#include "Characters/Knight/KnightRenderer.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

#include <algorithm>
#include <set>

namespace glimmets {

template <class Kind>
void PlaceholderSurvivorZombieRenderer<Kind>::draw(QPainter& painter, Profile profile, GlimmetArtVariant, State state,
                                                   double facing, const QRectF& rect) const {
    // Returns before the figure scope is set up, so nothing at all is done with a painter that is
    // not active.
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    Kind::drawPlaceholder(painter, profile, state, rect);
}

template <class Kind>
PixelArtSurvivorZombieRenderer<Kind>::PixelArtSurvivorZombieRenderer(ReadyImage readyImage, HasImage hasImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      hasImage_(hasImage ? std::move(hasImage)
                         : HasImage([](const std::string& stem) { return PixelArt::hasImages({stem}); })) {}

template <class Kind>
std::string PixelArtSurvivorZombieRenderer<Kind>::stem(Profile profile, GlimmetArtVariant variant, State state) const {
    // The art sheet chooses among the pose, the look's base and the original base by asking
    // hasImage_ about each candidate; the string_view is copied because the lookup takes a
    // std::string.
    return Kind::ArtSheet::displayAssetName(profile, variant, state,
                                            [this](std::string_view name) { return hasImage_(std::string(name)); });
}

template <class Kind>
std::vector<std::string> PixelArtSurvivorZombieRenderer<Kind>::allStems(Profile profile) {
    // The art sheet asks for every stand-in in turn when none exists.
    std::set<std::string> asked;
    // The probe records each name it is asked about and answers false, so the art sheet walks its
    // whole fallback chain for every state.
    const GlimmetPoseExists record = [&asked](std::string_view name) {
        asked.emplace(name);
        return false;
    };
    for (GlimmetArtVariant variant : {GlimmetArtVariant::original, GlimmetArtVariant::alternate}) {
        for (State state : Kind::allStates) Kind::ArtSheet::displayAssetName(profile, variant, state, record);
    }
    // The set drops names shared across states or looks, so each stem comes back once, in sorted
    // order.
    return {asked.begin(), asked.end()};
}

template <class Kind>
QSizeF PixelArtSurvivorZombieRenderer<Kind>::sharedPoseCanvas() {
    // Survivors and zombies reuse the knight's canvas, so their poses come out at the knight's
    // scale.
    return PixelArtKnightRenderer::sharedPoseCanvas();
}

template <class Kind>
QRectF PixelArtSurvivorZombieRenderer<Kind>::spriteRect(QSizeF sprite, State state, const QRectF& rect,
                                                        QSizeF poseCanvas) {
    // The profile does not change the layout, only the nudge.
    if (Kind::poseShift(Kind::firstProfile, state).layout == SurvivorZombieLayout::poseCanvas) {
        // Standing fit against the pose canvas; draw passes an empty canvas for a view that does
        // not lock to the shared one.
        return PixelArtPoseFit::standingRect(sprite, rect, poseCanvas);
    }
    // Grounded states (in the hand, in the air, landing) use a sub-rectangle from
    // groundedDrawBounds at occupancy 70/97, placed from the view's bottom left.
    const DesktopRect bounds =
        GlimmetCharacterPanel::groundedDrawBounds({0, 0, rect.width(), rect.height()}, groundedOccupancy);
    const QRectF area = fromBottomLeftOf(rect, bounds.x, bounds.y, bounds.width, bounds.height);
    // The negated tests also catch NaN sizes; such a sprite gets the whole area.
    if (!(sprite.width() > 0) || !(sprite.height() > 0)) return area;
    // The fit is to the 140 × 168 canvas, not to the sprite, so grounded sprites keep one pixel
    // scale: an area of 70 × 168 gives min(0.5, 1) = 0.5, and a 60 × 80 sprite is drawn at 30 ×
    // 40.
    const double scale = std::min(area.width() / groundedCanvasWidth, area.height() / groundedCanvasHeight);
    const QSizeF drawn = sprite * scale;
    // Centred horizontally, with its bottom on the area's bottom edge.
    return {area.left() + (area.width() - drawn.width()) / 2, area.bottom() - drawn.height(), drawn.width(),
            drawn.height()};
}

template <class Kind>
void PixelArtSurvivorZombieRenderer<Kind>::draw(QPainter& painter, Profile profile, GlimmetArtVariant variant,
                                                State state, double facing, const QRectF& rect) const {
    // States the kind draws nothing for return before any image lookup.
    if (!painter.isActive() || Kind::drawsNothing(state)) return;
    const PixelArtImageRef sprite = readyImage_(stem(profile, variant, state));
    // A null reference means the sprite is not decoded yet; only this frame falls back, and the
    // placeholder sets up its own scope.
    if (!sprite) {
        fallback_.draw(painter, profile, variant, state, facing, rect);
        return;
    }
    PixelExactFigureScope scope(painter, facing, rect);
    const SurvivorZombiePoseShift shift = Kind::poseShift(profile, state);
    // After the mirroring, so that a nudge forward follows the facing.
    painter.translate(shift.dx, -shift.dy);
    const QSizeF size(sprite->width(), sprite->height());
    // A view that does not lock to the pose canvas gets an empty size instead of the knight's
    // canvas.
    const QSizeF canvas = PixelArtPoseFit::locksToPoseCanvas(rect) ? sharedPoseCanvas() : QSizeF();
    // The placed rectangle is drawn through the already mirrored and translated painter.
    PixelArt::drawFilling(painter, sprite->bitmap(), spriteRect(size, state, rect, canvas));
}

// Explicit instantiations for both kinds; any other kind would need lines here to link.
template class PlaceholderSurvivorZombieRenderer<SurvivorKind>;
template class PlaceholderSurvivorZombieRenderer<ZombieKind>;
template class PixelArtSurvivorZombieRenderer<SurvivorKind>;
template class PixelArtSurvivorZombieRenderer<ZombieKind>;

}  // namespace glimmets
