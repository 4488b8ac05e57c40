/*
 * Draws the spider in two ways. The placeholder renderer draws a vector spider in y-up
 * coordinates, squashed and with its legs shifted per state. The pixel-art renderer looks up a
 * picture by the state's stem and falls back to the placeholder when no picture is ready. A
 * climbing picture is turned a quarter about the rectangle's centre; every other picture is fitted
 * into grounded bounds on the rectangle's bottom.
 */
#include "Characters/Climber/ClimberRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace glimmets {

namespace {

// Vertical scale per state: grabbed is flattened most (0.82), flying 0.9, climbing and cocooning
// are unscaled, and every state not listed gets 0.96.
double squash(ClimberState state) {
    switch (state) {
    case ClimberState::grabbed: return 0.82;
    case ClimberState::flying: return 0.9;
    case ClimberState::climbing:
    case ClimberState::cocooning: return 1.0;
    default: return 0.96;
    }
}

// Reach and height added to every leg per state.
std::pair<double, double> legShift(ClimberState state) {
    // Returns (reach, height). Climbing, webbing and cocooning stretch the legs up and out,
    // grabbed pulls them in and down, and flying pushes them far out.
    switch (state) {
    case ClimberState::climbing:
    case ClimberState::webbing:
    case ClimberState::cocooning: return {2, 8};
    case ClimberState::grabbed: return {-6, -8};
    case ClimberState::flying: return {10, 2};
    default: return {0, 0};
    }
}

}  // namespace

void PlaceholderClimberRenderer::draw(QPainter& painter, ClimberState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the rectangle's bottom-left corner; the squash keeps the bottom edge.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    painter.scale(1, squash(state));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0, 0, rect.width(), rect.height());
    const QColor bodyColour = QColor::fromRgbF(0.16f, 0.13f, 0.16f);
    const QColor faceColour = QColor::fromRgbF(0.22f, 0.18f, 0.22f);
    // The body box is inset 28 horizontally and 20 vertically. For 104 × 80 it is (28, 20, 48 ×
    // 40), centred at (52, 40).
    const QRectF b = r.adjusted(28, 20, -28, -20);

    QPen legPen(bodyColour, 4);
    legPen.setCapStyle(Qt::RoundCap);
    painter.setPen(legPen);
    painter.setBrush(Qt::NoBrush);
    const auto [reachAdd, heightAdd] = legShift(state);
    // Per leg pair: the vertical offset from the body centre as a fraction of body height, and a
    // factor on the base reach of 22. Walking, the first pair has y0 = 40 + 0.32·40 = 52.8, reach
    // 22 and tip y 62.8, so the left leg runs from x 34 to x 12.
    constexpr std::array<std::pair<double, double>, 4> legs{{{0.32, 1.0}, {0.12, 1.15}, {-0.08, 1.1}, {-0.28, 0.95}}};
    for (const auto& [f, reachFactor] : legs) {
        const double y0 = b.center().y() + f * b.height() + heightAdd;
        const double reach = 22 * reachFactor + reachAdd;
        // Legs above the body centre end 10 higher (y up) and the others end 10 lower, so the tips
        // splay away from the middle.
        const double tipY = f > 0 ? y0 + 10 : y0 - 10;
        for (const double side : {-1.0, 1.0}) {
            const double x0 = side < 0 ? b.left() + 6 : b.right() - 6;
            const QPointF end(x0 + side * reach, tipY);
            QPainterPath leg(QPointF(x0, y0));
            // The second control point equals the end, so each leg bends near the body and arrives
            // straight at its tip.
            leg.cubicTo(QPointF(x0 + side * 0.55 * reach, y0 + f * b.height() * 0.35), end, end);
            painter.drawPath(leg);
        }
    }

    painter.setPen(Qt::NoPen);
    // The upper ellipse sits above the box centre and the lower one below it, since top() is the
    // lower edge in y-up coordinates. The eyes are drawn on the lower one.
    const QRectF upper(b.left() + 4, b.center().y() + 2, b.width() - 8, 0.52 * b.height());
    const QRectF lower(b.center().x() - 0.36 * b.width(), b.top() + 2, 0.72 * b.width(), 0.52 * b.height());
    painter.setBrush(bodyColour);
    painter.drawEllipse(upper);
    painter.setBrush(faceColour);
    painter.drawEllipse(lower);
    // The cocoon is painted after the body but before the red spot and the eyes, so those stay
    // visible on top of it.
    if (state == ClimberState::cocooning) {
        painter.setBrush(QColor::fromRgbF(0.92f, 0.92f, 0.92f, 0.85f));
        painter.drawEllipse(r.adjusted(18, 8, -18, -8));
    }
    painter.setBrush(QColor(255, 59, 48));
    painter.drawEllipse(QRectF(upper.center().x() - 5, upper.center().y() + 2, 10, 10));
    // Grabbed gives taller pupils (6 against 4). The lift raises them by 2 when grabbed and by 1
    // when flying, upward because y grows up.
    const double pupilHeight = state == ClimberState::grabbed ? 6 : 4;
    const double lift = state == ClimberState::grabbed ? 2 : state == ClimberState::flying ? 1 : 0;
    // Each eye is 11 wide, so the offsets −16 and +5 place the eyes from cx − 16 to cx − 5 and
    // from cx + 5 to cx + 16, mirrored about the lower ellipse's centre.
    for (const double dx : {-16.0, 5.0}) {
        const QRectF eye(lower.center().x() + dx, lower.center().y() + 2, 11, 10);
        painter.setBrush(Qt::white);
        painter.drawEllipse(eye);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(eye.center().x() - 2, eye.center().y() - pupilHeight / 2 + lift, 4, pupilHeight));
    }
    painter.restore();
}

