#pragma once

#include "PlaceholderVodizadaBobbleheadRenderer.h"
#include "VodizadaBobbleheadRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QImage>
#include <QTransform>

namespace glimmets {

// Composes a species' flat art layers, smoothly scaled, in the order shadow, body, spring, head and
// (for a toy whose skirt moves) skirt, seated by the species' seat and moved by the pose. Images come
// only from the decoded-image cache: a frame whose body, head or spring is not ready yet is drawn by
// the placeholder, and drawing never waits for a decode.
class LayeredVodizadaBobbleheadRenderer final : public VodizadaBobbleheadRenderer {
public:
    // Whether every layer the renderer cannot do without has an image file (bundle or content pack).
    static bool assetsAvailable(const BobbleheadDefinition& definition);

    void draw(QPainter& painter, const BobbleheadDefinition& definition, VodizadaBobbleheadExpression expression,
              double facing, const BobbleheadGeometryDefinition& geometry, const BobbleheadPose& pose,
              const std::optional<BobbleheadPose>& looseHead, const DesktopRect& in) const override;

    PlaceholderVodizadaBobbleheadRenderer fallback;

private:
    // Shadow and body do not move with the head: they are composed once for a place and size and then
    // copied, which gives the same pixels as drawing them again on the transparent window. Their
    // full-size pictures are needed only while composing, so they are let go right after.
    struct StillLayers {
        QImage image;  // the part that shows, at `offset` in device pixels
        QPoint offset;
        QSize pixels;
        qreal ratio = 0;
        QTransform transform;
        DesktopRect bodyRect;
        std::uint64_t bodyId = 0;
        std::uint64_t shadowId = 0;
    };
    void drawStillLayers(QPainter& painter, const PixelArtImage& body, const PixelArtImage* shadow,
                         const DesktopRect& bodyRect) const;
    mutable StillLayers still_;
};

}  // namespace glimmets
