/*
 * Turns a species' walk or faint sheet into frames matched to its idle pose. The table gives each
 * clip's grid and alignment, cutCells slices the decoded sheet, and referenceHeight picks the body
 * height to match. prepare then scales every cell by the idle body's height over that reference
 * and places it on an idle-sized canvas with its body centre under the idle body's centre. Faint
 * frames each land on the idle baseline, walk frames share one vertical offset, and Biscuit's walk
 * canvas grows to hold what sticks out. Any failure before placement gives back the raw cells, or
 * nothing when the sheet itself fails.
 */
#include "SillyBillyClipPreparation.h"

#include "Rendering/GlimmetByteCost.h"
#include "Runtime/Rendering/PixelArtBitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmets::SillyBillyClipPreparation {

namespace {

using PixelArt::BodyExtent;
using Mode = WalkMode;

// One clip per species and kind; config takes the first match, so each pair appears once.
struct Row {
    std::string_view speciesID;
    Kind kind;
    int columns, rows, count, standingIndex;
    Mode walkMode;
};

// Grids read as columns × rows with only the first `count` cells used; e.g. sb-stumps faint cuts a
// 7 × 7 sheet, keeps its first 44 cells and measures its reference height on cell 3 rather than
// cell 0.
constexpr auto clipTable = std::to_array<Row>({
    {"sb-biscuit", Kind::walk, 3, 3, 7, 0, Mode::biscuitExpandedCanvas},
    {"sb-biscuit", Kind::faint, 4, 4, 15, 0, Mode::biscuitExpandedCanvas},
    {"sb-earl", Kind::walk, 3, 3, 7, 0, Mode::earlGroundedMinimum},
    {"sb-earl", Kind::faint, 6, 4, 24, 0, Mode::earlGroundedMinimum},
    {"sb-nibbles", Kind::walk, 8, 1, 8, 0, Mode::grounded},
    {"sb-nibbles", Kind::faint, 4, 2, 8, 0, Mode::grounded},
    {"sb-plonk", Kind::walk, 8, 1, 8, 0, Mode::grounded},
    {"sb-plonk", Kind::faint, 6, 4, 24, 0, Mode::grounded},
    {"sb-stumps", Kind::walk, 3, 3, 8, 0, Mode::grounded},
    {"sb-stumps", Kind::faint, 7, 7, 44, 3, Mode::grounded},
    {"sb-tippy", Kind::walk, 8, 1, 8, 0, Mode::grounded},
    {"sb-tippy", Kind::faint, 6, 4, 24, 0, Mode::grounded},
});

// Extents are inclusive at both ends, hence the +1: minY 10 and maxY 29 give a 20-pixel body.
int bodyHeight(const BodyExtent& box) { return box.maxY - box.minY + 1; }
// The centre can fall on a half: minX 3 and maxX 8 give 5.5.
double bodyCentreX(const BodyExtent& box) { return (box.minX + box.maxX) / 2.0; }
// Halves go away from zero.
int nearest(double value) { return static_cast<int>(std::lround(value)); }

// Cuts the first `count` cells left to right, top to bottom; an empty result stands for any
// failure, such as a zero grid, a sheet that does not divide evenly (300 pixels over 8 columns),
// or more cells asked for than the grid holds.
std::vector<QImage> cutCells(const QImage& sheet, const Config& config) {
    if (config.columns < 1 || config.rows < 1 || config.count < 1) return {};
    if (sheet.width() % config.columns != 0 || sheet.height() % config.rows != 0) return {};
    const int cellWidth = sheet.width() / config.columns;
    const int cellHeight = sheet.height() / config.rows;
    // The product is taken in long long so that a huge columns × rows cannot overflow int before
    // the comparison.
    if (cellWidth < 1 || cellHeight < 1 || static_cast<long long>(config.columns) * config.rows < config.count) return {};
    std::vector<QImage> cells;
    cells.reserve(static_cast<std::size_t>(config.count));
    for (int index = 0; index < config.count; ++index) {
        // Cell 5 of a 3-column grid lies at column 5 % 3 = 2, row 5 / 3 = 1.
        QImage cell = sheet.copy((index % config.columns) * cellWidth, (index / config.columns) * cellHeight, cellWidth,
                                 cellHeight);
        if (cell.isNull()) return {};
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The body height the clip is scaled to match; none sends the raw cells.
std::optional<int> referenceHeight(const std::vector<QImage>& cells, const Config& config) {
    // A standing index outside the cut cells, or a standing body that is blank or one pixel tall,
    // leaves no reference, and prepare then falls back to the raw cells.
    if (config.standingIndex < 0 || config.standingIndex >= static_cast<int>(cells.size())) return std::nullopt;
    const auto standing = extent(cells[static_cast<std::size_t>(config.standingIndex)]);
    if (!standing || standing->minY >= standing->maxY) return std::nullopt;
    // Every clip except Earl's walk uses the standing cell's height.
    if (config.kind != Kind::walk || config.walkMode != Mode::earlGroundedMinimum) return bodyHeight(*standing);
    // Earl's walk bobs: the cells whose feet reach the ground, and of those the shortest.
    std::vector<BodyExtent> boxes;
    // One blank cell cancels the reference for the whole clip.
    for (const auto& cell : cells) {
        auto box = extent(cell);
        if (!box) return std::nullopt;
        boxes.push_back(*box);
    }
    // ground is the lowest painted row, the largest maxY over all cells.
    int ground = boxes.front().maxY;
    for (const auto& box : boxes) ground = std::max(ground, box.maxY);
    int shortest = 0;
    // shortest stays 0 until the first grounded cell; at least one cell always reaches ground, so
    // the result is positive. E.g. grounded heights 22 and 20 give 20.
    for (const auto& box : boxes) {
        if (box.maxY == ground && (shortest == 0 || bodyHeight(box) < shortest)) shortest = bodyHeight(box);
    }
    return shortest;
}

// A scaled cell, its painted box after scaling, and dx, the horizontal shift that puts its body
// centre under the idle body's centre.
struct ScaledCell {
    QImage bitmap;
    BodyExtent box;
    int dx = 0;
};

}  // namespace

// Any kind that is not walk reads as faint.
std::string_view toString(Kind kind) { return kind == Kind::walk ? "walk" : "faint"; }

// Linear scan of the table; a species or kind missing from it gives none, and schedule in the
// prepared-clips store then does nothing.
std::optional<Config> config(std::string_view speciesID, Kind kind) {
    for (const Row& row : clipTable) {
        if (row.speciesID == speciesID && row.kind == kind) {
            return Config{std::string(row.speciesID), row.kind, row.columns, row.rows, row.count, row.standingIndex,
                          row.walkMode};
        }
    }
    return std::nullopt;
}

// E.g. sb-tippy and faint give sb-tippy-faint.
std::string clipKey(std::string_view speciesID, Kind kind) {
    std::string key(speciesID);
    key += '-';
    key += toString(kind);
    return key;
}

std::string idleStem(std::string_view speciesID) { return std::string(speciesID) + "-idle"; }

std::optional<BodyExtent> extent(const QImage& bitmap) { return PixelArt::measuredBodyExtent(bitmap, paintedAlpha); }

// The caller's Decode is asked first for the sheet by clipKey, then for the idle pose by idleStem;
// the sheet is converted to the working bitmap format before it is cut.
std::optional<std::vector<QImage>> prepare(const Config& config, const Decode& decode) {
    const auto decodedSheet = decode(clipKey(config.speciesID, config.kind));
    if (!decodedSheet) return std::nullopt;
    const QImage sheet = PixelArt::workingBitmap(*decodedSheet);
    if (sheet.isNull()) return std::nullopt;
    std::vector<QImage> cells = cutCells(sheet, config);
    if (cells.empty()) return std::nullopt;

    // From here on, a missing idle pose or reference returns the unscaled cells, so the clip still
    // plays at the sheet's own size.
    const auto idleBitmap = decode(idleStem(config.speciesID));
    const auto idle = idleBitmap ? extent(*idleBitmap) : std::nullopt;
    if (!idle) return cells;
    const auto reference = referenceHeight(cells, config);
    if (!reference) return cells;

    // E.g. idle body 40 high and reference 50: scale 0.8, so a 64 × 64 cell becomes 51 × 51 (51.2
    // rounded).
    const double scale = static_cast<double>(bodyHeight(*idle)) / *reference;
    const double idleCentre = bodyCentreX(*idle);
    std::vector<ScaledCell> scaled;
    scaled.reserve(cells.size());
    for (const auto& cell : cells) {
        // A cell that cannot be scaled, or that is blank after scaling, sends the whole clip back
        // as raw cells.
        auto bitmap = PixelArt::nearestScaled(cell, nearest(scale * cell.width()), nearest(scale * cell.height()));
        auto box = bitmap ? extent(*bitmap) : std::nullopt;
        if (!box) return cells;
        // E.g. idle centre 31.5 and scaled body centre 25 give 6.5, which rounds to dx 7.
        scaled.push_back({std::move(*bitmap), *box, nearest(idleCentre - bodyCentreX(*box))});
    }

    std::vector<QImage> frames;
    frames.reserve(scaled.size());
    if (config.kind == Kind::faint) {
        // Every frame stands on the idle baseline.
        for (const auto& cell : scaled) {
            // Each faint frame gets its own vertical offset, so its lowest painted row lands on
            // idle->maxY; frames placedOnCanvas cannot make are skipped, and the shortfall shows
            // in the count.
            if (auto frame = PixelArt::placedOnCanvas(cell.bitmap, idle->width, idle->height, cell.dx,
                                                      idle->maxY - cell.box.maxY)) {
                frames.push_back(std::move(*frame));
            }
        }
        return frames;
    }
    // The walk keeps its bounce: one vertical offset puts the clip's lowest row on the baseline.
    int lowest = scaled.front().box.maxY;
    for (const auto& cell : scaled) lowest = std::max(lowest, cell.box.maxY);
    // E.g. clip-wide lowest row 47 and idle maxY 60: every frame moves down 13, so the bobbing
    // frames keep their height differences.
    const int dy = idle->maxY - lowest;
    int padTop = 0, padLeft = 0, padRight = 0;
    // The pads only grow from zero. padTop covers a frame whose top would sit above row 0 after
    // dy, and padLeft and padRight cover bodies left of column 0 or past the idle width's last
    // column. No bottom pad is needed because dy already puts the lowest row on the baseline.
    if (config.walkMode == Mode::biscuitExpandedCanvas) {
        for (const auto& cell : scaled) {
            padTop = std::max(padTop, -(dy + cell.box.minY));
            padLeft = std::max(padLeft, -(cell.dx + cell.box.minX));
            padRight = std::max(padRight, cell.dx + cell.box.maxX - (idle->width - 1));
        }
    }
    for (const auto& cell : scaled) {
        // Padding widens the canvas and shifts every frame by the same padLeft and padTop, so the
        // frames stay aligned with each other; in the other walk modes the pads stay zero.
        if (auto frame = PixelArt::placedOnCanvas(cell.bitmap, idle->width + padLeft + padRight, idle->height + padTop,
                                                  cell.dx + padLeft, dy + padTop)) {
            frames.push_back(std::move(*frame));
        }
    }
    return frames;
}

// Only the first frame is measured, since prepare gives all frames of a clip one canvas size; a
// null first frame counts as nothing.
std::int64_t byteCost(const std::vector<PixelArtImageRef>& frames) {
    if (frames.empty() || !frames.front()) return 0;
    return GlimmetByteCost::rgbaBitmap(frames.front()->width(), frames.front()->height()) *
           static_cast<std::int64_t>(frames.size());
}

}  // namespace glimmets::SillyBillyClipPreparation
