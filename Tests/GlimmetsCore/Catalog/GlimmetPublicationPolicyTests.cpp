/*
 * Checks the publication policy: the GLIMMETS_SHOW_UNPUBLISHED switch, splitting the catalogue
 * into customer-visible and owner work-in-progress lists, per-status spawn permissions, canSpawn
 * combining catalogue status with the switch and a packaged flag, and the local guide companion
 * exception for the zuvudo ids.
 */
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Policy = GlimmetPublicationPolicy;

TEST(GlimmetPublicationPolicy, ShowUnpublishedOnlyForExactlyOne) {
    struct Case {
        std::optional<std::string> value;
        bool expected;
    };
    // Only the exact text "1" turns the switch on; leading zeros, padding, "true", empty and unset
    // all give false.
    const std::vector<Case> cases = {
        {"1", true},   {"0", false},  {"true", false}, {" 1", false},
        {"01", false}, {"1 ", false}, {"", false},     {std::nullopt, false},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string, std::less<>> values;
        if (c.value) values.emplace("GLIMMETS_SHOW_UNPUBLISHED", *c.value);
        EXPECT_EQ(Policy::showUnpublished(environmentFromMap(values)), c.expected) << c.value.value_or("<unset>");
    }
    // A default-constructed environment reads as unset.
    EXPECT_FALSE(Policy::showUnpublished(GlimmetEnvironment{}));
}

TEST(GlimmetPublicationPolicy, FiltersKeepCatalogueOrder) {
    const auto& all = GlimmetSpeciesCatalog::all();
    const auto visible = Policy::customerVisibleListings(all);
    const auto wip = Policy::ownerWIPListings(all);
    // 93 + 81 = 174, the full catalogue, so with no comingSoon listings each listing lands in
    // exactly one list. Both lists keep catalogue order, so their first entries are fixed.
    EXPECT_EQ(visible.size(), 93u);
    EXPECT_EQ(wip.size(), 81u);
    EXPECT_EQ(visible.front().id, "paratrooper");
    EXPECT_EQ(wip.front().id, "sb-biscuit");
    for (const auto& listing : visible) EXPECT_NE(listing.publication, GlimmetPublicationStatus::hidden);

    // A comingSoon listing counts as customer-visible but not as work in progress; only hidden
    // listings go to the owner list.
    GlimmetSpeciesListing soon{"soon",       "Soon",       "space",
                               std::nullopt, std::nullopt, GlimmetPublicationStatus::comingSoon};
    EXPECT_EQ(Policy::customerVisibleListings({soon}).size(), 1u);
    EXPECT_TRUE(Policy::ownerWIPListings({soon}).empty());
}

TEST(GlimmetPublicationPolicy, SpawnPermissionsByStatus) {
    EXPECT_TRUE(Policy::allowsCustomerSpawn(GlimmetPublicationStatus::available));
    EXPECT_FALSE(Policy::allowsCustomerSpawn(GlimmetPublicationStatus::comingSoon));
    EXPECT_FALSE(Policy::allowsCustomerSpawn(GlimmetPublicationStatus::hidden));
    EXPECT_FALSE(Policy::allowsOwnerOverrideSpawn(GlimmetPublicationStatus::available));
    EXPECT_TRUE(Policy::allowsOwnerOverrideSpawn(GlimmetPublicationStatus::comingSoon));
    EXPECT_TRUE(Policy::allowsOwnerOverrideSpawn(GlimmetPublicationStatus::hidden));
    // publication looks ids up exactly; a wrong case gives nullopt rather than a status.
    EXPECT_EQ(Policy::publication("zuva", GlimmetSpeciesCatalog::all()), GlimmetPublicationStatus::hidden);
    EXPECT_EQ(Policy::publication("Zuva", GlimmetSpeciesCatalog::all()), std::nullopt);
}

TEST(GlimmetPublicationPolicy, CanSpawnMatrix) {
    GlimmetSpeciesListing hiddenGuide{"zuvudo",     "Zuvudo",     "zuvudo-glimmet-guide",
                                      std::nullopt, std::nullopt, GlimmetPublicationStatus::hidden};
    const std::vector<GlimmetSpeciesListing> guideHidden{hiddenGuide};
    struct Case {
        std::string id;
        const std::vector<GlimmetSpeciesListing>* catalog;
        bool showUnpublished;
        bool packaged;
        bool expected;
    };
    const auto* all = &GlimmetSpeciesCatalog::all();
    // Each case is id, catalogue, showUnpublished, packaged, expected. Available ids spawn
    // whenever listed. Hidden zuva needs showUnpublished. Unknown or mis-cased ids never spawn.
    // Hidden zuvudo also spawns when not packaged, as a local guide companion.
    const std::vector<Case> cases = {
        {"paratrooper", all, false, true, true},      {"zuva", all, false, true, false},
        {"zuva", all, false, false, false},           {"zuva", all, true, true, true},
        {"not-a-species", all, true, false, false},   {"Paratrooper", all, true, false, false},
        {"zuvudo", &guideHidden, false, false, true}, {"zuvudo", &guideHidden, false, true, false},
        {"zuvudo", &guideHidden, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Policy::canSpawn(c.id, *c.catalog, c.showUnpublished, c.packaged), c.expected)
            << c.id << " show=" << c.showUnpublished << " packaged=" << c.packaged;
    }
}

TEST(GlimmetPublicationPolicy, LocalGuideCompanion) {
    // The three zuvudo ids are companions, allowed only when both boolean arguments are false. The
    // id check is case-sensitive, and other ids are never allowed this way.
    for (std::string_view id : {"zuvudo", "zuvudo-bone", "zuvudo-bobblehead"}) {
        EXPECT_TRUE(Policy::isLocalGuideCompanion(id));
        EXPECT_TRUE(Policy::allowsLocalGuideCompanion(id, false, false));
        EXPECT_FALSE(Policy::allowsLocalGuideCompanion(id, true, false));
        EXPECT_FALSE(Policy::allowsLocalGuideCompanion(id, false, true));
    }
    EXPECT_FALSE(Policy::isLocalGuideCompanion("Zuvudo"));
    EXPECT_FALSE(Policy::allowsLocalGuideCompanion("paratrooper", false, false));
}
