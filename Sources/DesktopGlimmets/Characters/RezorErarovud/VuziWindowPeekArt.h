#pragma once

#include "Runtime/Rendering/PixelArtImage.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace glimmets {

// A peek image's size and the transparent margins around its figure, in the image's pixels (images
// of the pixel-art loader measure as many points as pixels). The artist leaves any margin around the
// figure; a view draws the figure's opaque pixels flush with the window edge.
struct VuziWindowPeekPads {
    double imageWidth = 0;
    double imageHeight = 0;
    double left = 0;    // columns before the first that holds a pixel of alpha 17 or more
    double right = 0;
    double top = 0;     // rows before the first such row
    double bottom = 0;

    bool operator==(const VuziWindowPeekPads&) const = default;
};

// The measurement every window-peeking creature's view makes of its peek art.
namespace VuziWindowPeekArt {

// Pixels with at least this alpha belong to the figure.
inline constexpr std::uint8_t opaqueAlpha = 17;

// Measured once per image (by its id, never its address) and kept while the image lives; none for
// no image, an image without pixels, or one without a pixel of `opaqueAlpha`, and such an answer is
// not kept (the next call measures again). Any thread.
std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImageRef& image);
std::optional<VuziWindowPeekPads> measuredPads(const PixelArtImage& image);

// Where a peek image of `imageSize` goes in `bounds` (Qt coordinates, y down), scaled to fit and
// centred: under a bottom edge (and hanging) the figure's top row meets the view's top, on a top edge
// its lowest row the view's bottom, on a side its leftmost column the view's left (vertically
// centred). Absent pads count as zero. Without a positive image and bounds size, the bounds. Callers
// mirror the painter first, so a left-facing side peek meets the view's right edge.
QRectF placement(WindowPeekPose pose, QSizeF imageSize, const std::optional<VuziWindowPeekPads>& pads,
                 const QRectF& bounds);

// Draws a peek image by that rule, as every penguin view does: clipped to `bounds`, mirrored about
// their middle first for a left-facing creature, with hard pixel edges; the painter is left as it was.
void draw(QPainter& painter, WindowPeekPose pose, const PixelArtImageRef& image, double facing, const QRectF& bounds);

// A penguin's peek faces: rows by pose (top, bottom, bottom hang, side), columns by expression (rest,
// blink, bored, sleep, looking up).
using FaceStems = std::array<std::array<std::string, 5>, 4>;
// The faces under the usual names: "<key>-window-peek-top" and "-blink", "-bored", "-sleep" after it;
// "<key>-window-peek-bottom" likewise, or that one image for every face without `bottomFaces`;
// "<key>-window-peek-bottom-<hangHold>" blinking with its "-sleep" face and alone "-looking-up";
// "<key>-window-peek" with "-right-blink", "-right-bored" and "-right-sleep". A pose that never looks
// up rests instead.
FaceStems faceStems(const std::string& key, const std::string& hangHold, bool bottomFaces);
// The stem for a pose and an expression (values past the table read its last row and column).
const std::string& stemIn(const FaceStems& stems, WindowPeekPose pose, WindowPeekExpression expression);

// The resource stem of Vuzi's peek image for a pose and an expression.
const std::string& stem(WindowPeekPose pose, WindowPeekExpression expression);

}  // namespace VuziWindowPeekArt

}  // namespace glimmets
