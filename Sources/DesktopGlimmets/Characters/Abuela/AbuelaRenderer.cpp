/*
 * Builds Abuela's two renderers and the factory that picks between them. The placeholder turns a
 * state into rounded rects and ovals laid out around one body box, plus a vertical squash factor,
 * and hands both to the shared standing-figure drawing together with the view clock's uptime. The
 * pixel-art renderer maps a figure to a chain of up to three art stems tried in order, each chain
 * ending in the idle stem. The factory takes pixel art when the idle stem's art exists, else the
 * placeholder.
 */
#include "Characters/Abuela/AbuelaRenderer.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>


namespace glimmets {

namespace {

using Shape = PlaceholderAbuelaRenderer::Shape;
using Kind = PlaceholderAbuelaRenderer::ShapeKind;

}  // namespace

// MARK: - Placeholder

double PlaceholderAbuelaRenderer::stateFactor(AbuelaState state) {
    // Below 1 squashes her about the bottom centre; any state not listed draws at full height.
    switch (state) {
    case AbuelaState::rest: return 0.94;
    case AbuelaState::grabbed: return 0.88;
    case AbuelaState::flying: return 0.92;
    case AbuelaState::landing: return 0.84;
    default: return 1;
    }
}

std::vector<Shape> PlaceholderAbuelaRenderer::shapes(AbuelaState state, bool eyesClosed, double uptime) {
    std::vector<Shape> out;
    out.reserve(12);
    // The body spans x -22 to 22 and y 10 to 46, so every other shape is placed from its edges.
    const DesktopRect body{-22, 10, 44, 36};
    // Pushed first and offset 2 across and 1 along so the dress drawn next covers all but a rim.
    out.push_back({Kind::roundedRect, dressShadow(), {-20, 9, 44, 36}, 10});
    out.push_back({Kind::roundedRect, dress(), body, 10});
    // The head starts at 46 - 6 = 40, overlapping the body by 6, and reaches 74.
    const DesktopRect head{-17, body.maxY() - 6, 34, 34};
    // Drawn before the face and 4 larger, shifted by 2, so hair shows as a rim mostly at the far
    // end (42 to 80).
    out.push_back({Kind::oval, hair(), {head.x - 2, head.y + 2, head.width + 4, head.height + 4}, 0});
    out.push_back({Kind::oval, skin(), head, 0});
    out.push_back({Kind::oval, hair(), {head.midX() - 8, head.maxY() - 6, 16, 14}, 0});
    // Rest always draws closed eyes, whatever the blink flag says.
    PlaceholderFigureParts::appendEyes(out, eyes(), head, eyesClosed || state == AbuelaState::rest);
    if (state == AbuelaState::gesture) out.push_back({Kind::oval, skin(), {body.maxX() - 4, body.midY() + 4, 12, 10}, 0});
    if (state == AbuelaState::attention) {
        out.push_back({Kind::oval, sandal(), {head.maxX() + 2, head.maxY() - 4, 8, 10}, 0});
    }
    // Only wander lifts a stepping shoe.
    PlaceholderFigureParts::appendShoes(out, shoes(), body, state == AbuelaState::wander, uptime);
    return out;
}

void PlaceholderAbuelaRenderer::draw(QPainter& painter, const AbuelaFigure& figure, const QRectF& rect) const {
    StandingFigureDrawing::drawPlaceholder(painter, figure.facing, rect, stateFactor(figure.state),
                                           shapes(figure.state, figure.eyesClosed, GlimmetViewPointer::uptime()));
}

// MARK: - Pixel art

PixelArtAbuelaRenderer::StemChain PixelArtAbuelaRenderer::stems(const AbuelaFigure& figure) {
    switch (figure.state) {
    case AbuelaState::grabbed: {
        // The standard expression's own stem falls back straight to idle; every other expression
        // tries the generic grabbed pose first.
        const char* face = AbuelaGrabbedExpressions::resourceStem(figure.grabbedExpression).data();
        if (figure.grabbedExpression == AbuelaGrabbedExpression::standard) return {{face, idleStem}, 2};
        return {{face, "abuela-grabbed", idleStem}, 3};
    }
    // Without flying art the grabbed pose stands in before idle.
    case AbuelaState::flying: return {{"abuela-flying", "abuela-grabbed", idleStem}, 3};
    case AbuelaState::landing: return {{"abuela-landing", idleStem}, 2};
    case AbuelaState::gesture:
        if (figure.isCatchPresentation) return {{"abuela-catch", idleStem}, 2};
        if (figure.isReconcilePresentation) return {{"abuela-hug", idleStem}, 2};
        // A gesture or attention without its presentation flag falls through to the blink or idle
        // chain below.
        break;
    case AbuelaState::attention:
        if (figure.isWindUpPresentation) return {{"abuela-wind-up", idleStem}, 2};
        break;
    default: break;
    }
    // Blinking is checked only after no state-specific chain applied.
    if (figure.eyesClosed) return {{"abuela-idle-blink", idleStem}, 2};
    return {{idleStem}, 1};
}

const std::vector<std::string>& PixelArtAbuelaRenderer::poseNames() {
    static const std::vector<std::string> names{
        "abuela-idle",    "abuela-idle-blink", "abuela-grabbed", "abuela-grabbed-deadpan-1",
        "abuela-grabbed-expression-intensity-3", "abuela-flying", "abuela-landing", "abuela-catch",
        "abuela-hug",     "abuela-wind-up"};
    return names;
}

std::unique_ptr<AbuelaRenderer> makeAbuelaRenderer() {
    // The idle stem is the only art checked; the other poses fall back along their chains at draw
    // time.
    return makeArtOrPlaceholder<PixelArtAbuelaRenderer, PlaceholderAbuelaRenderer>({std::string(PixelArtAbuelaRenderer::idleStem)});
}

}  // namespace glimmets
