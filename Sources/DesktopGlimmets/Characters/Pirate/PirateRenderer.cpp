/*
 * Draws the Pirate either from pixel-art sprites or from a placeholder made of filled rectangles
 * and a sword line. The sprite path tries an ordered chain of names for the state and draws the
 * first ready one, falling back to the placeholder when none is ready. Both paths draw inside a
 * PixelExactFigureScope for the given facing and add the grab sway while grabbed. The placeholder
 * lists its pieces in a y-up figure box and fills them in order, so later pieces cover earlier
 * ones. The factory passes the idle name to makeArtOrPlaceholder to choose between the two
 * renderers.
 */
#include "Characters/Pirate/PirateRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace glimmets {

// MARK: - Grab motion

namespace PirateGrabMotion {

// The sway swings between −11° and +11°, returned in radians; seven swings per unit of phase, zero
// at phase 0.
double angleRadians(double phase) { return std::sin(7 * phase) * 11.0 * std::numbers::pi / 180.0; }

// The height scale runs from 0.885 to 0.975 around 0.93, on a faster cycle than the sway.
double verticalScale(double phase) { return 0.93 + 0.045 * std::sin(10 * phase); }

void apply(QPainter& painter, const QRectF& rect, double phase) {
    // The figure turns and stretches about a point 6 below the rectangle's top centre. Width is
    // scaled by 2 − m, so it grows as height shrinks; at m = 0.93 it is 1.07 wide.
    const double m = verticalScale(phase);
    const QPointF pivot(rect.center().x(), rect.top() + 6);
    painter.translate(pivot);
    // Counter-clockwise on screen for a positive angle (Qt turns clockwise, y down).
    painter.rotate(-angleRadians(phase) * 180.0 / std::numbers::pi);
    painter.scale(2 - m, m);
    painter.translate(-pivot);
}

}  // namespace PirateGrabMotion

// MARK: - Placeholder

bool PlaceholderPirateRenderer::wearsHat(PirateState state) {
    // The hat is missing only while it is stolen or being chased.
    return state != PirateState::hatStolen && state != PirateState::chasing;
}

bool PlaceholderPirateRenderer::holdsMap(PirateState state) {
    // He holds the map only while idle, studying it or swaggering.
    return state == PirateState::idle || state == PirateState::studyingMap || state == PirateState::swagger;
}

// Offsets of the blade's tip from its start, in y-up figure units.
DesktopPoint PlaceholderPirateRenderer::swordReach(PirateState state) {
    switch (state) {
    case PirateState::flourish:
    case PirateState::celebrating: return {26, 56};
    case PirateState::hatStolen:
    case PirateState::mapStolen:
    case PirateState::chasing: return {48, 18};
    case PirateState::swordTug: return {58, 3};
    default: return {39, 36};
    }
}

DesktopRect PlaceholderPirateRenderer::coat(PirateState state) {
    // Striding states raise the coat by 2; the coat is 50 wide and centred on the figure box.
    const bool striding = state == PirateState::swagger || state == PirateState::chasing;
    return {figureBox.width / 2 - 25, striding ? 28.0 : 26.0, 50, 54};
}

DesktopPoint PlaceholderPirateRenderer::swordStart(PirateState state) {
    const DesktopRect c = coat(state);
    // The sword starts 7 right of the coat's right edge and 7 above its middle.
    return {c.maxX() + 7, c.midY() + 7};
}

