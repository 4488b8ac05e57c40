/*
 * Checks the helpers behind the pose inspector. These map species ids to art keys and file-name
 * prefixes, decide which species owns a pose stem, step through pose indices, format status text
 * and lay out a grid of labelled image cells. The last test runs the ownership rule over the real
 * species catalogue, so a species whose own stems resolve to another key fails there.
 */
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Rendering/GlimmetPoseInspectorRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;
namespace Rules = GlimmetPoseInspectorRules;

TEST(GlimmetPoseInspectorRules, ArtKeysAndStemOwnership) {
    // Only "clown" is shown renamed; other ids, such as "duve", are their own art key.
    EXPECT_EQ(Rules::artSpeciesKey("clown"), "circus-clown");
    EXPECT_EQ(Rules::resourcePrefix("clown"), "circus-clown-");
    EXPECT_EQ(Rules::resourcePrefix("duve"), "duve-");

    const std::vector<std::string> catalog{"duve", "duve-bobblehead", "clown", "vav"};
    // duve-bobblehead wins over duve even though duve comes first in the catalogue, so the more
    // specific key is chosen.
    EXPECT_EQ(Rules::owningArtSpeciesKey("duve-bobblehead-idle", catalog), "duve-bobblehead");
    EXPECT_EQ(Rules::owningArtSpeciesKey("duve-idle", catalog), "duve");
    EXPECT_EQ(Rules::owningArtSpeciesKey("duve", catalog), "duve");
    // A key matches only the whole stem or a stem continuing with a hyphen, so "duvet" is not a
    // duve stem.
    EXPECT_EQ(Rules::owningArtSpeciesKey("duvet-idle", catalog), std::nullopt);
    EXPECT_EQ(Rules::owningArtSpeciesKey("circus-clown-walk-00", catalog), "circus-clown");
    // Ownership goes through art keys, so the bare id "clown" owns nothing.
    EXPECT_EQ(Rules::owningArtSpeciesKey("clown-walk-00", catalog), std::nullopt);

    const std::vector<std::string> stems{"vav-idle", "duve-bobblehead-idle", "circus-clown-walk-00", "duve-walk-00",
                                         "zzz", "duve"};
    // The result keeps the input order. It leaves out duve-bobblehead-idle, owned by the more
    // specific species, and "zzz", owned by none.
    EXPECT_EQ(Rules::stemsOwnedBySpecies(stems, "duve", catalog), (std::vector<std::string>{"duve-walk-00", "duve"}));
    EXPECT_EQ(Rules::stemsOwnedBySpecies(stems, "clown", catalog),
              (std::vector<std::string>{"circus-clown-walk-00"}));
}

TEST(GlimmetPoseInspectorRules, IndexSteppingAndTexts) {
    EXPECT_EQ(Rules::nextIndex(11, 12), 0);
    // An index below the range steps to 0 rather than wrapping to the end.
    EXPECT_EQ(Rules::nextIndex(-1, 12), 0);
    EXPECT_EQ(Rules::previousIndex(0, 12), 11);
    EXPECT_EQ(Rules::clampedIndex(40, 12), 11);
    EXPECT_EQ(Rules::clampedIndex(-4, 12), 0);
    // An empty list has no index to step to or clamp to.
    EXPECT_EQ(Rules::nextIndex(0, 0), std::nullopt);
    EXPECT_EQ(Rules::previousIndex(0, 0), std::nullopt);
    EXPECT_EQ(Rules::clampedIndex(0, 0), std::nullopt);

    // The zero-based index 2 is shown as pose 3.
    EXPECT_EQ(Rules::statusLine("Duve", "duve-walk-02", 2, 12), "Duve \u00B7 pose 3/12 \u00B7 duve-walk-02.png");
    EXPECT_EQ(Rules::caption("duve-walk-02"), "duve-walk-02.png");
    EXPECT_TRUE(Rules::shouldKeepFocusAfterFreeze(true));
    EXPECT_FALSE(Rules::shouldKeepFocusAfterFreeze(false));
    EXPECT_TRUE(Rules::shouldHandleCycleKey(false));
    EXPECT_FALSE(Rules::shouldHandleCycleKey(true));
}

TEST(GlimmetPoseInspectorRules, GridChoosesTheLargestCells) {
    // The expected cells use 3 columns and 2 rows. Each is (300 − 4 × 10) / 3 = 260/3 wide and
    // (200 − 3 × 10) / 2 = 85 tall, with 20 of that height for the label and 65 for the image.
    const auto cells = Rules::gridCells(5, {0, 0, 300, 200}, 10, 10, 20);
    ASSERT_EQ(cells.size(), 5u);
    const double w = 260.0 / 3;
    EXPECT_DOUBLE_EQ(cells[0].labelRect.x, 10);
    EXPECT_DOUBLE_EQ(cells[0].labelRect.y, 105);
    EXPECT_DOUBLE_EQ(cells[0].labelRect.width, w);
    EXPECT_DOUBLE_EQ(cells[0].labelRect.height, 20);
    EXPECT_EQ(cells[0].imageRect, (DesktopRect{10, 125, cells[0].labelRect.width, 65}));
    EXPECT_DOUBLE_EQ(cells[2].labelRect.x, 10 + 2 * (10 + w));
    // Cell 0 sits in the row at y 105 and cell 3 in the row at y 10, so the first cells fill the
    // row with the larger y.
    EXPECT_EQ(cells[3].labelRect.x, 10);
    EXPECT_EQ(cells[3].labelRect.y, 10);
    EXPECT_EQ(cells[3].imageRect.y + cells[3].imageRect.height, 95);

    // Equal sizes keep the smaller column count: 2 cells in a square fit 1 or 2 columns alike.
    const auto square = Rules::gridCells(2, {0, 0, 100, 100}, 0, 0, 0);
    ASSERT_EQ(square.size(), 2u);
    EXPECT_EQ(square[0].imageRect, (DesktopRect{0, 50, 100, 50}));

    EXPECT_TRUE(Rules::gridCells(5, {0, 0, 300, 200}, 10, 10, 180).empty());  // label fills the inset
    EXPECT_TRUE(Rules::gridCells(0, {0, 0, 300, 200}, 10, 10, 20).empty());
    EXPECT_TRUE(Rules::gridCells(3, {0, 0, 300, 200}, 150, 10, 20).empty());
    EXPECT_TRUE(Rules::gridCells(1000, {0, 0, 30, 20}, 0, 10, 0).empty());  // no choice reaches 1 point
}

TEST(GlimmetPoseInspectorRules, EveryCatalogueSpeciesOwnsItsOwnStems) {
    std::vector<std::string> catalog;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) catalog.push_back(listing.id);
    for (const auto& id : catalog) {
        const std::string stem = Rules::resourcePrefix(id) + "idle";
        // The stem is built from the species' own prefix, so it must resolve back to that species'
        // art key and not to another catalogue entry.
        EXPECT_EQ(Rules::owningArtSpeciesKey(stem, catalog), Rules::artSpeciesKey(id)) << stem;
    }
}
