#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets::PixelArt {

// Which decoding steps a sprite gets follows from its stem alone: sheets painted on a magenta
// backdrop are keyed, fringe touching transparency is erased, some creatures' frames are trimmed.

// What the pipeline does with one stem.
struct DecodeSteps {
    bool parachuteCrop = false;  // the parachute: cut to its painted box, not keyed
    bool asIs = false;           // no keying, no trimming
    bool trim = false;
    bool punchFringe = false;
    bool haloFringe = false;  // the edge halo of one creature's art is fringe too
    bool whiteFringe = false;
    int pad = 0;  // kept beside and above a trimmed body

    bool operator==(const DecodeSteps&) const = default;
};

DecodeSteps decodeSteps(std::string_view stem);
bool loadsFileAsIs(std::string_view stem);

// Sheets cut into grids of cells, warmed cell by cell after a species is shown.
struct SheetCells {
    std::string stem;
    int columns = 0;
    int rows = 0;
    bool urgent = false;
};
std::vector<SheetCells> throwPoseSheets(std::string_view speciesID);

// Frames that need their prepared clip geometry before they are drawn.
bool needsPreparedGeometry(std::string_view stem);

}  // namespace glimmets::PixelArt