void PlaceholderClimberRenderer::strokeWeb(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setPen(QPen(QColor::fromRgbF(0.95f, 0.95f, 0.95f, 0.7f), 1));
    // In widget coordinates the top-right corner is (right, top); "up" is toward the top.
    const QPointF hub(rect.right() - 8, rect.top() + 8);
    // The threads end along the bottom at left + 12, 26, 40, 54 and 68, at fixed offsets that do
    // not scale with the rectangle.
    for (int k = 0; k <= 4; ++k) painter.drawLine(hub, QPointF(rect.left() + 12 + 14 * k, rect.bottom() - 10));
    painter.restore();
}

std::string PixelArtClimberRenderer::stem(ClimberState state) {
    // Several states share a picture: webbing uses the climbing one, cocooning the grabbed one,
    // and every unlisted state the walking one.
    switch (state) {
    case ClimberState::climbing:
    case ClimberState::webbing: return "spider-climbing";
    case ClimberState::flying: return "spider-flying";
    case ClimberState::grabbed:
    case ClimberState::cocooning: return "spider-grabbed";
    default: return walkingStem;
    }
}

std::vector<std::string> PixelArtClimberRenderer::allStems() {
    // The list is built through stem(), so it names the same four distinct pictures that draw()
    // can ask for.
    return {walkingStem, stem(ClimberState::climbing), stem(ClimberState::grabbed), stem(ClimberState::flying)};
}

PixelArtClimberRenderer::PixelArtClimberRenderer(ReadyImage readyImage)
    : pictures_(walkingStem, std::move(readyImage)) {}

void PixelArtClimberRenderer::draw(QPainter& painter, ClimberState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // When no picture is ready, the placeholder draws the state into the same rectangle.
    const PixelArtImageRef picture = pictures_.picture(stem(state));
    if (!picture) {
        fallback_.draw(painter, state, rect);
        return;
    }
    // The fitted box swaps width and height so that it fills the view after the turn: a 104 × 80
    // view fits the picture into (−40, −52, 80 × 104) around the centre.
    if (state == ClimberState::climbing) {
        painter.save();
        painter.translate(rect.center());
        painter.rotate(-90);  // a quarter turn counter-clockwise on screen
        PixelArtStatePictures::drawFitted(painter, *picture,
                                          QRectF(-rect.height() / 2, -rect.width() / 2, rect.height(), rect.width()));
        painter.restore();
        return;
    }
    // Only the bounds' x, width and height are used; the picture's bottom is placed on the
    // rectangle's bottom edge.
    const DesktopRect target = GlimmetCharacterPanel::groundedDrawBounds(
        {rect.x(), rect.y(), rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // The bounds are measured up from the bottom edge; the view's y grows downward.
    PixelArtStatePictures::drawFitted(painter, *picture,
                                      QRectF(target.x, rect.bottom() - target.height, target.width, target.height));
}

}  // namespace glimmets
