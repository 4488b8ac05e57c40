#pragma once

#include <span>
#include <string>
#include <string_view>

namespace glimmets::PixelArt {

// The art whose cells (and frames) count as ready only once their body extent is measured, so a
// renderer that lays frames out by their opaque pixels never meets a cell it would have to measure
// while drawing. Set by that renderer for its own stems before it first asks for them; the loader
// itself names no art. Any thread.
void requireMeasuredCells(std::span<const std::string> stems);
bool requiresMeasuredCells(std::string_view stem);

}  // namespace glimmets::PixelArt
