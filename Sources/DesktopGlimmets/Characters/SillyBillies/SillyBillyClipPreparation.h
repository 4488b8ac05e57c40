#pragma once

#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// How the goats' walk and faint sheets become frames: a uniform grid cut row by row from the top-left,
// each cell scaled so that the body is as tall as in the idle pose ("<species>-idle") and moved so that
// it stands on the idle baseline under the idle body's centre. Pure functions over bitmaps in the
// pixel-art working format (premultiplied RGBA); any thread.
namespace SillyBillyClipPreparation {

enum class Kind { walk, faint };
std::string_view toString(Kind kind);

// How a walk clip is aligned (faint clips ignore it).
enum class WalkMode {
    grounded,               // one vertical offset for the clip: its lowest row on the idle baseline
    earlGroundedMinimum,    // the same, the reference height taken from the shortest grounded cell
    biscuitExpandedCanvas,  // the same, the canvas grown where a frame sticks out of it
};

struct Config {
    std::string speciesID;
    Kind kind = Kind::walk;
    int columns = 1;
    int rows = 1;
    int count = 1;          // frames used, read row by row from the top-left cell
    int standingIndex = 0;  // the cell whose body height is the clip's reference
    WalkMode walkMode = WalkMode::grounded;

    bool operator==(const Config&) const = default;
};

// A pixel counts as painted from this alpha on.
inline constexpr std::uint8_t paintedAlpha = 128;

// The clip of a goat (or Biscuit, who joins their gags); none for any other species.
std::optional<Config> config(std::string_view speciesID, Kind kind);
// "<species>-walk" or "<species>-faint": the clip's key and its sheet's stem.
std::string clipKey(std::string_view speciesID, Kind kind);
std::string idleStem(std::string_view speciesID);

// The painted box at `paintedAlpha`; none for a bitmap without painted pixels or below one pixel.
std::optional<PixelArt::BodyExtent> extent(const QImage& bitmap);

using Decode = std::function<std::optional<QImage>(const std::string& stem)>;

// The clip's frames, in cell order: prepared against the idle pose, or the raw cells when the idle
// pose or a measurement needed for the scaling is missing. None when the sheet is missing or does not
// divide into the grid. A frame that cannot be made is left out, so callers check the count.
std::optional<std::vector<QImage>> prepare(const Config& config, const Decode& decode);

// Bytes of a clip: the first frame's size × 4 × frames; 0 without frames.
std::int64_t byteCost(const std::vector<PixelArtImageRef>& frames);

}  // namespace SillyBillyClipPreparation

}  // namespace glimmets
