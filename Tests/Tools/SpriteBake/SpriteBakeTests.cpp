// The sprite source format: what a species folder turns into, and the clear errors for broken sources.

#include "SpriteBaker.h"
#include "SpriteContactSheet.h"
#include "SpriteSource.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Each test gets its own TemporaryDirectory, and the species under test is always the "critter"
// folder inside it; other folders are reached only through that folder's share and borrow lines.
class SpriteBakeTest : public testing::Test {
protected:
    // Creates the critter folder if needed, then replaces the named file's text, since
    // std::ofstream truncates by default. Tests rely on this to rewrite one file into a broken
    // variant after the good case has passed.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.path() / "critter");
        std::ofstream(folder.path() / "critter" / name) << text;
    }
    // A sibling folder beside "critter".
    void writeIn(const std::string& species, const std::string& name, const std::string& text) {
        // The same as write but for any folder beside critter, such as the "owner" folder that
        // critter shares or borrows from.
        std::filesystem::create_directories(folder.path() / species);
        std::ofstream(folder.path() / species / name) << text;
    }
    // Loads only the critter folder; baking is left to the caller.
    SpriteSpecies load() { return SpriteSource::loadSpecies(folder.path() / "critter"); }
    // Loading runs inside the try as well as baking, so errors from either step are caught. An
    // empty result means the sources baked without error. Any exception other than
    // SpriteSourceError escapes and fails the test. Callers search the message with find, so they
    // only need to match part of it, for example the "file:line:" prefix.
    std::string errorOf() {
        try {
            SpriteBaker::bake(load());
        } catch (const SpriteSourceError& error) {
            return error.what();
        }
        return {};
    }

    TemporaryDirectory folder;
    const std::string palette = "canvas 3x2\npalette\n  a #102030 dark\n  b #c0b0a0 light\n";
};

}  // namespace

