#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmets {

// A fault in a sprite source, with the file and line it was found at, ready to print.
class SpriteSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SpritePaletteEntry {
    QRgb colour = 0;  // opaque
    std::string name;
    int line = 0;
};

// Another frame of the species that a frame starts from.
struct SpriteBaseLayer {
    std::string stem;
    // The base's pixel laid on the frame's top-left; none lays top-left on top-left and asks for a base
    // no larger than the frame. With it, whatever falls outside the frame's canvas is cut off (a crop).
    std::optional<QPoint> origin;
    int line = 0;
};

// One frame: a character grid over the species palette, optionally laid over other frames and shifted.
struct SpriteFrameSource {
    std::string stem;  // the file name without ".sprite"; the PNG's name
    std::filesystem::path file;
    QSize size;  // the canvas, from `size` or the species' `canvas`
    std::vector<SpriteBaseLayer> bases;  // laid in order, each one's painted pixels over the ones before
    int offsetX = 0;  // art pixels, right
    int offsetY = 0;  // art pixels, down
    std::optional<QSize> fit;  // from `fit`, or the species' default; none after `fit none`
    std::vector<std::string> rows;
    int firstRowLine = 0;  // line of the first grid row, for messages
};

// A frame written again at a whole-number scale under another stem; with a canvas, the scaled frame is
// written on a canvas of that size, standing on its bottom row and centred (the left side taking the
// smaller half of an odd margin), for art whose fixed canvas is no whole multiple of a drawing.
struct SpriteScaledOutput {
    int factor = 1;
    std::string stem;
    std::string source;
    int line = 0;
    std::optional<QSize> canvas;
};

// A sibling folder whose frames this species may lay under its own, drawn in this species' palette (a
// palette swap): a figure that several species share is drawn once.
struct SpriteSharedFolder {
    std::string name;
    int line = 0;
};

// Everything under Art/<species>/: species.txt (canvas, fit, palette, scaled outputs, shared and borrowed
// folders) and
// one <stem>.sprite file per frame.
struct SpriteSpecies {
    std::string name;  // the folder's name
    std::filesystem::path folder;
    QSize canvas;
    std::optional<QSize> fit;
    std::map<char, SpritePaletteEntry> palette;
    std::vector<SpriteFrameSource> frames;  // sorted by stem
    std::vector<SpriteScaledOutput> scaled;
    std::vector<SpriteSharedFolder> shares;
    std::vector<SpriteSharedFolder> borrows;  // named, before they are read into `borrowed`
    std::vector<SpriteFrameSource> sharedFrames;  // bases only: never written as this species' frames
    // Sibling folders named by `borrow FOLDER`: their frames may be laid (or cut) under this folder's in
    // their own colours and on any canvas, as bases only. A borrowed folder borrows nothing itself.
    std::vector<SpriteSpecies> borrowed;

    // A frame of the species' own or of a shared folder.
    const SpriteFrameSource* frame(const std::string& stem) const;
    // Where a base stem comes from: the species itself (own or shared frames), else the first borrowed
    // folder that has it; none when nobody has it.
    const SpriteSpecies* baseOwner(const std::string& stem) const;
};

namespace SpriteSource {

// Grid characters with a fixed meaning: nothing painted here (the base shows through), and erase the
// base's pixel.
inline constexpr char emptyKey = '.';
inline constexpr char eraseKey = '-';

// Reads and checks a species folder; throws SpriteSourceError naming file and line.
SpriteSpecies loadSpecies(const std::filesystem::path& folder);

// Stems are lower-case words of letters and digits joined by single hyphens.
bool isValidStem(const std::string& stem);

}  // namespace SpriteSource

}  // namespace glimmets
