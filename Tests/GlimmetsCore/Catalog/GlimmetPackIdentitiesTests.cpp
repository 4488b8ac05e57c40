/*
 * Checks that each pack's identity constants (ids, display names, member species lists, resource
 * paths, art stems and layout fractions) agree with what the pack, species and content-pack
 * catalogues and the bobblehead definitions report. Three local helpers look up a pack, a species
 * or a category by id, stop if the lookup misses, then compare the display name. Further tests pin
 * some shared constants to literal text and map penguin species ids to their signature
 * world-object kind and sprite stems. The tests share no state; each one reads static catalogue
 * data, so the order they run in does not matter.
 */
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/TinyKaijuBobbleheadStems.h"
#include "Characters/OverlyGrumpyCats/OverlyGrumpyCatsIdentity.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Stems = std::vector<std::string>;

// Fetches the pack listing by id. ASSERT_NE returns from this helper only, not from the calling
// test, so the display name is never read through a null pointer and the remaining checks still
// run. The id is streamed into both messages so a failure names the pack.
void expectPack(std::string_view id, std::string_view displayName) {
    const auto* pack = GlimmetPackCatalog::listing(id);
    ASSERT_NE(pack, nullptr) << id;
    EXPECT_EQ(pack->displayName, displayName) << id;
}

// Same pattern as expectPack, but against the species catalogue: a missing id ends only this
// helper, and a listing that is present must carry exactly this display name.
void expectSpecies(std::string_view id, std::string_view displayName) {
    const auto* listing = GlimmetSpeciesCatalog::listing(id);
    ASSERT_NE(listing, nullptr) << id;
    EXPECT_EQ(listing->displayName, displayName) << id;
}

// Categories come back as a sequence, not a map, so the id is found by a linear find_if with
// exact, case-sensitive equality. If two categories shared an id, only the first would be
// compared.
void expectCategory(std::string_view id, std::string_view displayName) {
    const auto& categories = GlimmetSpeciesCatalog::categories();
    const auto found = std::find_if(categories.begin(), categories.end(), [&](const auto& c) { return c.id == id; });
    ASSERT_NE(found, categories.end()) << id;
    EXPECT_EQ(found->displayName, displayName) << id;
}

}  // namespace

