#pragma once

#include "Motion/GlimmetInteractiveEyeGaze.h"

#include <QImage>
#include <map>
#include <vector>

namespace glimmets {

// One eye of a frame: inclusive pixel corners, x from the left column and y from the BOTTOM row
// of the image (x0 <= x1, y0 <= y1). In the frame's rows, which run from the top, the socket covers
// rows height - 1 - y1 through height - 1 - y0.
struct GlimmetInteractiveEyeSocket {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool operator==(const GlimmetInteractiveEyeSocket&) const = default;
};

// Gaze variants of one frame, made ahead of drawing: in each eye socket the dark pupil pixels that
// border the white of the eye move by a few pixels toward the gaze, and the white fills in behind.
namespace GlimmetInteractiveEyePixelBuilder {

// Pupil: alpha above 128 and red, green and blue at most 44. White: alpha above 128 and red, green
// and blue above 200 (premultiplied bytes).
inline constexpr int opaqueAlphaAbove = 128;
inline constexpr int pupilChannelMaximum = 44;
inline constexpr int whiteChannelAbove = 200;

// Center maps to the image itself; left, right, up and down each map to the image with its pupils
// moved |pixelStep| pixels (at least 1) that way, on screen: up is toward the top row. A direction
// in which no pupil pixel can move is left out, and so is every direction for an image without
// pixels or an empty socket list. Sockets that do not lie wholly inside the image are ignored.
// Variants are in the premultiplied RGBA working format. Pure; any thread.
std::map<GlimmetInteractiveEyeGaze, QImage> variants(const QImage& image,
                                                     const std::vector<GlimmetInteractiveEyeSocket>& sockets,
                                                     int pixelStep);

}  // namespace GlimmetInteractiveEyePixelBuilder

}  // namespace glimmets
