#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// The light-appearance system colours the figure is painted in.
const QColor red(255, 59, 48);
const QColor orange(255, 149, 0);
const QColor brown(162, 132, 94);
const QColor green(52, 199, 89);
const QColor darkGrey(85, 85, 85);
const QColor white(Qt::white);
const QColor black(Qt::black);

}  // namespace

std::vector<PlaceholderParatrooperRenderer::Piece> PlaceholderParatrooperRenderer::pieces(ParatrooperState state,
                                                                                          double landingProgress) {
    std::vector<Piece> out;
    if (state == ParatrooperState::parachuting) {
        out.push_back({red, {26, 112, 52, 6}});
        out.push_back({red, {20, 106, 64, 6}});
        out.push_back({orange, {28, 100, 48, 6}});
        out.push_back({white, {50, 78, 2, 22}});
        out.push_back({white, {34, 80, 2, 22}});
        out.push_back({white, {68, 80, 2, 22}});
    }

    // Through a landing the torso shortens and the upper body rides up, then settles back.
    const double q = state == ParatrooperState::landing && landingProgress >= 0 ? std::min(landingProgress, 1.0) : 0;
    const double k = 1 - q - 0.45 * std::sin(std::numbers::pi * q);
    const double m = 6 * std::max(k, 0.0);
    const double o = 31 - m + (k <= 0 ? -4 * k : 0);

    // The body first and the head over it: the torso reaches up behind the face, and painted last
    // it would hide the eyes.
    out.push_back({green, {39, o + 9, 26, m + 16}});  // torso
    out.push_back({green, {32, o + 12, 7, 12}});      // left arm
    out.push_back({green, {65, o + 12, 7, 12}});      // right arm
    out.push_back({darkGrey, {42, o, 8, 10}});        // left boot
    out.push_back({darkGrey, {55, o, 8, 10}});        // right boot
    out.push_back({black, {40, o + 36, 24, 6}});      // helmet
    out.push_back({brown, {44, o + 24, 16, 12}});     // face
    out.push_back({black, {48, o + 29, 3, 3}});       // left eye
    out.push_back({black, {55, o + 29, 3, 3}});       // right eye
    if (state == ParatrooperState::grabbed) out.push_back({white, {46, o + 17, 12, 3}});  // harness in the hand
    return out;
}

void PlaceholderParatrooperRenderer::draw(QPainter* painter, ParatrooperState state, double landingProgress,
                                          const QRectF& bounds) const {
    if (!ParatrooperDrawing::canDraw(painter) || !(bounds.width() > 0) || !(bounds.height() > 0)) return;
    const double scale = bounds.width() / designWidth;
    ParatrooperDrawing::PixelExactScope pixelExact(*painter);
    painter->setPen(Qt::NoPen);
    for (const Piece& piece : pieces(state, landingProgress)) {
        painter->fillRect(ParatrooperDrawing::fromBottomLeft(piece.rect, bounds, scale), piece.colour);
    }
}

}  // namespace glimmets
