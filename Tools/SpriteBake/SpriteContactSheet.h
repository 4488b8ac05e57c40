#pragma once

#include <QImage>

#include <map>
#include <string>

namespace glimmets {

// All frames of a species side by side for review: each frame at 1x on a dark swatch and at a larger
// whole scale on a light checkerboard, labelled with its stem in a small built-in pixel font (no font
// files needed on the build machine).
namespace SpriteContactSheet {

inline constexpr int previewScale = 3;

// Frames larger than `largestPreview` pixels on a side (scaled copies) are left out.
QImage render(const std::string& title, const std::map<std::string, QImage>& frames, int largestPreview = 128);

// Draws `text` (a-z, 0-9, '-', ' ', '.', 'x') in 3x5 glyphs with the top-left corner at (x, y).
void drawLabel(QImage& image, int x, int y, const std::string& text, QRgb colour, int scale = 1);

}  // namespace SpriteContactSheet

}  // namespace glimmets
