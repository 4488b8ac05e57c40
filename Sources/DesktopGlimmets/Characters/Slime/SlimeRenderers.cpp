/*
 * Draws the Slime in each of its states, from pixel-art pictures when one is ready and otherwise
 * as a drawn green blob. The pixel-art renderer walks the state's chain of stems in order, takes
 * the first ready image and fits it into the grounded bounds of the rectangle. When no image is
 * ready it hands the same painter, state and rectangle to its placeholder. The placeholder flips
 * the painter so that y grows upward, then sizes its oval by state.
 */
#include "Characters/Slime/SlimeRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QPainter>

namespace glimmets {

namespace {

// Every chain ends in "slime-idle", so any state can fall back to the resting picture; the number
// is how many stems are in use (sliding tries sliding, then airborne, then idle).
PixelArtStemChain<3> chain(SlimeState state) {
    switch (state) {
    case SlimeState::idle: break;
    case SlimeState::grabbed: return {{"slime-grabbed", "slime-idle"}, 2};
    case SlimeState::airborne: return {{"slime-airborne", "slime-idle"}, 2};
    case SlimeState::sliding: return {{"slime-sliding", "slime-airborne", "slime-idle"}, 3};
    }
    // Reached by idle, and by any value outside the enumeration.
    return {{"slime-idle"}, 1};
}

}  // namespace

// Fractions of the rectangle, 0.92 × 0.52 at rest; in a 104 × 80 rectangle, grabbed gives 91.52 ×
// 49.6 and airborne or sliding gives 74.88 × 65.6. The oval is centred horizontally and starts 6
// points above the bottom edge.
QRectF PlaceholderSlimeRenderer::bodyRect(SlimeState state, QSizeF rect) {
    double w = 0.92;
    double h = 0.52;
    if (state == SlimeState::grabbed) {
        w = 0.88;
        h = 0.62;
    } else if (state == SlimeState::airborne || state == SlimeState::sliding) {
        w = 0.72;
        h = 0.82;
    }
    const double width = w * rect.width();
    return {rect.width() / 2 - width / 2, 6, width, h * rect.height()};
}

void PlaceholderSlimeRenderer::draw(QPainter& painter, SlimeState state, const QRectF& rect) const {
    // Returns before save() so that save and restore always stay paired.
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    // With the flip, bodyRect's y-up rectangles can be drawn as they are, and b.top() below is the
    // oval's lowest edge on screen.
    painter.scale(1, -1);
    painter.setPen(Qt::NoPen);
    const QRectF b = bodyRect(state, rect.size());
    painter.setBrush(body());
    painter.drawEllipse(b);
    painter.setBrush(highlight());
    // The highlight is half the body's width and 38% of its height, starting 8% above the oval's
    // lowest edge.
    const double hw = 0.48 * b.width();
    painter.drawEllipse(QRectF(b.center().x() - hw / 2, b.top() + 0.08 * b.height(), hw, 0.38 * b.height()));
    const double eyeBottom = b.center().y() + 0.12 * b.height();
    // While grabbed the pupils sit 3 points higher, because y grows upward here.
    const double lift = state == SlimeState::grabbed ? 3 : 0;
    // Each eye is 13 wide; one spans centre −20 to −7 and the other +6 to +19, which puts the pair
    // about half a point left of centre.
    for (const double x : {b.center().x() - 20, b.center().x() + 6}) {
        const QRectF eye(x, eyeBottom, 13, 15);
        painter.setBrush(Qt::white);
        painter.drawEllipse(eye);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(eye.center().x() - 2.5, eye.center().y() - 3 + lift, 5, 6));
    }
    painter.restore();
}

// Only the body pictures; the stain stem is added by allStems.
std::vector<std::string> PixelArtSlimeRenderer::bodyStems() {
    return {"slime-idle", "slime-grabbed", "slime-airborne", "slime-sliding"};
}

std::vector<std::string> PixelArtSlimeRenderer::allStems() {
    std::vector<std::string> stems = bodyStems();
    stems.emplace_back(stainStem);
    return stems;
}

// An empty function falls back to the pixel-art loader, so readyImage_ is never empty.
PixelArtSlimeRenderer::PixelArtSlimeRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

PixelArtImageRef PixelArtSlimeRenderer::image(SlimeState state) const { return chain(state).firstReady(readyImage_); }

// The grounded bounds are computed in a y-up box at the origin with the 70/97 ratio. They are then
// moved into rect, flipping y: the top is rect.bottom() minus the bounds' maxY.
QRectF PixelArtSlimeRenderer::drawBounds(const QRectF& rect) {
    const DesktopRect grounded =
        GlimmetCharacterPanel::groundedDrawBounds({0, 0, rect.width(), rect.height()}, 70.0 / 97.0);
    return {rect.left() + grounded.x, rect.bottom() - grounded.maxY(), grounded.width, grounded.height};
}

void PixelArtSlimeRenderer::draw(QPainter& painter, SlimeState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef picture = image(state);
    // No stem in the chain is ready yet.
    if (!picture) {
        fallback_.draw(painter, state, rect);
        return;
    }
    PixelArtStatePictures::drawFitted(painter, *picture, drawBounds(rect));
}

}  // namespace glimmets
