#pragma once

#include "Sensing/WindowEdgeKind.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// How many points a species' panel sinks past the edge line into the window, one value per pose: its
// art sits inside a panel with transparent margins.
struct WindowPeekSeatOffsets {
    int top = 0;     // on a top edge, below the line
    int bottom = 0;  // near a bottom edge while dragged, above the line
    int hang = 0;    // hanging under a bottom edge, above the line
    int side = 0;    // on a left or right edge, into the window

    static const WindowPeekSeatOffsets zero;

    double intoWindow(WindowPeekPose pose) const;
    // Whether the pose belongs to the edge: top to top, bottom and bottomHang to bottom, side to both sides.
    static bool pose(WindowPeekPose pose, WindowEdgeKind attachesTo);

    // One object with the keys "top", "bottom", "hang" and "side" in this order; decoding needs all
    // four, each a whole number.
    std::string toJson() const;
    static std::optional<WindowPeekSeatOffsets> fromJson(std::string_view json);

    bool operator==(const WindowPeekSeatOffsets&) const = default;
};

// Species id to seats, in plain string order of the ids.
using WindowPeekSeatTable = std::map<std::string, WindowPeekSeatOffsets, std::less<>>;

// The tuned seats of the species that have them; every other species sits at zero.
namespace WindowPeekSavedSeatCatalog {

// The saved table, built once on first use. Defined in the generated file
// WindowPeekSavedSeatCatalogOffsets.cpp, which `generatedSource` writes.
const WindowPeekSeatTable& savedOffsets();
const WindowPeekSeatTable& savedOffsetBySpecies();
// The row of the species, or zero.
WindowPeekSeatOffsets offsets(std::string_view speciesID);
// The text of the generated source file defining `savedOffsets` with exactly these records.
std::string generatedSource(const WindowPeekSeatTable& records);

}  // namespace WindowPeekSavedSeatCatalog

}  // namespace glimmets
