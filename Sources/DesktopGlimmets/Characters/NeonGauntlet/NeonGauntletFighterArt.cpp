/*
 * Shared drawing helpers for the street fighters: measuring a canvas from a stem's image, drawing
 * a pose image mirrored by facing and pinned at the feet, and the placeholder figure that turns
 * bottom-up boxes into Qt rectangles and fills them on one painter.
 */
#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"

#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace glimmets::NeonGauntletFighterArt {

// Falls back when the image is absent or has a zero width or height, so a broken image never
// yields an empty canvas.
QSizeF measuredCanvas(const char* stem, QSizeF fallback) {
    const PixelArtImageRef image = PixelArt::image(stem);
    if (image && image->width() > 0 && image->height() > 0) return QSizeF(image->width(), image->height());
    return fallback;
}

QSizeF sharedCanvas(const char* idleStem, const std::vector<std::string>& poseNames) {
    const QSizeF idle = measuredCanvas(idleStem, QSizeF());
    // An empty fallback is passed above so that a missing idle image is seen here as `isEmpty()`
    // and the pose list is searched instead.
    return idle.isEmpty() ? PixelArt::firstPoseCanvas(poseNames, std::nullopt) : idle;
}

ReadyImage loaderReadyImage() {
    return [](const std::string& stem) { return PixelArt::readyImage(stem); };
}

ReadyImage readyImageOrLoader(ReadyImage readyImage) {
    return readyImage ? std::move(readyImage) : loaderReadyImage();
}

void drawPose(QPainter& painter, const PixelArtImage& image, double facing, const QRectF& rect, QSizeF canvas) {
    // The save and restore around the body keep the mirroring and the render hint from leaking
    // into the caller's painter.
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, facing, rect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    PixelArt::draw(painter, image.bitmap(), rect, PixelArt::Pin::feet, canvas, false, true,
                   PixelArt::Interpolation::high);
    painter.restore();
}

PlaceholderFigure::PlaceholderFigure(QPainter& painter, double facing, const QRectF& rect)
    : cx(rect.center().x()), painter_(painter), frame_(painter, facing, rect), y0_(rect.bottom()) {
    // With the rect's bottom at 100, the body spans 10 to 82 in Qt's y; `headBottom` is 84 above
    // the bottom, 6 below the body's top at 90.
    body = box(cx - 18, 18, 36, 72);
    bodyMidY = 18 + 36;
    headBottom = 18 + 72 - 6;
    head = box(cx - 16, headBottom, 32, 40);
    headMidY = headBottom + 20;
    rounded(body.adjusted(-2, -2, 2, 2), 6, ink());
}

QRectF PlaceholderFigure::box(double x, double bottom, double width, double height) const {
    // Flips y: the top is the rect's bottom minus the distance above it minus the height, e.g.
    // bottom 100, `bottom` 18, height 72 gives a top of 10.
    return QRectF(x, y0_ - bottom - height, width, height);
}

void PlaceholderFigure::rounded(const QRectF& r, double radius, const QColor& colour) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    painter_.fillPath(path, colour);
}

void PlaceholderFigure::oval(const QRectF& r, const QColor& colour) {
    painter_.setBrush(colour);
    painter_.drawEllipse(r);
}

void PlaceholderFigure::fill(const QRectF& r, const QColor& colour) { painter_.fillRect(r, colour); }

}  // namespace glimmets::NeonGauntletFighterArt