TEST_F(SpriteBakeTest, FramesBasesOffsetsAndScaledCopies) {
    // "scale 3 critter-big critter-idle" adds a frame named critter-big that is critter-idle
    // scaled by 3. With no canvas given, the 3x2 drawing becomes 9x6.
    write("species.txt", palette + "scale 3 critter-big critter-idle\n");
    // The comment line is skipped. The two grid rows fill the 3x2 canvas, and '.' leaves a pixel
    // transparent.
    write("critter-idle.sprite", "# a comment\ngrid\nab.\n.a.\n");
    // In a frame with a base, '.' keeps the base's pixel, a key paints over it, and '-' erases it.
    write("critter-blink.sprite", "base critter-idle\ngrid\n.a.\n-..\n");
    // A frame with no grid is its base moved by the offset: here one pixel to the right.
    write("critter-hop.sprite", "base critter-idle\noffset 1 0\n");
    const auto images = SpriteBaker::bake(load());
    // The count is four: the three .sprite files plus the scaled copy.
    ASSERT_EQ(images.size(), 4u);
    const QImage& idle = images.at("critter-idle");
    EXPECT_EQ(idle.size(), QSize(3, 2));
    // A key's pixel takes the palette's hex colour, one byte per channel.
    EXPECT_EQ(idle.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(idle.pixel(1, 0), qRgb(0xc0, 0xb0, 0xa0));
    EXPECT_EQ(qAlpha(idle.pixel(2, 0)), 0);
    // The blink paints over its base and erases one pixel of it.
    const QImage& blink = images.at("critter-blink");
    // The blink's first row paints 'a' at column 1, where idle had 'b'.
    EXPECT_EQ(blink.pixel(1, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(qAlpha(blink.pixel(0, 1)), 0);
    // '.' in the blink's grid keeps idle's 'a' at this spot.
    EXPECT_EQ(blink.pixel(1, 1), idle.pixel(1, 1));
    // Offset 1 0 moves idle's pixel at (1,0) to (2,0).
    EXPECT_EQ(images.at("critter-hop").pixel(2, 0), idle.pixel(1, 0));
    const QImage& big = images.at("critter-big");
    EXPECT_EQ(big.size(), QSize(9, 6));
    // Each source pixel becomes a 3x3 block. For example, (5,2) lies in block (5/3, 2/3) = (1,0),
    // and (3,3) lies in block (1,1).
    EXPECT_EQ(big.pixel(5, 2), idle.pixel(1, 0));
    EXPECT_EQ(big.pixel(3, 3), idle.pixel(1, 1));
    // The contact sheet only has to produce some image from the baked set.
    EXPECT_FALSE(SpriteContactSheet::render("critter", images).isNull());
}

// A fixed canvas that is no whole multiple of the drawing: the scaled frame stands on its bottom row,
// centred, the odd column of margin on the right.
TEST_F(SpriteBakeTest, AScaledCopyWithACanvasStandsCentredOnItsBottomRow) {
    // The drawing is 3x2, so scaled by 2 it is 6x4. On the 9x7 canvas that leaves 3 spare columns
    // and 3 spare rows.
    write("species.txt", palette + "scale 2 critter-big critter-idle 9x7\n");
    write("critter-idle.sprite", "grid\nab.\n.a.\n");
    const auto images = SpriteBaker::bake(load());
    const QImage& idle = images.at("critter-idle");
    const QImage& big = images.at("critter-big");
    ASSERT_EQ(big.size(), QSize(9, 7));
    // 6 x 4 scaled, 1 column left of it, 2 right, 3 rows above.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The 6x4 block spans columns 1 to 6 and rows 3 to 6. The single left column comes
            // from the floor of half the 3 spare columns.
            const bool inside = x >= 1 && x < 7 && y >= 3;
            // Subtracting the margin and dividing by the scale maps a canvas pixel back to its
            // source pixel. For example, (6,6) maps to idle (2,1).
            const QRgb expected = inside ? idle.pixel((x - 1) / 2, (y - 3) / 2) : qRgba(0, 0, 0, 0);
            EXPECT_EQ(big.pixel(x, y), expected) << x << "," << y;
        }
    }
    write("species.txt", palette + "scale 2 critter-big critter-idle 5x7\n");
    // errorOf runs twice: once for the check and again only to print the message if the check
    // fails.
    EXPECT_NE(errorOf().find("species.txt:5: \"critter-idle\" scaled by 2 does not fit the canvas 5x7"), std::string::npos)
        << errorOf();
}

// A small drawing centred on a larger canvas (an icon size that is no whole multiple of a drawing).
TEST_F(SpriteBakeTest, ABaseSmallerThanTheFrameIsLaidTopLeftAndMovedByTheOffset) {
    write("species.txt", palette);
    write("critter-idle.sprite", "grid\nab.\n.a.\n");
    // The frame's own "size" overrides the species canvas. The base is laid at the top-left corner
    // and then moved by the offset.
    write("critter-padded.sprite", "size 5x4\nbase critter-idle\noffset 1 1\n");
    const auto images = SpriteBaker::bake(load());
    const QImage& idle = images.at("critter-idle");
    const QImage& padded = images.at("critter-padded");
    ASSERT_EQ(padded.size(), QSize(5, 4));
    for (int y = 0; y < padded.height(); ++y) {
        for (int x = 0; x < padded.width(); ++x) {
            // After offset 1 1, the 3x2 drawing covers columns 1 to 3 and rows 1 to 2. Every other
            // pixel stays transparent.
            const bool inside = QRect(1, 1, 3, 2).contains(x, y);
            EXPECT_EQ(padded.pixel(x, y), inside ? idle.pixel(x - 1, y - 1) : qRgba(0, 0, 0, 0)) << x << "," << y;
        }
    }

    write("critter-padded.sprite", "size 2x2\nbase critter-idle\n");
    EXPECT_NE(errorOf().find("critter-padded.sprite:2: base \"critter-idle\" is larger than this frame's canvas"),
              std::string::npos)
        << errorOf();
}

// An icon cut from a pose: the canvas is a window onto the base at its origin, and later bases are laid
// over earlier ones (a layered toy's head over its body).
TEST_F(SpriteBakeTest, ABaseWithAnOriginIsCroppedAndBasesAreLaidInOrder) {
    write("species.txt", palette);
    write("critter-idle.sprite", "grid\nab.\n.a.\n");
    write("critter-head.sprite", "grid\n..b\n...\n");
    // The numbers after a base name give the base point shown at the canvas's (0,0). Idle's column
    // 1 therefore lands in column 0. The head's 'b' at (2,0) then lands at (1,0), over idle's
    // (2,0).
    write("critter-icon.sprite", "size 2x2\nbase critter-idle 1 0\nbase critter-head 1 0\n");
    // Origin -1 0 puts idle's (0,0) at canvas (1,0). Idle's columns 1 and 2 fall beyond the 2-wide
    // window.
    write("critter-edge.sprite", "size 2x2\nbase critter-idle -1 0\n");
    const auto images = SpriteBaker::bake(load());
    const QImage& idle = images.at("critter-idle");
    const QImage& icon = images.at("critter-icon");
    ASSERT_EQ(icon.size(), QSize(2, 2));
    EXPECT_EQ(icon.pixel(0, 0), idle.pixel(1, 0));
    EXPECT_EQ(icon.pixel(0, 1), idle.pixel(1, 1));
    EXPECT_EQ(icon.pixel(1, 0), qRgb(0xc0, 0xb0, 0xa0)) << "the second base paints over the first";
    // Both bases have '.' at their (2,1), so nothing is painted at icon (1,1).
    EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0) << "a base's empty pixel leaves what lies under it";
    // A negative origin moves the base right; what passes the window's right edge is cut off.
    const QImage& edge = images.at("critter-edge");
    EXPECT_EQ(edge.pixel(1, 0), idle.pixel(0, 0));
    // Column 0 lies left of the moved base. (1,1) shows idle's (0,1), which is '.'.
    for (const QPoint empty : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1)}) {
        EXPECT_EQ(qAlpha(edge.pixel(empty)), 0) << empty.x() << "," << empty.y();
    }

    write("critter-edge.sprite", "size 2x2\nbase critter-idle -5 0\n");
    EXPECT_NE(errorOf().find("critter-edge.sprite:1: nothing is painted"), std::string::npos) << errorOf();
    // An origin needs both coordinates. A single number makes the whole line unknown.
    write("critter-edge.sprite", "size 2x2\nbase critter-idle 1\n");
    EXPECT_NE(errorOf().find("critter-edge.sprite:2: unknown line \"base critter-idle 1\""), std::string::npos) << errorOf();
    // The frame lists itself as a base, which counts as a cycle.
    write("critter-edge.sprite", "size 2x2\nbase critter-idle 0 0\nbase critter-edge 0 0\n");
    EXPECT_NE(errorOf().find("bases go round in a circle through \"critter-edge\""), std::string::npos) << errorOf();
}

