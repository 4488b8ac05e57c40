/*
 * Draws the Octopus in two ways: as stacked filled rectangles laid out from the bounds'
 * bottom-left, or from a sprite picked by state, with the rectangle drawing as the fallback when
 * no stem in the state's chain is ready. Pieces are built as plain lists of colour and rectangle
 * and filled in order, so later pieces cover earlier ones. The pixel-art map overlay and the
 * placeholder's held map both come from appendMap. makeOctopusRenderer picks between the two
 * renderers when a view is made.
 */
#include "Characters/Octopus/OctopusRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

namespace glimmets {

namespace {

const QColor eyeWhite = QColor::fromRgbF(0.92f, 0.91f, 0.78f);
const QColor highlight = QColor::fromRgbF(0.50f, 0.90f, 0.87f);
const QColor paper = QColor::fromRgbF(0.89f, 0.73f, 0.48f);
const QColor ink = QColor::fromRgbF(0.34f, 0.21f, 0.14f);
const QColor mapShadow = QColor::fromRgbF(0.08f, 0.09f, 0.16f);
const QColor hatCloth = QColor::fromRgbF(0.12f, 0.17f, 0.31f);
const QColor hatBand = QColor::fromRgbF(0.63f, 0.17f, 0.12f);

// Moves every side out by `by`, and a negative value shrinks it; for example grown({10, 10, 76,
// 25}, -5) gives {15, 15, 66, 15}.
DesktopRect grown(const DesktopRect& r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The map sheet with its edge (grown by 2) in `edge`, the paper and the two ink marks.
void appendMap(std::vector<OctopusRenderer::Piece>& out, const DesktopRect& sheet, const QColor& edge) {
    // The edge goes first and is 2 points larger, so the paper leaves a 2-point border of edge
    // colour.
    out.push_back({edge, grown(sheet, 2)});
    out.push_back({paper, sheet});
    // The ink marks are offset from the sheet's bottom-left corner (y up).
    out.push_back({ink, {sheet.minX() + 6, sheet.minY() + 9, 14, 3}});
    out.push_back({ink, {sheet.minX() + 18, sheet.minY() + 19, 4, 4}});
}

void fill(QPainter& painter, const std::vector<OctopusRenderer::Piece>& pieces, const QRectF& rect) {
    for (const auto& piece : pieces) {
        // Piece rectangles are y-up from the bounds' bottom-left and are converted into `rect`'s
        // y-down coordinates here.
        painter.fillRect(fromBottomLeftOf(rect, piece.rect.x, piece.rect.y, piece.rect.width, piece.rect.height),
                         piece.colour);
    }
}

}  // namespace

std::vector<OctopusRenderer::Piece> OctopusRenderer::mapOverlay(const DesktopRect& bounds) {
    std::vector<Piece> out;
    // Sheet 29 × 34, with its left side 42 points in from the right edge and its bottom 4 below
    // the middle; in bounds {0, 0, 104, 80} the sheet sits at x 62, y 36.
    appendMap(out, {bounds.maxX() - 42, bounds.midY() - 4, 29, 34}, mapShadow);
    return out;
}

// MARK: - Placeholder

DesktopRect PlaceholderOctopusRenderer::headBox(OctopusState state, DesktopSize size) {
    // Centred horizontally: a width of 100 puts the head at x 3, and its bottom at y 55, or 57
    // while scooting.
    return {size.width / 2 - 47, 55.0 + (state == OctopusState::scoot ? 2 : 0), 94, 78};
}

std::array<DesktopRect, 6> PlaceholderOctopusRenderer::tentacles(OctopusState state, const DesktopRect& head) {
    // `h` lies 11 points below the head's bottom, and each tentacle's y is offset from it.
    const double h = head.minY() - 11;
    const bool reaching = state == OctopusState::tentacleReach || state == OctopusState::swordTug;
    // The leftmost tentacle widens from 37 to 65 points while reaching or tugging the sword.
    return {DesktopRect{head.minX() - 24, h + 15, reaching ? 65.0 : 37.0, 13},
            DesktopRect{head.minX() - 8, h - 4, 37, 14},
            DesktopRect{head.minX() + 20, h - 11, 36, 16},
            DesktopRect{head.midX() + 7, h - 10, 38, 16},
            DesktopRect{head.maxX() - 18, h - 2, 39, 14},
            DesktopRect{head.maxX() + 6, h + 13, 31, 13}};
}

std::vector<OctopusRenderer::Piece> PlaceholderOctopusRenderer::pieces(OctopusState state, DesktopSize size) {
    const DesktopRect hb = headBox(state, size);
    std::vector<Piece> out;
    const auto arms = tentacles(state, hb);
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const DesktopRect& arm = arms[i];
        // Per arm: an outline grown by 4, the arm alternating body and dark colours, then sheen
        // dots every 11 points. An arm at minX 0 and 37 wide gets dots at 7, 18 and 29 (40 is not
        // below 34).
        out.push_back({outline(), grown(arm, 4)});
        out.push_back({i % 2 == 0 ? body() : dark(), arm});
        for (double x = arm.minX() + 7; x < arm.maxX() - 3; x += 11) out.push_back({sheen(), {x, arm.minY() + 3, 4, 4}});
    }
    const double x0 = hb.minX(), y0 = hb.minY(), top = hb.maxY();
    // Two overlapping outline rectangles and then two dark ones form a head with stepped corners;
    // the body colour fills the middle.
    out.push_back({outline(), {x0 + 10, y0 - 4, 74, 86}});
    out.push_back({outline(), {x0 + 2, y0 + 10, 90, 58}});
    out.push_back({dark(), {x0 + 14, y0, 66, 78}});
    out.push_back({dark(), {x0 + 6, y0 + 14, 82, 50}});
    out.push_back({body(), {x0 + 13, y0 + 19, 66, 43}});
    out.push_back({sheen(), {x0 + 18, top - 26, 27, 14}});
    out.push_back({highlight, {x0 + 25, top - 18, 13, 9}});
    out.push_back({highlight, {x0 + 13, top - 36, 8, 7}});
    // Left eye at x0 + 20 and right eye at maxX − 42, which is x0 + 52 for the 94-wide head.
    for (double x : {x0 + 20, hb.maxX() - 42}) {
        out.push_back({outline(), {x - 3, y0 + 17, 24, 28}});
        out.push_back({eyeWhite, {x + 1, y0 + 21, 16, 20}});
        out.push_back({outline(), {x + 8, y0 + 25, 7, 11}});
        out.push_back({Qt::white, {x + 10, y0 + 32, 3, 4}});
    }
    // Startled shows an open square mouth; every other state shows a flat 12 × 3 line.
    if (state == OctopusState::startled) {
        out.push_back({outline(), {hb.midX() - 4, y0 + 7, 8, 8}});
        out.push_back({dark(), {hb.midX() - 2, y0 + 9, 4, 4}});
    } else {
        out.push_back({outline(), {hb.midX() - 6, y0 + 8, 12, 3}});
    }
    if (state == OctopusState::wearingHat) {
        const DesktopRect hat{hb.midX() - 38, top - 2, 76, 25};
        out.push_back({outline(), hat});
        out.push_back({hatCloth, grown(hat, -5)});
        out.push_back({hatBand, {hat.minX() + 19, hat.minY() + 4, 38, 5}});
        out.push_back({eyeWhite, {hat.midX() - 4, hat.midY() + 1, 8, 8}});
        out.push_back({eyeWhite, {hat.midX() - 10, hat.midY(), 20, 3}});
    }
    if (state == OctopusState::holdingMap || state == OctopusState::teasing) {
        // The held map sits 11 points right of the head, edged in outline colour.
        appendMap(out, {hb.maxX() + 11, y0 + 10, 29, 34}, outline());
    }
    return out;
}

void PlaceholderOctopusRenderer::draw(QPainter& painter, OctopusState state, double facing, bool,
                                      const QRectF& rect) const {
    // An inactive painter returns before the figure scope changes any painter state.
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    // Landing squashes about the bottom centre and grabbed stretches about the top centre, so the
    // feet or the top stay in place. Both apply on top of the facing set up by the scope.
    if (state == OctopusState::landing) {
        painter.translate(rect.center().x(), rect.bottom());
        painter.scale(1.08, 0.82);
        painter.translate(-rect.center().x(), -rect.bottom());
    } else if (state == OctopusState::grabbed) {
        painter.translate(rect.center().x(), rect.top());
        painter.scale(0.96, 1.06);
        painter.translate(-rect.center().x(), -rect.top());
    }
    fill(painter, pieces(state, {rect.width(), rect.height()}), rect);
}

// MARK: - Pixel art

PixelArtOctopusRenderer::StemChain PixelArtOctopusRenderer::stems(OctopusState state, bool eyesClosed) {
    // Each chain ends with the idle stem, and flying tries the grabbed sprite second. Only the
    // default states use eyesClosed to try the blink sprite first.
    switch (state) {
    case OctopusState::wearingHat:
    case OctopusState::teasing: return {{"octopus-wearing-hat", idleStem}, 2};
    case OctopusState::grabbed: return {{"octopus-grabbed", idleStem}, 2};
    case OctopusState::flying: return {{"octopus-flying", "octopus-grabbed", idleStem}, 3};
    case OctopusState::landing: return {{"octopus-landing", idleStem}, 2};
    default:
        if (eyesClosed) return {{"octopus-idle-blink", idleStem}, 2};
        return {{idleStem}, 1};
    }
}

const std::vector<std::string>& PixelArtOctopusRenderer::allStems() {
    static const std::vector<std::string> stems{"octopus-idle",    "octopus-idle-blink", "octopus-wearing-hat",
                                                "octopus-grabbed", "octopus-flying",     "octopus-landing"};
    return stems;
}

// An empty lookup is replaced with PixelArt::readyImage, so tests can inject their own.
PixelArtOctopusRenderer::PixelArtOctopusRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

void PixelArtOctopusRenderer::draw(QPainter& painter, OctopusState state, double facing, bool eyesClosed,
                                   const QRectF& rect) const {
    if (!painter.isActive()) return;
    // The first ready stem in the state's chain; when none is ready the placeholder draws the same
    // state.
    const PixelArtImageRef sprite = stems(state, eyesClosed).firstReady(readyImage_);
    if (!sprite) {
        fallback_.draw(painter, state, facing, eyesClosed, rect);
        return;
    }
    PixelExactFigureScope scope(painter, facing, rect);
    const DesktopRect bounds = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // Trims edges whose alpha is below 13; if the crop yields nothing, the uncropped sprite is
    // drawn.
    const PixelArtImageRef cropped = PixelArt::opaqueCropped(sprite, 0, cropMinimumAlpha);
    const PixelArtImageRef& shown = cropped ? cropped : sprite;
    const QRectF target = fromBottomLeftOf(rect, bounds.x, bounds.y, bounds.width, bounds.height);
    PixelArt::draw(painter, shown->bitmap(), target, PixelArt::Pin::feet, std::nullopt, false, false,
                   PixelArt::Interpolation::none);
    // holdingMap uses the idle chain (the default case), so the map is painted over it here.
    if (state == OctopusState::holdingMap) fill(painter, mapOverlay(bounds), rect);
}

std::unique_ptr<OctopusRenderer> makeOctopusRenderer() {
    return makeArtOrPlaceholder<PixelArtOctopusRenderer, PlaceholderOctopusRenderer>({std::string(PixelArtOctopusRenderer::idleStem)});
}

}  // namespace glimmets
