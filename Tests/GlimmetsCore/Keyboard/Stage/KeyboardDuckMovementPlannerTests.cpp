/*
 * Checks the duck movement planner, which turns a layout, the duck's current key or point, a
 * choreography snapshot and a committed destination into a movement plan. A fixed 15 × 5 test
 * board puts keys at chosen centres, so distances such as 2.5 and 2.6 keys fall on either side of
 * planning thresholds, and KeyboardDuckCompactLayout::v1 gives a second board. Helpers build
 * snapshots and requests with defaults (slow tier, idle adaptation, targeting phase, exact mode),
 * and each test varies only what its case needs. Besides plan itself, the helpers for travel
 * family, compression, row index and arc height are tested directly with boundary values.
 */
#include "Keyboard/Stage/KeyboardDuckMovementPlanner.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace glimmets;
using Family = KeyboardDuckMotionFamily;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Adaptation = KeyboardDuckCadenceAdaptationPolicy;
using Plan = KeyboardDuckMovementPlan;
namespace Planner = KeyboardDuckMovementPlanner;

namespace {

// Builds a one-by-one key square centred on (x, y), with (x, y) as the last point; the plans below
// report that point as the key's anchor, and as the origin when the duck stands on the key.
KeyboardKeyGeometry keyAt(const char* id, const char* row, double x, double y,
                          KeyboardKeyRole role = KeyboardKeyRole::character) {
    return {KeyboardKeyID(id), role, row, {x - 0.5, y - 0.5, 1, 1}, {x, y}};
}

// A 15 × 5 board with keys placed where the distances of the cases need them.
const KeyboardLayout& board() {
    // Built once on first use and returned by reference, so every request that defaults to this
    // board refers to one live layout. From home at (1.0, 2.5), at25 lies 2.5 keys away, at26 2.6,
    // a 3.0 and b 5.0; far sits three rows below top, and odd uses a row outside the five known
    // rows.
    static const KeyboardLayout layout(15, 5,
                                       {
                                           keyAt("top", "number", 0.5, 0.5),
                                           keyAt("home", "home", 1.0, 2.5),
                                           keyAt("a", "home", 4.0, 2.5),
                                           keyAt("b", "home", 6.0, 2.5),
                                           keyAt("at25", "home", 3.5, 2.5),
                                           keyAt("at26", "home", 3.6, 2.5),
                                           keyAt("far", "lower", 8.5, 3.5),
                                           keyAt("odd", "function", 2.0, 4.5),
                                       });
    return layout;
}

// The generation is fixed at 1; the target, when given, becomes the snapshot's latest key.
KeyboardDuckChoreographySnapshot snapshot(std::optional<const char*> target, Tier tier = Tier::slow,
                                          Adaptation adaptation = Adaptation::idle, Phase phase = Phase::targeting,
                                          Mode mode = Mode::exact) {
    std::optional<KeyboardKeyID> latest;
    if (target) latest = KeyboardKeyID(*target);
    return {phase, adaptation, tier, latest, mode, KeyboardSemanticInputGeneration{1}};
}

// Converts the optional names into key IDs; the layout comes last so that most tests can use the
// default board.
KeyboardDuckMovementPlannerRequest request(const KeyboardDuckChoreographySnapshot& shot,
                                           std::optional<const char*> current = std::nullopt,
                                           std::optional<KeyboardPoint> point = std::nullopt,
                                           std::optional<const char*> committed = std::nullopt,
                                           const KeyboardLayout& layout = board()) {
    std::optional<KeyboardKeyID> currentKey;
    if (current) currentKey = KeyboardKeyID(*current);
    std::optional<KeyboardKeyID> committedKey;
    if (committed) committedKey = KeyboardKeyID(*committed);
    return {layout, currentKey, point, shot, committedKey};
}

}  // namespace

