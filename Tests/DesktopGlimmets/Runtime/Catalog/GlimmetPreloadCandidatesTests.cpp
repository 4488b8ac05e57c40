// Every species' preload candidates come from its own registration: the rows that name stems, the
// ones that stay empty, and lists whose length is set by the species' own tables.

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace glimmets;

namespace {

using Stems = std::vector<std::string>;

// Every test reads rows through this helper, so each expectation is about what the shared
// registry's preloadCandidateNames returns for that exact id.
Stems candidateNames(std::string_view id) { return GlimmetCreatureMakerRegistry::shared().preloadCandidateNames(id); }

// Builds the five-stem throw kit in a fixed order: idle, grabbed, flying, landing, airborne. Whole
// rows are compared against it, so that order is part of the contract. For example, kit("ball")
// gives "ball-idle", "ball-grabbed", "ball-flying", "ball-landing", "ball-airborne".
Stems kit(const std::string& prefix) {
    return {prefix + "-idle", prefix + "-grabbed", prefix + "-flying", prefix + "-landing", prefix + "-airborne"};
}

// Checks membership only, not position, for rows whose exact order the test does not pin down.
bool contains(const Stems& stems, std::string_view stem) {
    return std::find(stems.begin(), stems.end(), stem) != stems.end();
}

// Catalogue ids the registry has no row for; each must give an empty list. Because this is a set,
// a duplicated literal would silently collapse, which the size assertion in the first test
// catches.
const std::set<std::string> kWithoutRow = {"sticky",
                                           "biscuit-bobblehead", "earl-bobblehead", "nibbles-bobblehead",
                                           "plonk-bobblehead", "stumps-bobblehead", "tippy-bobblehead", "sleeper",
                                           "starfish", "knight", "spriggle", "dumpling", "pudge", "bean", "biscuit",
                                           "tater", "waffles", "button", "crumbs", "velvet", "bramble", "thimble",
                                           "taffy", "banana-owl", "stick-black", "stick-red", "astronomer", "radov",
                                           "sir-hissington", "princess-displeasure", "grumbleton", "crankles",
                                           "lord-void", "tiny-fury", "grumble", "stretch", "munch", "roamer",
                                           "shimmy", "scratch",
                                           "booster"};
// Ids that do have a row, but one that names no stems. They are expected to be empty, yet they
// still count toward the row total.
const std::set<std::string> kEmptyRows = {"c130", "magnet", "circus-cannon"};

}  // namespace

// Walks the whole species catalogue and checks, for each id, that it has stems exactly when it is
// in neither exemption set, and that no row repeats a stem.
TEST(GlimmetPreloadCandidates, EveryCatalogueSpeciesWithARowHasStems) {
    // ASSERT rather than EXPECT stops the test as soon as the exemption list drifts, because the
    // row count checked at the end depends on it.
    ASSERT_EQ(kWithoutRow.size(), 41u);
    std::size_t rows = 0;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        const auto stems = candidateNames(listing.id);
        // An id expects stems only when it is absent from both sets. For example, "c130" is in
        // kEmptyRows, so it must come back empty.
        const bool expectsStems = !kWithoutRow.contains(listing.id) && !kEmptyRows.contains(listing.id);
        EXPECT_EQ(!stems.empty(), expectsStems) << listing.id;
        // Counts every listing outside kWithoutRow, the three empty rows included.
        if (!kWithoutRow.contains(listing.id)) ++rows;
        // No row repeats a stem.
        std::set<std::string> unique(stems.begin(), stems.end());
        // A set built from the row is as long as the row only when no stem repeats.
        EXPECT_EQ(unique.size(), stems.size()) << listing.id;
    }
    // The total of listings with a row, empty ones included, pinned to 133.
    EXPECT_EQ(rows, 133u);
    // These two ids are also checked directly by id, outside the catalogue walk.
    EXPECT_FALSE(candidateNames("guitar").empty());
    EXPECT_FALSE(candidateNames("peanut-butter-jelly-combo").empty());
}

// Lookup matches ids exactly. "Viraze" is empty although "viraze" has stems, and "c130 " with a
// trailing space is empty, so no case folding or trimming happens. An empty id gives nothing as
// well.
TEST(GlimmetPreloadCandidates, UnknownIdsGiveNothing) {
    for (std::string_view id : {"zz", "", "Viraze", "silly-elephant-poc", "c130 "}) {
        EXPECT_TRUE(candidateNames(id).empty()) << id;
    }
}

