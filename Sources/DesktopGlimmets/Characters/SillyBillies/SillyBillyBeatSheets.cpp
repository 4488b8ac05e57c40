/*
 * Cuts the goats' signature beat sheets into frames and lines each frame up with the goat's idle
 * pose. gutterCells marks opaque columns and rows, cuts in the middle of the gaps, and returns the
 * grid bottom band first. The recipes then scale, shift and place the cells on a canvas, using
 * measured body extents and anchor columns. Each recipe returns the cells as cut when a
 * measurement fails. The four accessors build their sets once from the art through artBitmap.
 */
#include "SillyBillyBeatSheets.h"

#include "Runtime/Rendering/PixelArt.h"

#include <algorithm>
#include <cmath>

namespace glimmets::SillyBillyBeatSheets {

namespace {

using PixelArt::BodyExtent;

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int nearest(double value) { return static_cast<int>(std::lround(value)); }
int bodyHeight(const BodyExtent& box) { return box.maxY - box.minY + 1; }
std::optional<BodyExtent> measured(const QImage& image) { return PixelArt::measuredBodyExtent(image, measuredAlpha); }

// Maximal runs of opaque entries, as inclusive spans, without those narrower than the minimum.
std::vector<Interval> spans(const std::vector<bool>& opaque, int minimumSpan) {
    std::vector<Interval> found;
    const int count = static_cast<int>(opaque.size());
    // Each run is walked once. For example, 0111001 with a minimum of 2 gives the span (1,3), and
    // the lone last entry is dropped.
    for (int index = 0; index < count;) {
        if (!opaque[static_cast<std::size_t>(index)]) {
            ++index;
            continue;
        }
        const int first = index;
        while (index < count && opaque[static_cast<std::size_t>(index)]) ++index;
        if (index - first >= minimumSpan) found.emplace_back(first, index - 1);
    }
    return found;
}

// A missing sheet gives no cells, which the recipe's count check then returns as its empty result.
std::vector<QImage> gutterCellsOf(const std::optional<QImage>& sheet, int minimumSpan) {
    return sheet ? gutterCells(*sheet, beatColumns, beatRows, minimumSpan) : std::vector<QImage>{};
}

// A scaled frame with what its placement needs.
struct Measured {
    QImage bitmap;
    BodyExtent box;
    int shift = 0;
    double hoof = 0;  // the column placed over the idle's (Tippy: hooves; Biscuit: mean column)
};

// Earl's and Tippy's scaling: every cell by one factor; empty unless every cell scales and measures.
std::vector<Measured> scaledCells(const std::vector<QImage>& cells, double scale) {
    std::vector<Measured> frames;
    for (const auto& cell : cells) {
        // Each side is rounded before nearestImage truncates it; for example, scale 1.5 on a
        // 33-pixel cell gives 49.5, rounded to 50.
        auto scaled = nearestImage(cell, nearest(scale * cell.width()), nearest(scale * cell.height()));
        auto box = scaled ? measured(*scaled) : std::nullopt;
        // A cell that scales below one pixel or has no measured body is left out, so callers
        // compare counts to detect a failure.
        if (box) frames.push_back({std::move(*scaled), *box});
    }
    return frames;
}

// The idle pose every beat frame is normalised against, with its measured body.
struct IdlePose {
    QImage image;
    BodyExtent box;
};

std::optional<IdlePose> idlePose(const Fetch& fetch, const std::string& stem) {
    auto image = fetch(stem);
    auto box = image ? measured(*image) : std::nullopt;
    if (!box) return std::nullopt;
    return IdlePose{std::move(*image), *box};
}

// Every cell scaled by the factor that makes the reference cell's body as tall as the idle body, moved
// so that its anchor column stands over the idle's, and placed with one vertical offset for the whole
// set that puts the lowest foot on the canvas's last row; the canvas grows where a frame sticks out of
// the idle one. The cells as they are when the reference cannot be measured or any cell fails.
std::vector<QImage> groundedOnGrownCanvas(const std::vector<QImage>& cells, const QImage& referenceCell,
                                          const IdlePose& pose, double idleAnchor,
                                          const std::function<std::optional<double>(const Measured&)>& anchorOf) {
    const auto reference = measured(referenceCell);
    // A reference body only one row tall is treated as unmeasurable.
    if (!reference || reference->minY >= reference->maxY) return cells;
    const BodyExtent& idle = pose.box;
    // For example, an idle body of 60 rows and a reference of 40 scale every cell by 1.5.
    std::vector<Measured> frames = scaledCells(cells, static_cast<double>(bodyHeight(idle)) / bodyHeight(*reference));
    // Drops frames without an anchor and stores the anchor of the rest in hoof; any drop makes the
    // count check below return the raw cells.
    std::erase_if(frames, [&](Measured& frame) {
        const auto anchor = anchorOf(frame);
        frame.hoof = anchor.value_or(0);
        return !anchor;
    });
    if (frames.size() != cells.size()) return cells;
    // lowest is the deepest body row over all frames. Every frame gets the same y offset, which
    // puts this row on the canvas's last row.
    int lowest = frames.front().box.maxY;
    for (const auto& frame : frames) lowest = std::max(lowest, frame.box.maxY);
    int leftPad = 0, rightPad = 0, topPad = 0;
    for (auto& frame : frames) {
        // For example, an idle anchor of 30.0 and a frame anchor of 24.4 give a shift of
        // round(5.6) = 6 columns to the right.
        frame.shift = nearest(idleAnchor - frame.hoof);
        // The pads are how far any shifted frame reaches past the idle canvas. A body reaching x =
        // -3 needs leftPad 3; topPad counts the rows a frame's top lands above row 0 after the
        // shared offset.
        leftPad = std::max(leftPad, -(frame.box.minX + frame.shift));
        rightPad = std::max(rightPad, frame.box.maxX + frame.shift - idle.width + 1);
        topPad = std::max(topPad, -(idle.height - lowest - 1 + frame.box.minY));
    }
    const int canvasWidth = idle.width + leftPad + rightPad;
    const int canvasHeight = idle.height + topPad;
    std::vector<QImage> placed;
    for (const auto& frame : frames) {
        // One vertical offset: the frames keep their motion, the lowest foot on the last row.
        if (auto canvas = PixelArt::placedOnCanvas(frame.bitmap, canvasWidth, canvasHeight, leftPad + frame.shift,
                                                   canvasHeight - lowest - 1)) {
            // A frame that placedOnCanvas rejects is left out, so the set can end up shorter than
            // the cells.
            placed.push_back(std::move(*canvas));
        }
    }
    return placed;
}

// Bitmaps that PixelArtImage::make rejects are dropped.
std::vector<PixelArtImageRef> images(std::vector<QImage> bitmaps) {
    std::vector<PixelArtImageRef> made;
    for (auto& bitmap : bitmaps) {
        if (auto image = PixelArtImage::make(std::move(bitmap))) made.push_back(std::move(image));
    }
    return made;
}

std::optional<QImage> artBitmap(const std::string& stem) {
    auto image = PixelArt::image(stem);
    if (!image) return std::nullopt;
    return image->bitmap();
}

}  // namespace

// For example, spans (2,10), (20,30) and (41,50) with limit 60 give points 0, 15, 35 and 60, so
// the cells are [0,15), [15,35) and [35,60); the outer gutters go wholly to the end cells.
std::vector<Interval> cuts(const std::vector<Interval>& spans, int limit) {
    if (spans.empty()) return {};
    std::vector<int> points{0};
    for (std::size_t index = 1; index < spans.size(); ++index) {
        points.push_back((spans[index - 1].second + spans[index].first) / 2);
    }
    points.push_back(limit);
    std::vector<Interval> cells;
    for (std::size_t index = 1; index < points.size(); ++index) cells.emplace_back(points[index - 1], points[index]);
    return cells;
}

std::vector<QImage> gutterCells(const QImage& sheet, int columns, int rows, int minimumSpan) {
    const QImage working = PixelArt::workingBitmap(sheet);
    if (working.isNull()) return {};
    const int width = working.width();
    const int height = working.height();
    std::vector<bool> opaqueColumns(static_cast<std::size_t>(width), false);
    // Rows are indexed from the bottom so that cuts numbers the bands bottom band first.
    std::vector<bool> opaqueRowsFromBottom(static_cast<std::size_t>(height), false);
    for (int y = 0; y < height; ++y) {
        const uchar* row = working.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Reads the alpha byte of each 4-byte pixel; a pixel above the cutting threshold marks
            // both its column and its row.
            if (row[x * 4 + 3] > opaqueAlphaAbove) {
                opaqueColumns[static_cast<std::size_t>(x)] = true;
                opaqueRowsFromBottom[static_cast<std::size_t>(height - 1 - y)] = true;
            }
        }
    }
    const auto columnCells = cuts(spans(opaqueColumns, minimumSpan), width);
    const auto rowCells = cuts(spans(opaqueRowsFromBottom, minimumSpan), height);
    // A sheet whose runs do not cut into exactly the requested grid yields nothing, rather than
    // misaligned cells.
    if (static_cast<int>(columnCells.size()) != columns || static_cast<int>(rowCells.size()) != rows) return {};
    std::vector<QImage> cells;
    for (const auto& [bottom, top] : rowCells) {
        for (const auto& [left, right] : columnCells) {
            // Row cells are bottom-up intervals, so the top edge in the image is height minus top;
            // for example, height 200 and band [0,95) copy rows 105 to 199.
            QImage cell = working.copy(left, height - top, right - left, top - bottom);
            if (cell.isNull()) return {};
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

std::optional<QImage> nearestImage(const QImage& image, double width, double height) {
    // Fractions are truncated after this check, so 0.9 gives no image and 1.9 gives one pixel.
    if (width < 1 || height < 1) return std::nullopt;
    return PixelArt::nearestScaled(image, static_cast<int>(width), static_cast<int>(height));
}

std::optional<double> opaqueCenterX(const QImage& image, std::uint8_t minimumAlpha) {
    const QImage working = PixelArt::workingBitmap(image);
    if (working.isNull()) return std::nullopt;
    double columnSum = 0;
    long long count = 0;
    for (int y = 0; y < working.height(); ++y) {
        const uchar* row = working.constScanLine(y);
        for (int x = 0; x < working.width(); ++x) {
            if (row[x * 4 + 3] >= minimumAlpha) {
                columnSum += x;
                ++count;
            }
        }
    }
    if (count == 0) return std::nullopt;
    return columnSum / static_cast<double>(count);
}

std::optional<double> hoofCenterX(const QImage& image, int feetY) {
    const QImage working = PixelArt::workingBitmap(image);
    if (feetY < 0 || working.isNull()) return std::nullopt;
    // A feet row below the image is limited to its last row; the band covers up to eight rows
    // ending there, fewer near the top.
    const int feet = std::min(feetY, working.height() - 1);
    int leftmost = working.width(), rightmost = -1;
    for (int y = std::max(0, feet - 7); y <= feet; ++y) {
        const uchar* row = working.constScanLine(y);
        for (int x = 0; x < working.width(); ++x) {
            if (row[x * 4 + 3] >= measuredAlpha) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    if (rightmost < 0) return std::nullopt;
    return (leftmost + rightmost) / 2.0;
}

std::vector<QImage> makeGrumpyFrames(const Fetch& fetch) {
    std::vector<QImage> cells = gutterCellsOf(fetch(earlGrumpySheet), earlAndTippyMinimumSpan);
    // gutterCells returns either the full grid or nothing, so this returns the empty set when the
    // cut fails.
    if (cells.size() != beatColumns * beatRows) return cells;
    const auto pose = idlePose(fetch, "sb-earl-idle");
    const auto first = measured(cells.front());
    if (!pose || !first || first->minY >= first->maxY) return cells;
    const BodyExtent& idle = pose->box;

    std::vector<Measured> frames = scaledCells(cells, static_cast<double>(bodyHeight(idle)) / bodyHeight(*first));
    if (frames.size() != cells.size()) return cells;
    int leftPad = 0, rightPad = 0, topPad = 0;
    const double idleCentre = (idle.minX + idle.maxX) / 2.0;
    for (auto& frame : frames) {
        // Each frame's body bounding-box centre is placed over the idle body's; for example, idle
        // columns 20 to 59 give 39.5.
        frame.shift = nearest(idleCentre - (frame.box.minX + frame.box.maxX) / 2.0);
        // drop puts each frame's own feet row on the idle's maxY, so each frame is grounded
        // separately rather than by one shared offset; topPad makes room for any frame pushed
        // above the top.
        const int drop = idle.maxY - frame.box.maxY;
        leftPad = std::max(leftPad, -(frame.box.minX + frame.shift));
        rightPad = std::max(rightPad, frame.box.maxX + frame.shift - idle.width + 1);
        topPad = std::max(topPad, -(frame.box.minY + drop));
    }
    std::vector<QImage> placed;
    for (const auto& frame : frames) {
        if (auto canvas = PixelArt::placedOnCanvas(frame.bitmap, idle.width + leftPad + rightPad, idle.height + topPad,
                                                   leftPad + frame.shift, idle.maxY - frame.box.maxY + topPad)) {
            placed.push_back(std::move(*canvas));
        }
    }
    return placed;
}

std::vector<QImage> makeScratchFrames(const Fetch& fetch) {
    std::vector<QImage> cells = gutterCellsOf(fetch(plonkScratchSheet), plonkMinimumSpan);
    if (cells.size() != beatColumns * beatRows) return cells;
    const auto pose = idlePose(fetch, "sb-plonk-idle");
    const auto idleCentre = pose ? opaqueCenterX(pose->image, measuredAlpha) : std::nullopt;
    if (!pose || !idleCentre) return cells;
    const BodyExtent& idle = pose->box;

    std::vector<QImage> placed;
    for (const auto& cell : cells) {
        const auto box = measured(cell);
        const auto centre = opaqueCenterX(cell, measuredAlpha);
        // A cell without a measurable body or centre is skipped, so there can be fewer than eight
        // frames.
        if (!box || !centre) continue;
        // Unscaled: what reaches past the idle canvas is cut off.
        if (auto canvas = PixelArt::placedOnCanvas(cell, idle.width, idle.height, nearest(*idleCentre - *centre),
                                                   idle.maxY - box->maxY)) {
            placed.push_back(std::move(*canvas));
        }
    }
    return placed;
}

std::vector<QImage> makeVirazeFrames(const Fetch& fetch) {
    std::vector<QImage> cells = gutterCellsOf(fetch(tippyVirazeSheet), earlAndTippyMinimumSpan);
    if (cells.size() != beatColumns * beatRows) return cells;
    const auto pose = idlePose(fetch, "sb-tippy-idle");
    const auto idleHoof = pose ? hoofCenterX(pose->image, pose->box.maxY) : std::nullopt;
    // The seventh cell stands squarest in this beat.
    if (!pose || !idleHoof) return cells;
    // The anchor is hoofCenterX at each frame's own feet row, and the idle's at the idle body's
    // feet row.
    return groundedOnGrownCanvas(cells, cells[6], *pose, *idleHoof,
                                 [](const Measured& frame) { return hoofCenterX(frame.bitmap, frame.box.maxY); });
}

std::vector<QImage> makeSnootFrames(const Fetch& fetch) {
    const auto sheet = fetch(biscuitSnootSheet);
    std::vector<QImage> cells =
        sheet ? gutterCells(*sheet, snootColumns, 1, biscuitMinimumSpan) : std::vector<QImage>{};
    // Anything other than eleven cells is returned as cut, which is empty when the cut failed.
    if (cells.size() != snootColumns) return cells;
    const auto pose = idlePose(fetch, "sb-biscuit-idle");
    const auto idleCentre = pose ? opaqueCenterX(pose->image, measuredAlpha) : std::nullopt;
    if (!pose || !idleCentre) return cells;
    return groundedOnGrownCanvas(cells, cells.front(), *pose, *idleCentre,
                                 [](const Measured& frame) { return opaqueCenterX(frame.bitmap, measuredAlpha); });
}

const std::vector<PixelArtImageRef>& grumpyFrames() {
    // Built once on the first call and kept for the whole process, even when the set came out
    // empty.
    static const std::vector<PixelArtImageRef> frames = images(makeGrumpyFrames(&artBitmap));
    return frames;
}

const std::vector<PixelArtImageRef>& scratchFrames() {
    static const std::vector<PixelArtImageRef> frames = images(makeScratchFrames(&artBitmap));
    return frames;
}

const std::vector<PixelArtImageRef>& snootFrames() {
    static const std::vector<PixelArtImageRef> frames = images(makeSnootFrames(&artBitmap));
    return frames;
}

const std::vector<PixelArtImageRef>& virazeFrames() {
    static const std::vector<PixelArtImageRef> frames = images(makeVirazeFrames(&artBitmap));
    return frames;
}

}  // namespace glimmets::SillyBillyBeatSheets