// Each family must round-trip through its string name, while partial or differently cased names
// give nullopt.
TEST(KeyboardDuckMovementPlanner, MotionFamilyRawValues) {
    for (const Family family : allKeyboardDuckMotionFamilies) {
        EXPECT_EQ(keyboardDuckMotionFamilyFromString(toString(family)), family);
    }
    EXPECT_EQ(toString(Family::compactHop), "compactHop");
    EXPECT_EQ(toString(Family::plantedFrenzy), "plantedFrenzy");
    EXPECT_EQ(keyboardDuckMotionFamilyFromString("Hop"), std::nullopt);
    EXPECT_EQ(keyboardDuckMotionFamilyFromString("compact"), std::nullopt);

    // The idle plan has no destination or origin, family none, both flags false, and zero
    // distance, row delta and arc.
    EXPECT_EQ(Plan::idle, (Plan{std::nullopt, std::nullopt, Family::none, false, false, std::nullopt, 0, 0, 0}));
    // Known rows map to their positions, with number first and bottom at 4; function and a missing
    // row both map to 0, the top row.
    EXPECT_EQ(Planner::compactRowOrder.front(), "number");
    EXPECT_EQ(Planner::rowIndex("bottom"), 4);
    EXPECT_EQ(Planner::rowIndex("home"), 2);
    EXPECT_EQ(Planner::rowIndex("function"), 0);
    EXPECT_EQ(Planner::rowIndex(std::nullopt), 0);
}

TEST(KeyboardDuckMovementPlanner, SuspendedYieldsIdleWithoutOrigin) {
    const auto shot = snapshot("b", Tier::frenzy, Adaptation::forIntensity(Tier::frenzy), Phase::suspended);
    // A suspended phase yields the idle plan with no origin, even with a point, a current key and
    // a committed destination that would otherwise give one, and the same holds in activity mode.
    EXPECT_EQ(Planner::plan(request(shot, "home", KeyboardPoint{3, 3}, "a")), Plan::idle);
    auto activity = shot;
    activity.sourceMode = Mode::activity;
    EXPECT_EQ(Planner::plan(request(activity, "home")), Plan::idle);
}