// Hopper, ball and washer are exactly their kit. The screenwalker's kit takes another prefix,
// "catapiller", and appends its walk. The clown's row opens with a "circus-" prefixed idle, and
// the paratrooper's adds "parachute" after its kit.
TEST(GlimmetPreloadCandidates, ThrowKitRowsStartWithTheKit) {
    for (std::string_view id : {"hopper", "ball", "washer"})
        EXPECT_EQ(candidateNames(id), kit(std::string(id)));

    Stems screenwalker = kit("catapiller");
    screenwalker.push_back("catapiller-walking");
    EXPECT_EQ(candidateNames("screenwalker"), screenwalker);
    EXPECT_EQ(candidateNames("clown").front(), "circus-clown-idle");
    Stems paratrooper = kit("paratrooper");
    paratrooper.push_back("parachute");
    EXPECT_EQ(candidateNames("paratrooper"), paratrooper);
}

// Whole rows compared in order: each starts with its species' kit (except the bone and dragon
// rows), then adds that species' extras.
TEST(GlimmetPreloadCandidates, TellingRowsInFull) {
    EXPECT_EQ(candidateNames("sb-biscuit"),
              (Stems{"sb-biscuit-idle", "sb-biscuit-grabbed", "sb-biscuit-flying", "sb-biscuit-landing",
                     "sb-biscuit-airborne", "sb-biscuit-idle-blink", "sb-biscuit-walk", "sb-biscuit-snooty",
                     "sb-biscuit-faint", "sb-biscuit-bale-prep", "sb-biscuit-bale-airborne", "sb-biscuit-bale-perch",
                     "sb-biscuit-bale-descend", "sb-hay-bale"}));
    EXPECT_EQ(candidateNames("viraze"),
              (Stems{"viraze-idle", "viraze-grabbed", "viraze-flying", "viraze-landing", "viraze-airborne",
                     "viraze-grabbed-hand", "viraze-idle-blink", "viraze-walk-00", "viraze-walk-01", "viraze-walk-02",
                     "viraze-walk-03", "viraze-glimmifier-hat-sheet", "silly-penguins-snowball"}));
    EXPECT_EQ(
        candidateNames("marmalade"),
        (Stems{"marmalade-idle", "marmalade-grabbed", "marmalade-flying", "marmalade-landing", "marmalade-airborne",
               "marmalade-idle-blink", "marmalade-idle-blink-00", "marmalade-idle-blink-01", "marmalade-idle-blink-02",
               "marmalade-idle-blink-03", "marmalade-knock-00", "marmalade-knock-01", "marmalade-attention",
               "marmalade-depth-away-00", "marmalade-depth-return-00", "marmalade-collection-icon"}));
    EXPECT_EQ(candidateNames("sb-stumps"),
              (Stems{"sb-stumps-idle", "sb-stumps-grabbed", "sb-stumps-flying", "sb-stumps-landing",
                     "sb-stumps-airborne", "sb-stumps-idle-blink", "sb-stumps-faint", "sb-stumps-walk",
                     "sb-stumps-sleep", "sb-stumps-faceplant-00"}));
    EXPECT_EQ(candidateNames("zuvudo-bone"),
              (Stems{"zuvudo-bone-idle", "zuvudo-bone-flying", "zuvudo-bone-collection-icon"}));
    EXPECT_EQ(candidateNames("dragon"),
              (Stems{"dragon-egg", "dragon-baby", "dragon-baby-blink", "dragon-adult"}));
    // Only the length of the combined form's row is pinned, not its content.
    EXPECT_EQ(candidateNames("peanut-butter-jelly-combo").size(), 10u);
    EXPECT_EQ(candidateNames("pets-marmalade").front(), "pets-marmalade-idle-00");
}

