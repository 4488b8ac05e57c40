#pragma once

#include "PlaceholderZuvudoBoneRenderer.h"
#include "ZuvudoBoneRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QSizeF>
#include <functional>
#include <string>

namespace glimmets {

// The bone from its two images, with hard pixel edges: the flying image while it is airborne, the idle
// image otherwise and whenever the flying one is not ready, and the placeholder while neither is.
// The image is scaled uniformly to fit the whole rectangle, centred and standing on its bottom edge.
class PixelArtZuvudoBoneRenderer final : public ZuvudoBoneRenderer {
public:
    // A non-blocking lookup of a decoded image by stem; nothing while it is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr const char* idleStem = "zuvudo-bone-idle";
    static constexpr const char* flyingStem = "zuvudo-bone-flying";

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtZuvudoBoneRenderer(ReadyImage readyImage = {});

    // Where an image of this pixel size goes: a zero rectangle for a rectangle without a positive
    // size, the whole rectangle for an image without one.
    static QRectF fittedRect(QSizeF image, const QRectF& rect);

    void draw(QPainter& painter, ZuvudoBoneState state, const QRectF& rect) const override;

    const PlaceholderZuvudoBoneRenderer& fallback() const { return fallback_; }

private:
    PlaceholderZuvudoBoneRenderer fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
