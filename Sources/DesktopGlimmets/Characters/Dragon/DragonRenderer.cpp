/*
 * Implements both Dragon renderers and the factory that chooses between them. The placeholder
 * turns a stage into a back-to-front list of ovals and polylines in y-up points, then draws each
 * through fromBottomLeftOf. The pixel-art renderer looks up its stage's stem, falls back to the
 * egg stem and then to its own placeholder, fits the sprite into the view and adds brows for the
 * fire-breathing adult. Both hand facing to PixelExactFigureScope only for adult stages.
 */
#include "Characters/Dragon/DragonRenderer.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtDrawing.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace glimmets {

namespace {

using Shape = PlaceholderDragonRenderer::Shape;

Shape oval(QColor colour, DesktopRect rect) { return {Shape::Kind::oval, colour, rect, {}, 0, 0}; }

Shape polyline(QColor colour, double width, std::initializer_list<DesktopPoint> points) {
    Shape shape{Shape::Kind::polyline, colour, {}, {}, 0, width};
    // Callers here pass two or four points, within the four slots of Shape::points.
    for (const DesktopPoint& p : points) shape.points[static_cast<std::size_t>(shape.pointCount++)] = p;
    return shape;
}

void appendEgg(std::vector<Shape>& shapes, DragonState state, DesktopSize size) {
    // The egg scales with the area: in 104 × 80 it is 45.76 wide and 49.6 tall, starting at x
    // 29.12 and 8 up.
    const DesktopRect egg{size.width / 2 - 0.22 * size.width, 8, 0.44 * size.width, 0.62 * size.height};
    shapes.push_back(oval(PlaceholderDragonRenderer::body(), egg));
    shapes.push_back(oval(PlaceholderDragonRenderer::belly(), {egg.midX() - 10, egg.midY(), 20, 28}));
    // Grabbed shows the whole egg, as egg does; cracked and eyes add the crack, and only eyes adds
    // the eyes.
    if (state == DragonState::egg || state == DragonState::grabbed) return;
    shapes.push_back(polyline(Qt::black, 2,
                              {{egg.midX(), egg.maxY() - 4}, {egg.midX() - 6, egg.midY() + 8},
                               {egg.midX() + 4, egg.midY() - 6}, {egg.midX(), egg.minY() + 8}}));
    if (state != DragonState::eyes) return;
    shapes.push_back(oval(Qt::white, {egg.midX() - 14, egg.midY() + 4, 10, 10}));
    shapes.push_back(oval(Qt::white, {egg.midX() + 4, egg.midY() + 4, 10, 10}));
    shapes.push_back(oval(Qt::black, {egg.midX() - 11, egg.midY() + 6, 4, 4}));
    shapes.push_back(oval(Qt::black, {egg.midX() + 7, egg.midY() + 6, 4, 4}));
}

void appendBaby(std::vector<Shape>& shapes, bool blinking, DesktopSize size) {
    // The baby and adult have fixed sizes, centred horizontally; only the egg scales.
    const DesktopRect b{size.width / 2 - 28, 6, 56, 52};
    shapes.push_back(oval(PlaceholderDragonRenderer::body(), b));
    shapes.push_back(oval(PlaceholderDragonRenderer::belly(), {b.midX() - 12, b.minY() + 6, 24, 20}));
    // Blinking swaps the round eyes for two flat strokes at the same height.
    if (blinking) {
        shapes.push_back(polyline(Qt::black, 2, {{b.midX() - 14, b.midY() + 8}, {b.midX() - 6, b.midY() + 8}}));
        shapes.push_back(polyline(Qt::black, 2, {{b.midX() + 6, b.midY() + 8}, {b.midX() + 14, b.midY() + 8}}));
    } else {
        shapes.push_back(oval(Qt::black, {b.midX() - 14, b.midY() + 6, 8, 8}));
        shapes.push_back(oval(Qt::black, {b.midX() + 6, b.midY() + 6, 8, 8}));
    }
}

void appendAdult(std::vector<Shape>& shapes, bool firing, DesktopSize size) {
    const DesktopRect b{size.width / 2 - 36, 10, 72, 44};
    shapes.push_back(oval(PlaceholderDragonRenderer::body(), b));
    shapes.push_back(oval(PlaceholderDragonRenderer::belly(), {b.minX() + 8, b.minY() + 6, 36, 16}));
    shapes.push_back(oval(PlaceholderDragonRenderer::adultHead(), {b.maxX() - 18, b.midY(), 28, 22}));
    shapes.push_back(oval(PlaceholderDragonRenderer::adultEye(), {b.maxX() - 8, b.midY() + 6, 10, 10}));
    if (firing) shapes.push_back(polyline(Qt::black, 3, {{b.maxX() - 10, b.midY() + 17}, {b.maxX() + 1, b.midY() + 12}}));
}

}  // namespace

// MARK: - Placeholder

