/*
 * Draws the brass name plate under a grump in a 5 × 7 bitmap font. title upper-cases the
 * identity's display name. plateRect sizes and places the plate from the text's length. draw fills
 * the plate and a one-point brass border, then lights each character's cells through glyph. Any
 * character without a table entry still takes its cell and moves the pen on, but lights nothing.
 * All coordinates are design points with y up, so draw expects a painter already set up that way.
 */
#include "SpringLoadedNameplate.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/OverlyGrumpyCats/OverlyGrumpyCatsIdentity.h"

#include <QColor>
#include <QPainter>

#include <cctype>
#include <cmath>
#include <string_view>

namespace glimmets::SpringLoadedNameplate {

namespace {

struct Letter {
    char character;
    Glyph rows;
};

// Seventeen upper-case letters, searched linearly by glyph. There is no entry for the space, so a
// space, like any other unlisted character, gets the empty glyph.
constexpr std::array<Letter, 17> letters{{
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01110}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10001, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
}};

// title indexes this by the identity's numeric value, so the order must follow the enum's and the
// enum must stay within these 13 values.
constexpr std::array<std::string_view, 13> displayNames{
    OverlyGrumpyCatsIdentity::sirHissingtonDisplayName,
    OverlyGrumpyCatsIdentity::princessDispleasureDisplayName,
    OverlyGrumpyCatsIdentity::grumbletonDisplayName,
    OverlyGrumpyCatsIdentity::cranklesDisplayName,
    OverlyGrumpyCatsIdentity::lordVoidDisplayName,
    OverlyGrumpyCatsIdentity::tinyFuryDisplayName,
    BoredGargoylesIdentity::grumbleDisplayName,
    BoredGargoylesIdentity::stretchDisplayName,
    BoredGargoylesIdentity::munchDisplayName,
    BoredGargoylesIdentity::roamerDisplayName,
    BoredGargoylesIdentity::shimmyDisplayName,
    BoredGargoylesIdentity::scratchDisplayName,
    BoosterIdentity::displayName,
};

// Five lit columns plus one empty column between letters.
constexpr double cellAdvance = 6;
// Border row, empty row, seven glyph rows, empty row, border row.
constexpr double plateHeight = 11;
const QColor plateColour = QColor::fromRgbF(0.23f, 0.20f, 0.19f);
const QColor brassColour = QColor::fromRgbF(0.91f, 0.73f, 0.29f);

}  // namespace

Glyph glyph(char character) {
    for (const Letter& letter : letters) {
        if (letter.character == character) return letter.rows;
    }
    // Value-initialised rows light no cell, which draws a blank.
    return Glyph{};
}

std::string title(SpringLoadedGrumpIdentity identity) {
    std::string text(displayNames[static_cast<std::size_t>(identity)]);
    // The unsigned char cast keeps std::toupper defined for chars with negative values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

DesktopRect plateRect(const std::string& text, double padMidX, double layoutMinY) {
    // Example: 8 characters give 6 × 8 + 5 = 53 points; with padMidX 50, x = round(23.5) = 24, so
    // the plate spans 24 to 77.
    const double width = cellAdvance * static_cast<double>(text.size()) + 5;
    return DesktopRect{std::round(padMidX - width / 2), layoutMinY + 1, width, plateHeight};
}

void draw(QPainter& painter, const std::string& text, double padMidX, double layoutMinY) {
    const DesktopRect plate = plateRect(text, padMidX, layoutMinY);
    painter.fillRect(QRectF(plate.x, plate.y, plate.width, plate.height), plateColour);
    painter.fillRect(QRectF(plate.x, plate.y, plate.width, 1), brassColour);
    painter.fillRect(QRectF(plate.x, plate.maxY() - 1, plate.width, 1), brassColour);
    painter.fillRect(QRectF(plate.x, plate.y, 1, plate.height), brassColour);
    painter.fillRect(QRectF(plate.maxX() - 1, plate.y, 1, plate.height), brassColour);
    // Border plus two empty columns; the last letter ends two empty columns before the right
    // border, so the margins match.
    double x = plate.x + 3;
    // Row r lands at bottom + 6 − r, so with y up the top row sits highest, at plate.y + 8.
    const double bottom = plate.y + 2;
    for (char character : text) {
        const Glyph rows = glyph(character);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Column 0 tests bit 4, the leftmost cell.
                if (rows[static_cast<std::size_t>(r)] & (0b10000 >> c)) {
                    painter.fillRect(QRectF(x + c, bottom + (6 - r), 1, 1), brassColour);
                }
            }
        }
        x += cellAdvance;
    }
}

}  // namespace glimmets::SpringLoadedNameplate
