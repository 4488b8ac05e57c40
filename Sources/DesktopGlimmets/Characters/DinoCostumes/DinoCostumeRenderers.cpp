/*
 * Holds the five costume looks and draws them. The placeholder builds a y-up frame from the view
 * bounds, fills the inset body, turns the moving part about its pivot and draws closed eyes as a
 * line. The pixel-art renderer mirrors once for a left-facing dino, turns the whole frame by the
 * art angle and hands drawing to the walker frames. When no body image is ready, it falls back to
 * the placeholder inside the same mirroring. chooseDinoCostumeRenderer picks between the two by
 * whether the required stems exist.
 */
#include "Characters/DinoCostumes/DinoCostumeRenderers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using Look = DinoCostumeLook;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// of() indexes this array by the enum's value, so each entry's position must match its costume's
// value; fields follow DinoCostumeLook's declaration order.
std::array<DinoCostumeLook, 5> makeAll() {
    const auto grey = [](double level) { return Look::Rgb{level, level, level}; };
    return {{
        {DinoCostume::hatchling, {104, 120}, 0.68, 0, 0, {22, 14}, {true, 0, grey(0.92)},
         {-18, 6, false, 36, 0, 28, 0}, {false, 8, {0.32, 0.62, 0.28}}, 6, 20.0, 8},
        {DinoCostume::longNeck, {104, 156}, 0.42, 0.55, 0.5, {28, 8}, {false, 10, grey(0.35)},
         {-8, 0, false, 16, 0, 0, 0.45}, {false, 6, grey(0.45)}, 0, 8.0, 10},
        {DinoCostume::raptor, {112, 140}, 0.58, 0, 0, {24, 10}, {false, 10, {0.28, 0.45, 0.22}},
         {-4, 8, false, 0, 0.42, 18, 0}, {false, 6, {0.35, 0.55, 0.28}}, 4, 2.0, 8},
        {DinoCostume::triceraTots, {120, 124}, 0.62, 0, 0, {20, 12}, {false, 12, {0.28, 0.48, 0.78}},
         {-28, -36, true, 56, 0, 28, 0}, {true, 0, {0.35, 0.55, 0.85}}, 10, std::nullopt, 0},
        {DinoCostume::rexy, {112, 136}, 0.55, 0, 0, {22, 10}, {false, 12, {0.45, 0.55, 0.28}},
         {-20, 8, false, 44, 0, 32, 0}, {false, 10, {0.5, 0.62, 0.32}}, 4, std::nullopt, 0},
    }};
}

void fill(QPainter& painter, const Look::Shape& shape, const QRectF& rect) {
    painter.setBrush(shape.fill.colour());
    if (shape.oval) {
        painter.drawEllipse(rect);
    } else {
        painter.drawRoundedRect(rect, shape.radius, shape.radius);
    }
}

}  // namespace

const std::array<DinoCostumeLook, 5>& DinoCostumeLook::all() {
    // Built once on first use, so the references that of() hands out, and that renderers and views
    // store, stay valid for the program's life.
    static const std::array<DinoCostumeLook, 5> looks = makeAll();
    return looks;
}

const DinoCostumeLook& DinoCostumeLook::of(DinoCostume costume) { return all()[static_cast<std::size_t>(costume)]; }

WalkerArtStems DinoCostumeLook::artStems() const {
    // Every stem is the species ID plus a fixed suffix, e.g. an ID "x" gives "x-idle",
    // "x-grabbed", and walk frames under "x-walk".
    const std::string id(definition().speciesID);
    return {.idle = id + "-idle",
            .idleBlink = id + "-idle-blink",
            .grabbed = id + "-grabbed",
            .flying = id + "-flying",
            .landing = id + "-landing",
            .walkPrefix = id + "-walk",
            .walkFrameCount = definition().walkFrameCount,
            .nativeFacing = GlimmetArtNativeFacing::screenRight,
            .layout = WalkerArtStems::Layout::groundedFit};
}

