#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <functional>
#include <string>

class QPainter;

namespace glimmets {

// The pictures of a creature whose view shows its state alone: looked up by stem without blocking, each
// falling back to the idle picture, and drawn fitted into a rectangle (its proportions kept, centred,
// standing on the bottom edge) with hard pixel edges. Never mirrored.
class PixelArtStatePictures {
public:
    // A non-blocking lookup of a decoded image by stem; nothing while it is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtStatePictures(std::string idleStem, ReadyImage readyImage = {});

    // The stem's picture, else the idle one; none when neither is ready.
    PixelArtImageRef picture(const std::string& stem) const;
    // Draws the picture fitted into the rectangle; the painter is left as it was.
    static void drawFitted(QPainter& painter, const PixelArtImage& picture, const QRectF& rect);
    // Draws the stem's picture (else the idle one) fitted into the rectangle; false, drawing nothing, while
    // neither is ready. An inactive painter draws nothing and looks nothing up.
    bool drawFitted(QPainter& painter, const std::string& stem, const QRectF& rect) const;

    const std::string& idleStem() const { return idleStem_; }

private:
    std::string idleStem_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
