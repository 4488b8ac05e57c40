#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QImage>

#include <map>
#include <optional>
#include <string>

class QPainter;
class QRectF;

namespace glimmets {

// Drawing routines Rirarez's view and his rocket share. Rectangles are in points with y up.
namespace BoosterSpriteDraw {

// The painted part of an image (alpha above 8), in image points, grown by 8 points on every side and
// kept inside the image; none for an image under 32 bits per pixel, an empty one, or a result 1 point
// wide or high or less.
std::optional<DesktopRect> scannedOpaqueRect(const QImage& image);

// Opaque source rectangles by stem, each scanned once.
class OpaqueRectCache {
public:
    // The process's own cache.
    static OpaqueRectCache& shared();
    // The cached rectangle, else the scan's, else the whole image.
    DesktopRect opaqueContentRect(const std::string& stem, const QImage& image);
    int scannedCount() const { return scannedCount_; }

private:
    std::map<std::string, DesktopRect, std::less<>> rects_;
    int scannedCount_ = 0;
};

inline DesktopRect opaqueContentRect(const std::string& stem, const QImage& image) {
    return OpaqueRectCache::shared().opaqueContentRect(stem, image);
}

// The rectangle an image of this width/height ratio takes in `r`: turned by more than 0.01 rad it is centred
// so that its rotated outline fits; upright it is fitted, stands on r's bottom and is centred across.
DesktopRect fittedDest(double aspect, const DesktopRect& r, double noseAimRadians = 0);

// Qt's rectangle (y down) for a rectangle with y up inside a widget of this height.
QRectF toWidget(const DesktopRect& rect, double widgetHeight);

// A plain Rirarez drawn while no art is decoded: an outlined body, boots and the light-blue head.
void drawStandIn(QPainter& painter, const QRectF& target);

}  // namespace BoosterSpriteDraw

}  // namespace glimmets