TEST(KeyboardDuckMovementPlanner, ActivityTable) {
    struct Case {
        const char* name;
        Tier tier;
        Adaptation adaptation;
        Family family;
        bool compressed;
        double arc;
    };
    // In activity mode with an idle phase there is no destination. Fast and frenzy tiers, or the
    // second (skip) and third (compress) flags together, give a compressed plantedFrenzy with arc
    // 0.15. Otherwise the result is intensityOnly, compressed only when the third flag is set,
    // with arc 0.25 compressed and 0.5 plain at distance zero.
    const std::vector<Case> cases{
        {"fast", Tier::fast, Adaptation::idle, Family::plantedFrenzy, true, 0.15},
        {"frenzy", Tier::frenzy, Adaptation::forIntensity(Tier::frenzy), Family::plantedFrenzy, true, 0.15},
        {"skip and compress", Tier::medium, {false, true, true}, Family::plantedFrenzy, true, 0.15},
        {"compress only", Tier::medium, {false, false, true}, Family::intensityOnly, true, 0.25},
        {"no flags", Tier::medium, {false, false, false}, Family::intensityOnly, false, 0.5},
        {"skip only", Tier::slow, {true, true, false}, Family::intensityOnly, false, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The committed key a is passed but has no effect: the expected plan has no destination
        // and starts at home's anchor.
        const auto shot = snapshot("b", c.tier, c.adaptation, Phase::idle, Mode::activity);
        const Plan expected{std::nullopt, std::nullopt, c.family, false, c.compressed, KeyboardPoint{1.0, 2.5},
                            0, 0, c.arc};
        EXPECT_EQ(Planner::plan(request(shot, "home", std::nullopt, "a")), expected);
    }
}

TEST(KeyboardDuckMovementPlanner, OriginClampsToTheBoardThenFallsBackToTheCurrentKey) {
    const auto shot = snapshot(std::nullopt);
    // Points are clamped into 0 to 15 by 0 to 5, so (-3, 99) becomes (0, 5) and (16, -1) becomes
    // (15, 0).
    EXPECT_EQ(Planner::plan(request(shot, "home", KeyboardPoint{-3, 99})).originInKeyUnits, (KeyboardPoint{0, 5}));
    EXPECT_EQ(Planner::plan(request(shot, "home", KeyboardPoint{16, -1})).originInKeyUnits, (KeyboardPoint{15, 0}));
    // Without a point, the origin is the current key's anchor; a current key that is not on the
    // board leaves no origin.
    EXPECT_EQ(Planner::plan(request(shot, "home")).originInKeyUnits, (KeyboardPoint{1.0, 2.5}));
    EXPECT_EQ(Planner::plan(request(shot, "gone")).originInKeyUnits, std::nullopt);

    // With no target, a target off the board or an empty board: idle from where the duck stands.
    Plan idleAtHome = Plan::idle;
    idleAtHome.originInKeyUnits = KeyboardPoint{1.0, 2.5};
    EXPECT_EQ(Planner::plan(request(shot, "home")), idleAtHome);
    EXPECT_EQ(Planner::plan(request(snapshot("gone"), "home")), idleAtHome);
    // On an empty board the given point still becomes the origin, so the plan is idle yet placed.
    const KeyboardLayout empty(15, 5, {});
    EXPECT_EQ(Planner::plan(request(snapshot("a"), "home", KeyboardPoint{1.0, 2.5}, std::nullopt, empty)),
              idleAtHome);
}

TEST(KeyboardDuckMovementPlanner, WithoutAPositionTheMoveStartsAtTheAnchorFromTheTopRow) {
    // With neither a current key nor a point, the origin is the destination's own anchor, so the
    // distance is 0. The row delta still counts from row 0 to home's row 2, which familyForTravel
    // makes a roll, as in its 0.0-across-2 case.
    const Plan plan = Planner::plan(request(snapshot("a")));
    EXPECT_EQ(plan.originInKeyUnits, (KeyboardPoint{4.0, 2.5}));
    EXPECT_EQ(plan.distanceInKeyUnits, 0);
    EXPECT_EQ(plan.rowDelta, 2);
    EXPECT_EQ(plan.motionFamily, Family::roll);

    // The origin row comes from the current key only, never from the point.
    const Plan fromPoint = Planner::plan(request(snapshot("b"), std::nullopt, KeyboardPoint{4.0, 2.5}));
    EXPECT_EQ(fromPoint.rowDelta, 2);
    EXPECT_DOUBLE_EQ(fromPoint.distanceInKeyUnits, 2.0);
}

TEST(KeyboardDuckMovementPlanner, StaleTargetRule) {
    struct Case {
        const char* name;
        Phase phase;
        Adaptation adaptation;
        const char* destination;
        bool skipped;
    };
    // Only the second flag, the one that skips stale targets, is set.
    const Adaptation skipping{false, true, false};
    // While hopping or landing without skipping, the committed destination a is kept. With
    // skipping, in hopping or targeting, the latest target b wins and the plan marks the skip.
    // Targeting or autoplay without skipping simply follows b.
    const std::vector<Case> cases{
        {"hopping, no skipping", Phase::hopping, Adaptation::idle, "a", false},
        {"landing, no skipping", Phase::landing, Adaptation::idle, "a", false},
        {"hopping, skipping", Phase::hopping, skipping, "b", true},
        {"targeting, skipping", Phase::targeting, skipping, "b", true},
        {"targeting, no skipping", Phase::targeting, Adaptation::idle, "b", false},
        {"autoplay, no skipping", Phase::autoplay, Adaptation::idle, "b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan plan = Planner::plan(request(snapshot("b", Tier::slow, c.adaptation, c.phase), "home",
                                                std::nullopt, "a"));
        EXPECT_EQ(plan.destinationKeyID, KeyboardKeyID(c.destination));
        EXPECT_EQ(plan.skippedStaleTarget, c.skipped);
    }
    // A committed destination equal to the latest target is no stale target.
    const Plan same = Planner::plan(
        request(snapshot("b", Tier::slow, skipping, Phase::hopping), "home", std::nullopt, "b"));
    EXPECT_FALSE(same.skippedStaleTarget);
    // A committed destination no longer on the board gives an idle plan.
    Plan idleAtHome = Plan::idle;
    idleAtHome.originInKeyUnits = KeyboardPoint{1.0, 2.5};
    // Because hopping without skipping keeps the committed key, a vanished committed key is not
    // replaced by the latest target b.
    EXPECT_EQ(Planner::plan(request(snapshot("b", Tier::slow, Adaptation::idle, Phase::hopping), "home",
                                    std::nullopt, "gone")),
              idleAtHome);
}

