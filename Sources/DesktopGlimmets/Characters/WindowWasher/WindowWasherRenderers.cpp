/*
 * Draws the Window Washer in two ways, both working from the same drawing values. The pixel-art
 * renderer picks his picture through a chain of stems per state, mirrors it for his facing, places
 * it in the body's rectangle above the climbed height and tilts it with the wipe stroke. When no
 * picture is ready, it hands the call to the placeholder renderer, which draws him from shapes in
 * a y-up design frame scaled by the display's enlargement. Both renderers share the ladder drawing
 * and the enlargement rule, and both restore the painter before returning.
 */
#include "Characters/WindowWasher/WindowWasherRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace glimmets {

namespace {

using State = WindowWasherState;

// Height of his body in design points; the ladder height adds to this.
constexpr double bodyDesignHeight = 80;
// Multiplied by the stroke in [-1, 1], so the tilt stays within ±0.18 rad.
constexpr double strokeTilt = 0.18;  // rad at a full stroke

// The stems are tried in order and the count says how many are used. Walking, deploying and
// climbing reuse the descending picture. Idle, and any unlisted state, falls to the idle-only
// chain at the end.
PixelArtStemChain<3> chain(State state) {
    switch (state) {
    case State::idle: break;
    case State::walking:
    case State::deploying:
    case State::climbing:
    case State::descending: return {{"washer-descending", "washer-idle"}, 2};
    case State::cleaning: return {{"washer-cleaning", "washer-descending", "washer-idle"}, 3};
    case State::grabbed: return {{"washer-grabbed", "washer-idle"}, 2};
    case State::flying: return {{"washer-flying", "washer-idle"}, 2};
    }
    return {{"washer-idle"}, 1};
}

double radiansToDegrees(double radians) { return radians * 180.0 / 3.14159265358979323846; }

// Mirrors the painter about the vertical line through x.
void mirror(QPainter& painter, double facing, double x) {
    // Facing 0 or more is left as drawn, so zero counts as facing right.
    if (facing >= 0) return;
    painter.translate(x, 0);
    painter.scale(-1, 1);
    painter.translate(-x, 0);
}

// Round caps by default; the squeegee blade asks for square ends.
QPen roundPen(const QColor& colour, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setCapStyle(cap);
    return pen;
}

}  // namespace

double WindowWasherRenderer::enlargement(const WindowWasherDrawing& drawing, const QRectF& rect) {
    // Negative ladder heights count as zero. For example, an 80-point body with a 120-point ladder
    // gives a design height of 200.
    const double design = bodyDesignHeight + (drawing.showsLadder ? std::max(drawing.ladderHeight, 0.0) : 0.0);
    const double enlarged = GlimmetCharacterPanel::enlarged.height / GlimmetCharacterPanel::compact.height;
    // A rectangle tall enough for the enlarged threshold times the design gets the
    // enlarged-to-compact panel height ratio; anything shorter is drawn at 1.
    return rect.height() >= GlimmetCharacterPanel::enlargedScaleThreshold * design ? enlarged : 1.0;
}

void WindowWasherRenderer::drawLadder(QPainter& painter, const QRectF& rect, double height) {
    // y grows upward from the rectangle's bottom edge.
    const double bottom = rect.bottom();
    // Heights under 40, including zero or negative ones, still give a 40-point ladder.
    const double top = std::max(height, 40.0);
    const double midX = rect.center().x();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(roundPen(QColor::fromRgbF(0.62f, 0.42f, 0.2f), 3));
    // The rails stand 16 points either side of the centre, ending 4 points above the bottom edge.
    for (const double x : {midX - 16, midX + 16}) painter.drawLine(QPointF(x, bottom - 4), QPointF(x, bottom - top));
    painter.setPen(roundPen(QColor::fromRgbF(0.78f, 0.55f, 0.28f), 2.5));
    // Rungs start 12 up and repeat every 14 while below top − 4. At top = 40 that gives rungs at
    // 12 and 26 only.
    for (double y = 12; y < top - 4; y += 14) painter.drawLine(QPointF(midX - 16, bottom - y), QPointF(midX + 16, bottom - y));
    painter.restore();
}

