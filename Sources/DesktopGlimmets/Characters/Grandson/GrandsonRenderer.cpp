/*
 * Draws the Grandson either as placeholder shapes or from pixel-art frames. The placeholder builds
 * a list of shapes around a body rectangle and passes it to the shared standing-figure drawing,
 * along with a per-state factor and the figure's facing. A process clock drives the shoe motion.
 * The pixel-art side maps each figure to a chain of stems to try, always ending with the idle
 * stem, and lists the poses it knows. makeGrandsonRenderer passes only the idle stem to
 * makeArtOrPlaceholder, which chooses between the two.
 */
#include "Characters/Grandson/GrandsonRenderer.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QElapsedTimer>
#include <QPainter>


namespace glimmets {

namespace {

using Shape = PlaceholderGrandsonRenderer::Shape;
using Kind = PlaceholderGrandsonRenderer::ShapeKind;

double uptimeSeconds() {
    // The clock starts on the first call, so the uptime counts seconds from that moment.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

DesktopRect moved(const DesktopRect& r, double dx, double dy) { return {r.x + dx, r.y + dy, r.width, r.height}; }

}  // namespace

// MARK: - Placeholder

double PlaceholderGrandsonRenderer::stateFactor(GrandsonState state) {
    // States not listed here, such as play, attention and wander, fall to the default of 1.
    switch (state) {
    case GrandsonState::rest: return 0.94;
    case GrandsonState::checkNoticed:
    case GrandsonState::pleased:
    case GrandsonState::surprised: return 0.97;
    case GrandsonState::grabbed: return 0.88;
    case GrandsonState::flying: return 0.92;
    case GrandsonState::landing: return 0.84;
    default: return 1;
    }
}

std::vector<Shape> PlaceholderGrandsonRenderer::shapes(GrandsonState state, bool eyesClosed, double uptime) {
    std::vector<Shape> out;
    // Shapes use figure coordinates: the body is centred on x = 0 and spans y 12 to 46.
    const DesktopRect body{-20, 12, 40, 34};
    out.push_back({Kind::roundedRect, trousers(), {body.minX() + 6, body.minY() - 2, 28, 16}, 4});
    out.push_back({Kind::roundedRect, shirtShadow(), moved(body, 2, -1), 10});
    out.push_back({Kind::roundedRect, shirt(), body, 10});
    // The head starts at y 42, overlapping the body's top by 4.
    const DesktopRect head{-16, body.maxY() - 4, 32, 32};
    // The back hair is 3 wider on each side and 4 taller than the face, and starts 2 higher in y
    // (-2 + 4).
    out.push_back({Kind::oval, hair(), {head.x - 3, head.y - 2 + 4, head.width + 6, head.height + 4}, 0});
    out.push_back({Kind::oval, face(), head, 0});
    out.push_back({Kind::oval, hair(), {head.midX() - 10, head.maxY() - 8, 20, 12}, 0});
    // The rest state closes the eyes even when the figure is not blinking.
    PlaceholderFigureParts::appendEyes(out, eye(), head, eyesClosed || state == GrandsonState::rest);
    // In play, a face-coloured oval sits at the body's right edge.
    if (state == GrandsonState::play) out.push_back({Kind::oval, face(), {body.maxX() - 4, body.midY() + 4, 12, 10}, 0});
    if (state == GrandsonState::attention) {
        out.push_back({Kind::oval, accent(), {head.maxX() + 2, head.maxY() - 4, 8, 10}, 0});
    }
    // Only wander passes true, so the shoes move with the uptime only while he walks.
    PlaceholderFigureParts::appendShoes(out, shoe(), body, state == GrandsonState::wander, uptime);
    return out;
}

void PlaceholderGrandsonRenderer::draw(QPainter& painter, const GrandsonFigure& figure, const QRectF& rect) const {
    StandingFigureDrawing::drawPlaceholder(painter, figure.facing, rect, stateFactor(figure.state),
                                           shapes(figure.state, figure.eyesClosed, uptimeSeconds()));
}

// MARK: - Pixel art

PixelArtGrandsonRenderer::StemChain PixelArtGrandsonRenderer::stems(const GrandsonFigure& figure) {
    switch (figure.state) {
    // count says how many entries of the chain are used. Flying tries its own frame, then grabbed,
    // then idle, so its count is 3.
    case GrandsonState::grabbed: return {{"grandson-grabbed", idleStem}, 2};
    case GrandsonState::flying: return {{"grandson-flying", "grandson-grabbed", idleStem}, 3};
    case GrandsonState::landing: return {{"grandson-landing", idleStem}, 2};
    case GrandsonState::pleased: return {{"grandson-pleased", idleStem}, 2};
    case GrandsonState::surprised:
        // A surprised figure without a sandal-hit expression shows idle alone.
        if (!figure.sandalHitExpression) return {{idleStem}, 1};
        return {{*figure.sandalHitExpression == GrandsonSandalHitExpression::scorpion ? "grandson-sandal-hit-scorpion"
                                                                                       : "grandson-sandal-hit-prone",
                 idleStem},
                2};
    default:
        if (figure.eyesClosed) return {{"grandson-idle-blink", idleStem}, 2};
        return {{idleStem}, 1};
    }
}

const std::vector<std::string>& PixelArtGrandsonRenderer::sandalHitPoseNames() {
    // Built once from every expression case, in the order the case list gives.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto expression : GrandsonSandalHitExpressions::allCases) {
            out.emplace_back(GrandsonSandalHitExpressions::resourceStem(expression));
        }
        return out;
    }();
    return names;
}

const std::vector<std::string>& PixelArtGrandsonRenderer::poseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"grandson-idle",   "grandson-idle-blink", "grandson-grabbed",
                                     "grandson-flying", "grandson-landing",    "grandson-pleased"};
        // The six named poses come first, followed by every sandal-hit pose.
        for (const auto& stem : sandalHitPoseNames()) out.push_back(stem);
        return out;
    }();
    return names;
}

std::unique_ptr<GrandsonRenderer> makeGrandsonRenderer() {
    return makeArtOrPlaceholder<PixelArtGrandsonRenderer, PlaceholderGrandsonRenderer>({std::string(PixelArtGrandsonRenderer::idleStem)});
}

}  // namespace glimmets
