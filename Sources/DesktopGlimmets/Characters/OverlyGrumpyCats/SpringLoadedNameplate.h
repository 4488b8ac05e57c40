#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Foundation/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <string>

class QPainter;

namespace glimmets {

// The little brass plate with the character's name that can stand under a spring-mounted grump: a 5 × 7
// pixel font of eighteen glyphs (letters without a glyph are blank cells), one point per cell.
namespace SpringLoadedNameplate {

// Seven rows of five cells, top row first; bit 4 is the leftmost cell.
using Glyph = std::array<std::uint8_t, 7>;

// The glyph of an upper-case letter or the space; the blank glyph for anything else.
Glyph glyph(char character);
// The display name, upper-cased ("SIR HISSINGTON").
std::string title(SpringLoadedGrumpIdentity identity);
// 6 points per character plus 5, 11 high, centred under the pad (rounded to whole points) and 1 point
// above the layout's bottom.
DesktopRect plateRect(const std::string& text, double padMidX, double layoutMinY);
// Draws plate, border and letters in design points (y up in the painter's coordinates).
void draw(QPainter& painter, const std::string& text, double padMidX, double layoutMinY);

}  // namespace SpringLoadedNameplate

}  // namespace glimmets
