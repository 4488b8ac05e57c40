/*
 * Draws the Starfish either as a vector pentagon or as one pixel-art picture chosen by state and
 * mood. stem maps state and mood to a picture name, and allStems lists every name so the view can
 * check the art exists. pictureRect fits the picture inside the view's rectangle and shakes it
 * when furious. draw looks the stem up in the shared picture set and draws the placeholder when no
 * picture comes back.
 */
#include "Characters/SurfaceCreatures/StarfishRenderers.h"

#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

void PlaceholderStarfishRenderer::draw(QPainter& painter, const StarfishPresentation& presentation,
                                       const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // From here y grows upward, so the vertex at -90° sits 0.08 of the height above the bottom
    // edge and the pentagon stands on a point.
    SurfaceCreatureDrawing::fromBottomLeft(painter, rect);
    painter.setPen(Qt::NoPen);
    const double w = rect.width();
    const double h = rect.height();
    QPolygonF pentagon;
    // Five vertices 72° apart on an ellipse about the centre; at 104 × 80 its radii are 43.68 and
    // 33.6.
    for (double degrees : {-90.0, -18.0, 54.0, 126.0, 198.0}) {
        const double theta = degrees * std::numbers::pi / 180;
        pentagon << QPointF(w / 2 + 0.42 * w * std::cos(theta), h / 2 + 0.42 * h * std::sin(theta));
    }
    painter.setBrush(body());
    painter.drawPolygon(pentagon);
    // Either the blinking state or the blinking mood shuts both eyes to 2-point slits.
    const bool blinking =
        presentation.state == StarfishState::blinking || presentation.mood == StarfishMood::blinking;
    const double eyeHeight = blinking ? 2 : 8;
    painter.setBrush(Qt::black);
    // Each eye is 8 wide with a 6-point gap either side of the centre line, and it rises from the
    // centre because y is up.
    painter.drawRect(QRectF(w / 2 - 14, h / 2, 8, eyeHeight));
    painter.drawRect(QRectF(w / 2 + 6, h / 2, 8, eyeHeight));
    painter.restore();
}

std::string PixelArtStarfishRenderer::stem(StarfishState state, StarfishMood mood) {
    // The fall overrides every mood, and calm falls through to the idle picture.
    if (state == StarfishState::falling) return "starfish-falling";
    switch (mood) {
    case StarfishMood::calm: break;
    case StarfishMood::blinking: return "starfish-blink";
    case StarfishMood::suspicious: return "starfish-suspicious";
    case StarfishMood::annoyed: return "starfish-annoyed";
    case StarfishMood::angry: return "starfish-angry";
    case StarfishMood::furious: return "starfish-furious";
    }
    return idleStem;
}

const std::vector<std::string>& PixelArtStarfishRenderer::allStems() {
    static const std::vector<std::string> stems{idleStem,          "starfish-blink", "starfish-suspicious",
                                                "starfish-annoyed", "starfish-angry", "starfish-furious",
                                                "starfish-falling"};
    return stems;
}

QRectF PixelArtStarfishRenderer::pictureRect(QSizeF picture, const StarfishPresentation& presentation,
                                             const QRectF& rect) {
    // A picture with no positive width or height, or a NaN size, fills the whole rectangle instead
    // of being divided by.
    if (!(picture.width() > 0) || !(picture.height() > 0)) return rect;
    const QRectF grounded = SurfaceCreatureDrawing::groundedBounds(rect);
    // The tighter of grounded height and full width wins. With a grounded height of 80, a 32 × 32
    // picture in a 104-wide view scales by min(2.5, 3.25) = 2.5.
    const double scale = std::min(grounded.height() / picture.height(), rect.width() / picture.width());
    const QSizeF drawn = picture * scale;
    // The picture is centred on the whole rectangle, and the grounded bounds only set its scale.
    QRectF r(rect.center().x() - drawn.width() / 2, rect.center().y() - drawn.height() / 2, drawn.width(),
             drawn.height());
    // Only a furious starfish that is not falling shakes. sin(8π·progress) runs four cycles as
    // progress goes from 0 to 1, so at progress 0.0625 the offset is the full +3 points sideways.
    if (presentation.state != StarfishState::falling && presentation.mood == StarfishMood::furious) {
        r.translate(shakeAmplitude * std::sin(8 * std::numbers::pi * presentation.progress), 0);
    }
    return r;
}

void PixelArtStarfishRenderer::draw(QPainter& painter, const StarfishPresentation& presentation,
                                    const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef picture = pictures_.picture(stem(presentation.state, presentation.mood));
    // A null picture reference means nothing could be had for this stem, so the vector starfish is
    // drawn from the same presentation.
    if (!picture) {
        fallback_.draw(painter, presentation, rect);
        return;
    }
    PixelArt::drawFilling(painter, picture->bitmap(),
                          pictureRect(QSizeF(picture->width(), picture->height()), presentation, rect));
}

}  // namespace glimmets
