/*
 * Tests how art files become working bitmaps. `decodeSteps` chooses per stem which steps apply.
 * `decodedBitmap` reads a file from the bundle, keys out the magenta backdrop, punches away fringe
 * connected to transparency, erases stem-specific halos, and trims or pads to the art. The
 * fixture's SetUp checks that each test colour is classified as its name says. `writeSheet` paints
 * a sheet into a temporary bundle and points `ModulePNG` at it before each decode.
 */
#include "PixelArtTestSupport.h"

#include "Rendering/PixelSheetKey.h"
#include "Runtime/Rendering/PixelArtBitmap.h"
#include "Runtime/Rendering/PixelArtDecode.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// SetUp checks that this magenta is the keyed backdrop.
const QColor backdrop(255, 0, 255);
const QColor art(20, 200, 20);
const QColor fringe(190, 120, 125);         // backdrop-tinted outline colour
const QColor whiteHalo(200, 200, 200);      // light halo around the white cat
const QColor paratrooperHalo(200, 30, 10);  // reddish halo only the paratrooper rule knows

bool isFringe(QColor c) { return PixelSheetKey::isFringe(c.red(), c.green(), c.blue()); }

class PixelArtDecodeTest : public testing::Test {
protected:
    // Assertions in SetUp stop every test in the fixture if the classification of these colours
    // changes, rather than letting them fail for unrelated reasons.
    void SetUp() override {
        // The colours must mean what the tests say they mean.
        ASSERT_TRUE(PixelSheetKey::isBackdrop(255, 0, 255));
        ASSERT_TRUE(isFringe(fringe));
        ASSERT_FALSE(PixelSheetKey::isBackdrop(fringe.red(), fringe.green(), fringe.blue()));
        ASSERT_FALSE(isFringe(art));
        ASSERT_FALSE(isFringe(whiteHalo));
        ASSERT_TRUE(PixelSheetKey::isMarmaladeEdgeHalo(200, 200, 200));
        ASSERT_FALSE(isFringe(paratrooperHalo));
        ASSERT_TRUE(PixelSheetKey::isParatrooperEdgeHalo(200, 30, 10));
    }

    // A sheet with an art block and single pixels painted where asked.
    void writeSheet(const std::string& stem, QSize size, QColor background, QRect artBlock,
                    std::vector<std::pair<QPoint, QColor>> pixels = {}) {
        // Background first, then the art block with inclusive bounds, then the single pixels drawn
        // over both. An empty QRect() paints no art.
        QImage image = filledImage(size.width(), size.height(), background);
        for (int y = artBlock.top(); y <= artBlock.bottom(); ++y) {
            for (int x = artBlock.left(); x <= artBlock.right(); ++x) image.setPixelColor(x, y, art);
        }
        for (const auto& [point, color] : pixels) image.setPixelColor(point, color);
        writeImage(bundle / (stem + ".png"), image);
        // Repoints `ModulePNG` at the bundle after each sheet is written.
        ModulePNG::useBundleRoot(bundle.path());
    }

    static int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

    TemporaryDirectory bundle;
};

}  // namespace

// Designated initializers leave every step not named at its default. Stems that look alike are
// pinned apart: "parachute" and "parachute-open", the "-2" variants, "marmalade-sit" and
// "pets-marmalade-sit", and "ghost-float" and "ghostie-float".
TEST(PixelArtDecodeStepsTest, StemsChooseTheirSteps) {
    using Steps = PixelArt::DecodeSteps;
    struct Case {
        const char* stem;
        Steps expected;
    };
    // The steps most ordinary stems get, such as "some-creature-walk".
    const Steps keyedPunched{.punchFringe = true};
    const Case cases[] = {
        {"parachute", {.parachuteCrop = true}},
        {"parachute-open", keyedPunched},
        {"sir-hissington-front", {.asIs = true}},
        {"sir-hissington-front-2", keyedPunched},
        {"princess-displeasure-yawn", {.asIs = true}},
        {"felt-ghost-01", {.asIs = true}},
        {"zira-bobble-head", {.asIs = true}},
        {"bobble-spring", {.asIs = true}},
        {"bobble-spring-2", keyedPunched},
        {"some-creature-walk", keyedPunched},
        {"silly-penguins-pack-icon", {}},
        {"silly-penguins-waddle-01", {.trim = true}},
        {"paratrooper-fall", {.trim = true, .punchFringe = true, .haloFringe = true}},
        {"marmalade-sit", {.whiteFringe = true}},
        {"pets-marmalade-sit", {}},
        {"dragon-adult-idle", {.trim = true, .pad = 24}},
        {"knight-walk", {.pad = 24}},
        {"knight-landing-01", {.trim = true, .pad = 24}},
        {"ghost-float", {.trim = true}},
        {"ghostie-float", {}},
        {"balloon-red", {.trim = true}},
        {"hopper-ball-01", {.trim = true, .punchFringe = true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelArt::decodeSteps(c.stem), c.expected) << c.stem;
    }
}

// The 8 × 8 magenta sheet has art at 2..5 on both axes. Fringe at (1, 3) touches the backdrop, and
// fringe at (3, 3) sits inside the art.
TEST_F(PixelArtDecodeTest, BackdropAndOutlineFringeGoWhileEnclosedFringeStays) {
    writeSheet("plain-sheet", {8, 8}, backdrop, QRect(2, 2, 4, 4), {{{1, 3}, fringe}, {{3, 3}, fringe}});

    const auto decoded = PixelArt::decodedBitmap("plain-sheet");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format(), PixelArt::workingFormat);
    // No trim for this stem, so the sheet keeps its size.
    EXPECT_EQ(decoded->size(), QSize(8, 8));
    EXPECT_EQ(alphaAt(*decoded, 0, 0), 0) << "backdrop keyed out";
    EXPECT_EQ(alphaAt(*decoded, 1, 3), 0) << "fringe on the outline erased";
    EXPECT_EQ(decoded->pixelColor(3, 3), fringe) << "fringe enclosed by art kept";
    EXPECT_EQ(decoded->pixelColor(2, 2), art);
}

