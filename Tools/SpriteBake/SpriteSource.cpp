/*
 * Reads a species folder of plain-text sprite sources into a SpriteSpecies and stops at the first
 * fault it checks by throwing SpriteSourceError with "file:line: message". loadSpecies first
 * parses species.txt (canvas, fit, palette, scaled outputs, share and borrow lines), then each
 * .sprite file in path order against that species' canvas and palette. Shared folders add frames
 * checked against their own species.txt, and borrowed folders are loaded whole through a recursive
 * loadSpecies. Only after that are base references, base sizes, base cycles and scaled outputs
 * checked across the set. These cross checks look frames up through SpriteSpecies::frame and
 * baseOwner, so they need every list filled first.
 */
#include "SpriteSource.h"

#include "Rendering/PixelSheetKey.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

struct Line {
    int number = 0;
    std::string text;  // comment removed, trimmed
};

// Strips spaces, tabs and carriage returns from both ends and gives an empty string for a blank
// line. The carriage return matters because files are read in binary mode, so CRLF lines keep
// their '\r'.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Throws when the file cannot be opened. getline splits on '\n' only and keeps any '\r' for
// trimmed or words to drop.
std::vector<std::string> readRawLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SpriteSourceError(file.string() + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Cuts at the first '#' anywhere on the line, which is why palette entries, whose colours start
// with '#', are parsed before this is applied.
std::string stripComment(const std::string& text) {
    const auto hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

[[noreturn]] void fail(const fs::path& file, int line, const std::string& message) {
    throw SpriteSourceError(file.string() + ":" + std::to_string(line) + ": " + message);
}

// Each side is one to four digits, which keeps std::stoi in range. The whole text must match, so
// "52x40" gives width 52 and height 40, while "52x40px" fails the pattern and "0x40" fails the
// positive check.
QSize parseSize(const fs::path& file, int line, const std::string& text) {
    static const std::regex pattern(R"(([0-9]{1,4})x([0-9]{1,4}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) fail(file, line, "expected a size like 52x40, found \"" + text + "\"");
    const QSize size(std::stoi(match[1]), std::stoi(match[2]));
    if (size.width() < 1 || size.height() < 1) fail(file, line, "a size needs a positive width and height");
    return size;
}

// Accepts -9999 to 9999, with no plus sign and no spaces, so std::stoi cannot overflow.
int parseInt(const fs::path& file, int line, const std::string& text) {
    static const std::regex pattern(R"(-?[0-9]{1,4})");
    if (!std::regex_match(text, pattern)) fail(file, line, "expected a whole number, found \"" + text + "\"");
    return std::stoi(text);
}

// '#' is reserved because loadSpeciesFile reads a line starting with it as a comment.
bool isReservedKey(char key) {
    return key == SpriteSource::emptyKey || key == SpriteSource::eraseKey || key == '#';
}

// "K #rrggbb name words"
void parsePaletteEntry(const fs::path& file, int line, const std::string& text, std::map<char, SpritePaletteEntry>& palette) {
    // The key is one non-space character, followed by whitespace, '#', exactly six hex digits and
    // an optional name taken from the rest of the line.
    static const std::regex pattern(R"((\S)\s+#([0-9a-fA-F]{6})(?:\s+(.*))?)");
    std::smatch match;
    // The colour's own '#' must survive, so the comment is not stripped for palette lines.
    if (!std::regex_match(text, match, pattern)) {
        fail(file, line, "expected a palette entry like \"g #3f9a4e uniform\", found \"" + text + "\"");
    }
    const char key = match[1].str()[0];
    // Bytes above 126, which covers DEL and any non-ASCII byte, are refused as keys along with the
    // reserved ones.
    if (isReservedKey(key) || static_cast<unsigned char>(key) > 126) {
        fail(file, line, std::string("'") + key + "' cannot be a palette key ('.', '-' and '#' are reserved)");
    }
    // A repeated key fails, and the message names the entry and the line that took the key first.
    if (const auto found = palette.find(key); found != palette.end()) {
        fail(file, line, std::string("'") + key + "' is already the key of \"" + found->second.name + "\" (line " +
                             std::to_string(found->second.line) + ")");
    }
    // The six hex digits split into bytes: "3f9a4e" gives r 63, g 154 and b 78.
    const unsigned value = static_cast<unsigned>(std::stoul(match[2].str(), nullptr, 16));
    const int r = (value >> 16) & 0xff, g = (value >> 8) & 0xff, b = value & 0xff;
    // The sprite loader keys magenta-like backdrops out of every frame that holds one; a frame must
    // never hold one, or its own fringe colours would be erased with it.
    if (PixelSheetKey::isBackdrop(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b))) {
        fail(file, line, "#" + match[2].str() + " is a backdrop colour that the sprite loader keys out; pick another shade");
    }
    // The name is trimmed, and the entry keeps its line for duplicate-key messages.
    palette[key] = {qRgb(r, g, b), trimmed(match[3].str()), line};
}

// Fills species from one species.txt. A line whose first non-blank character is '#' is a comment
// anywhere in the file, and every other non-blank line is either a palette entry or a keyword
// line.
void loadSpeciesFile(SpriteSpecies& species, const fs::path& file) {
    const auto raw = readRawLines(file);
    bool inPalette = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string full = trimmed(raw[i]);
        if (full.empty() || full[0] == '#') continue;
        // Inside a palette block, a line counts as an entry when its second character is
        // whitespace and a '#' comes after it. Blank and comment lines keep the block open, and
        // the first other line closes it through inPalette = false below.
        if (inPalette && full.size() >= 2 && std::isspace(static_cast<unsigned char>(full[1])) &&
            full.find('#') != std::string::npos && full.find('#') > 1) {
            parsePaletteEntry(file, number, full, species.palette);
            continue;
        }
        const auto w = words(stripComment(full));
        if (w.empty()) continue;
        inPalette = false;
        // A repeated canvas or fit line replaces the earlier value, and fit none sets nothing.
        if (w[0] == "canvas" && w.size() == 2) {
            species.canvas = parseSize(file, number, w[1]);
        } else if (w[0] == "fit" && w.size() == 2) {
            if (w[1] != "none") species.fit = parseSize(file, number, w[1]);
        } else if (w[0] == "palette" && w.size() == 1) {
            inPalette = true;
        } else if (w[0] == "share" && w.size() == 2) {
            if (!SpriteSource::isValidStem(w[1])) fail(file, number, "\"" + w[1] + "\" is not a folder name of Art/");
            species.shares.push_back({w[1], number});
        } else if (w[0] == "borrow" && w.size() == 2) {
            if (!SpriteSource::isValidStem(w[1])) fail(file, number, "\"" + w[1] + "\" is not a folder name of Art/");
            species.borrows.push_back({w[1], number});
        } else if (w[0] == "scale" && (w.size() == 4 || w.size() == 5)) {
            // The form is scale N OUT FROM [WxH], for example "scale 2 big-idle idle 64x64". w[2]
            // is the output stem and w[3] the source frame, which is checked later in loadSpecies
            // once all frames are known.
            SpriteScaledOutput out{parseInt(file, number, w[1]), w[2], w[3], number, std::nullopt};
            if (w.size() == 5) out.canvas = parseSize(file, number, w[4]);
            if (out.factor < 2 || out.factor > 32) fail(file, number, "a scale factor is a whole number from 2 to 32");
            if (!SpriteSource::isValidStem(out.stem)) fail(file, number, "\"" + out.stem + "\" is not a valid stem");
            species.scaled.push_back(out);
        } else {
            fail(file, number,
                 "unknown line \"" + full + "\"; species.txt knows canvas WxH, fit WxH|none, palette, scale N OUT FROM [WxH], share FOLDER, borrow FOLDER");
        }
    }
    if (species.canvas.isEmpty()) fail(file, 1, "no \"canvas WxH\" line");
    if (species.palette.empty()) fail(file, 1, "no palette entries");
}