// These lengths follow other subsystems' tables; where a sum is written out, each term is the size
// of one table.
TEST(GlimmetPreloadCandidates, ListSizesTakenFromOtherSubsystems) {
    const auto vovad = candidateNames("vovad");
    EXPECT_EQ(vovad.size(), 70u);
    // The grab stem appears once even though the kit and the renderer's poses could both name it.
    EXPECT_EQ(std::count(vovad.begin(), vovad.end(), "vovad-grabbed"), 1);
    // The row ends with four trash-bin prop stems, taken as the last four entries.
    EXPECT_EQ(std::vector<std::string>(vovad.end() - 4, vovad.end()),
              (Stems{"trash-bin-idle", "trash-bin-airborne", "trash-bin-impact", "trash-bin-bounce"}));

    const auto razor = candidateNames("razor");
    EXPECT_EQ(razor.size(), 65u);
    // Unlike the previous row, this one carries no trash-bin props at all.
    EXPECT_TRUE(
        std::none_of(razor.begin(), razor.end(), [](const std::string& s) { return s.starts_with("trash-bin"); }));

    const auto zozizaviro = candidateNames("zozizaviro");
    EXPECT_EQ(zozizaviro.size(), 38u);
    // Checks a fixed position, so the order of the species' tables matters, not just their
    // content.
    EXPECT_EQ(zozizaviro[7], "zozizaviro-esc-key");
    EXPECT_EQ(zozizaviro.back(), "zozizaviro-stapler-challenge-09");

    const auto zira = candidateNames("zira");
    EXPECT_TRUE(contains(zira, "zira-walk-01") && contains(zira, "zira-walk-06"));
    // The walk is numbered 01 to 06; a 00 frame must not be listed.
    EXPECT_FALSE(contains(zira, "zira-walk-00"));
    EXPECT_TRUE(contains(zira, "zira-400-walk-06-pixel"));

    // kit 5 + blink, icon 2 + walk 6 + 33 actions + 12 props; the grabbed hand sits after the kit.
    const auto doredu = candidateNames("doredu");
    // The terms add to 59 stems in total.
    EXPECT_EQ(doredu.size(), 5u + 3u + 6u + 33u + 12u);
    EXPECT_TRUE(contains(doredu, "doredu-wrong-address"));

    // 5 + 3 + 24 + 6 + 1 = 39 stems.
    EXPECT_EQ(candidateNames("zeviriz").size(), 5u + 3u + 24u + 6u + 1u);
    // 5 + 2 + 4 + 3 + 20 + 1 = 35 stems.
    EXPECT_EQ(candidateNames("vuzi").size(), 5u + 2u + 4u + 3u + 20u + 1u);
    // 5 + 2 + 4 + 25 + 2 = 38 stems.
    EXPECT_EQ(candidateNames("veveru").size(), 5u + 2u + 4u + 25u + 2u);
    // Nine table sizes adding up to 75 stems.
    EXPECT_EQ(candidateNames("ruzara").size(), 5u + 1u + 7u + 28u + 12u + 5u + 6u + 2u + 9u);
    EXPECT_EQ(candidateNames("sir-ludwig").back(), "sir-ludwig-sword-swing-05");
    EXPECT_EQ(candidateNames("captain-crayon").back(), "captain-crayon-power-burst-05");

    const auto rareduzude = candidateNames("rareduzude");
    EXPECT_TRUE(contains(rareduzude, "rareduzude-mouse-capture-05"));
    // Only some capture frame numbers appear: 05 is listed, 03 is not.
    EXPECT_FALSE(contains(rareduzude, "rareduzude-mouse-capture-03"));
    EXPECT_EQ(rareduzude.back(), "rareduzude-rest-exit");
    EXPECT_EQ(candidateNames("zidavivude").back(), "zidavivude-glow-chase-05");
    EXPECT_EQ(candidateNames("vaziver").back(), "vaziver-pencil-bite-04");

    const auto dizu = candidateNames("dizu");
    EXPECT_TRUE(contains(dizu, "dizu-400-tea-sip-pixel"));
    EXPECT_EQ(dizu.back(), "dizu-tea-bowl");
    const auto duve = candidateNames("duve");
    // 5 + 5 + 6 + 6 + 2 + 4 + 6 = 34 stems.
    EXPECT_EQ(duve.size(), 5u + 5u + 6u + 6u + 2u + 4u + 6u);
}

TEST(GlimmetPreloadCandidates, BobbleheadRowsAreTheDefinitionStemsOnce) {
    // Craft-stick bobbleheads list the surprised head twice; the row keeps it once.
    const auto rexTape = candidateNames("rex-tape-bobblehead");
    // The definition itself names 9 stems, while the row below has 8, so exactly one repeat is
    // dropped.
    EXPECT_EQ(BobbleheadDefinition::rexTape().allAssetStems().size(), 9u);
    EXPECT_EQ(rexTape.size(), 8u);
    EXPECT_EQ(rexTape.front(), "rex-tape-bobble-body-base");
    // Here the row equals the definition's list exactly, order included.
    EXPECT_EQ(candidateNames("zuvudo-bobblehead"), BobbleheadDefinition::zuvudo().allAssetStems());
    EXPECT_EQ(candidateNames("hula-lani-bobblehead").back(), "hula-lani-bobble-skirt");
    // This id has no "-bobblehead" suffix, yet its row still starts with the bobble body base.
    EXPECT_EQ(candidateNames("existential-dread-coffee-drinker").front(),
              "existential-dread-bobble-body-base");
}
