/*
 * Checks the grumpy-cat identities and expressions against hand-written tables that follow
 * allCases order: raw strings and their parsing, species ids, group memberships, poke-face
 * durations and menu titles. It also checks that every identity shares one set of bounds and
 * timings matching the spring-pull limits, that a tuning's up and down limits fall back to the
 * sideways limit when they are left out, and that gag poses compare field by field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/OverlyGrumpyCats/GrumpyCatGagPoses.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpExpression.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"

using namespace glimmets;

namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

// Membership flags as letters: R royal rivalry, Y great yawn, A silent agreement, H hiss battle, S shimmy.
std::string memberships(Identity identity) {
    // Letters are appended in a fixed order, so each expected string has exactly one spelling;
    // Crankles, for example, joins the great yawn and the hiss battle and gives "YH".
    std::string flags;
    if (joinsRoyalRivalry(identity)) flags += 'R';
    if (joinsGreatYawn(identity)) flags += 'Y';
    if (joinsSilentAgreement(identity)) flags += 'A';
    if (joinsHissBattle(identity)) flags += 'H';
    if (supportsSpringLoadedShimmy(identity)) flags += 'S';
    return flags;
}

}  // namespace

// Rows must appear in the order of allCases, because row i is compared with allCases[i]. The raw
// value is camelCase while the species id is hyphenated, and Booster's species id is
// booster-spring.
TEST(SpringLoadedGrumpIdentity, RawValuesSpeciesMembershipsAndPokedFaces) {
    struct Row {
        Identity identity;
        std::string_view raw;
        std::string_view species;
        std::string flags;
        double pokeFace;
    };
    const std::vector<Row> rows = {
        {Identity::sirHissington, "sirHissington", "sir-hissington", "RY", 0.9},
        {Identity::princessDispleasure, "princessDispleasure", "princess-displeasure", "RY", 0.35},
        {Identity::grumbleton, "grumbleton", "grumbleton", "YA", 1.2},
        {Identity::crankles, "crankles", "crankles", "YH", 0.35},
        {Identity::lordVoid, "lordVoid", "lord-void", "YA", 1.4},
        {Identity::tinyFury, "tinyFury", "tiny-fury", "YH", 0.55},
        {Identity::grumble, "grumble", "grumble", "S", 1.1},
        {Identity::stretch, "stretch", "stretch", "S", 1.1},
        {Identity::munch, "munch", "munch", "S", 1.1},
        {Identity::roamer, "roamer", "roamer", "S", 1.1},
        {Identity::shimmy, "shimmy", "shimmy", "S", 1.1},
        {Identity::scratch, "scratch", "scratch", "S", 1.1},
        {Identity::booster, "booster", "booster-spring", "", 0.7},
    };
    // The size check comes first, so the loop cannot index past allCases and no identity can go
    // untested.
    ASSERT_EQ(rows.size(), SpringLoadedGrumpIdentities::allCases.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::string(row.raw));
        EXPECT_EQ(SpringLoadedGrumpIdentities::allCases[i], row.identity);
        EXPECT_EQ(toString(row.identity), row.raw);
        EXPECT_EQ(speciesID(row.identity), row.species);
        EXPECT_EQ(springLoadedGrumpIdentityFromString(row.raw), row.identity);
        EXPECT_EQ(memberships(row.identity), row.flags);
        // According to the flags above, the stone-eyes stare applies to exactly the six shimmy
        // gargoyles and to no cat or Booster.
        EXPECT_EQ(usesStoneEyesObservation(row.identity), supportsSpringLoadedShimmy(row.identity));
        EXPECT_DOUBLE_EQ(tuning(row.identity).pokeFaceDuration, row.pokeFace);
    }
    EXPECT_EQ(speciesID(Identity::booster), BoosterIdentity::springSpeciesID);
}

// Only the exact camelCase raw value parses. Species ids, a changed first letter, the empty string
// and a trailing space all give nullopt.
TEST(SpringLoadedGrumpIdentity, SpeciesIdsAndOtherTextsAreNotRawValues) {
    for (std::string_view text : {"booster-spring", "lord-void", "tiny-fury", "LordVoid", "", "sirHissington "}) {
        EXPECT_EQ(springLoadedGrumpIdentityFromString(text), std::nullopt) << text;
    }
}

// The pull limits are 56 sideways, 80 up and 64 down, with a 35 degree angle in radians, and they
// must equal the SpringLoadedGrumpPull constants for every identity.
TEST(SpringLoadedGrumpIdentity, EveryIdentitySharesTheBoundsAndTimings) {
    for (Identity identity : SpringLoadedGrumpIdentities::allCases) {
        const SpringLoadedGrumpTuning t = tuning(identity);
        SCOPED_TRACE(std::string(toString(identity)));
        EXPECT_EQ(t.maxOffset, 56);
        EXPECT_EQ(t.maxOffsetUp, 80);
        EXPECT_EQ(t.maxOffsetDown, 64);
        EXPECT_DOUBLE_EQ(t.maxAngle, 35 * 3.141592653589793 / 180);
        EXPECT_EQ(t.doubleClickWindow, 0.45);
        EXPECT_EQ(t.blinkInterval, 3.2);
        EXPECT_EQ(t.blinkDuration, 0.12);
        EXPECT_EQ(t.maxDeltaTime, 0.05);
        EXPECT_EQ(t.maxOffset, SpringLoadedGrumpPull::sideways);
        EXPECT_EQ(t.maxOffsetUp, SpringLoadedGrumpPull::up);
        EXPECT_EQ(t.maxOffsetDown, SpringLoadedGrumpPull::down);
        EXPECT_EQ(t.maxAngle, SpringLoadedGrumpPull::angle);
    }
}

// Designated initializers leave maxOffsetUp and maxOffsetDown out, and both then equal maxOffset,
// here 30. Values that are given are kept, and equality compares every field, so a bare tuning
// equals one that spells 30 out for both limits.
TEST(SpringLoadedGrumpTuning, AbsentUpAndDownLimitsAreTheSidewaysOne) {
    const SpringLoadedGrumpTuning bare{.maxOffset = 30, .maxAngle = 0.5, .doubleClickWindow = 0.4,
                                       .pokeFaceDuration = 1, .blinkInterval = 3, .blinkDuration = 0.1,
                                       .maxDeltaTime = 0.05};
    EXPECT_EQ(bare.maxOffsetUp, 30);
    EXPECT_EQ(bare.maxOffsetDown, 30);
    const SpringLoadedGrumpTuning given{.maxOffset = 30, .maxOffsetUp = 70, .maxOffsetDown = 20, .maxAngle = 0.5,
                                        .doubleClickWindow = 0.4, .pokeFaceDuration = 1, .blinkInterval = 3,
                                        .blinkDuration = 0.1, .maxDeltaTime = 0.05};
    EXPECT_EQ(given.maxOffsetUp, 70);
    EXPECT_EQ(given.maxOffsetDown, 20);
    EXPECT_NE(bare, given);
    EXPECT_EQ((SpringLoadedGrumpTuning{.maxOffset = 30, .maxOffsetUp = 30, .maxOffsetDown = 30, .maxAngle = 0.5,
                                       .doubleClickWindow = 0.4, .pokeFaceDuration = 1, .blinkInterval = 3,
                                       .blinkDuration = 0.1, .maxDeltaTime = 0.05}),
              bare);
    // Only the sideways limit is left for the other two to follow.
    const SpringLoadedGrumpTuning upOnly{.maxOffset = 30, .maxOffsetUp = 70};
    EXPECT_EQ(upOnly.maxOffsetDown, 30);
}

// Each expression's enum value equals its index in allCases. Raw values are camelCase, while menu
// titles are capitalised with spaces.
TEST(SpringLoadedGrumpExpression, RawValuesAndMenuTitles) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"idle", "Idle"},
        {"blink", "Blink"},
        {"happy", "Happy"},
        {"curious", "Curious"},
        {"surprised", "Surprised"},
        {"angry", "Angry"},
        {"sleepy", "Sleepy"},
        {"reaching", "Reaching"},
        {"yawn", "Yawn"},
        {"stare", "Stare"},
        {"sneeze", "Sneeze"},
        {"crownSlip", "Crown slip"},
        {"crownNudge", "Crown nudge"},
        {"tailNotice", "Tail notice"},
        {"tailStalk", "Tail stalk"},
        {"tailRecoil", "Tail recoil"},
        {"swipe", "Swipe"},
        {"tailBonk", "Tail bonk"},
    };
    ASSERT_EQ(rows.size(), SpringLoadedGrumpExpressions::allCases.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expression expression = SpringLoadedGrumpExpressions::allCases[i];
        EXPECT_EQ(static_cast<std::size_t>(expression), i);
        EXPECT_EQ(toString(expression), rows[i].first);
        EXPECT_EQ(menuTitle(expression), rows[i].second);
        EXPECT_EQ(springLoadedGrumpExpressionFromString(rows[i].first), expression);
    }
    // Parsing takes only raw values, so a menu title, a hyphenated name or the empty string gives
    // nullopt.
    for (std::string_view text : {"Crown slip", "Idle", "crown-slip", ""}) {
        EXPECT_EQ(springLoadedGrumpExpressionFromString(text), std::nullopt) << text;
    }
    // The resting cycle is exactly idle, happy, sleepy and surprised, in that order.
    EXPECT_EQ(
        (std::vector<Expression>(SpringLoadedGrumpExpressions::restingCycle.begin(),
                                 SpringLoadedGrumpExpressions::restingCycle.end())),
        (std::vector<Expression>{Expression::idle, Expression::happy, Expression::sleepy, Expression::surprised}));
}

// Changing one field, whether the expression or the offset's sign, makes two poses unequal. A
// RoyalRivalryPose with zero offset and zero angle is still a value, not nullopt, and it equals a
// default-constructed pose.
TEST(GrumpyCatGagPoses, EqualFieldsCompareEqualAndARestPoseIsStillAPose) {
    EXPECT_EQ((GreatYawnPose{{0, -16}, -0.05, Expression::yawn}), (GreatYawnPose{{0, -16}, -0.05, Expression::yawn}));
    EXPECT_NE((GreatYawnPose{{0, -16}, -0.05, Expression::yawn}), (GreatYawnPose{{0, -16}, -0.05, Expression::angry}));
    EXPECT_NE((SilentAgreementPose{{0, -8}, 0, Expression::stare}),
              (SilentAgreementPose{{0, 8}, 0, Expression::stare}));
    const std::optional<RoyalRivalryPose> atRest = RoyalRivalryPose{{0, 0}, 0};
    EXPECT_NE(atRest, std::nullopt);
    EXPECT_EQ(atRest, (RoyalRivalryPose{}));
    EXPECT_NE(atRest, (RoyalRivalryPose{{0, 0}, 0.1}));
}
