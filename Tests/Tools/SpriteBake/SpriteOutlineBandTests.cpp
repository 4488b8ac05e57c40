// The shipped art as baked from Art/: no frame runs its outline two rows thick across the figure. Such a
// band (a belt or the gap under a raised hat filled with the outline colour) reads as a black stripe
// through the creature on the desktop, while a single outline row between two parts does not.

#include "SpriteBaker.h"
#include "SpriteSource.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

namespace fs = std::filesystem;

// Shorter doubled runs occur where two parts touch (an arm against a tail, a cup against a snout).
constexpr int shortestBand = 10;

std::set<QRgb> outlineColours(const SpriteSpecies& species) {
    std::set<QRgb> colours;
    for (const auto& [key, entry] : species.palette) {
        if (entry.name.find("outline") != std::string::npos) colours.insert(entry.colour | 0xff000000u);
    }
    return colours;
}

// "x,y width" of each band: two rows of outline colour with the figure painted right above and below.
std::vector<std::string> outlineBands(const QImage& image, const std::set<QRgb>& outline) {
    const auto at = [&](int x, int y) -> std::optional<QRgb> {
        if (y < 0 || y >= image.height()) return std::nullopt;
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 0) return std::nullopt;
        return pixel | 0xff000000u;
    };
    const auto isOutline = [&](int x, int y) {
        const auto colour = at(x, y);
        return colour && outline.contains(*colour);
    };
    const auto isFigure = [&](int x, int y) {
        const auto colour = at(x, y);
        return colour && !outline.contains(*colour);
    };
    const auto inBand = [&](int x, int y) {
        return isOutline(x, y) && isOutline(x, y + 1) && isFigure(x, y - 1) && isFigure(x, y + 2);
    };
    std::vector<std::string> bands;
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            int end = x;
            while (end < image.width() && inBand(end, y)) ++end;
            if (end - x >= shortestBand) {
                bands.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(end - x));
            }
            x = end > x ? end : x + 1;
        }
    }
    return bands;
}

// Every frame of the folder that shows an outline band, as "stem at x,y width".
std::vector<std::string> framesWithBands(const fs::path& folder) {
    const SpriteSpecies species = SpriteSource::loadSpecies(folder);
    const std::set<QRgb> outline = outlineColours(species);
    std::vector<std::string> found;
    if (outline.empty()) return found;
    for (const auto& frame : species.frames) {
        for (const auto& band : outlineBands(SpriteBaker::frameImage(species, frame), outline)) {
            found.push_back(species.name + "/" + frame.stem + " at " + band);
        }
    }
    return found;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(SpriteOutlineBands, ADoubledOutlineRowAcrossTheFigureIsFoundAndASingleOneIsNot) {
    struct Case {
        const char* what;
        const char* grid;
        std::vector<std::string> bands;
    };
    const std::vector<Case> cases = {
        {"a belt painted in the outline colour",
         "OOOOOOOOOOOOOO\nOaaaaaaaaaaaaO\nOOOOOOOOOOOOOO\nOOOOOOOOOOOOOO\nObbbbbbbbbbbbO\nOOOOOOOOOOOOOO\n",
         {"critter/critter at 1,2 12"}},
        {"one outline row between two parts",
         "OOOOOOOOOOOOOO\nOaaaaaaaaaaaaO\nOOOOOOOOOOOOOO\nObbbbbbbbbbbbO\nObbbbbbbbbbbbO\nOOOOOOOOOOOOOO\n", {}},
        {"a doubled run too short for a band",
         "OOOOOOOOOOOOOO\nOaaaaaaaaaaaaO\nOaaOOOOOOOOOaO\nOaaOOOOOOOOOaO\nObbbbbbbbbbbbO\nOOOOOOOOOOOOOO\n", {}},
        {"a thick outline at the figure's edge",
         "OOOOOOOOOOOOOO\nOOOOOOOOOOOOOO\nOaaaaaaaaaaaaO\nOaaaaaaaaaaaaO\nOOOOOOOOOOOOOO\nOOOOOOOOOOOOOO\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory art;
        write(art.path() / "critter" / "species.txt",
              "canvas 14x6\npalette\n  O #141018 outline\n  a #b04030 coat\n  b #303850 trousers\n");
        write(art.path() / "critter" / "critter.sprite", std::string("grid\n") + c.grid);
        EXPECT_EQ(framesWithBands(art.path() / "critter"), c.bands);
    }
}

TEST(SpriteOutlineBands, NoShippedFrameHasOne) {
    std::vector<std::string> found;
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GLIMMETS_SOURCE_DIR) / "Art")) {
        if (!fs::exists(entry.path() / "species.txt")) continue;
        ++folders;
        for (auto& band : framesWithBands(entry.path())) found.push_back(std::move(band));
    }
    EXPECT_GT(folders, 100);
    EXPECT_EQ(found, std::vector<std::string>{});
}
