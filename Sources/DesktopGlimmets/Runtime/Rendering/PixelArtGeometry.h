#pragma once

#include "PixelArtImage.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::PixelArt {

// Measurements of the painted pixels of frames, so that renderers keep feet on one baseline and
// bodies of differently sized frames at one height. Pixel x counts from the left, y from the top;
// a pixel is painted at a threshold when its alpha is at least the threshold.
//
// Results are cached per image id and threshold for as long as the image lives (so a renderer
// may ask on every frame); ids are never reused. Any thread may call.

// The painted box of one image, with the image's pixel size.
struct BodyExtent {
    int width = 0;
    int height = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;  // the lowest painted row

    bool operator==(const BodyExtent&) const = default;
};

// The common vertical layout of a set of frames of one height.
struct SharedBodyLayout {
    double bodyHeight = 0;  // highest painted row of any frame to the lowest of any, inclusive
    double soleGap = 0;     // unpainted rows below the lowest painted row of the set

    bool operator==(const SharedBodyLayout&) const = default;
};

// Extent and sole centre measured together off the main thread, installed when the image is.
struct PreparedGeometry {
    std::optional<BodyExtent> extent;
    std::optional<double> soleCenter;
};

// The threshold of geometry prepared by the background lanes.
inline constexpr std::uint8_t preparedGeometryMinimumAlpha = 250;

std::optional<BodyExtent> bodyExtent(const PixelArtImage& image, std::uint8_t minimumAlpha);
// The same measured now on a bare bitmap, uncached; none also for a bitmap below one pixel. Pure.
std::optional<BodyExtent> measuredBodyExtent(const QImage& bitmap, std::uint8_t minimumAlpha);
// That extent as a rectangle of pixels; an empty one when nothing reaches the threshold. Pure.
QRect paintedRect(const QImage& bitmap, std::uint8_t minimumAlpha);
// Whether the extent at this threshold is known (found or known absent); never measures.
bool isBodyExtentPrepared(const PixelArtImage& image, std::uint8_t minimumAlpha);
// Drops the extent at this threshold, so that the next call measures again.
void forgetBodyExtent(const PixelArtImage& image, std::uint8_t minimumAlpha);

// None for no frames, a frame without painted pixels, or frames of unequal height.
std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<PixelArtImageRef>& images,
                                                 std::uint8_t minimumAlpha);
// The same for frames named by stem and fetched with `fetch`, cached under the stems; a stem that
// yields no image gives none and nothing is cached, so a later call tries again.
std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<std::string>& stems, std::uint8_t minimumAlpha,
                                                 const std::function<PixelArtImageRef(const std::string&)>& fetch);

// The middle column of the bottom ten painted rows (fewer near the top edge); may end in .5.
std::optional<double> soleCenterX(const PixelArtImage& image, std::uint8_t minimumAlpha);

// The image cut to its painted box grown by `pad` on every side (clamped); the same object on
// every call for one image, pad and threshold.
PixelArtImageRef opaqueCropped(const PixelArtImageRef& image, int pad, std::uint8_t minimumAlpha);

// Extent and sole centre from one pass over a bitmap. Pure.
PreparedGeometry preparedGeometry(const QImage& bitmap, std::uint8_t minimumAlpha);
// Records prepared geometry as measured at the prepared threshold.
void installPreparedGeometry(const PreparedGeometry& geometry, const PixelArtImage& image);

// Drops every measurement of an image that is gone (its destructor calls this).
void forgetGeometry(std::uint64_t imageId);

}  // namespace glimmets::PixelArt