TEST_F(PixelArtDecodeTest, TransparentSeedsAndFringeCandidatesFollowTheirAlphaLevels) {
    // One row: [alpha 5 fringe][alpha 12 fringe][art][alpha 12 fringe][alpha 11 fringe][art][alpha 12 fringe][art]
    const int alphas[] = {5, 12, 255, 12, 11, 255, 12, 255};
    // Raw bytes, four per pixel: red, green, blue, alpha.
    std::vector<unsigned char> row;
    for (int alpha : alphas) {
        const bool isArt = alpha == 255;
        const QColor c = isArt ? art : fringe;
        row.insert(row.end(), {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                               static_cast<unsigned char>(c.blue()), static_cast<unsigned char>(alpha)});
    }
    // An 8 × 1 row, punched in place.
    PixelArt::punchFringeConnectedToTransparency(row.data(), 8, 1, false, false);

    auto alphaOf = [&](int x) { return row[x * 4 + 3]; };
    // Alphas 5 and 11 act as seeds and are left unchanged. Alpha 12 fringe is a candidate and is
    // cleared only beside a seed.
    EXPECT_EQ(alphaOf(0), 5) << "a seed is not a candidate";
    EXPECT_EQ(alphaOf(1), 0) << "candidate beside a seed";
    EXPECT_EQ(alphaOf(3), 0) << "candidate beside an alpha-11 seed";
    EXPECT_EQ(alphaOf(4), 11);
    // The alpha 12 fringe at x 6 sits between art at 5 and 7, with no seed next to it, so it
    // stays.
    EXPECT_EQ(alphaOf(6), 12) << "candidate enclosed by art";
}

// Both sheets are identical, with the halo at (1, 2) touching art at 2..3. Only the stem differs.
TEST_F(PixelArtDecodeTest, WhiteHaloIsErasedOnlyForMarmaladeStems) {
    const std::vector<std::pair<QPoint, QColor>> halo{{{1, 2}, whiteHalo}};
    writeSheet("marmalade-sit", {6, 6}, Qt::transparent, QRect(2, 2, 2, 2), halo);
    writeSheet("pets-marmalade-sit", {6, 6}, Qt::transparent, QRect(2, 2, 2, 2), halo);

    const auto marmalade = PixelArt::decodedBitmap("marmalade-sit");
    const auto pets = PixelArt::decodedBitmap("pets-marmalade-sit");
    ASSERT_TRUE(marmalade && pets);
    EXPECT_EQ(alphaAt(*marmalade, 1, 2), 0);
    EXPECT_EQ(pets->pixelColor(1, 2), whiteHalo);
}

TEST_F(PixelArtDecodeTest, ParatrooperIsKeyedPunchedWithItsHaloAndTrimmedTight) {
    // Fringe at (2, 4) and the paratrooper halo at (7, 4) sit just outside the art block 3..6.
    writeSheet("paratrooper-fall", {10, 10}, backdrop, QRect(3, 3, 4, 4), {{{2, 4}, fringe}, {{7, 4}, paratrooperHalo}});
    writeSheet("plain-halo", {10, 10}, backdrop, QRect(3, 3, 4, 4), {{{7, 4}, paratrooperHalo}});

    const auto decoded = PixelArt::decodedBitmap("paratrooper-fall");
    ASSERT_TRUE(decoded);
    // Once both are gone, the trim cuts to the 4 × 4 art.
    EXPECT_EQ(decoded->size(), QSize(4, 4)) << "fringe and halo erased, then cut to the art";
    EXPECT_EQ(decoded->pixelColor(0, 0), art);
    // "plain-halo" is not trimmed, so (7, 4) still addresses the halo pixel.
    const auto other = PixelArt::decodedBitmap("plain-halo");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->pixelColor(7, 4), paratrooperHalo) << "the halo rule is the paratrooper's own";
}

