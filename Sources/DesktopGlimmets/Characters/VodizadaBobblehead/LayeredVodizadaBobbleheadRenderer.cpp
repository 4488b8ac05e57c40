#include "LayeredVodizadaBobbleheadRenderer.h"

#include "BobbleheadLiveSeatTuner.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"
#include "CollectibleToyDraw.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <numbers>

namespace glimmets {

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
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (facing < 0) {
        painter.translate(in.midX(), 0);
        painter.scale(-1, 1);
        painter.translate(-in.midX(), 0);
    }

    const PixelArtImageRef body = PixelArt::readyImage(definition.bodyBaseStem);
    PixelArtImageRef head = PixelArt::readyImage(VodizadaBobbleheadExpressions::assetStem(expression, definition));
    if (!head) head = PixelArt::readyImage(definition.headNeutralStem);
    const PixelArtImageRef spring = definition.springStem ? PixelArt::readyImage(*definition.springStem) : nullptr;
    if (!body || !head || (definition.springStem && !spring)) {
        // Already mirrored above.
        fallback.draw(painter, definition, expression, 1, geometry, pose, looseHead, in);
        painter.restore();
        return;
    }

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

    if (const PixelArtImageRef shadow = PixelArt::readyImage(definition.shadowStem)) {
        CollectibleToyDraw::draw(painter, shadow->bitmap(), bodyRect, 1);
    }
    CollectibleToyDraw::draw(painter, body->bitmap(), bodyRect, 1);
    if (spring) CollectibleToyDraw::drawSpring(painter, spring->bitmap(), springLayout, content.width);
    CollectibleToyDraw::drawHead(painter, head->bitmap(), headLayout, headRect);

    if (definition.movingPart == BobbleheadMovingPart::skirt && definition.skirtStem &&
        definition.skirtPivotFromImageTop) {
        if (const PixelArtImageRef skirt = PixelArt::readyImage(*definition.skirtStem)) {
            const BobbleheadLayerLayout live = BobbleheadLayerLayout::make(in, geometry, pose);
            const DesktopPoint pivot{content.minX() + definition.skirtPivotFromImageTop->x * content.width,
                                     content.maxY() - definition.skirtPivotFromImageTop->y * content.height};
            painter.save();
            painter.translate(live.displayOffset.x + pivot.x, live.displayOffset.y + pivot.y);
            painter.rotate(live.headAngle * 180 / std::numbers::pi);
            painter.translate(-pivot.x, -pivot.y);
            CollectibleToyDraw::draw(painter, skirt->bitmap(), content, 1);
            painter.restore();
        }
    }
    painter.restore();
}

}  // namespace glimmets
