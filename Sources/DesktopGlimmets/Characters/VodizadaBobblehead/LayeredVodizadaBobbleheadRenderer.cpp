/*
 * Draws a bobblehead from its decoded art layers. `draw` fetches body, expression head (falling
 * back to neutral), spring and shadow from the ready-image cache. If a needed layer is not ready,
 * it hands the whole frame to the placeholder; otherwise it lays out body, spring and head by the
 * seat and the pose. Shadow and body go through `drawStillLayers`, which keeps a composed
 * device-pixel picture in a mutable member and reuses it while nothing it depends on has changed.
 * A moving skirt is drawn last, turned about its pivot.
 */
#include "LayeredVodizadaBobbleheadRenderer.h"

#include "BobbleheadLiveSeatTuner.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"
#include "CollectibleToyDraw.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtGeometry.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <numbers>

namespace glimmets {

void LayeredVodizadaBobbleheadRenderer::drawStillLayers(QPainter& painter, const PixelArtImage& body,
                                                         const PixelArtImage* shadow,
                                                         const DesktopRect& bodyRect) const {
    QPaintDevice* device = painter.device();
    // Copying a composed picture matches drawing the layers only on a raster engine at full
    // opacity with source-over. In every other case the layers are drawn directly and nothing is
    // cached.
    const bool cacheable = device && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                           painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!cacheable) {
        if (shadow) CollectibleToyDraw::draw(painter, shadow->bitmap(), bodyRect, 1);
        CollectibleToyDraw::draw(painter, body.bitmap(), bodyRect, 1);
        return;
    }
    const qreal ratio = device->devicePixelRatioF();
    const QSize pixels(qCeil(device->width() * ratio), qCeil(device->height() * ratio));
    const QTransform transform = painter.worldTransform();
    const std::uint64_t shadowId = shadow ? shadow->id() : 0;
    // A change in device size, pixel ratio, transform, body rectangle, body image or shadow image
    // rebuilds the picture. A missing shadow counts as id 0.
    if (still_.pixels != pixels || still_.ratio != ratio || still_.transform != transform ||
        still_.bodyRect != bodyRect || still_.bodyId != body.id() || still_.shadowId != shadowId) {
        QImage composed(pixels, QImage::Format_ARGB32_Premultiplied);
        composed.setDevicePixelRatio(ratio);
        composed.fill(Qt::transparent);
        {
            QPainter layers(&composed);
            layers.setRenderHints(painter.renderHints());
            layers.setTransform(transform);
            if (shadow) CollectibleToyDraw::draw(layers, *shadow, bodyRect, 1);
            CollectibleToyDraw::draw(layers, body, bodyRect, 1);
        }
        // Until the next place or size: a view that stands keeps only the part of its composed picture
        // that shows.
        if (shadow) shadow->releaseScaledCopy(false);
        body.releaseScaledCopy(false);
        // Only the painted area of the full-device picture is kept, with its top-left corner as
        // the offset.
        const QRect shows = PixelArt::paintedRect(composed, 1);
        still_ = StillLayers{composed.copy(shows), shows.topLeft(), pixels, ratio, transform, bodyRect, body.id(),
                             shadowId};
        still_.image.setDevicePixelRatio(ratio);
    }
    // If nothing was painted, the kept image is null and there is nothing to copy.
    if (still_.image.isNull()) return;
    painter.save();
    // The offset is in device pixels, so the transform is reset and the offset is divided by the
    // ratio. For example, an offset of (40, 20) at ratio 2 draws at (20, 10).
    painter.resetTransform();
    CollectibleToyDraw::drawInBands(painter, QPointF(still_.offset) / ratio, still_.image);
    painter.restore();
}

bool LayeredVodizadaBobbleheadRenderer::assetsAvailable(const BobbleheadDefinition& definition) {
    const std::vector<std::string> stems = definition.requiredLayerStems();
    return PixelArt::hasImages(std::span<const std::string>(stems));
}