TEST(KeyboardDuckMovementPlanner, FastTypingPlantsBeyondTwoAndAHalfKeys) {
    const auto fast = [](const char* target) {
        return Planner::plan(request(snapshot(target, Tier::fast, Adaptation::forIntensity(Tier::fast)), "home"));
    };
    // at25 is exactly 2.5 keys from home, so it is not planted: familyForTravel gives compactHop,
    // fast typing compresses it, and the expected arc is written as 0.7 × 0.65 = 0.455.
    const Plan near = fast("at25");
    EXPECT_EQ(near.motionFamily, Family::compactHop);
    EXPECT_DOUBLE_EQ(near.distanceInKeyUnits, 2.5);
    EXPECT_TRUE(near.compressedPath);
    EXPECT_NEAR(near.arcHeightInKeyUnits, 0.7 * 0.65, 1e-12);

    // at26, at 2.6 keys, is planted: the destination and its anchor stay, but the distance and row
    // delta are 0, the path is compressed and the arc is 0.15.
    const Plan far = fast("at26");
    EXPECT_EQ(far, (Plan{KeyboardKeyID("at26"), KeyboardPoint{3.6, 2.5}, Family::plantedFrenzy, false, true,
                         KeyboardPoint{1.0, 2.5}, 0, 0, 0.15}));

    // Frenzy plants at any distance, unless the duck already stands on the destination.
    const auto frenzy = Adaptation::forIntensity(Tier::frenzy);
    // b is 2.0 keys from a, under the 2.5 limit, yet frenzy still plants.
    EXPECT_EQ(Planner::plan(request(snapshot("b", Tier::frenzy, frenzy), "a")).motionFamily, Family::plantedFrenzy);
    // Standing on a gives family none and no compression, with the origin equal to the destination
    // anchor.
    EXPECT_EQ(Planner::plan(request(snapshot("a", Tier::frenzy, frenzy), "a")),
              (Plan{KeyboardKeyID("a"), KeyboardPoint{4.0, 2.5}, Family::none, false, false, KeyboardPoint{4.0, 2.5},
                    0, 0, 0}));
    // The adaptation alone demotes as well.
    EXPECT_EQ(Planner::plan(request(snapshot("at26", Tier::medium, {false, true, true}), "home")).motionFamily,
              Family::plantedFrenzy);
}

TEST(KeyboardDuckMovementPlanner, TravelFamilies) {
    struct Case {
        double distance;
        std::int64_t rows;
        Family family;
    };
    // 1.25 keys on the same row is a hop and 1.26 is a compactHop. One row apart gives a
    // compactHop at both 0.5 and 3.0 keys. 3.0 keys across two rows, 3.01 on one row and 6.0
    // across three rows are rolls. A flip needs more than 6.0 keys and at least three rows, so
    // 6.01 across two rows stays a roll.
    const std::vector<Case> cases{
        {1.25, 0, Family::hop},        {1.26, 0, Family::compactHop}, {0.5, 1, Family::compactHop},
        {3.0, 1, Family::compactHop},  {3.0, 2, Family::roll},        {3.01, 0, Family::roll},
        {6.0, 3, Family::roll},        {6.01, 3, Family::flip},       {6.01, 2, Family::roll},
        {20.0, 4, Family::flip},       {0.0, 2, Family::roll},
    };
    for (const auto& c : cases) {
        // Both flag sets must give the same family, so the demotion that plan shows further down
        // does not happen in familyForTravel.
        for (const Adaptation adaptation : {Adaptation{true, false, false}, Adaptation{false, true, true}}) {
            EXPECT_EQ(Planner::familyForTravel(c.distance, c.rows, adaptation), c.family)
                << c.distance << " across " << c.rows;
        }
    }

    // compressFamily only swaps hop for compactHop and flip for roll; every other family passes
    // through unchanged.
    EXPECT_EQ(Planner::compressFamily(Family::hop), Family::compactHop);
    EXPECT_EQ(Planner::compressFamily(Family::flip), Family::roll);
    for (const Family family : {Family::compactHop, Family::roll, Family::intensityOnly, Family::plantedFrenzy,
                                Family::none}) {
        EXPECT_EQ(Planner::compressFamily(family), family);
    }

    // Across three rows and 8.5 key units: a flip, made a roll when one move per key is preferred or when
    // motion is compressed.
    const auto familyTo = [](Adaptation adaptation) {
        return Planner::plan(request(snapshot("far", Tier::slow, adaptation), "top")).motionFamily;
    };
    EXPECT_EQ(familyTo({false, false, false}), Family::flip);
    EXPECT_EQ(familyTo({true, false, false}), Family::roll);
    EXPECT_EQ(familyTo({false, false, true}), Family::roll);
    // top at (0.5, 0.5) to far at (8.5, 3.5) spans 8 by 3 keys, about 8.54, and three rows; the
    // flip's arc of 1.6 equals the value at 10 keys in ArcHeights.
    const Plan flip = Planner::plan(request(snapshot("far", Tier::slow, {false, false, false}), "top"));
    EXPECT_EQ(flip.rowDelta, 3);
    EXPECT_DOUBLE_EQ(flip.distanceInKeyUnits, std::hypot(8.0, 3.0));
    EXPECT_DOUBLE_EQ(flip.arcHeightInKeyUnits, 1.6);
    // A row outside the five known rows counts as the top row.
    EXPECT_EQ(Planner::plan(request(snapshot("odd", Tier::slow, {false, false, false}), "top")).rowDelta, 0);
}