void PlaceholderWindowWasherRenderer::draw(QPainter& painter, const WindowWasherDrawing& d, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // k scales both the design and the ladder, so they stay in proportion.
    const double k = enlargement(d, rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The ladder is drawn in widget coordinates, before the flip below.
    if (d.showsLadder) drawLadder(painter, rect, d.ladderHeight * k);
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    const QRectF r(0, 0, rect.width(), rect.height());
    // Lifts the whole body by the scaled climbed height while the ladder shows.
    if (d.showsLadder) painter.translate(0, d.climbed * k);
    // Grabbed and flying squash his height toward the plank.
    const double squash = d.state == State::grabbed ? 0.82 : d.state == State::flying ? 0.9 : 1.0;
    painter.scale(1, squash);
    const QPointF centre(r.center().x(), bodyDesignHeight * k / 2);
    auto rotateAbout = [&](QPointF p, double radians) {
        painter.translate(p);
        painter.rotate(radiansToDegrees(radians));
        painter.translate(-p);
    };
    // The squeegee side tilts about a point right of and above his middle. In this y-up frame, a
    // positive stroke turns counter-clockwise on screen.
    if (d.state == State::cleaning) rotateAbout(centre + QPointF(10, 8), d.wipeStroke * strokeTilt);
    if (d.state == State::flying) rotateAbout(centre, 0.20943951023931953);
    // Mirroring comes after the tilts, so a left-facing washer tilts the other way too.
    mirror(painter, d.facing, r.center().x());
    painter.scale(k, k);
    // The centre is divided by k because the drawing below is in unscaled design points.
    const double mx = r.center().x() / k;
    const double s = d.wipeStroke;

    // Plank.
    painter.setPen(Qt::NoPen);
    const QRectF plank(mx - 28, 8, 56, 8);
    painter.setBrush(QColor::fromRgbF(0.72f, 0.48f, 0.22f));
    painter.drawRoundedRect(plank, 1.5, 1.5);
    painter.setBrush(QColor::fromRgbF(0.52f, 0.32f, 0.14f));
    painter.drawRect(QRectF(plank.left() + 4, plank.center().y() - 1, plank.width() - 8, 2));
    const bool riding = d.state == State::descending || d.state == State::cleaning || d.state == State::grabbed;
    if (!d.showsLadder && riding) {
        painter.setPen(roundPen(QColor::fromRgbF(0.62f, 0.5f, 0.36f), 2));
        // Dividing by k and by the squash undoes both scales, so the ropes reach the view's top
        // edge.
        const double top = r.height() / k / squash;
        painter.drawLine(QPointF(plank.left() + 6, plank.bottom()), QPointF(plank.left() + 6, top));
        painter.drawLine(QPointF(plank.right() - 6, plank.bottom()), QPointF(plank.right() - 6, top));
        painter.setPen(Qt::NoPen);
    }
    // Legs and boots.
    const QColor overalls = QColor::fromRgbF(0.12f, 0.26f, 0.52f);
    const double plankTop = plank.bottom();
    for (const double x : {mx - 10, mx + 2}) {
        painter.setBrush(QColor::fromRgbF(0.16f, 0.16f, 0.16f));
        painter.drawEllipse(QRectF(x - 1, plankTop, 10, 6));
        painter.setBrush(overalls);
        painter.drawEllipse(QRectF(x, plankTop + 3, 8, 14));
    }
    // Torso and bib.
    const QRectF torso(mx - 13, plankTop + 10, 26, 30);
    painter.setBrush(QColor::fromRgbF(0.18f, 0.38f, 0.72f));
    painter.drawEllipse(torso);
    painter.setBrush(overalls);
    painter.drawRect(QRectF(torso.center().x() - 5, torso.top() + 4, 10, 16));
    // Arms and squeegee.
    const QColor skin = QColor::fromRgbF(0.96f, 0.78f, 0.68f);
    painter.setPen(roundPen(skin, 5));
    painter.drawLine(QPointF(torso.left() + 3, torso.bottom() - 6), QPointF(torso.left() - 3, torso.center().y() - 4));
    // The hand reaches out and up as the stroke grows. For example, s = 1 moves it 6 further right
    // and 5 higher than at rest.
    const QPointF hand(torso.right() + 8 + 6 * s, torso.center().y() + 10 + 5 * s);
    painter.drawLine(QPointF(torso.right() - 3, torso.bottom() - 6), hand);
    const QPointF end(hand.x() + 12 + 16 * s, hand.y() + 22 - 8 * std::fabs(s));
    painter.setPen(roundPen(QColor::fromRgbF(0.22f, 0.22f, 0.22f), 4));
    painter.drawLine(hand, end);
    const QPointF along = end - hand;
    const double length = std::hypot(along.x(), along.y());
    // Guards the division that normalises the handle direction.
    if (length > 0) {
        // A vector perpendicular to the handle, 11 points long, so the blade is 22 points across
        // its end.
        const QPointF across(-along.y() / length * 11, along.x() / length * 11);
        painter.setPen(roundPen(QColor::fromRgbF(0.08f, 0.08f, 0.08f), 4, Qt::SquareCap));
        painter.drawLine(end - across, end + across);
    }
    painter.setPen(Qt::NoPen);
    // Head, hard hat and eyes.
    const QRectF head(torso.center().x() - 10, torso.bottom() - 4, 20, 18);
    painter.setBrush(skin);
    painter.drawEllipse(head);
    const QColor hat = QColor::fromRgbF(0.98f, 0.82f, 0.12f);
    painter.setBrush(hat);
    painter.drawEllipse(QRectF(head.center().x() - 11, head.bottom() - 7, 22, 14));
    painter.drawRoundedRect(QRectF(head.center().x() - 16, head.bottom() - 6, 32, 4), 1.5, 1.5);
    painter.setBrush(QColor::fromRgbF(0.82f, 0.62f, 0.08f));
    painter.drawRect(QRectF(head.center().x() - 9, head.bottom() - 3, 18, 3));
    painter.setBrush(Qt::black);
    for (const double x : {head.center().x() - 6, head.center().x() + 3}) painter.drawRect(QRectF(x, head.center().y(), 3, 3));
    painter.restore();
}

// The states without their own chain entry fall back to these.
std::vector<std::string> PixelArtWindowWasherRenderer::requiredStems() {
    return {"washer-idle", "washer-descending", "washer-grabbed", "washer-flying"};
}

// Adds the optional cleaning picture and the splash's stem, for loading lists.
std::vector<std::string> PixelArtWindowWasherRenderer::allStems() {
    std::vector<std::string> stems = requiredStems();
    stems.emplace_back("washer-cleaning");
    stems.emplace_back(splashStem);
    return stems;
}

PixelArtWindowWasherRenderer::PixelArtWindowWasherRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

// Returns the first ready picture in the state's chain, or null when none is ready.
PixelArtImageRef PixelArtWindowWasherRenderer::image(WindowWasherState state) const {
    return chain(state).firstReady(readyImage_);
}

void PixelArtWindowWasherRenderer::draw(QPainter& painter, const WindowWasherDrawing& d, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef picture = image(d.state);
    // Until any picture in the chain is ready, the placeholder draws him.
    if (!picture) {
        fallback_.draw(painter, d, rect);
        return;
    }
    const double k = enlargement(d, rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Mirroring happens before the ladder, which is symmetric about the centre, so only the body
    // visibly flips.
    mirror(painter, d.facing, rect.center().x());
    QRectF body = rect;
    if (d.showsLadder) {
        drawLadder(painter, rect, d.ladderHeight * k);
        // With a zero ladder height the body fills the whole rectangle. Otherwise it takes the
        // bottom 80·k points, raised by climbed·k.
        if (d.ladderHeight > 0) {
            const double bodyHeight = bodyDesignHeight * k;
            body = QRectF(rect.left(), rect.bottom() - d.climbed * k - bodyHeight, rect.width(), bodyHeight);
        }
    }
    if (d.state == State::cleaning) {
        // Counter-clockwise on screen for a positive stroke, as the design's y points up.
        const QPointF pivot(body.center().x() + 10, body.center().y() - 8);
        painter.translate(pivot);
        painter.rotate(-radiansToDegrees(d.wipeStroke * strokeTilt));
        painter.translate(-pivot);
    }
    PixelArtStatePictures::drawFitted(painter, *picture, body);
    painter.restore();
}

}  // namespace glimmets