void LayeredVodizadaBobbleheadRenderer::draw(QPainter& painter, const BobbleheadDefinition& definition,
                                             VodizadaBobbleheadExpression expression, double facing,
                                             const BobbleheadGeometryDefinition& geometry,
                                             const BobbleheadPose& pose,
                                             const std::optional<BobbleheadPose>& looseHead,
                                             const DesktopRect& in) const {
    if (!painter.isActive()) return;
    // `beginToy` saves the painter, so each way out of this method below restores it once.
    CollectibleToyDraw::beginToy(painter, facing, in);

    const PixelArtImageRef body = PixelArt::readyImage(definition.bodyBaseStem);
    PixelArtImageRef head = PixelArt::readyImage(VodizadaBobbleheadExpressions::assetStem(expression, definition));
    // If the expression's art is not ready, the neutral head stands in before falling back to the
    // placeholder.
    if (!head) head = PixelArt::readyImage(definition.headNeutralStem);
    const PixelArtImageRef spring = definition.springStem ? PixelArt::readyImage(*definition.springStem) : nullptr;
    // A missing spring image forces the placeholder only for species that name a spring.
    if (!body || !head || (definition.springStem && !spring)) {
        // Already mirrored above.
        fallback.draw(painter, definition, expression, 1, geometry, pose, looseHead, in);
        painter.restore();
        return;
    }

    // The spring and body follow the pose. The head image follows the loose head when one is
    // given, so a loosened head can leave the spring's end.
    const BobbleheadPose headPose = definition.drawPose(BobbleheadMovingPart::head, pose);
    const BobbleheadPose loosePose =
        looseHead ? definition.drawPose(BobbleheadMovingPart::head, *looseHead) : headPose;
    const DesktopRect content = VodizadaBobbleheadGeometry::contentRect(in);
    const BobbleheadSeat seat = BobbleheadLiveSeatTuner::seat(definition);
    const DesktopSize artSize{content.width, content.height};
    const BobbleheadLayerLayout springLayout =
        BobbleheadLayerLayout::make(in, geometry, headPose).seated(seat, artSize);
    const BobbleheadLayerLayout headLayout =
        BobbleheadLayerLayout::make(in, geometry, loosePose).seated(seat, artSize);
    const DesktopRect bodyRect = springLayout.seatedBodyRect(content, seat);
    const DesktopRect headRect = springLayout.seatedHeadRect(content, seat);

    const PixelArtImageRef shadow = PixelArt::readyImage(definition.shadowStem);
    drawStillLayers(painter, *body, shadow.get(), bodyRect);
    if (spring) CollectibleToyDraw::drawSpring(painter, *spring, springLayout, content.width);
    CollectibleToyDraw::drawHead(painter, *head, headLayout, headRect);

    // A skirt whose image is not ready yet is simply left out of this frame.
    if (definition.movingPart == BobbleheadMovingPart::skirt && definition.skirtStem &&
        definition.skirtPivotFromImageTop) {
        if (const PixelArtImageRef skirt = PixelArt::readyImage(*definition.skirtStem)) {
            const BobbleheadLayerLayout live = BobbleheadLayerLayout::make(in, geometry, pose);
            // The pivot is given as fractions from the image's top-left corner. Because desktop y
            // runs up, y is measured down from `maxY`: a pivot y of 0.25 in a 100-tall content
            // rect with `maxY` 200 lands at 175.
            const DesktopPoint pivot{content.minX() + definition.skirtPivotFromImageTop->x * content.width,
                                     content.maxY() - definition.skirtPivotFromImageTop->y * content.height};
            painter.save();
            // The skirt turns by the live head angle about its pivot and then moves by the
            // layout's display offset.
            painter.translate(live.displayOffset.x + pivot.x, live.displayOffset.y + pivot.y);
            painter.rotate(live.headAngle * 180 / std::numbers::pi);
            painter.translate(-pivot.x, -pivot.y);
            CollectibleToyDraw::draw(painter, *skirt, content, 1);
            painter.restore();
        }
    }
    painter.restore();
}

}  // namespace glimmets
