/*
 * Checks the fixed catalog data. For the bobblehead table it checks the size and order of entries,
 * that ids are unique, that each entry has five expression stems, the sublists, and lookup by id.
 * For single entries it checks resource paths and asset stems. It also checks the text and name
 * helpers for the Tuckit Pudgies, the alias resolution for the repair drone and the stems of the
 * large pixel art.
 */
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;

TEST(BobbleheadDefinition, TableAndLists) {
    const auto& all = BobbleheadDefinition::allDesktop();
    // The table holds 40 entries in a fixed order, with vodizada first and ghostie last.
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(all.front(), BobbleheadDefinition::vodizada());
    EXPECT_EQ(all.back(), BobbleheadDefinition::ghostie());
    std::set<std::string> ids;
    for (const auto& definition : all) {
        // insert returns false in .second when the id is already in the set, so any repeated
        // speciesID fails here.
        EXPECT_TRUE(ids.insert(definition.speciesID).second) << definition.speciesID;
        EXPECT_EQ(definition.expressionHeadStems().size(), 5u) << definition.speciesID;
    }
    EXPECT_EQ(BobbleheadDefinition::allTinyKaiju().size(), 4u);
    ASSERT_EQ(BobbleheadDefinition::firstSchoolProject().size(), 7u);
    EXPECT_EQ(BobbleheadDefinition::firstSchoolProject().front(), BobbleheadDefinition::rexTape());
    ASSERT_NE(BobbleheadDefinition::tinyKaiju("vaziver-bobblehead"), nullptr);
    EXPECT_EQ(*BobbleheadDefinition::tinyKaiju("vaziver-bobblehead"), BobbleheadDefinition::vaziver());
    // Lookup returns nullptr for an id outside the tiny kaiju, for the same id in another case,
    // and for an empty id.
    for (std::string_view id : {"ruzara-bobblehead", "Vaziver-Bobblehead", ""}) {
        EXPECT_EQ(BobbleheadDefinition::tinyKaiju(id), nullptr) << id;
    }
}

TEST(BobbleheadDefinition, PathsAndStems) {
    // Paths differ in depth: most sit under a collection folder, but ruzara's is a single name.
    EXPECT_EQ(BobbleheadDefinition::vodizada().resourceRelativePath(), "tiny-kaiju-bobbleheads/vodizada");
    EXPECT_EQ(BobbleheadDefinition::vuzi().resourceRelativePath(), "silly-penguins/vuzi-bobblehead");
    EXPECT_EQ(BobbleheadDefinition::ruzara().resourceRelativePath(), "ruzara-bobblehead");
    EXPECT_EQ(BobbleheadDefinition::existentialDreadCoffeeDrinker().resourceRelativePath(),
              "vuv-glimmets/existential-dread-coffee-drinker");

    const auto& hula = BobbleheadDefinition::hulaLani();
    // Three stems are required layers, while allAssetStems lists nine.
    EXPECT_EQ(hula.requiredLayerStems(),
              (std::vector<std::string>{"hula-lani-bobble-body-base", "hula-lani-bobble-head-neutral",
                                        "hula-lani-bobble-skirt"}));
    EXPECT_EQ(hula.allAssetStems().size(), 9u);

    const auto brainwick = BobbleheadDefinition::brainwick().allAssetStems();
    EXPECT_EQ(brainwick.size(), 9u);
    // The surprised head appears twice among the nine stems, so the list keeps repeats. The angry
    // head uses the tongue stem.
    EXPECT_EQ(std::count(brainwick.begin(), brainwick.end(), "brainwick-bobble-head-surprised"), 2);
    EXPECT_EQ(BobbleheadDefinition::brainwick().headAngryStem, "brainwick-bobble-head-tongue");

    const auto& stumps = BobbleheadDefinition::stumpsBobblehead();
    EXPECT_EQ(stumps.displayName, "Stumps Bobblehead");
    EXPECT_EQ(stumps.headAngryStem, "stumps-bobble-head-skeptical");
    EXPECT_EQ(stumps.resourceRelativePath(), "silly-billies/stumps-bobblehead");
    EXPECT_EQ(BobbleheadDefinition::earlBobblehead().headAngryStem, "earl-bobble-head-suspicious");
    EXPECT_EQ(BobbleheadDefinition::ghostie().headSleepStem, "ghostie-bobble-head-blink");
    EXPECT_EQ(BobbleheadDefinition::ame().displayName, "Vav Bobblehead");
    EXPECT_EQ(BobbleheadDefinition::existentialDreadCoffeeDrinker().collectionIconStem,
              "existential-dread-coffee-drinker-bobblehead-collection-icon");
}

TEST(TuckitPudgiesIdentity, SummariesNameDuoAndPartner) {
    // The summary uses the display name when one exists ("Bramble") and otherwise the raw id
    // ("pudge"). It names the partner or falls back to "pack mate".
    EXPECT_EQ(TuckitPudgiesIdentity::collectionSummary("bramble"),
              "Bramble — Tuckit Pudgies static desk pet. Hold to squish; release to idle; grab/throw/land. "
              "Fluff & Quills duo with Velvet.");
    EXPECT_EQ(TuckitPudgiesIdentity::collectionSummary("pudge"),
              "pudge — Tuckit Pudgies static desk pet. Hold to squish; release to idle; grab/throw/land. "
              "Tuckit Pudgies duo with pack mate.");
    EXPECT_EQ(TuckitPudgiesIdentity::displayName("Button"), std::nullopt);
    EXPECT_EQ(TuckitPudgiesIdentity::duoPartnerDisplayName("taffy"), "Thimble");
}

TEST(RepairDroneClipPreviewIdentity, Aliases) {
    // These spellings, with spaces, newlines, capitals, underscores or a suffix, all resolve to
    // the one id.
    for (std::string_view raw :
         {"repair-drone", " Space Repair Drone\n", "REPAIRDRONE", "space_repair_drone_arm_cycle"}) {
        EXPECT_EQ(RepairDroneClipPreviewIdentity::resolve(raw), "repair-drone") << raw;
    }
    // Blank input, a partial name and an extra token all give no match.
    for (std::string_view raw : {"", "  ", "drone", "repair drone 2"}) {
        EXPECT_EQ(RepairDroneClipPreviewIdentity::resolve(raw), std::nullopt) << raw;
    }
}

TEST(ZizodoVozadIdentity, LargeArtStems) {
    // Each stem joins the species, the size 400, the pose and "pixel". Walk and wayfarer frames
    // are numbered with two digits.
    EXPECT_EQ(ZizodoVozadIdentity::largePixelCoreStems("duve"),
              (std::vector<std::string>{"duve-400-idle-pixel", "duve-400-blink-pixel", "duve-400-grabbed-pixel",
                                        "duve-400-flying-pixel", "duve-400-landing-pixel"}));
    EXPECT_EQ(ZizodoVozadIdentity::ziraLargeWalkStems().front(), "zira-400-walk-01-pixel");
    EXPECT_EQ(ZizodoVozadIdentity::duveLargeWayfarerStems().back(), "duve-400-wayfarer-05-pixel");
}
