/*
 * Draws the squishy desk pets as a flat coloured oval placeholder or as pose images looked up by
 * stem prefix. Each pose maps to an ordered list of stems ending in the idle stem, and draw uses
 * the first one that is ready. With no ready image it falls back to the placeholder; otherwise it
 * mirrors for left facing and scales by a canvas shared by all of a prefix's poses, so the poses
 * keep one scale. That canvas is cached per prefix and recomputed whenever the content-pack index
 * generation changes.
 */
#include "SquishyDeskPetRenderer.h"

#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <map>

namespace glimmets {

void PlaceholderSquishyDeskPetRenderer::draw(QPainter& painter, SquishyDeskPetState, double facing, bool,
                                             const QRectF& rect) const {
    // Returns before save() so that save and restore stay paired.
    if (!painter.isActive()) return;
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, facing, rect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(rect.adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset));
    painter.restore();
}

// Example with prefix "spriggle": idle with closed eyes gives {"spriggle-idle-blink",
// "spriggle-idle"}, and squeezed tries squeeze, then blink, then idle.
std::vector<std::string> PixelArtSquishyDeskPetRenderer::poseStems(const std::string& prefix, SquishyDeskPetState state,
                                                                   bool eyesClosed) {
    const std::string idle = prefix + "-idle";
    switch (state) {
    case SquishyDeskPetState::idle:
        if (eyesClosed) return {prefix + "-idle-blink", idle};
        return {idle};
    case SquishyDeskPetState::squeezed: return {prefix + "-squeeze", prefix + "-idle-blink", idle};
    case SquishyDeskPetState::grabbed: return {prefix + "-grabbed", idle};
    case SquishyDeskPetState::flying: return {prefix + "-flying", idle};
    case SquishyDeskPetState::landing: return {prefix + "-landing", idle};
    }
    // Reached only by values outside the enumeration.
    return {idle};
}

std::vector<std::string> PixelArtSquishyDeskPetRenderer::allStems(const std::string& prefix) {
    std::vector<std::string> stems;
    // The stems follow the order of poseSuffixes.
    for (std::string_view suffix : poseSuffixes) stems.push_back(prefix + std::string(suffix));
    return stems;
}

QSizeF PixelArtSquishyDeskPetRenderer::sharedPoseCanvas(const std::string& prefix) {
    struct Kept {
        QSizeF canvas;
        std::uint64_t packGeneration;
    };
    // Kept per set of installed packs: a pack installed later may bring the art or change its size.
    static std::map<std::string, Kept, std::less<>> canvases;
    const std::uint64_t generation = GlimmetContentPackCacheStore::shared()->indexGeneration();
    auto found = canvases.find(prefix);
    // A cached canvas is reused only while the pack index generation is unchanged.
    if (found != canvases.end() && found->second.packGeneration == generation) return found->second.canvas;
    const QSizeF canvas = currentPoseCanvas(prefix);
    // Replaces any stale entry for the prefix.
    canvases.insert_or_assign(prefix, Kept{canvas, generation});
    return canvas;
}

QSizeF PixelArtSquishyDeskPetRenderer::currentPoseCanvas(const std::string& prefix) {
    // An idle image with a positive width and height defines the canvas.
    if (const PixelArtImageRef idle = PixelArt::image(prefix + "-idle"); idle && idle->width() > 0 && idle->height() > 0) {
        return QSizeF(idle->width(), idle->height());
    }
    // Without one, the canvas comes from the first pose the pixel-art loader finds among all of
    // the prefix's stems.
    return PixelArt::firstPoseCanvas(allStems(prefix), std::nullopt);
}

void PixelArtSquishyDeskPetRenderer::draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
                                          const QRectF& rect) const {
    PixelArtImageRef image;
    for (const std::string& stem : poseStems(stemPrefix_, state, eyesClosed)) {
        // Stops at the first stem whose image is ready, in poseStems order.
        if ((image = PixelArt::readyImage(stem))) break;
    }
    if (!image) {
        // The fallback is called before the painter check below; the placeholder makes its own
        // check.
        fallback_.draw(painter, state, facing, eyesClosed, rect);
        return;
    }
    if (!painter.isActive()) return;
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, facing, rect);
    const QSizeF canvas = sharedPoseCanvas(stemPrefix_);
    // A pose without pixels fills the rectangle; any other stands on its bottom edge, centred, as tall as
    // the canvas is scaled to the rectangle's height.
    PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, canvas, false, true, interpolation_);
    painter.restore();
}

}  // namespace glimmets
