/*
 * Checks how species are sorted into launch-capability classes and whether each can be a cannon
 * payload. It also checks validateCatalogCoverage, which compares the capability table against a
 * species catalogue and returns sorted problem messages for ids missing from either side. The
 * cannon load profile maps normalised points onto a panel size.
 */
#include "Catalog/GlimmetLaunchCapability.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Capability = GlimmetLaunchCapability;

// The three classes hold 117 + 6 + 13 = 136 ids. Every interaction-controlled id also falls in
// launchableNow.
TEST(GlimmetLaunchCapability, SetSizesAndDisjointness) {
    EXPECT_EQ(Capability::launchableNowSpeciesIds().size(), 117u);
    EXPECT_EQ(Capability::adaptableSpeciesIds().size(), 6u);
    EXPECT_EQ(Capability::notLaunchableSpeciesIds().size(), 13u);
    EXPECT_EQ(Capability::interactionControlledSpeciesIds().size(), 5u);
    for (const auto& id : Capability::interactionControlledSpeciesIds()) {
        EXPECT_EQ(Capability::capabilityClass(id), GlimmetLaunchCapabilityClass::launchableNow) << id;
    }
}

// Unknown, empty and differently cased ids fall into notLaunchable. In these cases payload
// eligibility is true exactly for launchableNow and adaptable.
TEST(GlimmetLaunchCapability, ClassesAndPayloadEligibility) {
    struct Case {
        std::string id;
        GlimmetLaunchCapabilityClass capability;
        bool payload;
    };
    const std::vector<Case> cases = {
        {"hopper", GlimmetLaunchCapabilityClass::launchableNow, true},
        {"paratrooper", GlimmetLaunchCapabilityClass::launchableNow, true},
        {"washer", GlimmetLaunchCapabilityClass::adaptable, true},
        {"dragon", GlimmetLaunchCapabilityClass::adaptable, true},
        {"c130", GlimmetLaunchCapabilityClass::notLaunchable, false},
        {"balloon", GlimmetLaunchCapabilityClass::notLaunchable, false},
        {"booster", GlimmetLaunchCapabilityClass::notLaunchable, false},
        {"Hopper", GlimmetLaunchCapabilityClass::notLaunchable, false},
        {"", GlimmetLaunchCapabilityClass::notLaunchable, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Capability::capabilityClass(c.id), c.capability) << c.id;
        EXPECT_EQ(Capability::isEligibleCannonPayload(c.id), c.payload) << c.id;
    }
}

// The 136 classified ids plus these 38 unassigned ones make up the 174 catalogue species. Each
// unassigned species gets one "missing capability assignment" message.
TEST(GlimmetLaunchCapability, CoverageOfTheCatalogue) {
    const std::vector<std::string> unassigned = {"bean",
                                                 "biscuit", "biscuit-bobblehead", "booster", "bramble", "button",
                                                 "crankles", "crumbs", "dumpling", "earl-bobblehead", "grumble",
                                                 "grumbleton", "lord-void", "munch", "nibbles-bobblehead",
                                                 "plonk-bobblehead", "princess-displeasure", "pudge", "roamer",
                                                 "sb-biscuit", "sb-earl", "sb-nibbles", "sb-plonk", "sb-stumps",
                                                 "sb-tippy", "scratch", "shimmy", "sir-hissington", "spriggle",
                                                 "stretch", "stumps-bobblehead", "taffy", "tater", "thimble",
                                                 "tiny-fury", "tippy-bobblehead", "velvet",
                                                 "waffles"};
    const auto problems = Capability::validateCatalogCoverage(GlimmetSpeciesCatalog::all());
    ASSERT_EQ(problems.size(), 38u);
    std::vector<std::string> expected;
    for (const auto& id : unassigned) expected.push_back(id + ": missing capability assignment");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(problems, expected);
    // A hyphen sorts before the colon, so the bobblehead comes first.
    EXPECT_EQ(problems[1], "biscuit-bobblehead: missing capability assignment");
    EXPECT_EQ(problems[2], "biscuit: missing capability assignment");
}

TEST(GlimmetLaunchCapability, CoverageAgainstOtherCatalogues) {
    // With an empty catalogue, every one of the 136 capability entries is reported as not in the
    // catalogue, in sorted order.
    const auto empty = Capability::validateCatalogCoverage({});
    ASSERT_EQ(empty.size(), 136u);
    EXPECT_TRUE(std::is_sorted(empty.begin(), empty.end()));
    for (const auto& message : empty) EXPECT_TRUE(message.ends_with(": capability entry not in catalog")) << message;

    // A duplicated catalogue entry is reported once per listing; an unclassified one as missing.
    const GlimmetSpeciesListing hopper = *GlimmetSpeciesCatalog::listing("hopper");
    const GlimmetSpeciesListing stray{"stray",      "Stray",      "space",
                                      std::nullopt, std::nullopt, GlimmetPublicationStatus::available};
    // Hopper is found, so it is not reported, and stray is reported once as missing. That gives
    // 135 not-in-catalogue messages plus 1, for a total of 136.
    const auto mixed = Capability::validateCatalogCoverage({hopper, stray});
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), "stray: missing capability assignment"), 1);
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), "hopper: capability entry not in catalog"), 0);
    EXPECT_EQ(mixed.size(), 136u);
}

// Points scale by the panel size: the barrel mouth (0.5, 0.8) on 100x60 becomes (50, 48), and the
// muzzle (0.25, 1.0) becomes (25, 60). A zero-sized panel gives the origin.
TEST(GlimmetCannonLoadProfile, ScalesNormalisedPointsToThePanel) {
    GlimmetCannonLoadProfile profile{{0.5, 0.8}, 24, {0.25, 1.0}, {1, 2}};
    EXPECT_EQ(profile.barrelMouth({100, 60}), (DesktopPoint{50, 48}));
    EXPECT_EQ(profile.muzzle({100, 60}), (DesktopPoint{25, 60}));
    EXPECT_EQ(profile.barrelMouth({0, 0}), (DesktopPoint{0, 0}));
    // A copy compares equal, and changing only launchDirection.y makes it unequal, so equality
    // covers that field.
    GlimmetCannonLoadProfile other = profile;
    EXPECT_EQ(other, profile);
    other.launchDirection.y = 2.5;
    EXPECT_NE(other, profile);
}