// The identities spell the same strings the catalogues list, so neither can drift from the other.
TEST(GlimmetPackIdentities, AgreeWithThePackAndSpeciesCatalogues) {
    // Each pack block checks whichever of pack, category and species names that identity declares.
    // Barbarians declares all three, including a bobblehead species alongside its two characters.
    expectPack(BarbariansIdentity::packID, BarbariansIdentity::packDisplayName);
    expectCategory(BarbariansIdentity::categoryID, BarbariansIdentity::categoryDisplayName);
    expectSpecies(BarbariansIdentity::braggSpeciesID, BarbariansIdentity::braggDisplayName);
    expectSpecies(BarbariansIdentity::grokSpeciesID, BarbariansIdentity::grokDisplayName);
    expectSpecies(BarbariansIdentity::braggBobbleheadSpeciesID, BarbariansIdentity::braggBobbleheadDisplayName);

    expectPack(BlackveilProtocolIdentity::packID, BlackveilProtocolIdentity::packDisplayName);
    expectCategory(BlackveilProtocolIdentity::categoryID, BlackveilProtocolIdentity::categoryDisplayName);
    expectSpecies(BlackveilProtocolIdentity::noirAgentSpeciesID, BlackveilProtocolIdentity::noirAgentDisplayName);

    expectPack(BoredGargoylesIdentity::packID, BoredGargoylesIdentity::packDisplayName);
    expectCategory(BoredGargoylesIdentity::categoryID, BoredGargoylesIdentity::categoryDisplayName);
    // The member species ids are compared in order, not as a set. The identity's speciesIDs are
    // copied into a vector of strings so the two sides compare element by element.
    EXPECT_EQ(GlimmetPackCatalog::listing(BoredGargoylesIdentity::packID)->memberSpeciesIds,
              Stems(BoredGargoylesIdentity::speciesIDs.begin(), BoredGargoylesIdentity::speciesIDs.end()));
    expectSpecies(BoredGargoylesIdentity::scratchSpeciesID, BoredGargoylesIdentity::scratchDisplayName);

    // Desktop Custodian has no category check here; SharedConstantsAreTheSameText shows its
    // category id is the same text as its pack id.
    expectPack(DesktopCustodianIdentity::packID, DesktopCustodianIdentity::packDisplayName);
    expectSpecies(DesktopCustodianIdentity::mopsonSpeciesID, DesktopCustodianIdentity::mopsonDisplayName);

    expectPack(DinoCostumesIdentity::packID, DinoCostumesIdentity::packDisplayName);
    expectSpecies(DinoCostumesIdentity::longNeckCostumeSpeciesID, DinoCostumesIdentity::longNeckCostumeDisplayName);
    expectSpecies(DinoCostumesIdentity::rexySpeciesID, DinoCostumesIdentity::rexyDisplayName);

    expectPack(NeonGauntletGlimmetsIdentity::packID, NeonGauntletGlimmetsIdentity::packDisplayName);
    expectCategory(NeonGauntletGlimmetsIdentity::categoryID, NeonGauntletGlimmetsIdentity::categoryDisplayName);
    expectSpecies(NeonGauntletGlimmetsIdentity::vovadSpeciesID, NeonGauntletGlimmetsIdentity::vovadDisplayName);

    expectPack(VuvGlimmetsIdentity::packID, VuvGlimmetsIdentity::packDisplayName);
    expectSpecies(VuvGlimmetsIdentity::existentialDreadCoffeeDrinkerSpeciesID,
                  VuvGlimmetsIdentity::existentialDreadCoffeeDrinkerDisplayName);

    expectPack(OffDutyThreeIdentity::packID, OffDutyThreeIdentity::packDisplayName);
    // Instead of looking the category up, this checks that the vizud species listing points at the
    // identity's category id.
    EXPECT_EQ(GlimmetSpeciesCatalog::listing(OffDutyThreeIdentity::vizudSpeciesID)->categoryId,
              OffDutyThreeIdentity::categoryID);
    expectSpecies(OffDutyThreeIdentity::vozeruzoBobbleheadSpeciesID,
                  OffDutyThreeIdentity::vozeruzoBobbleheadDisplayName);

    expectPack(OverlyGrumpyCatsIdentity::packID, OverlyGrumpyCatsIdentity::packDisplayName);
    expectCategory(OverlyGrumpyCatsIdentity::categoryID, OverlyGrumpyCatsIdentity::categoryDisplayName);
    EXPECT_EQ(GlimmetPackCatalog::listing(OverlyGrumpyCatsIdentity::packID)->memberSpeciesIds,
              Stems(OverlyGrumpyCatsIdentity::speciesIDs.begin(), OverlyGrumpyCatsIdentity::speciesIDs.end()));
    expectSpecies(OverlyGrumpyCatsIdentity::sirHissingtonSpeciesID,
                  OverlyGrumpyCatsIdentity::sirHissingtonDisplayName);
    expectSpecies(OverlyGrumpyCatsIdentity::princessDispleasureSpeciesID,
                  OverlyGrumpyCatsIdentity::princessDispleasureDisplayName);
    expectSpecies(OverlyGrumpyCatsIdentity::grumbletonSpeciesID, OverlyGrumpyCatsIdentity::grumbletonDisplayName);
    expectSpecies(OverlyGrumpyCatsIdentity::cranklesSpeciesID, OverlyGrumpyCatsIdentity::cranklesDisplayName);
    expectSpecies(OverlyGrumpyCatsIdentity::lordVoidSpeciesID, OverlyGrumpyCatsIdentity::lordVoidDisplayName);
    expectSpecies(OverlyGrumpyCatsIdentity::tinyFurySpeciesID, OverlyGrumpyCatsIdentity::tinyFuryDisplayName);
    // Only the last of crankles' resource paths is checked, so the shared path must come after any
    // species-specific paths in that list.
    EXPECT_EQ(GlimmetContentPackCatalog::resourceRelativePaths(OverlyGrumpyCatsIdentity::cranklesSpeciesID).back(),
              OverlyGrumpyCatsIdentity::sharedResourceRelativePath);

    expectPack(PopsicleStickGlimmetsIdentity::packID, PopsicleStickGlimmetsIdentity::packDisplayName);
    expectCategory(PopsicleStickGlimmetsIdentity::categoryID, PopsicleStickGlimmetsIdentity::categoryDisplayName);
    expectSpecies(PopsicleStickGlimmetsIdentity::princessDazovovSpeciesID,
                  PopsicleStickGlimmetsIdentity::princessDazovovDisplayName);

    // Sandal Slashers is checked only through its category and one bobblehead species; no pack id
    // is compared for it here.
    expectCategory(SandalSlashersIdentity::categoryID, SandalSlashersIdentity::categoryDisplayName);
    expectSpecies(SandalSlashersIdentity::axiusBobbleheadSpeciesID, SandalSlashersIdentity::axiusBobbleheadDisplayName);

    expectPack(SillyCrocsIdentity::packID, SillyCrocsIdentity::packDisplayName);
    expectSpecies(SillyCrocsIdentity::beakerSpeciesID, SillyCrocsIdentity::beakerDisplayName);

    // Rezor Erarovud declares three separate packs (main, bobblehead and window peek), and each
    // must be listed under its own display name.
    expectPack(RezorErarovudIdentity::packID, RezorErarovudIdentity::packDisplayName);
    expectPack(RezorErarovudIdentity::bobbleheadPackID, RezorErarovudIdentity::bobbleheadPackDisplayName);
    expectPack(RezorErarovudIdentity::windowPeekPackID, RezorErarovudIdentity::windowPeekPackDisplayName);
    expectSpecies(RezorErarovudIdentity::veveruSpeciesID, RezorErarovudIdentity::veveruDisplayName);
    expectSpecies(RezorErarovudIdentity::veveruBobbleheadSpeciesID, RezorErarovudIdentity::veveruBobbleheadDisplayName);
    expectSpecies(RezorErarovudIdentity::raridozOvaSpeciesID, RezorErarovudIdentity::raridozOvaDisplayName);

    expectPack(SillyTurtlesIdentity::packID, SillyTurtlesIdentity::packDisplayName);
    expectSpecies(SillyTurtlesIdentity::vidazSpeciesID, SillyTurtlesIdentity::vidazDisplayName);

    expectPack(SquishyGlimmetsIdentity::packID, SquishyGlimmetsIdentity::packDisplayName);
    EXPECT_EQ(GlimmetPackCatalog::listing(SquishyGlimmetsIdentity::packID)->memberSpeciesIds,
              Stems(SquishyGlimmetsIdentity::speciesIDs.begin(), SquishyGlimmetsIdentity::speciesIDs.end()));

    expectPack(TinyKaijuIdentity::packID, TinyKaijuIdentity::packDisplayName);
    expectSpecies(TinyKaijuIdentity::zidavivudeSpeciesID, TinyKaijuIdentity::zidavivudeDisplayName);
    // The bobblehead line of Tiny Kaiju is a separate identity with its own pack and category,
    // checked apart from the main Tiny Kaiju pack.
    expectPack(TinyKaijuBobbleheadIdentity::packID, TinyKaijuBobbleheadIdentity::packDisplayName);
    expectCategory(TinyKaijuBobbleheadIdentity::categoryID, TinyKaijuBobbleheadIdentity::categoryDisplayName);
    expectSpecies(TinyKaijuBobbleheadIdentity::rareduzudeSpeciesID, TinyKaijuBobbleheadIdentity::rareduzudeDisplayName);
}

