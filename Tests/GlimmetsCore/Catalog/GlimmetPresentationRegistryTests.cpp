/*
 * Checks the presentation registry: per-species lookup of a resize profile and visible-height
 * policy, the size and sort order of the full registration list, its coverage of the species
 * factory table, the ordered desk-toy id list, and the string round trip of both enums.
 */
#include "Catalog/GlimmetPresentationRegistry.h"
#include "Catalog/GlimmetSpeciesFactoryTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace glimmets;

TEST(GlimmetPresentationRegistry, RegistrationsByFamily) {
    using P = GlimmetPresentationResizeProfileID;
    struct Case {
        const char* id;
        P profile;
    };
    // Every registration sampled here carries GlimmetVisibleHeightPolicy::none, so the whole
    // record is compared at once, not just the profile.
    for (const Case c : {Case{"vovad", P::standardCharacter}, Case{"razor", P::standardCharacter},
                         Case{"booster", P::standardCharacter}, Case{"rex-tape", P::tallDetailedCharacter},
                         Case{"noir-agent", P::tallDetailedCharacter}, Case{"clown", P::interactionSensitive},
                         Case{"noodle-ferret", P::pressedGlassSticker}, Case{"zuvudo-bone", P::smallProp},
                         Case{"raridoz-ova", P::vehicle}, Case{"circus-cannon", P::largeObject},
                         Case{"existential-dread-coffee-drinker", P::deskToy}, Case{"scratch", P::deskToy}}) {
        const auto r = GlimmetPresentationRegistry::registration(c.id);
        ASSERT_TRUE(r) << c.id;
        EXPECT_EQ(*r, (GlimmetPresentationRegistration{c.id, c.profile, GlimmetVisibleHeightPolicy::none})) << c.id;
    }
    // Lookups are exact: a different case, a leading space, the empty string or an extra suffix
    // such as "booster-spring" must all miss.
    for (const char* unregistered : {"guitar", "booster-spring", "Vovad", " vovad", ""}) {
        EXPECT_FALSE(GlimmetPresentationRegistry::registration(unregistered)) << unregistered;
    }
}

TEST(GlimmetPresentationRegistry, AllIsSortedAndCoversEveryFactoryRowButOne) {
    const auto& all = GlimmetPresentationRegistry::all();
    // all() and bySpeciesID() report the same count (173), so no two registrations collapse onto
    // one id.
    EXPECT_EQ(all.size(), 173u);
    EXPECT_EQ(GlimmetPresentationRegistry::bySpeciesID().size(), 173u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.speciesID < b.speciesID; }));
    EXPECT_EQ(GlimmetPresentationRegistry::standardCharacterIDs().size(), 84u);

    std::vector<std::string> unregistered;
    for (const auto& row : GlimmetSpeciesFactoryTable::rows()) {
        if (!GlimmetPresentationRegistry::registration(row.speciesID)) unregistered.push_back(row.speciesID);
    }
    // Every factory row except "parcel" has a registration. Adding a factory row without
    // registering it lengthens this list and fails the test.
    EXPECT_EQ(unregistered, (std::vector<std::string>{"parcel"}));
}

TEST(GlimmetPresentationRegistry, DeskToysAreTheFactoryBobbleheadsThenTheGrumps) {
    const auto deskToys = GlimmetPresentationRegistry::deskToyIDs();
    // Fifty-two desk toys: the spot checks pin the boundary between index 39 (the last bobblehead)
    // and index 40 (the first grump), so the list is ordered in two blocks.
    ASSERT_EQ(deskToys.size(), 52u);
    EXPECT_EQ(deskToys.front(), "vodizada-bobblehead");
    EXPECT_EQ(deskToys[39], "ghostie-bobblehead");
    EXPECT_EQ(deskToys[40], "sir-hissington");
    EXPECT_EQ(deskToys.back(), "scratch");

    std::set<std::string> expected;
    for (const auto& row : GlimmetSpeciesFactoryTable::rows()) {
        if (row.modelClass == "VodizadaBobbleheadModel" || row.modelClass == "SpringLoadedGrumpModel") {
            expected.insert(row.speciesID);
        }
    }
    // The set comparison checks membership only. Order is covered by the index spot checks above.
    EXPECT_EQ(std::set<std::string>(deskToys.begin(), deskToys.end()), expected);
}

TEST(GlimmetPresentationRegistry, RawValues) {
    // Raw enum strings are exact camelCase; hyphenated or capitalised spellings give nullopt.
    EXPECT_EQ(resizeProfileIDFromString("deskToy"), GlimmetPresentationResizeProfileID::deskToy);
    EXPECT_FALSE(resizeProfileIDFromString("desk-toy"));
    EXPECT_FALSE(resizeProfileIDFromString("DeskToy"));
    EXPECT_EQ(toString(GlimmetPresentationResizeProfileID::interactionSensitive), "interactionSensitive");
    EXPECT_EQ(visibleHeightPolicyFromString("standardCharacter"), GlimmetVisibleHeightPolicy::standardCharacter);
    EXPECT_EQ(toString(GlimmetVisibleHeightPolicy::none), "none");
    EXPECT_FALSE(visibleHeightPolicyFromString("None"));
}
