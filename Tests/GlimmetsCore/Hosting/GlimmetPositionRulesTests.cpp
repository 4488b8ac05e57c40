/*
 * Checks that legacy ids are looked up only by species id, and that a second registration for a
 * species returns false and keeps the first list.
 */
#include "Hosting/GlimmetPositionRules.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetPositionRules, EarlierIdsAreThoseTheSpeciesRegisteredAndTheFirstRegistrationStays) {
    EXPECT_TRUE(GlimmetPositionRules::legacyIDs("rules-test-creature").empty());

    EXPECT_TRUE(GlimmetPositionRules::registerLegacyIDs("rules-test-creature", {"rules-old", "rules-older"}));
    EXPECT_FALSE(GlimmetPositionRules::registerLegacyIDs("rules-test-creature", {"rules-other"}));

    EXPECT_EQ(GlimmetPositionRules::legacyIDs("rules-test-creature"),
              (std::vector<std::string>{"rules-old", "rules-older"}));
    EXPECT_TRUE(GlimmetPositionRules::legacyIDs("rules-old").empty());
}
