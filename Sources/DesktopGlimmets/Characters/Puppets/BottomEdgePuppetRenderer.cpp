/*
 * Holds two renderers for bottom-edge puppets: a stick-figure placeholder built from the look's
 * colours and body shape, and a pixel-art one that picks an image by state, gag stem and blink,
 * handing off to the placeholder when no image is ready. Both save and restore the painter, mirror
 * when facing left and keep the figure standing on the bottom edge of the bounds.
 */
#include "BottomEdgePuppetRenderer.h"

#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

namespace glimmets {

namespace {

const QColor stickColour = QColor::fromRgbF(0.82f, 0.68f, 0.42f, 1.0f);

}  // namespace

// The vertical scale for each state, applied about the bounds' bottom: landing squashes hardest at
// 0.78, grabbed uses 0.9 and flying 0.93, while resting and returning keep full height.
double PlaceholderBottomEdgePuppetRenderer::squash(BottomEdgePuppetState state) {
    switch (state) {
    case BottomEdgePuppetState::grabbed: return 0.9;
    case BottomEdgePuppetState::flying: return 0.93;
    case BottomEdgePuppetState::landing: return 0.78;
    case BottomEdgePuppetState::edgeIdle:
    case BottomEdgePuppetState::returning: break;
    }
    return 1.0;
}

void PlaceholderBottomEdgePuppetRenderer::draw(QPainter& painter, BottomEdgePuppetState state, double facing,
                                               bool eyesClosed, const std::string&, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    FacingMirror::applyIfFacingLeft(painter, facing, rect);
    const double bottom = rect.bottom();
    // Scaling y about the bottom keeps the feet on the floor: with bottom 80 and landing's 0.78, a
    // point at y 40 moves to 80 − 0.78 × 40 = 48.8.
    painter.translate(0, bottom);
    painter.scale(1, squash(state));
    painter.translate(0, -bottom);

    const double w = rect.width();
    const double h = rect.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(stickColour);
    // The stick is 12% of the width, centred, and rises 42% of the height from the bottom.
    painter.drawRoundedRect(QRectF(rect.center().x() - 0.06 * w, bottom - 0.42 * h, 0.12 * w, 0.42 * h), 2, 2);

    const bool oval = look_->body == BottomEdgePuppetLook::Body::oval;
    // The body starts 34% of the height above the bottom and is 52% tall, so its top is 86% up;
    // the oval spans 64% from 18% and the board 56% from 22%, both centred.
    const QRectF body(rect.left() + (oval ? 0.18 : 0.22) * w, bottom - 0.34 * h - 0.52 * h, (oval ? 0.64 : 0.56) * w,
                      0.52 * h);
    painter.setBrush(look_->bodyColour);
    if (oval) {
        painter.drawEllipse(body);
    } else {
        painter.drawRoundedRect(body, 6, 6);
    }
    if (look_->headColour) {
        // 16 × 14 points, its lower edge 6 points below the body's top.
        painter.setBrush(*look_->headColour);
        painter.drawEllipse(QRectF(body.center().x() - 8, body.top() - 8, 16, 14));
    }
    if (eyesClosed) {
        painter.setPen(QPen(Qt::black, 2));
        // Closed eyes are two 8-point dashes, 4 points apart, drawn 8 points above the body's
        // centre.
        const double y = body.center().y() - 8;
        const double x = body.center().x();
        painter.drawLine(QPointF(x - 10, y), QPointF(x - 2, y));
        painter.drawLine(QPointF(x + 2, y), QPointF(x + 10, y));
    }
    painter.restore();
}

PixelArtImageRef PixelArtBottomEdgePuppetRenderer::bodyImage(BottomEdgePuppetState state, bool eyesClosed,
                                                             const std::string& gagStem) const {
    const std::string idle = look_->stem("-idle");
    switch (state) {
    case BottomEdgePuppetState::grabbed:
    case BottomEdgePuppetState::flying:
    case BottomEdgePuppetState::landing: {
        // Held, flying and landing each try their own pose and fall back to idle, so they never
        // show a gag or a blink.
        const char* suffix = state == BottomEdgePuppetState::grabbed  ? "-grabbed"
                             : state == BottomEdgePuppetState::flying ? "-flying"
                                                                      : "-landing";
        if (PixelArtImageRef image = PixelArt::readyImage(look_->stem(suffix))) return image;
        return PixelArt::readyImage(idle);
    }
    case BottomEdgePuppetState::edgeIdle:
        // The gag image wins only while resting; an empty gag stem, or one not yet ready, falls
        // through to the blink and then idle.
        if (!gagStem.empty()) {
            if (PixelArtImageRef image = PixelArt::readyImage(gagStem)) return image;
        }
        break;
    case BottomEdgePuppetState::returning: break;
    }
    if (eyesClosed) {
        if (PixelArtImageRef image = PixelArt::readyImage(look_->stem("-idle-blink"))) return image;
    }
    // This is null when even idle is not decoded, and draw then uses the placeholder.
    return PixelArt::readyImage(idle);
}

void PixelArtBottomEdgePuppetRenderer::draw(QPainter& painter, BottomEdgePuppetState state, double facing,
                                            bool eyesClosed, const std::string& gagStem, const QRectF& rect) const {
    // The save and restore keep the mirror from leaking into the caller's painter.
    if (!painter.isActive()) return;
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, facing, rect);
    const PixelArtImageRef image = bodyImage(state, eyesClosed, gagStem);
    if (!image) {
        // The mirror is applied already.
        fallback_.draw(painter, state, 1, eyesClosed, gagStem, rect);
    } else {
        PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, std::nullopt, true, false,
                       PixelArt::Interpolation::high);
    }
    painter.restore();
}

}  // namespace glimmets
