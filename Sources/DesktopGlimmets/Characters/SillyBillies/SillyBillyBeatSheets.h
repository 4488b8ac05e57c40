#pragma once

#include "Runtime/Rendering/PixelArtImage.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// The signature beats of Earl (grumpy), Plonk (ear scratch) and Tippy (viraze) come from 4 × 2 sheets,
// Biscuit's snoot from an 11 × 1 sheet, whose frames sit between transparent gutters of uneven width. A sheet is cut in the middle of its
// gutters, bottom band first, and the frames are then normalised against the goat's idle pose, each
// goat its own way. The recipes are pure functions over bitmaps in the pixel-art working format
// (premultiplied RGBA); the frame sets are built from the art once per process.
namespace SillyBillyBeatSheets {

// Cutting sees a column or row as opaque when a pixel's alpha is above this; measuring uses 128.
inline constexpr std::uint8_t opaqueAlphaAbove = 7;
inline constexpr std::uint8_t measuredAlpha = 128;
// Runs of opaque columns or rows narrower than this are specks, not frames.
inline constexpr int earlAndTippyMinimumSpan = 40;
inline constexpr int plonkMinimumSpan = 8;
inline constexpr int biscuitMinimumSpan = 80;
inline constexpr int snootColumns = 11;
inline constexpr int beatColumns = 4;
inline constexpr int beatRows = 2;

inline constexpr const char* earlGrumpySheet = "sb-earl-grumpy";
inline constexpr const char* plonkScratchSheet = "sb-plonk-ear-scratch";
inline constexpr const char* tippyVirazeSheet = "sb-tippy-viraze";
inline constexpr const char* biscuitSnootSheet = "sb-biscuit-snooty";

// An inclusive run [first, last] of opaque columns or rows, or a cell interval [begin, end).
using Interval = std::pair<int, int>;

// Cut points 0, the middle of each gap between neighbouring spans (fraction dropped) and `limit`;
// the cells are the intervals between them, one per span. None for no spans.
std::vector<Interval> cuts(const std::vector<Interval>& spans, int limit);

// The sheet cut at its gutters into columns × rows cells: the bottom band first, each band left to
// right. Empty when the sheet does not cut into exactly that grid.
std::vector<QImage> gutterCells(const QImage& sheet, int columns, int rows, int minimumSpan);

// Nearest-neighbour rescale to the size with fractions dropped; none below one pixel.
std::optional<QImage> nearestImage(const QImage& image, double width, double height);
// The mean column of the pixels whose alpha is at least the minimum.
std::optional<double> opaqueCenterX(const QImage& image, std::uint8_t minimumAlpha);
// The middle between the leftmost and rightmost measured pixel of the eight rows ending at the feet
// row (limited to the last row); none for a negative feet row or no such pixel.
std::optional<double> hoofCenterX(const QImage& image, int feetY);

// Where the recipes find the sheet and the idle pose ("<species>-idle") by stem.
using Fetch = std::function<std::optional<QImage>(const std::string& stem)>;

// Earl: scaled to the idle body height by the first cell, centred on the idle body, feet on the
// idle baseline; the canvas grows where a frame sticks out.
std::vector<QImage> makeGrumpyFrames(const Fetch& fetch);
// Plonk: unscaled, centred on the idle pose's mean column, feet on the idle baseline, cut off at the
// idle canvas.
std::vector<QImage> makeScratchFrames(const Fetch& fetch);
// Tippy: scaled by the seventh cell, hooves centred on the idle hooves, one vertical offset that puts
// the lowest foot on the canvas's last row; the canvas grows where a frame sticks out.
std::vector<QImage> makeVirazeFrames(const Fetch& fetch);
// Biscuit: eleven frames in one row, scaled by the first cell to the idle body height, each frame's
// mean opaque column over the idle's, the lowest foot on the last row; the canvas grows where a
// frame sticks out (a taller snoot raises its top). Fewer or more figures than eleven: no frames; the
// cells as cut when the idle pose or a measurement is missing.
std::vector<QImage> makeSnootFrames(const Fetch& fetch);

// The sets from the art, each built on its first use (blocking loads; the beat's first drawing) and
// kept for the process, whatever came out.
const std::vector<PixelArtImageRef>& grumpyFrames();
const std::vector<PixelArtImageRef>& scratchFrames();
const std::vector<PixelArtImageRef>& virazeFrames();
const std::vector<PixelArtImageRef>& snootFrames();

}  // namespace SillyBillyBeatSheets

}  // namespace glimmets
