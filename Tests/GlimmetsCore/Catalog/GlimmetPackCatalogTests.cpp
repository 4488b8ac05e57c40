/*
 * Checks the pack catalogue, which holds named packs, each listing member species ids and
 * optionally a related pack it extends. The tests cover referential checks against the species
 * catalogue, the set of species any pack covers, lookups by species and by related pack, and
 * memberListings. memberListings resolves a pack's members against a given list of species
 * listings.
 */
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "CatalogTestIds.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;
using testsupport::idsOf;

namespace {

using Ids = std::vector<std::string>;

}  // namespace

// There are 33 packs, from starter to tuckit-pudgies. Pack ids are unique, each member must exist
// in the species catalogue and appear once per pack, and any related pack id must resolve.
TEST(GlimmetPackCatalog, PacksReferOnlyToCatalogueSpeciesWithoutRepeats) {
    const auto& packs = GlimmetPackCatalog::all();
    ASSERT_EQ(packs.size(), 33u);
    EXPECT_EQ(packs.front().id, "starter");
    EXPECT_EQ(packs.back().id, "tuckit-pudgies");

    std::set<std::string> packIds;
    for (const auto& pack : packs) {
        EXPECT_TRUE(packIds.insert(pack.id).second) << pack.id;
        std::set<std::string> members;
        for (const auto& member : pack.memberSpeciesIds) {
            EXPECT_NE(GlimmetSpeciesCatalog::listing(member), nullptr) << pack.id << ": " << member;
            EXPECT_TRUE(members.insert(member).second) << pack.id << " repeats " << member;
        }
        if (pack.relatedToPackId) {
            EXPECT_NE(GlimmetPackCatalog::listing(*pack.relatedToPackId), nullptr);
        }
        // A behaviour-only pack always names the pack it extends.
        if (pack.grantsBehaviorOnly) {
            EXPECT_TRUE(pack.relatedToPackId.has_value()) << pack.id;
        }
    }
}

// The packs together cover 136 distinct species, leaving 38 catalogue species in no pack. An empty
// pack list covers nothing.
TEST(GlimmetPackCatalog, CoversAllButThirtyEightSpecies) {
    const auto packed = GlimmetPackCatalog::packedSpeciesIds(GlimmetPackCatalog::all());
    EXPECT_EQ(packed.size(), 136u);
    std::size_t unpacked = 0;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        if (!packed.contains(listing.id)) ++unpacked;
    }
    EXPECT_EQ(unpacked, 38u);
    for (std::string_view loner : {"abuela", "grandson", "keyboard-duck", "guitarist", "survivor-scout",
                                   "zombie-rusher", "duve-bobblehead", "sir-ludwig-red-bobblehead"}) {
        EXPECT_FALSE(packed.contains(loner)) << loner;
    }
    EXPECT_TRUE(GlimmetPackCatalog::packedSpeciesIds({}).empty());
}

// packIds lists every pack containing the species, in pack-catalogue order, and matching is
// case-sensitive. relatedListings returns the packs that name the given pack as related.
TEST(GlimmetPackCatalog, LookupsTable) {
    struct Case {
        std::string speciesId;
        Ids packIds;
    };
    const std::vector<Case> cases = {
        {"ruzara", {"ruzara", "ruzara-window-peek"}},
        {"sea-lion", {"starter", "circus"}},
        {"ghost", {"starter", "halloween"}},
        {"viraze", {"silly-penguins", "silly-penguins-window-peek"}},
        {"abuela", {}},
        {"Ruzara", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GlimmetPackCatalog::packIds(c.speciesId), c.packIds) << c.speciesId;

    EXPECT_EQ(idsOf(GlimmetPackCatalog::relatedListings("silly-penguins")),
              (Ids{"silly-penguins-bobbleheads", "silly-penguins-window-peek"}));
    EXPECT_EQ(idsOf(GlimmetPackCatalog::relatedListings("ruzara")), (Ids{"ruzara-window-peek"}));
    EXPECT_TRUE(GlimmetPackCatalog::relatedListings("starter").empty());

    ASSERT_NE(GlimmetPackCatalog::listing("starter"), nullptr);
    EXPECT_EQ(GlimmetPackCatalog::listing("starter")->displayName, "Starter Pack");
    EXPECT_EQ(GlimmetPackCatalog::listing("Starter"), nullptr);
    EXPECT_EQ(GlimmetPackCatalog::listing(""), nullptr);
}

// The window-peek pack grants behaviour only, points back to silly-penguins, and keeps its own
// member order. Exactly two packs are behaviour-only.
TEST(GlimmetPackCatalog, WindowPeekPacksExtendTheirPackInTheirOwnOrder) {
    const auto* peek = GlimmetPackCatalog::listing("silly-penguins-window-peek");
    ASSERT_NE(peek, nullptr);
    EXPECT_TRUE(peek->grantsBehaviorOnly);
    EXPECT_EQ(peek->relatedToPackId, "silly-penguins");
    EXPECT_EQ(peek->memberSpeciesIds, (Ids{"vuzi", "zororuzez", "veveru", "zeviriz", "ruriro", "viraze"}));
    const auto behaviourOnly = std::count_if(GlimmetPackCatalog::all().begin(), GlimmetPackCatalog::all().end(),
                                             [](const auto& pack) { return pack.grantsBehaviorOnly; });
    EXPECT_EQ(behaviourOnly, 2);
}

// Members come back in the pack's order, and those absent from the supplied listings are dropped.
// With only customer-visible listings, the space pack yields nothing and the guide yields three.
// An unknown pack also yields an empty list.
TEST(GlimmetPackCatalog, MemberListingsFollowMemberOrderAndDropMissingSpecies) {
    EXPECT_EQ(idsOf(GlimmetPackCatalog::memberListings("circus", GlimmetSpeciesCatalog::all())),
              (Ids{"sea-lion", "clown", "circus-cannon"}));
    const auto visible = GlimmetPublicationPolicy::customerVisibleListings(GlimmetSpeciesCatalog::all());
    EXPECT_TRUE(GlimmetPackCatalog::memberListings("space", visible).empty());
    EXPECT_EQ(idsOf(GlimmetPackCatalog::memberListings("zuvudo-glimmet-guide", visible)),
              (Ids{"zuvudo", "zuvudo-bone", "zuvudo-bobblehead"}));
    EXPECT_TRUE(GlimmetPackCatalog::memberListings("no-such-pack", GlimmetSpeciesCatalog::all()).empty());
}
