#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace glimmets::NearBlackBackdrop {

// The brightest channel value a backdrop pixel may have.
inline constexpr int maxChannel = 17;

// Art drawn on a near-black backdrop, with the backdrop made transparent: every pixel whose red, green
// and blue are all 17 or less (and not already transparent) that is connected to the image's border
// through such pixels, left, right, up or down, is cleared. Dark pixels enclosed by lighter ones (a
// plane's windows, the gaps between a web's threads) stay. The result has the image's pixel size, in
// premultiplied RGBA; none for an image less than a pixel wide or high.
std::optional<QImage> punched(const QImage& image);

// The picture of a stem from the resource bundle or a content pack, punched (the picture as loaded when
// that fails); none when it is missing or unreadable. Decodes now: load once and keep.
std::optional<QImage> load(const std::string& stem);

}  // namespace glimmets::NearBlackBackdrop