std::vector<PlaceholderPirateRenderer::Piece> PlaceholderPirateRenderer::pieces(PirateState state, bool eyesClosed) {
    std::vector<Piece> out;
    const double mid = figureBox.width / 2;
    // Legs and boots.
    for (double x : {mid - 19, mid + 4}) {
        // Each leg has a 15 × 28 outline, with a boot 20 wide sticking out 2 on the left.
        out.push_back({outline(), {x, 4, 15, 28}});
        out.push_back({brown(), {x - 2, 4, 20, 10}});
    }
    // The coat over its outline, its panels, buttons, shirt and collar.
    const DesktopRect c = coat(state);
    // The outline runs 6 wider than the coat on each side and 3 beyond it top and bottom, leaving
    // a dark border once the coat covers it.
    out.push_back({outline(), {mid - 31, c.minY() - 3, 62, c.height + 6}});
    out.push_back({navy(), c});
    out.push_back({blue(), {c.minX() + 3, c.minY() + 4, 10, 34}});
    out.push_back({blue(), {c.maxX() - 13, c.minY() + 4, 10, 34}});
    // Buttons go every 12 while they still fit within 42 of the coat's bottom. They are placed at
    // 6, 18 and 30, which gives three pairs, since one at 42 would end at 46.
    for (double y = c.minY() + 6; y + 4 <= c.minY() + 42; y += 12) {
        out.push_back({gold(), {c.minX() + 15, y, 4, 4}});
        out.push_back({gold(), {c.maxX() - 19, y, 4, 4}});
    }
    out.push_back({red(), {mid - 11, c.maxY() - 27, 22, 27}});
    out.push_back({gold(), {mid - 3, c.maxY() - 27, 6, 27}});
    out.push_back({cream(), {mid - 8, c.maxY() - 13, 16, 13}});
    // The head: outline, face, hair at the back, highlight, eye, patch and strap, mouth.
    const DesktopRect head{mid - 28, c.maxY() - 1, 56, 49};
    out.push_back({outline(), {head.minX() - 4, head.minY() - 3, head.width + 8, head.height + 6}});
    out.push_back({skin(), head});
    out.push_back({brown(), {head.minX(), head.minY() + 18, 9, 27}});
    out.push_back({lightSkin(), {head.maxX() - 20, head.minY() + 30, 14, 11}});
    // Closed eyes become a 10 × 2 line in place of the white and pupil.
    if (eyesClosed) {
        out.push_back({outline(), {head.maxX() - 18, head.minY() + 28, 10, 2}});
    } else {
        out.push_back({Qt::white, {head.maxX() - 18, head.minY() + 24, 10, 9}});
        out.push_back({outline(), {head.maxX() - 13, head.minY() + 26, 4, 5}});
    }
    out.push_back({outline(), {head.minX() + 12, head.minY() + 35, 28, 3}});
    out.push_back({outline(), {head.minX() + 18, head.minY() + 22, 18, 13}});
    out.push_back({red(), {head.maxX() - 26, head.minY() + 9, 18, 4}});
    // The tricorn with its band and skull and crossbones.
    if (wearsHat(state)) {
        // The hat is 82 wide, extending 12 past the head on the left, and overlaps the head's top
        // by 1.
        const DesktopRect hat{head.minX() - 12, head.maxY() - 1, 82, 30};
        out.push_back({outline(), hat});
        out.push_back({navy(), {hat.minX() + 2, hat.minY() + 2, hat.width - 4, 8}});
        out.push_back({navy(), {hat.minX() + 20, hat.minY() + 10, hat.width - 40, hat.height - 12}});
        out.push_back({red(), {hat.minX() + 20, hat.minY() + 10, hat.width - 40, 4}});
        out.push_back({cream(), {hat.midX() - 4, hat.minY() + 17, 8, 7}});
        out.push_back({cream(), {hat.midX() - 8, hat.minY() + 15, 16, 2}});
    }
    // The left hand beside the coat, with the map while he roams.
    const DesktopRect hand{c.minX() - 12, c.midY() - 6, 12, 12};
    if (holdsMap(state)) {
        const DesktopRect map{hand.minX() - 10, hand.minY() - 10, 28, 33};
        out.push_back({outline(), {map.minX() - 2, map.minY() - 2, map.width + 4, map.height + 4}});
        out.push_back({parchment(), map});
        out.push_back({brown(), {map.minX() + 5, map.minY() + 8, 12, 3}});
        out.push_back({brown(), {map.minX() + 17, map.minY() + 20, 4, 4}});
    }
    out.push_back({skin(), hand});
    return out;
}

double PlaceholderPirateRenderer::fitScale(DesktopSize bounds) {
    // Zero, negative or NaN sizes fail the comparisons and give a scale of 1.
    if (!(bounds.width > 0) || !(bounds.height > 0)) return 1;
    // The figure is only ever shrunk to fit, either by the width or by the height of the top plus
    // the lift, never enlarged.
    return std::min({1.0, bounds.width / figureBox.width, bounds.height / (figureTop + figureLift)});
}