// Reads one .sprite file against the species' canvas and palette: header lines until "grid", then
// one row per canvas row. The frame starts with the species' canvas and fit, which size and fit
// lines override.
SpriteFrameSource loadFrame(const SpriteSpecies& species, const fs::path& file) {
    SpriteFrameSource frame;
    frame.stem = file.stem().string();
    frame.file = file;
    frame.size = species.canvas;
    frame.fit = species.fit;
    if (!SpriteSource::isValidStem(frame.stem)) {
        fail(file, 1, "the file name must be a stem: lower-case letters and digits joined by single hyphens");
    }
    const auto raw = readRawLines(file);
    std::size_t i = 0;
    bool sawGrid = false;
    for (; i < raw.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto w = words(stripComment(raw[i]));
        if (w.empty()) continue;
        if (w[0] == "grid" && w.size() == 1) {
            sawGrid = true;
            // Incremented here because break skips the loop's own ++i, so the grid rows start on
            // the next line.
            ++i;
            break;
        }
        if (w[0] == "size" && w.size() == 2) {
            frame.size = parseSize(file, number, w[1]);
        } else if (w[0] == "base" && (w.size() == 2 || w.size() == 4)) {
            SpriteBaseLayer base{w[1], std::nullopt, number};
            if (w.size() == 4) base.origin = QPoint(parseInt(file, number, w[2]), parseInt(file, number, w[3]));
            frame.bases.push_back(std::move(base));
        } else if (w[0] == "offset" && w.size() == 3) {
            frame.offsetX = parseInt(file, number, w[1]);
            frame.offsetY = parseInt(file, number, w[2]);
        } else if (w[0] == "fit" && w.size() == 2) {
            // Unlike in species.txt, fit none here clears an inherited fit.
            frame.fit = w[1] == "none" ? std::nullopt : std::optional<QSize>(parseSize(file, number, w[1]));
        } else {
            fail(file, number,
                 "unknown line \"" + trimmed(raw[i]) + "\"; a frame knows size WxH, base STEM [X Y], offset DX DY, fit WxH|none, grid");
        }
    }
    // With no grid the frame has no rows and is drawn from its bases alone, so at least one base
    // is required.
    if (!sawGrid) {
        if (frame.bases.empty()) fail(file, static_cast<int>(raw.size()), "no \"grid\" line: a frame without a base needs a grid");
        return frame;
    }
    for (; i < raw.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // Rows are trimmed but not comment-stripped, so a '#' in a row reaches the palette check
        // and fails there, since '#' can never be a key.
        const std::string row = trimmed(raw[i]);
        if (row.empty()) {
            // Blank lines may only trail the grid.
            for (std::size_t j = i; j < raw.size(); ++j) {
                if (!trimmed(raw[j]).empty()) fail(file, number, "blank line inside the grid");
            }
            break;
        }
        if (frame.rows.empty()) frame.firstRowLine = number;
        // Width is counted after trimming, so rows may be indented. Each row must match the
        // frame's own width, which may differ from the species canvas after a size line.
        if (static_cast<int>(row.size()) != frame.size.width()) {
            fail(file, number, "grid row is " + std::to_string(row.size()) + " wide; the canvas is " +
                                   std::to_string(frame.size.width()));
        }
        for (std::size_t column = 0; column < row.size(); ++column) {
            const char key = row[column];
            if (key == SpriteSource::emptyKey) continue;
            if (key == SpriteSource::eraseKey) {
                if (frame.bases.empty()) fail(file, number, "'-' erases a base pixel, but this frame has no base");
                continue;
            }
            if (!species.palette.contains(key)) {
                fail(file, number, std::string("column ") + std::to_string(column + 1) + ": '" + key +
                                       "' is not in the palette of species.txt");
            }
        }
        frame.rows.push_back(row);
    }
    // With no rows at all, firstRowLine is still 0, so the fault is placed on the file's last
    // line.
    if (static_cast<int>(frame.rows.size()) != frame.size.height()) {
        fail(file, frame.firstRowLine ? frame.firstRowLine : static_cast<int>(raw.size()),
             "the grid has " + std::to_string(frame.rows.size()) + " rows; the canvas is " +
                 std::to_string(frame.size.height()) + " high");
    }
    return frame;
}

}  // namespace