TEST(KeyboardDuckMovementPlanner, CompactLayoutHops) {
    const KeyboardLayout& compact = KeyboardDuckCompactLayout::v1();
    const Adaptation none{false, false, false};
    // On the compact layout, a to s is 1.08 keys on one row: a hop whose arc of 0.486 equals 0.45
    // × 1.08.
    const Plan toS = Planner::plan(request(snapshot("s", Tier::slow, none), "a", std::nullopt, std::nullopt, compact));
    EXPECT_EQ(toS.motionFamily, Family::hop);
    EXPECT_NEAR(toS.distanceInKeyUnits, 1.08, 1e-12);
    EXPECT_NEAR(toS.arcHeightInKeyUnits, 0.486, 1e-12);
    EXPECT_EQ(toS.rowDelta, 0);
    EXPECT_FALSE(toS.compressedPath);

    // a to q crosses one row, so even at about 1.15 keys it is a compactHop rather than a hop.
    const Plan toQ = Planner::plan(request(snapshot("q", Tier::slow, none), "a", std::nullopt, std::nullopt, compact));
    EXPECT_EQ(toQ.motionFamily, Family::compactHop);
    EXPECT_EQ(toQ.rowDelta, 1);
    EXPECT_NEAR(toQ.distanceInKeyUnits, 1.152, 1e-3);
    EXPECT_NEAR(toQ.arcHeightInKeyUnits, 0.323, 1e-3);
    // The plan's destination anchor is taken from the layout's landing anchor.
    EXPECT_EQ(toQ.destinationAnchorInKeyUnits, compact.key(KeyboardKeyID("q"))->landingAnchorInKeyUnits);
}

TEST(KeyboardDuckMovementPlanner, ArcHeights) {
    struct Case {
        double distance;
        Family family;
        bool compress;
        double arc;
    };
    // Hop arcs are 0.45 at one key, 0.35 at half a key and 1.1 at five keys. compactHop runs from
    // 0.2 at 0.1 keys to 0.7 at 10, and flip from 0.6 to 1.6. plantedFrenzy is 0.15 whether
    // compressed or not, none is 0, and intensityOnly drops from 0.5 to 0.1625 when compressed.
    const std::vector<Case> cases{
        {1.0, Family::hop, false, 0.45},
        {0.5, Family::hop, false, 0.35},
        {5.0, Family::hop, false, 1.1},
        {0.1, Family::compactHop, false, 0.2},
        {10.0, Family::compactHop, false, 0.7},
        {0.1, Family::roll, false, 0.15},
        {2.0, Family::roll, true, 0.65 * 0.36},
        {10.0, Family::flip, false, 1.6},
        {1.0, Family::flip, false, 0.6},
        {3.0, Family::intensityOnly, false, 0.5},
        {3.0, Family::intensityOnly, true, 0.1625},
        {3.0, Family::plantedFrenzy, true, 0.15},
        {3.0, Family::plantedFrenzy, false, 0.15},
        {3.0, Family::none, true, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Planner::arcHeight(c.distance, c.family, c.compress), c.arc, 1e-12)
            << toString(c.family) << " at " << c.distance << (c.compress ? " compressed" : "");
    }
    // The same compressed roll, with the product written as a decimal, so both forms must agree
    // within 1e-12.
    EXPECT_NEAR(Planner::arcHeight(2.0, Family::roll, true), 0.234, 1e-12);
}