void PlaceholderDinoCostumeRenderer::draw(QPainter& painter, const WalkerPresentation& presentation, DinoSway sway,
                                          const QRectF& bounds) const {
    if (!painter.isActive()) return;
    painter.save();
    // y-up points of the view, origin in the bottom-left corner.
    painter.translate(bounds.left(), bounds.bottom());
    painter.scale(1, -1);
    const double width = bounds.width();
    // Facing left mirrors across the view's width: translating by width and then scaling x by -1
    // maps x = 0 to width and width to 0.
    if (presentation.facing < 0) {
        painter.translate(width, 0);
        painter.scale(-1, 1);
    }
    painter.setPen(Qt::NoPen);
    // E.g. the hatchling's 104 × 120 view with inset 22 × 14 gives a body from (22, 14) to (82,
    // 106).
    const QRectF body = QRectF(0, 0, width, bounds.height())
                            .adjusted(look_.bodyInset.width, look_.bodyInset.height, -look_.bodyInset.width,
                                      -look_.bodyInset.height);
    fill(painter, look_.body, body);

    const double midX = body.center().x();
    const double midY = body.center().y();
    const QPointF pivot(midX, midY + look_.pivotAboveMiddle);
    // Translate to the pivot, turn, then translate back, so that only what is drawn after this
    // swings, while the body already drawn stays still.
    painter.translate(pivot);
    painter.rotate(degrees(look_.placeholderAngle(sway)));
    painter.translate(-pivot);
    const Look::PartPlacement& at = look_.partPlacement;
    // In this y-up frame body.bottom() is the body's top edge. E.g. the hatchling places its part
    // from the middle (52, 60), offset by (-18, 6): a 36 × 28 rectangle at (34, 66).
    const QRectF part(midX + at.dx, (at.fromTop ? body.bottom() : midY) + at.dy,
                      at.width + at.widthShareOfBody * body.width(), at.height + at.heightShareOfBody * body.height());
    fill(painter, look_.part, part);
    // Only looks with a closedEyesAboveMiddle draw the line; triceraTots and rexy have none.
    if (presentation.eyesClosed && look_.closedEyesAboveMiddle) {
        painter.setPen(QPen(Qt::black, 2));
        const double y = midY + *look_.closedEyesAboveMiddle;
        painter.drawLine(QPointF(midX - look_.closedEyesHalfWidth, y), QPointF(midX + look_.closedEyesHalfWidth, y));
    }
    painter.restore();
}

PixelArtDinoCostumeRenderer::PixelArtDinoCostumeRenderer(const DinoCostumeLook& look, const WalkerArt& art)
    : look_(look), fallback_(look), frames_(look.artStems(), std::make_unique<PlaceholderDinoCostumeRenderer>(look), art) {}

void PixelArtDinoCostumeRenderer::draw(QPainter& painter, const WalkerPresentation& presentation, DinoSway sway,
                                       const QRectF& bounds) const {
    if (!painter.isActive()) return;
    painter.save();
    if (presentation.facing < 0) {
        // Mirrors about the bounds' centre, mapping each x to 2·cx − x.
        painter.translate(2 * bounds.center().x(), 0);
        painter.scale(-1, 1);
    }
    // Mirrored once, here: the frames and the stand-in are drawn facing right from now on.
    WalkerPresentation facingRight = presentation;
    facingRight.facing = 1;
    // The placeholder draws here already inside the mirror, so it is passed the facing-right copy
    // to keep it from flipping a second time.
    if (!frames_.bodyImage(facingRight)) {
        fallback_.draw(painter, facingRight, sway, bounds);
        painter.restore();
        return;
    }
    const double angle = look_.artAngle(sway);
    // Near-zero angles skip the rotation, leaving a resting frame unturned.
    if (std::abs(angle) > minimumDrawnAngle) {
        // y grows down here, so a turn that is anticlockwise on screen is a negative rotation.
        const QPointF pivot(bounds.center().x(), bounds.bottom() - look_.pivotFraction * bounds.height());
        painter.translate(pivot);
        painter.rotate(-degrees(angle));
        painter.translate(-pivot);
    }
    frames_.draw(painter, facingRight, bounds);
    painter.restore();
}

std::unique_ptr<DinoCostumeRenderer> chooseDinoCostumeRenderer(const DinoCostumeLook& look, const WalkerArt& art) {
    if (art.hasImages(look.artStems().requiredStems())) return std::make_unique<PixelArtDinoCostumeRenderer>(look, art);
    return std::make_unique<PlaceholderDinoCostumeRenderer>(look);
}

}  // namespace glimmets
