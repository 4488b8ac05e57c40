#pragma once

#include "Rendering/PixelArtDecodeRules.h"

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets::PixelArt {

// Turns a sprite stem into a bitmap ready to draw. Sheets painted on a magenta backdrop are keyed,
// backdrop-tinted fringe touching transparency is erased, and some creatures' frames are trimmed to
// their painted pixels; which steps a frame gets follows from its stem alone. Pure and reentrant:
// it reads the file and returns a new bitmap, on whatever thread calls it.

// The whole pipeline: locate the file, read it, key and trim it. Every result is in the working
// format. None when there is no file or it cannot be read or keyed.
std::optional<QImage> decodedBitmap(const std::string& stem);

// The first image of a file, decoded now.
std::optional<QImage> imageSourceBitmap(const std::filesystem::path& file);

// Backdrop keying and fringe punching of one image, as a working-format copy.
std::optional<QImage> keyedBitmap(const QImage& image, bool punchFringe, bool haloFringe,
                                  bool whiteFringe);

// Clears every fringe pixel (alpha at least 12 and a fringe colour, or a halo colour when its
// switch is on) that is connected through fringe pixels, left, right, up or down, to a pixel with
// alpha at most 11. Fringe enclosed by art keeps its colour. `buffer` holds rows of width × 4
// bytes, red first, alpha last.
void punchFringeConnectedToTransparency(unsigned char* buffer, int width, int height, bool haloFringe,
                                        bool whiteFringe);

}  // namespace glimmets::PixelArt