// Searches own frames before shared ones, so an own stem would win. The result points into those
// vectors and stays valid only while they do not grow.
const SpriteFrameSource* SpriteSpecies::frame(const std::string& stem) const {
    for (const auto* list : {&frames, &sharedFrames}) {
        const auto found = std::find_if(list->begin(), list->end(), [&](const auto& f) { return f.stem == stem; });
        if (found != list->end()) return &*found;
    }
    return nullptr;
}

// Borrowed folders are tried in the order of their borrow lines, so the first one holding the stem
// wins.
const SpriteSpecies* SpriteSpecies::baseOwner(const std::string& stem) const {
    if (frame(stem)) return this;
    for (const SpriteSpecies& other : borrowed) {
        if (other.frame(stem)) return &other;
    }
    return nullptr;
}

// "walk-2" matches; "Walk", "walk--2", "-walk" and the empty string do not.
bool SpriteSource::isValidStem(const std::string& stem) {
    static const std::regex pattern(R"([a-z0-9]+(-[a-z0-9]+)*)");
    return std::regex_match(stem, pattern);
}

SpriteSpecies SpriteSource::loadSpecies(const fs::path& folder) {
    SpriteSpecies species;
    species.folder = folder;
    species.name = folder.filename().string();
    const fs::path speciesFile = folder / "species.txt";
    // A folder without species.txt fails before any .sprite file is read.
    if (!fs::is_regular_file(speciesFile)) throw SpriteSourceError(speciesFile.string() + ": missing");
    loadSpeciesFile(species, speciesFile);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sprite") files.push_back(entry.path());
    }
    // Sorted so that frames load in a fixed order whatever order the file system lists them in.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw SpriteSourceError(folder.string() + ": no .sprite files");
    for (const auto& file : files) species.frames.push_back(loadFrame(species, file));

    // Shared folders: their frames are checked against their own palette here and painted in ours when a
    // frame of ours lays one under it (the baker then asks for every key it paints); same canvas.
    for (const auto& share : species.shares) {
        // Share and borrow names resolve to siblings of this folder, and naming the folder itself
        // is refused.
        const fs::path shared = folder.parent_path() / share.name;
        if (share.name == species.name || !fs::is_directory(shared)) {
            fail(speciesFile, share.line, "\"" + share.name + "\" is not another folder beside " + species.name);
        }
        SpriteSpecies owner;
        owner.name = share.name;
        // Only the owner's species.txt is read here, to get its palette and canvas. Its own share
        // and borrow lines are parsed but not followed.
        loadSpeciesFile(owner, shared / "species.txt");
        if (owner.canvas != species.canvas) {
            fail(speciesFile, share.line, "\"" + share.name + "\" is drawn on another canvas");
        }
        std::vector<fs::path> sharedFiles;
        for (const auto& entry : fs::directory_iterator(shared)) {
            if (entry.is_regular_file() && entry.path().extension() == ".sprite") sharedFiles.push_back(entry.path());
        }
        std::sort(sharedFiles.begin(), sharedFiles.end());
        for (const auto& file : sharedFiles) {
            // Each shared frame is checked against the owner's palette. A stem already held by an
            // own frame or by an earlier shared frame fails.
            SpriteFrameSource frame = loadFrame(owner, file);
            if (species.frame(frame.stem)) fail(file, 1, "\"" + frame.stem + "\" is also a frame of " + species.name);
            species.sharedFrames.push_back(std::move(frame));
        }
    }

    // Borrowed folders: read whole (their own checks included), used in their own colours.
    for (const auto& borrow : species.borrows) {
        const fs::path other = folder.parent_path() / borrow.name;
        if (borrow.name == species.name || !fs::is_directory(other)) {
            fail(speciesFile, borrow.line, "\"" + borrow.name + "\" is not another folder beside " + species.name);
        }
        // One level only, so that two folders can never borrow from each other in a circle.
        SpriteSpecies probe;
        // Reads only the other folder's species.txt, to refuse a folder that borrows in turn,
        // before loadSpecies reads it whole. Recursion therefore stops after one level, and the
        // borrowed folder's own base checks run inside that call.
        loadSpeciesFile(probe, other / "species.txt");
        if (!probe.borrows.empty()) fail(speciesFile, borrow.line, "\"" + borrow.name + "\" borrows from others itself");
        species.borrowed.push_back(loadSpecies(other));
    }

    // Pointers are taken only after frames and sharedFrames are complete, so no later push_back
    // can move the frames they point at.
    std::vector<const SpriteFrameSource*> checked;
    for (const auto* list : {&species.frames, &species.sharedFrames}) {
        for (const auto& frame : *list) checked.push_back(&frame);
    }
    for (const SpriteFrameSource* each : checked) {
        const SpriteFrameSource& frame = *each;
        for (const auto& layer : frame.bases) {
            const SpriteSpecies* owner = species.baseOwner(layer.stem);
            if (!owner) fail(frame.file, layer.line, "base \"" + layer.stem + "\" is not a frame of " + species.name);
            const SpriteFrameSource* base = owner->frame(layer.stem);
            // Without an origin the base must fit inside this frame; with one, any size is
            // accepted and cut to the canvas.
            if (!layer.origin && (base->size.width() > frame.size.width() || base->size.height() > frame.size.height())) {
                fail(frame.file, layer.line,
                     "base \"" + layer.stem + "\" is larger than this frame's canvas (\"base STEM X Y\" crops it)");
            }
        }
        // Every chain of bases must end.
        std::vector<const SpriteFrameSource*> path{&frame};
        // A depth-first walk that keeps the current chain in path; a base already on the chain
        // means a cycle. For a based on b and b based on a, checking a builds path [a, b] before
        // b's base a is found on it. Branches that meet again without looping pass, because each
        // step pops itself on return.
        const std::function<void(const SpriteFrameSource&)> follow = [&](const SpriteFrameSource& from) {
            for (const auto& layer : from.bases) {
                const SpriteFrameSource* next = species.frame(layer.stem);
                // Stems of borrowed frames also give null here; their chains were walked when
                // their own folder was loaded.
                if (!next) continue;  // reported when that frame is checked
                if (std::find(path.begin(), path.end(), next) != path.end()) {
                    fail(frame.file, 1, "bases go round in a circle through \"" + next->stem + "\"");
                }
                path.push_back(next);
                follow(*next);
                path.pop_back();
            }
        };
        follow(frame);
    }
    // outputs collects every stem to be written: own frames first, then each scaled stem as it is
    // accepted.
    std::vector<std::string> outputs;
    for (const auto& frame : species.frames) outputs.push_back(frame.stem);
    for (const auto& out : species.scaled) {
        // Only a frame of the species' own is written again; a shared one is a base.
        if (std::find(outputs.begin(), outputs.end(), out.source) == outputs.end()) fail(speciesFile, out.line, "\"" + out.source + "\" is not a frame of " + species.name);
        // With a canvas, the scaled source must fit inside it: a 20x16 frame at factor 3 is 60x48
        // and fits 64x64, while factor 4 gives 80 wide and fails.
        if (const SpriteFrameSource* source = species.frame(out.source); source && out.canvas &&
            (source->size.width() * out.factor > out.canvas->width() ||
             source->size.height() * out.factor > out.canvas->height())) {
            fail(speciesFile, out.line, "\"" + out.source + "\" scaled by " + std::to_string(out.factor) +
                                            " does not fit the canvas " + std::to_string(out.canvas->width()) + "x" +
                                            std::to_string(out.canvas->height()));
        }
        // A scaled stem may not repeat an own frame or an earlier scaled output, since each stem
        // names one output.
        if (std::find(outputs.begin(), outputs.end(), out.stem) != outputs.end()) {
            fail(speciesFile, out.line, "\"" + out.stem + "\" is written twice");
        }
        outputs.push_back(out.stem);
    }
    return species;
}

}  // namespace glimmets