// Pins constants that either alias one another or must keep a fixed spelling, because other code
// may match on the literal text.
TEST(GlimmetPackIdentities, SharedConstantsAreTheSameText) {
    EXPECT_EQ(BoredGargoylesIdentity::speciesID, BoredGargoylesIdentity::grumbleSpeciesID);
    EXPECT_EQ(BoredGargoylesIdentity::speciesID, "grumble");
    EXPECT_EQ(DesktopCustodianIdentity::packID, DesktopCustodianIdentity::categoryID);
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::packDisplayName, TinyKaijuBobbleheadIdentity::categoryDisplayName);
    // Squishy species order is fixed: the six ids must appear exactly in this sequence, and the
    // same list is compared with the pack listing in the test above.
    EXPECT_EQ(Stems(SquishyGlimmetsIdentity::speciesIDs.begin(), SquishyGlimmetsIdentity::speciesIDs.end()),
              (Stems{"dumpling", "pudge", "bean", "biscuit", "tater", "waffles"}));
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::springStem, "bobble-spring");
}

// Each case gives a species id, the world-object kind it should map to, and the sprite stems for
// that prop. Ids with no signature prop must give nullopt and an empty stem list.
TEST(GlimmetPackIdentities, SignaturePropsOfThePenguins) {
    struct Case {
        std::string speciesId;
        std::optional<GlimmetWorldObjectKind> kind;
        Stems stems;
    };
    // "Viraze" differs from "viraze" only in case, and "viraze-bobblehead" only adds a suffix;
    // both must miss, so the lookup is exact rather than prefix-based or case-folded. veveru is
    // the only case with two stems.
    const std::vector<Case> cases = {
        {"viraze", GlimmetWorldObjectKind::snowball, {"silly-penguins-snowball"}},
        {"zeviriz", GlimmetWorldObjectKind::iglooArch, {"silly-penguins-igloo-arch"}},
        {"vuzi", GlimmetWorldObjectKind::fishBucket, {"silly-penguins-fish-bucket"}},
        {"zororuzez", GlimmetWorldObjectKind::snowbank, {"silly-penguins-snowbank"}},
        {"ruriro", GlimmetWorldObjectKind::icePatch, {"silly-penguins-ice-patch"}},
        {"veveru",
         GlimmetWorldObjectKind::littleFish,
         {"silly-penguins-little-fish", "silly-penguins-little-fish-twitch"}},
        {"Viraze", std::nullopt, {}},
        {"viraze-bobblehead", std::nullopt, {}},
        {"dedaz", std::nullopt, {}},
        {"raridoz-ova", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // Both lookups use the same id, so kind and stems stay paired: a species gets a kind if
        // and only if it gets stems.
        EXPECT_EQ(RezorErarovudIdentity::signatureWorldObjectKind(c.speciesId), c.kind) << c.speciesId;
        EXPECT_EQ(RezorErarovudIdentity::signatureWorldObjectSpriteStems(c.speciesId), c.stems) << c.speciesId;
    }
}

// The Tiny Kaiju bobblehead paths and stems are tied to BobbleheadDefinition, so changing a
// definition's stems changes what this identity reports.
TEST(GlimmetPackIdentities, TinyKaijuBobbleheadArtComesFromTheDefinitions) {
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::vodizadaResourceRelativePath(), "tiny-kaiju-bobbleheads/vodizada");
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::rareduzudeResourceRelativePath(), "tiny-kaiju-bobbleheads/rareduzude");
    // The required layers come in drawing order (body, neutral head, spring), while allAssetStems
    // below lists the spring second. Each list keeps its own order, and both orders are checked.
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::requiredLayerStems(),
              (Stems{"vodizada-bobble-body-base", "vodizada-bobble-head-neutral", "bobble-spring"}));
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::allAssetStems(),
              (Stems{"vodizada-bobble-body-base", "bobble-spring", "vodizada-bobble-head-neutral",
                     "vodizada-bobble-head-surprised", "vodizada-bobble-head-angry", "vodizada-bobble-head-dizzy",
                     "vodizada-bobble-head-sleep", "vodizada-bobble-shadow", "vodizada-bobblehead-collection-icon"}));
    const auto& vaziver = BobbleheadDefinition::vaziver();
    EXPECT_EQ(vaziver.bodyBaseStem, TinyKaijuBobbleheadIdentity::vaziverBodyBaseStem);
    EXPECT_EQ(vaziver.collectionIconStem, TinyKaijuBobbleheadIdentity::vaziverCollectionIconStem);
    EXPECT_EQ(BobbleheadDefinition::rareduzude().collectionIconStem, "rareduzude-bobblehead-collection-icon");
    // The zozizaviro asset list must equal the definition's own allAssetStems, element for element
    // and in the same order.
    EXPECT_EQ(TinyKaijuBobbleheadIdentity::zozizaviroAllAssetStems(),
              BobbleheadDefinition::zozizaviro().allAssetStems());
}

TEST(GlimmetPackIdentities, BraggSeatFractions) {
    // EXPECT_DOUBLE_EQ accepts values within four units in the last place. A constant computed at
    // compile time therefore still passes if it lands next to these literals.
    EXPECT_DOUBLE_EQ(BarbariansIdentity::bobbleHeadSeatDropFraction, 0.16666666666666666);
    EXPECT_DOUBLE_EQ(BarbariansIdentity::bobbleHeadPivotDropFraction, 0.06547619047619048);
    EXPECT_DOUBLE_EQ(BarbariansIdentity::bobbleSpringStartDropFraction, 0.07738095238095238);
    EXPECT_DOUBLE_EQ(BarbariansIdentity::bobbleSpringLeftFraction, 0.05);
}
