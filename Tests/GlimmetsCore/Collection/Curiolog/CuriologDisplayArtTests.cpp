/*
 * Pins how Curiolog tiles find their art. A species with an idle tile gets either "<id>-idle" or
 * one of nine listed exceptional stems, and every other id falls back to "<id>-collection-icon".
 * The hand-kept list of 65 idle-tile ids and the exception map are the expected data. They are
 * cross-checked against the catalog, against the sorted list of all idle stems, and against the
 * fallback set. A last test pins the pad layout choices.
 */
#include "Collection/Curiolog/CuriologDisplayArt.h"
#include "Collection/Curiolog/CuriologPadPresentation.h"

#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// The 65 species that have an idle tile, asserted by count in two tests; adding a tile means
// updating this list and both counts.
const std::vector<std::string> idleTileSpeciesIds{
    "paratrooper", "hopper", "balloon", "ball", "sticky", "pets-marmalade", "rooster", "climber", "sleeper", "abuela",
    "ruzara", "grandson", "screenwalker", "washer", "magnet", "starfish", "slime", "dragon", "knight", "pirate",
    "keyboard-duck", "octopus", "banana-owl", "monkey", "banana-tree", "ghost", "sea-lion", "clown", "circus-cannon",
    "peanut-butter", "jelly", "marmalade", "boba-corgi", "dumpling", "pudge", "bean", "biscuit", "tater", "waffles",
    "button", "crumbs", "velvet", "bramble", "thimble", "taffy", "mochi-bunny", "truffle-hedgehog", "pip-chinchilla",
    "noodle-ferret", "viraze", "zeviriz", "vuzi", "zororuzez", "ruriro", "veveru", "dedaz", "raridoz-ova", "zuvudo",
    "zuvudo-bone", "sir-hissington", "princess-displeasure", "grumbleton", "crankles", "lord-void", "tiny-fury"};

// The nine ids whose stem is not "<id>-idle"; the count 65 - 9 below relies on there being exactly
// nine.
const std::map<std::string, std::string> exceptionalStems{
    {"pets-marmalade", "pets-marmalade-idle-00"},
    {"climber", "spider-walking"},
    {"sleeper", "sleeper-sleeping"},
    {"screenwalker", "catapiller-idle"},
    {"dragon", "dragon-egg"},
    {"sea-lion", "sea-lion-stool-idle"},
    {"clown", "circus-clown-idle"},
    {"circus-cannon", "circus-cannon-aimed"},
    {"sir-hissington", "sir-hissington-front"},
};

// Only exact ids are matched: "Ball", " ball" and "" are not trimmed or folded, so they take the
// "-collection-icon" suffix as they stand.
TEST(CuriologDisplayArt, StemCases) {
    EXPECT_EQ(CuriologDisplayArt::stem("ball"), "ball-idle");
    EXPECT_EQ(CuriologDisplayArt::stem("climber"), "spider-walking");
    EXPECT_EQ(CuriologDisplayArt::stem("duve"), "duve-collection-icon");
    EXPECT_EQ(CuriologDisplayArt::stem("c130"), "c130-collection-icon");
    EXPECT_EQ(CuriologDisplayArt::stem("Ball"), "Ball-collection-icon");
    EXPECT_EQ(CuriologDisplayArt::stem(" ball"), " ball-collection-icon");
    EXPECT_EQ(CuriologDisplayArt::stem(""), "-collection-icon");
    EXPECT_EQ(CuriologDisplayArt::subdirectory, "dex-idle");
}

// The expected stem for each listing is rebuilt from the two tables above, so the tables and the
// catalog must agree.
TEST(CuriologDisplayArt, EveryListingHasItsTileStem) {
    ASSERT_EQ(idleTileSpeciesIds.size(), 65u);
    const std::set<std::string> withIdleTile(idleTileSpeciesIds.begin(), idleTileSpeciesIds.end());
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        std::string expected = listing.id + "-collection-icon";
        if (withIdleTile.contains(listing.id)) {
            const auto exception = exceptionalStems.find(listing.id);
            expected = exception != exceptionalStems.end() ? exception->second : listing.id + "-idle";
        }
        EXPECT_EQ(CuriologDisplayArt::stem(listing.id), expected);
    }
}

// The stems are sorted by plain string order, which the binary_search below depends on.
TEST(CuriologDisplayArt, AllIdleTileStemsAreDistinctAndSortedByCharacter) {
    const std::vector<std::string> stems = CuriologDisplayArt::allIdleTileStems();
    ASSERT_EQ(stems.size(), 65u);
    EXPECT_EQ(std::set<std::string>(stems.begin(), stems.end()).size(), 65u);
    EXPECT_TRUE(std::is_sorted(stems.begin(), stems.end()));
    EXPECT_EQ(
        std::vector<std::string>(stems.begin(), stems.begin() + 5),
        (std::vector<std::string>{"abuela-idle", "ball-idle", "balloon-idle", "banana-owl-idle", "banana-tree-idle"}));
    EXPECT_EQ(std::vector<std::string>(stems.end() - 3, stems.end()),
              (std::vector<std::string>{"zororuzez-idle", "zuvudo-bone-idle", "zuvudo-idle"}));

    // Counts ids whose stem is the plain "<id>-idle"; 65 ids minus the 9 exceptions gives 56.
    int plainIdle = 0;
    for (const auto& id : idleTileSpeciesIds) {
        const std::string stem = CuriologDisplayArt::stem(id);
        EXPECT_TRUE(std::binary_search(stems.begin(), stems.end(), stem)) << stem;
        if (stem == id + "-idle") ++plainIdle;
    }
    EXPECT_EQ(plainIdle, 65 - 9);
}

TEST(CuriologDisplayArt, CollectionIconFallbacks) {
    EXPECT_EQ(CuriologDisplayArt::collectionIconFallbackSpeciesIds(),
              (std::unordered_set<std::string>{"c130", "guitarist"}));
    // The same address on both calls shows that one shared set is returned, not a fresh copy each
    // time.
    EXPECT_EQ(&CuriologDisplayArt::collectionIconFallbackSpeciesIds(),
              &CuriologDisplayArt::collectionIconFallbackSpeciesIds());
}

// Both pad choices just return their argument, and the regular detail width is capped at 720.
TEST(CuriologPadPresentation, LayoutChoicesFollowTheirArgument) {
    EXPECT_TRUE(CuriologPadPresentation::prefersSplitBrowseDetail(true));
    EXPECT_FALSE(CuriologPadPresentation::prefersSplitBrowseDetail(false));
    EXPECT_TRUE(CuriologPadPresentation::prefersLargeSheetDetents(true));
    EXPECT_FALSE(CuriologPadPresentation::prefersLargeSheetDetents(false));
    EXPECT_EQ(CuriologPadPresentation::regularDetailContentMaxWidth, 720.0);
}

}  // namespace