std::vector<Shape> PlaceholderDragonRenderer::figure(DragonState state, DesktopSize size) {
    std::vector<Shape> shapes;
    // Every state is listed and there is no default, so a new state would leave the list empty
    // until it is added here.
    switch (state) {
    case DragonState::egg:
    case DragonState::grabbed:
    case DragonState::cracked:
    case DragonState::eyes: appendEgg(shapes, state, size); break;
    case DragonState::baby:
    case DragonState::blinking: appendBaby(shapes, state == DragonState::blinking, size); break;
    case DragonState::adult:
    case DragonState::adultFire: appendAdult(shapes, state == DragonState::adultFire, size); break;
    }
    return shapes;
}

void PlaceholderDragonRenderer::draw(QPainter& painter, DragonState state, double facing, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // Stages other than the adult pass facing 1, so they never turn.
    PixelExactFigureScope scope(painter, turns(state) ? facing : 1, rect);
    for (const Shape& shape : figure(state, {rect.width(), rect.height()})) {
        if (shape.kind == Shape::Kind::oval) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.colour);
            painter.drawEllipse(fromBottomLeftOf(rect, shape.rect.x, shape.rect.y, shape.rect.width, shape.rect.height));
            continue;
        }
        painter.setPen(QPen(shape.colour, shape.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The path starts at the first point and runs through the rest, up to pointCount.
        QPainterPath path(fromBottomLeftOf(rect, shape.points[0].x, shape.points[0].y));
        for (int i = 1; i < shape.pointCount; ++i) {
            const DesktopPoint p = shape.points[static_cast<std::size_t>(i)];
            path.lineTo(fromBottomLeftOf(rect, p.x, p.y));
        }
        painter.drawPath(path);
    }
}

// MARK: - Pixel art

const char* PixelArtDragonRenderer::stem(DragonState state) {
    switch (state) {
    case DragonState::egg:
    case DragonState::grabbed: return eggStem;
    case DragonState::cracked: return "dragon-egg-cracked";
    case DragonState::eyes: return "dragon-egg-eyes";
    case DragonState::baby: return "dragon-baby";
    case DragonState::blinking: return "dragon-baby-blink";
    case DragonState::adult:
    case DragonState::adultFire: return "dragon-adult";
    }
    // Reached only for a value outside the enum; the egg stands in.
    return eggStem;
}

const std::vector<std::string>& PixelArtDragonRenderer::stageStems() {
    // Built once, on the first call; eight states share six stems, egg with grabbed and adult with
    // adultFire.
    static const std::vector<std::string> stems{"dragon-egg",  "dragon-egg-cracked", "dragon-egg-eyes",
                                                "dragon-baby", "dragon-baby-blink",  "dragon-adult"};
    return stems;
}

QRectF PixelArtDragonRenderer::spriteRect(QSizeF sprite, const QRectF& rect) {
    // Qt's rectangle is y down, so 18 comes off the top and 4 off each of the other edges.
    const QRectF area = rect.adjusted(4, 18, -4, -4);
    // Written as !(x > 0) so NaN sizes also take the empty branch: a zero-size rectangle at the
    // area's bottom centre.
    if (!(sprite.width() > 0) || !(sprite.height() > 0) || !(area.width() > 0) || !(area.height() > 0)) {
        return QRectF(area.center().x(), area.bottom(), 0, 0);
    }
    // Example: a 104 × 80 rect gives a 96 × 58 area at (4, 18); a 32 × 32 sprite scales by 1.8125
    // to 58 × 58 and is placed at (23, 18).
    const double scale = std::min(area.width() / sprite.width(), area.height() / sprite.height());
    const QSizeF drawn(sprite.width() * scale, sprite.height() * scale);
    return QRectF(area.center().x() - drawn.width() / 2, area.bottom() - drawn.height(), drawn.width(), drawn.height());
}

PixelArtDragonRenderer::PixelArtDragonRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

void PixelArtDragonRenderer::draw(QPainter& painter, DragonState state, double facing, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // The stage's own stem comes first, then the egg; for the egg stages both entries are the same
    // stem.
    const PixelArtStemChain<2> chain{{stem(state), eggStem}, 2};
    const PixelArtImageRef sprite = chain.firstReady(readyImage_);
    // With neither ready, the placeholder draws this frame; the next draw looks the art up again.
    if (!sprite) {
        fallback_.draw(painter, state, facing, rect);
        return;
    }
    PixelExactFigureScope scope(painter, turns(state) ? facing : 1, rect);
    PixelArt::drawFilling(painter, sprite->bitmap(), spriteRect(QSizeF(sprite->width(), sprite->height()), rect));
    if (state != DragonState::adultFire) return;
    // Brow width is 2.5 % of the rect's width, at least 2: 2.6 for a 104-wide view.
    const double width = std::max(0.025 * rect.width(), 2.0);
    painter.setPen(QPen(browColour(), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Brow fractions are scaled by the rect's size, and the brows are drawn while the figure scope
    // is still alive.
    for (const auto& stroke : brows) {
        painter.drawLine(fromBottomLeftOf(rect, stroke[0].x * rect.width(), stroke[0].y * rect.height()),
                         fromBottomLeftOf(rect, stroke[1].x * rect.width(), stroke[1].y * rect.height()));
    }
}

std::unique_ptr<DragonRenderer> makeDragonRenderer() {
    return makeArtOrPlaceholder<PixelArtDragonRenderer, PlaceholderDragonRenderer>(PixelArtDragonRenderer::stageStems());
}

}  // namespace glimmets