TEST_F(SpriteBakeTest, BrokenSourcesNameTheFileAndLine) {
    // Each case gives species.txt text, critter-idle.sprite text and a part of the expected
    // message.
    struct Case {
        std::string species;
        std::string frame;
        std::string expected;
    };
    const std::vector<Case> cases{
        {palette, "grid\nab.\n.a\n", "critter-idle.sprite:3: grid row is 2 wide"},
        {palette, "grid\nab.\n", "the grid has 1 rows; the canvas is 2 high"},
        {palette, "grid\nax.\n.a.\n", "critter-idle.sprite:2: column 2: 'x' is not in the palette"},
        {palette, "grid\n-b.\n.a.\n", "'-' erases a base pixel, but this frame has no base"},
        {palette, "base critter-idle\n", "bases go round in a circle"},
        {palette, "grid\n...\n...\n", "nothing is painted"},
        {palette, "offset 2 0\ngrid\nab.\n.a.\n", "the offset moves painted pixels off the canvas"},
        {palette + "fit 7x8\n", "grid\nab.\n.a.\n", "fitted into 7x8 it would be scaled by 3.5, not a whole number"},
        {"canvas 3x2\npalette\n  m #ff00ff key\n", "grid\nmm.\n...\n", "species.txt:3: #ff00ff is a backdrop colour"},
        {"canvas 3x2\npalette\n  a #102030 one\n  a #203040 two\n", "grid\na..\n...\n", "'a' is already the key of \"one\""},
        {palette + "scale 3 critter-big critter-missing\n", "grid\nab.\n.a.\n", "\"critter-missing\" is not a frame"},
        {palette + "sparkle on\n", "grid\nab.\n.a.\n", "species.txt:5: unknown line \"sparkle on\""},
    };
    // Only these two files are ever written here, and each write truncates. Each case therefore
    // fully replaces what the previous case left.
    for (const Case& c : cases) {
        write("species.txt", c.species);
        write("critter-idle.sprite", c.frame);
        const std::string error = errorOf();
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

// A figure two species share is drawn once: the sharer lays the other folder's frames under its own, in its
// own colours, and writes only its own frames.
TEST_F(SpriteBakeTest, ASharedFolderIsAPaletteSwapOfItsFrames) {
    // The owner folder has its own palette and two frames, the blink based on the idle.
    writeIn("owner", "species.txt", palette);
    writeIn("owner", "owner-idle.sprite", "grid\nab.\n.a.\n");
    writeIn("owner", "owner-blink.sprite", "base owner-idle\ngrid\n.b.\n...\n");
    // The sharer gives the same keys 'a' and 'b' new colours and adds its own key 'c'.
    write("species.txt", "canvas 3x2\nshare owner\npalette\n  a #405060 dark\n  b #e0d0c0 light\n  c #801010 spot\n");
    // Owner-blink bakes to "ab." / ".a.". The offset moves it right by one, and it also moves this
    // frame's own 'c' from (0,1) to (1,1).
    write("critter-blink.sprite", "base owner-blink\noffset 1 0\ngrid\n...\nc..\n");
    const auto images = SpriteBaker::bake(load());
    // Only critter-blink is written. The owner's frames serve only as bases.
    ASSERT_EQ(images.size(), 1u) << "the shared frames are not written again";
    const QImage& blink = images.at("critter-blink");
    EXPECT_EQ(blink.pixel(1, 0), qRgb(0x40, 0x50, 0x60)) << "the owner's drawing in the sharer's colours, moved";
    EXPECT_EQ(blink.pixel(2, 0), qRgb(0xe0, 0xd0, 0xc0)) << "the owner's blink over its idle";
    EXPECT_EQ(blink.pixel(2, 1), qRgb(0x40, 0x50, 0x60));
    EXPECT_EQ(blink.pixel(1, 1), qRgb(0x80, 0x10, 0x10)) << "the sharer's own pixels, moved with the rest";
    EXPECT_EQ(qAlpha(blink.pixel(0, 0)), 0);

    // The sharer needs every key of the shared frames it lays under its own (only those), and the folder
    // must be there.
    write("species.txt", "canvas 3x2\nshare owner\npalette\n  a #405060 dark\n");
    // This palette lacks 'b', which owner-idle paints. The error names owner-idle's line and
    // critter's palette.
    write("critter-blink.sprite", "base owner-idle\ngrid\n...\na..\n");
    EXPECT_NE(errorOf().find("owner-idle.sprite:2: 'b' is not in the palette of critter"), std::string::npos) << errorOf();
    // With 'b' gone from owner-idle, nothing laid under critter-blink uses 'b'. Owner-blink still
    // paints 'b' but is not used.
    writeIn("owner", "owner-idle.sprite", "grid\naa.\n.a.\n");
    EXPECT_EQ(errorOf(), "") << "the owner's blink, which paints 'b', is not laid under anything";
    // The share target must be an existing sibling folder.
    write("species.txt", palette + "share nobody\n");
    EXPECT_NE(errorOf().find("\"nobody\" is not another folder beside critter"), std::string::npos) << errorOf();
    // A scale line may name only critter's own frames, not the shared ones.
    write("species.txt", palette + "share owner\nscale 2 critter-big owner-idle\n");
    EXPECT_NE(errorOf().find("\"owner-idle\" is not a frame of critter"), std::string::npos) << errorOf();
}

// A folder of icons cut from other folders' poses: each lent frame is laid in its own folder's colours,
// from any canvas, and only the borrower's own frames are written.
TEST_F(SpriteBakeTest, ABorrowedFolderLendsItsFramesInTheirOwnColours) {
    // The owner has a 4x3 canvas and keeps its own colours for 'a' and 'b'.
    writeIn("owner", "species.txt", "canvas 4x3\npalette\n  a #405060 dark\n  b #e0d0c0 light\n");
    writeIn("owner", "owner-idle.sprite", "grid\n.ab.\n.ba.\naaaa\n");
    // The borrower's 2x2 canvas and single key differ from the owner's.
    write("species.txt", "canvas 2x2\nborrow owner\npalette\n  a #801010 spot\n");
    // Origin 1 0 gives a window onto owner-idle columns 1 to 2 and rows 0 to 1, which read "ab" /
    // "ba". The borrower's 'a' then paints over (1,1).
    write("critter-icon.sprite", "base owner-idle 1 0\ngrid\n..\n.a\n");
    const auto images = SpriteBaker::bake(load());
    ASSERT_EQ(images.size(), 1u) << "the lent frames are not written again";
    const QImage& icon = images.at("critter-icon");
    EXPECT_EQ(icon.pixel(0, 0), qRgb(0x40, 0x50, 0x60)) << "the owner's pixel (1, 0) in the owner's colour";
    EXPECT_EQ(icon.pixel(1, 0), qRgb(0xe0, 0xd0, 0xc0));
    EXPECT_EQ(icon.pixel(0, 1), qRgb(0xe0, 0xd0, 0xc0));
    EXPECT_EQ(icon.pixel(1, 1), qRgb(0x80, 0x10, 0x10)) << "the borrower's own key over it";

    write("species.txt", "canvas 2x2\nborrow nobody\npalette\n  a #801010 spot\n");
    EXPECT_NE(errorOf().find("\"nobody\" is not another folder beside critter"), std::string::npos) << errorOf();
    // The owner now borrows critter back, so the two folders borrow from each other. Only the word
    // "borrows" is checked.
    writeIn("owner", "species.txt", "canvas 4x3\nborrow critter\npalette\n  a #405060 dark\n  b #e0d0c0 light\n");
    write("species.txt", "canvas 2x2\nborrow owner\npalette\n  a #801010 spot\n");
    EXPECT_NE(errorOf().find("borrows"), std::string::npos) << errorOf();
}

// A valid stem is lower-case words and digits joined by single hyphens. Empty names, capitals,
// doubled, leading or unusual separators, spaces and path parts are all rejected.
TEST(SpriteBakeStems, StemsAreLowerCaseWordsJoinedByHyphens) {
    EXPECT_TRUE(SpriteSource::isValidStem("duve-400-walk-03-pixel"));
    for (const char* bad : {"", "Duve", "duve--idle", "-duve", "duve_idle", "duve idle", "../duve"}) {
        EXPECT_FALSE(SpriteSource::isValidStem(bad)) << bad;
    }
}