void PlaceholderPirateRenderer::draw(QPainter& painter, PirateState state, double facing, double phase,
                                     bool eyesClosed, int, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    if (state == PirateState::grabbed) PirateGrabMotion::apply(painter, rect, phase);
    // The landing squash is 108 % wide and 82 % high about the bottom centre.
    if (state == PirateState::landing) {
        painter.translate(rect.center().x(), rect.bottom());
        painter.scale(1.08, 0.82);
        painter.translate(-rect.center().x(), -rect.bottom());
    }
    // The figure box from here on, y up, its bottom-left corner at the origin.
    const double s = fitScale({rect.width(), rect.height()});
    // After these steps the figure box is centred on the rectangle, scaled by s, with its bottom
    // raised figureLift units above the rectangle's bottom.
    painter.translate(rect.center().x(), rect.bottom());
    painter.scale(s, s);
    painter.translate(-figureBox.width / 2, -figureLift);
    // The box spans y from −height to 0, so fromBottomLeftOf puts a piece's y = 0 on the box's
    // bottom edge.
    const QRectF box(0, -figureBox.height, figureBox.width, figureBox.height);
    for (const Piece& piece : pieces(state, eyesClosed)) {
        painter.fillRect(fromBottomLeftOf(box, piece.rect.x, piece.rect.y, piece.rect.width, piece.rect.height),
                         piece.colour);
    }
    const DesktopPoint start = swordStart(state);
    const DesktopPoint reach = swordReach(state);
    const QPointF from = fromBottomLeftOf(box, start.x, start.y);
    const QPointF to = fromBottomLeftOf(box, start.x + reach.x, start.y + reach.y);
    // The sword is stroked 8 wide in the outline colour and then 4 wide in steel, leaving a 2-wide
    // dark edge.
    for (const auto& [colour, width] : {std::pair{outline(), 8.0}, std::pair{steel(), 4.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
    }
    // A 14 × 5 guard and a 5 × 10 grip are centred on the sword's start.
    painter.fillRect(fromBottomLeftOf(box, start.x - 7, start.y - 2.5, 14, 5), gold());
    painter.fillRect(fromBottomLeftOf(box, start.x - 2.5, start.y - 5, 5, 10), gold());
}

// MARK: - Pixel art

PixelArtPirateRenderer::StemChain PixelArtPirateRenderer::stems(PirateState state, bool eyesClosed, int walkFrame) {
    static constexpr const char* walkStems[] = {"pirate-walk-00", "pirate-walk-01", "pirate-walk-02", "pirate-walk-03",
                                                "pirate-walk-04"};
    switch (state) {
    // The walk frame is clamped to 0…4, so any out-of-range frame shows the first or last walk
    // picture. The trailing count gives how many chain entries are used.
    case PirateState::swagger: return {{walkStems[std::clamp(walkFrame, 0, 4)], idleStem}, 2};
    case PirateState::hatStolen:
    case PirateState::mapStolen:
    case PirateState::chasing:
    case PirateState::frustrated: return {{"pirate-hat-stolen", idleStem}, 2};
    case PirateState::grabbed: return {{"pirate-grabbed", idleStem}, 2};
    // Flying tries the kick picture, then the grabbed one, then idle.
    case PirateState::flying: return {{"pirate-grabbed-kick", "pirate-grabbed", idleStem}, 3};
    case PirateState::landing: return {{"pirate-landing", idleStem}, 2};
    default:
        if (eyesClosed) return {{"pirate-idle-blink", idleStem}, 2};
        return {{idleStem}, 1};
    }
}

// The list is built once on first call and returned by reference afterwards.
const std::vector<std::string>& PixelArtPirateRenderer::allStems() {
    static const std::vector<std::string> stems{
        "pirate-idle",    "pirate-idle-blink", "pirate-walk-00", "pirate-walk-01",       "pirate-walk-02", "pirate-walk-03",
        "pirate-walk-04", "pirate-hat-stolen", "pirate-grabbed", "pirate-grabbed-kick", "pirate-landing"};
    return stems;
}

PixelArtPirateRenderer::PixelArtPirateRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

void PixelArtPirateRenderer::draw(QPainter& painter, PirateState state, double facing, double phase, bool eyesClosed,
                                  int walkFrame, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // The first name in the chain with a ready image wins. If none is ready, the placeholder draws
    // this state, including its own landing squash.
    const PixelArtImageRef sprite = stems(state, eyesClosed, walkFrame).firstReady(readyImage_);
    if (!sprite) {
        fallback_.draw(painter, state, facing, phase, eyesClosed, walkFrame, rect);
        return;
    }
    PixelExactFigureScope scope(painter, facing, rect);
    if (state == PirateState::grabbed) PirateGrabMotion::apply(painter, rect, phase);
    const DesktopRect bounds = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // Transparent edges are cropped using the minimum alpha; when cropping returns nothing, the
    // uncropped sprite is drawn.
    const PixelArtImageRef cropped = PixelArt::opaqueCropped(sprite, 0, cropMinimumAlpha);
    const PixelArtImageRef& shown = cropped ? cropped : sprite;
    const QRectF target = fromBottomLeftOf(rect, bounds.x, bounds.y, bounds.width, bounds.height);
    PixelArt::draw(painter, shown->bitmap(), target, PixelArt::Pin::feet, std::nullopt, false, false,
                   PixelArt::Interpolation::none);
}

std::unique_ptr<PirateRenderer> makePirateRenderer() {
    return makeArtOrPlaceholder<PixelArtPirateRenderer, PlaceholderPirateRenderer>({std::string(PixelArtPirateRenderer::idleStem)});
}

}  // namespace glimmets
