/*
 * Draws the kart either from pixel-art sprites or from plain shapes. Both renderers save and
 * restore the painter and mirror about the rectangle's centre when the kart faces left. The sprite
 * renderer falls back to the idle image and then to the shape renderer.
 */
#include "RaridozOvaRenderer.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace glimmets {

namespace {

void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // A facing of 0 or NaN fails the test, so only a negative facing mirrors.
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

}  // namespace

// MARK: Placeholder

PlaceholderRaridozOvaRenderer::Palette PlaceholderRaridozOvaRenderer::palette() {
    return {QColor::fromRgbF(0.72f, 0.42f, 0.18f), QColor::fromRgbF(0.2f, 0.2f, 0.22f), QColor::fromRgbF(0.15f, 0.15f, 0.15f)};
}

// Vertical scale by state; landing squashes most, to 82% of the height.
double PlaceholderRaridozOvaRenderer::squash(RaridozOvaState state) {
    switch (state) {
    case RaridozOvaState::idle: return 1.0;
    case RaridozOvaState::grabbed: return 0.92;
    case RaridozOvaState::flying: return 0.94;
    case RaridozOvaState::landing: return 0.82;
    }
    // Reached only for a value outside the listed states.
    return 1.0;
}

void PlaceholderRaridozOvaRenderer::draw(QPainter& painter, RaridozOvaState state, double facing,
                                         bool showsRideComposite, const QRectF& r) const {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    mirrorForFacing(painter, facing, r);
    // Squashed about the bottom edge (the view is y down, so the bottom is r.bottom()).
    painter.translate(0, r.bottom());
    painter.scale(1, squash(state));
    painter.translate(0, -r.bottom());

    const Palette colours = palette();
    // The body is inset 8% at each side and 22% at top and bottom: a 156 × 96 rect gives a body of
    // 131.04 × 53.76.
    const QRectF body = r.adjusted(0.08 * r.width(), 0.22 * r.height(), -0.08 * r.width(), -0.22 * r.height());
    painter.setBrush(colours.body);
    painter.drawRoundedRect(body, 6, 6);

    // Wheel diameter is 55% of the body height (29.57 for the example), with the wheels 2 above
    // the bottom and 4 inside each body edge.
    const double d = 0.55 * body.height();
    const double wheelTop = r.bottom() - 2 - d;
    painter.setBrush(colours.wheels);
    painter.drawEllipse(QRectF(body.left() + 4, wheelTop, d, d));
    painter.drawEllipse(QRectF(body.right() - d - 4, wheelTop, d, d));

    if (showsRideComposite) {
        // The head's bottom sits on the body's middle line.
        const double w = 0.24 * body.width();
        const double h = 0.55 * body.height();
        painter.setBrush(colours.passengerHead);
        painter.drawEllipse(QRectF(body.center().x() - 0.12 * body.width(), body.center().y() - h, w, h));
    }
    painter.restore();
}

// MARK: Pixel art

PixelArtRaridozOvaRenderer::PixelArtRaridozOvaRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

const char* PixelArtRaridozOvaRenderer::stateStem(RaridozOvaState state) {
    switch (state) {
    case RaridozOvaState::idle: return idleStem;
    case RaridozOvaState::grabbed: return grabbedStem;
    case RaridozOvaState::flying: return flyingStem;
    case RaridozOvaState::landing: return landingStem;
    }
    // Reached only for a value outside the listed states.
    return idleStem;
}

QRectF PixelArtRaridozOvaRenderer::fittedRect(QSizeF image, const QRectF& rect) {
    if (!(image.width() > 0) || !(image.height() > 0)) return rect;
    // An empty rectangle gives a zero-size rect at its bottom centre.
    if (rect.isEmpty()) return QRectF(rect.x() + rect.width() / 2, rect.bottom(), 0, 0);
    // Example: a 100 × 50 image in a 156 × 96 rect scales by min(1.92, 1.56) = 1.56 to 156 × 78,
    // drawn 78 above the bottom.
    const double scale = std::min(rect.height() / image.height(), rect.width() / image.width());
    const double width = image.width() * scale;
    const double height = image.height() * scale;
    return QRectF(rect.x() + (rect.width() - width) * 0.5, rect.bottom() - height, width, height);
}

void PixelArtRaridozOvaRenderer::draw(QPainter& painter, RaridozOvaState state, double facing,
                                      bool showsRideComposite, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelArtImageRef image = readyImage_(showsRideComposite ? rideStem : stateStem(state));
    // A missing composite or state image falls back to the idle sprite.
    if (!image) image = readyImage_(idleStem);
    painter.save();
    mirrorForFacing(painter, facing, rect);
    if (!image) {
        // Already mirrored: the placeholder draws facing right.
        fallback_.draw(painter, state, 1, showsRideComposite, rect);
    } else {
        const QImage& bitmap = image->bitmap();
        PixelArt::drawFilling(painter, bitmap, fittedRect(QSizeF(bitmap.size()), rect));
    }
    painter.restore();
}

}  // namespace glimmets