TEST_F(PixelArtDecodeTest, DragonKeepsItsMarginClampedAndNothingBelowTheFeet) {
    // The art covers x 10..19 and y 30..39 on a 60 × 50 sheet.
    writeSheet("dragon-adult-idle", {60, 50}, Qt::transparent, QRect(10, 30, 10, 10));

    const auto decoded = PixelArt::decodedBitmap("dragon-adult-idle");
    ASSERT_TRUE(decoded);
    // Left margin clamped at column 0, 24 to the right, 24 above, none below the lowest row 39.
    EXPECT_EQ(decoded->size(), QSize(44, 34));
    // With a pad of 24 the left edge clamps to 0 and the right is 19 + 24 = 43, giving width 44.
    // The top is 30 − 24 = 6 with nothing below 39, giving height 34. Art row 30 becomes y 24 and
    // row 39 becomes y 33.
    EXPECT_EQ(decoded->pixelColor(10, 24), art);
    EXPECT_EQ(decoded->pixelColor(10, 33), art);
}

TEST_F(PixelArtDecodeTest, TrimsFollowTheStemTables) {
    writeSheet("silly-penguins-pack-icon", {8, 8}, backdrop, QRect(2, 2, 3, 3));
    writeSheet("silly-penguins-waddle", {8, 8}, backdrop, QRect(2, 2, 3, 3));
    writeSheet("slime-empty", {5, 5}, backdrop, QRect());
    writeSheet("sir-hissington-front", {4, 4}, backdrop, QRect(1, 1, 1, 1));
    writeSheet("parachute", {9, 9}, Qt::transparent, QRect(2, 3, 5, 2));

    struct Case {
        const char* stem;
        QSize size;
        int cornerAlpha;
    };
    // "silly-penguins-pack-icon" has no steps, yet its magenta corner still reads alpha 0.
    // "silly-penguins-waddle", without a frame number, is trimmed to its 3 × 3 art. The art-less
    // "slime-empty" keeps its 5 × 5. The as-is "sir-hissington-front" keeps its opaque magenta.
    // "parachute" is cropped to art x 2..6 and y 3..4, giving 5 × 2.
    for (const Case& c : {Case{"silly-penguins-pack-icon", {8, 8}, 0}, Case{"silly-penguins-waddle", {3, 3}, 255},
                          Case{"slime-empty", {5, 5}, 0}, Case{"sir-hissington-front", {4, 4}, 255},
                          Case{"parachute", {5, 2}, 255}}) {
        const auto decoded = PixelArt::decodedBitmap(c.stem);
        ASSERT_TRUE(decoded) << c.stem;
        EXPECT_EQ(decoded->size(), c.size) << c.stem;
        EXPECT_EQ(alphaAt(*decoded, 0, 0), c.cornerAlpha) << c.stem;
        EXPECT_EQ(decoded->format(), PixelArt::workingFormat) << c.stem;
    }
}

TEST_F(PixelArtDecodeTest, MissingOrUnreadableFilesDecodeToNothing) {
    // Bytes that are not an image give no bitmap, as does a stem with no file.
    std::ofstream(bundle / "broken.png") << "not a picture";
    writeImage(bundle / "photo.jpg", filledImage(3, 2, QColor(10, 20, 30)));
    ModulePNG::useBundleRoot(bundle.path());

    EXPECT_FALSE(PixelArt::decodedBitmap("absent"));
    EXPECT_FALSE(PixelArt::decodedBitmap("broken"));
    const auto photo = PixelArt::decodedBitmap("photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), QSize(3, 2));
    // The dark JPEG colour is not backdrop, so the photo stays opaque at full size.
    EXPECT_EQ(alphaAt(*photo, 0, 0), 255);
}

TEST_F(PixelArtDecodeTest, ImagesAreReadByTheirExtensionOrElseByTheirContents) {
    writeImage(bundle / "upper.JPEG", filledImage(4, 3, QColor(10, 20, 30)));
    // A JPEG that calls itself a PNG.
    const QString misnamed = QString::fromStdString((bundle / "misnamed.png").string());
    // Saved in JPEG format under a .png name, so the extension says one thing and the contents
    // another.
    ASSERT_TRUE(filledImage(5, 2, QColor(10, 20, 30)).save(misnamed, "JPG"));
    ModulePNG::useBundleRoot(bundle.path());

    // The upper-case .JPEG extension is read, and the misnamed file still decodes from its
    // contents.
    for (const auto& [stem, size] : {std::pair{"upper", QSize(4, 3)}, std::pair{"misnamed", QSize(5, 2)}}) {
        const auto decoded = PixelArt::decodedBitmap(stem);
        ASSERT_TRUE(decoded) << stem;
        EXPECT_EQ(decoded->size(), size) << stem;
    }
}
