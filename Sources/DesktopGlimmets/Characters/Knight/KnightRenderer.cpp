/*
 * Draws the Knight in two ways. The placeholder builds a list of coloured rectangles, a two-stroke
 * sword and a hilt, laid out y up from the rectangle's bottom-left corner, and paints them in list
 * order so later pieces cover earlier ones. The pixel-art renderer takes the first ready sprite
 * along the state's stem chain. When no stem in that chain is ready, it hands the same arguments
 * to its placeholder, so the Knight still appears while art loads. Both draws return at once on an
 * inactive painter and paint inside a PixelExactFigureScope set up from the facing and rectangle.
 */
#include "Characters/Knight/KnightRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace glimmets {

namespace {

// Maps a piece laid out from rect's bottom-left corner, y up, into rect's own y-down coordinates.
QRectF onScreen(const DesktopRect& piece, const QRectF& rect) {
    return fromBottomLeftOf(rect, piece.x, piece.y, piece.width, piece.height);
}

QPointF onScreen(DesktopPoint point, const QRectF& rect) { return fromBottomLeftOf(rect, point.x, point.y); }

// Guarding and both training states narrow the eyes, which halves their height in figure from 4 to
// 2.
bool eyesNarrowed(KnightState state) {
    return state == KnightState::guarding || state == KnightState::trainSlash || state == KnightState::trainBlock;
}

// Every shield is 25 × 31. Investigate and guarding hold it 20 points past the body's left edge,
// and trainBlock moves it to the right edge. Every other state hangs it lower, overlapping the
// left side. Example: with a body at x 30 and y 14, a guarding shield starts at (10, 33).
DesktopRect shieldRect(KnightState state, const DesktopRect& b) {
    switch (state) {
    case KnightState::investigate:
    case KnightState::guarding: return {b.minX() - 20, b.minY() + 19, 25, 31};
    case KnightState::trainBlock: return {b.maxX() - 4, b.minY() + 19, 25, 31};
    default: return {b.minX() - 13, b.minY() + 5, 25, 31};
    }
}

// Shrinks r by dx on each side and dy at top and bottom, keeping its centre; inset(b, 4, 3) on a
// 44 × 46 body gives 36 × 40.
DesktopRect inset(const DesktopRect& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

}  // namespace

// MARK: - Placeholder

DesktopRect PlaceholderKnightRenderer::body(KnightState state, DesktopSize size) {
    // Centres the body horizontally with its bottom 14 up, which leaves exactly the feet's
    // 14-point drop, so the feet touch the bottom edge. Example: width 104 gives x 30. Patrol
    // lifts everything 2 points, to y 16.
    return {size.width / 2 - 22, 14.0 + (state == KnightState::patrol ? 2 : 0), 44, 46};
}

// The tip is placed relative to the body, so it moves with the patrol lift. Rest and trainSlash
// point it low to the right, trainBlock points it up over the body's middle, and the default
// raises it up and right.
DesktopPoint PlaceholderKnightRenderer::swordTip(KnightState state, const DesktopRect& b) {
    switch (state) {
    case KnightState::guarding: return {b.maxX() + 27, b.maxY() + 42};
    case KnightState::trainSlash: return {b.maxX() + 46, b.minY() + 4};
    case KnightState::trainBlock: return {b.midX() + 4, b.maxY() + 28};
    case KnightState::rest: return {b.maxX() + 38, b.minY() + 2};
    case KnightState::wake: return {b.maxX() + 32, b.maxY() + 18};
    case KnightState::victory: return {b.maxX() + 42, b.maxY() + 36};
    default: return {b.maxX() + 38, b.maxY() + 28};
    }
}

// The pieces are painted in push order. The dark body goes first and the armour inset sits on it,
// leaving a 4 × 3 dark border. The helmet starts 2 points below the body's top so the two overlap.
PlaceholderKnightRenderer::Figure PlaceholderKnightRenderer::figure(KnightState state, DesktopSize size) {
    const DesktopRect b = body(state, size);
    Figure f;
    auto& p = f.pieces;
    // Legs and feet.
    p.push_back({dark(), {b.minX() + 5, b.minY() - 11, 12, 17}});
    p.push_back({dark(), {b.maxX() - 17, b.minY() - 11, 12, 17}});
    p.push_back({armour(), {b.minX() + 3, b.minY() - 14, 16, 6}});
    p.push_back({armour(), {b.maxX() - 19, b.minY() - 14, 16, 6}});
    // Body, tabard and its cross.
    p.push_back({dark(), b});
    p.push_back({armour(), inset(b, 4, 3)});
    p.push_back({tabard(), {b.midX() - 11, b.minY() + 5, 22, 27}});
    p.push_back({gold(), {b.midX() - 2, b.minY() + 12, 4, 13}});
    p.push_back({gold(), {b.midX() - 7, b.minY() + 17, 14, 4}});
    // Helmet with face, visor, grille, eyes, plume and highlight.
    const DesktopRect h{b.midX() - 18, b.maxY() - 2, 36, 31};
    p.push_back({dark(), h});
    p.push_back({armour(), inset(h, 3, 3)});
    p.push_back({face(), {h.minX() + 8, h.minY() + 3, 22, 10}});
    p.push_back({dark(), {h.minX() + 4, h.minY() + 12, 28, 4}});
    // Four grille bars, 6 points apart, start 8 points in from the helmet's left edge.
    for (double bar : {8.0, 14.0, 20.0, 26.0}) p.push_back({dark(), {h.minX() + bar, h.minY() + 8, 3, 9}});
    const double eyeHeight = eyesNarrowed(state) ? 2 : 4;
    p.push_back({Qt::black, {h.minX() + 11, h.minY() + 6, 4, eyeHeight}});
    p.push_back({Qt::black, {h.maxX() - 15, h.minY() + 6, 4, eyeHeight}});
    // At rest the plume drops 4 points: the upright shortens from 10 to 6 and the crest sits 4
    // lower.
    const double plumeDrop = state == KnightState::rest ? -4 : 0;
    p.push_back({gold(), {h.midX() - 3, h.maxY(), 6, 10 + plumeDrop}});
    p.push_back({gold(), {h.midX() - 10, h.maxY() + 5 + plumeDrop, 15, 5}});
    p.push_back({highlight(), {h.minX() + 5, h.maxY() - 7, 18, 3}});
    // Shield.
    const DesktopRect s = shieldRect(state, b);
    p.push_back({dark(), s});
    p.push_back({armour(), inset(s, 3, 3)});
    p.push_back({tabard(), {s.midX() - 7, s.midY() - 8, 14, 16}});
    p.push_back({gold(), {s.midX() - 2, s.midY() - 7, 4, 14}});
    p.push_back({gold(), {s.midX() - 6, s.midY() - 2, 12, 4}});
    // Sword.
    const DesktopPoint tip = swordTip(state, b);
    // The dark stroke is 8 wide and the highlight 4 wide, starting 2 points further up and right.
    // Both end at the tip, so a dark rim shows around the highlight.
    f.sword = {Stroke{dark(), {b.maxX() + 2, b.midY() + 2}, tip, 8}, Stroke{highlight(), {b.maxX() + 4, b.midY() + 4}, tip, 4}};
    f.hilt = {gold(), {b.maxX() - 2, b.midY() - 3, 14, 5}};
    return f;
}

// The walk frame is ignored. The figure is built from rect's size, so the body centres on rect's
// width.
void PlaceholderKnightRenderer::draw(QPainter& painter, KnightState state, double facing, int,
                                     const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    const Figure f = figure(state, {rect.width(), rect.height()});
    // Pieces first, then sword, then hilt; the hilt goes last so it covers the sword's base.
    for (const Piece& piece : f.pieces) painter.fillRect(onScreen(piece.rect, rect), piece.colour);
    for (const Stroke& stroke : f.sword) {
        // Square caps extend each stroke by half its width at both ends, giving the blade a blocky
        // tip.
        QPen pen(stroke.colour, stroke.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawLine(onScreen(stroke.from, rect), onScreen(stroke.to, rect));
    }
    painter.fillRect(onScreen(f.hilt.rect, rect), f.hilt.colour);
}

// MARK: - Pixel art

PixelArtKnightRenderer::StemChain PixelArtKnightRenderer::stems(KnightState state, int walkFrame) {
    // Each chain is best first and ends in the idle stem, with at most three entries to fit
    // StemChain<3>. Patrol takes walk frame 01 for any positive walkFrame and 00 otherwise.
    // Victory has no pose of its own and uses idle.
    switch (state) {
    case KnightState::idle:
    case KnightState::victory: return {{idleStem}, 1};
    case KnightState::patrol:
        return {{walkFrame > 0 ? "knight-walk-01" : "knight-walk-00", "knight-patrol", idleStem}, 3};
    case KnightState::investigate: return {{"knight-investigate", idleStem}, 2};
    case KnightState::guarding: return {{"knight-guard", idleStem}, 2};
    case KnightState::trainSlash: return {{"knight-train-slash", idleStem}, 2};
    case KnightState::trainBlock: return {{"knight-train-block", idleStem}, 2};
    case KnightState::recover: return {{"knight-recover", idleStem}, 2};
    case KnightState::landing: return {{"knight-landing", "knight-recover", idleStem}, 3};
    case KnightState::rest: return {{"knight-rest", idleStem}, 2};
    case KnightState::wake: return {{"knight-wake", idleStem}, 2};
    case KnightState::grabbed: return {{"knight-grabbed", idleStem}, 2};
    case KnightState::flying: return {{"knight-flying", idleStem}, 2};
    }
    // Reached only for a value outside the listed states; it falls back to idle alone.
    return {{idleStem}, 1};
}

const std::vector<std::string>& PixelArtKnightRenderer::poseStems() {
    static const std::vector<std::string> stems{
        "knight-idle",    "knight-patrol",  "knight-investigate", "knight-guard",   "knight-train-slash",
        "knight-train-block", "knight-recover", "knight-landing", "knight-rest", "knight-wake",
        "knight-grabbed", "knight-flying",  "knight-walk-00",     "knight-walk-01"};
    return stems;
}

QSizeF PixelArtKnightRenderer::sharedPoseCanvas() {
    // Computed on the first call and kept for the process, so every later call returns the same
    // size.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(poseStems(), std::nullopt);
    return canvas;
}

QRectF PixelArtKnightRenderer::spriteRect(QSizeF sprite, const QRectF& rect, QSizeF poseCanvas) {
    return PixelArtPoseFit::standingRect(sprite, rect, poseCanvas);
}

// An empty lookup is replaced by the loader's ready-image lookup, so readyImage_ is never empty
// when draw calls it.
PixelArtKnightRenderer::PixelArtKnightRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

void PixelArtKnightRenderer::draw(QPainter& painter, KnightState state, double facing, int walkFrame,
                                  const QRectF& rect) const {
    if (!painter.isActive()) return;
    // A null result means no stem in the chain is ready yet; the placeholder then draws the same
    // state and facing.
    const PixelArtImageRef sprite = stems(state, walkFrame).firstReady(readyImage_);
    if (!sprite) {
        fallback_.draw(painter, state, facing, walkFrame, rect);
        return;
    }
    PixelExactFigureScope scope(painter, facing, rect);
    // Tall views fit every sprite against the shared pose canvas, so switching poses keeps one
    // scale. Shorter views pass an empty canvas size instead.
    const bool tall = PixelArtPoseFit::locksToPoseCanvas(rect);
    const QRectF target = spriteRect(QSizeF(sprite->width(), sprite->height()), rect,
                                     tall ? sharedPoseCanvas() : QSizeF());
    PixelArt::drawFilling(painter, sprite->bitmap(), target);
}

std::unique_ptr<KnightRenderer> makeKnightRenderer() {
    // The idle stem is the art makeArtOrPlaceholder is given to choose between the two renderers.
    return makeArtOrPlaceholder<PixelArtKnightRenderer, PlaceholderKnightRenderer>({std::string(PixelArtKnightRenderer::idleStem)});
}

}  // namespace glimmets
