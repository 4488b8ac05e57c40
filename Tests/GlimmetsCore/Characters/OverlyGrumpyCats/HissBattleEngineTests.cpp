/*
 * Drives HissBattleEngine through a three-phase battle between a crankles cat and a tiny-fury cat.
 * Each tick takes the cat list, a time step and a reduced-motion flag, and returns the drives for
 * the cats being posed, or HissBattleTick::idle. The tests pin the phase lengths, show that a long
 * step advances only one phase, and check the 980-point pairing rule with its
 * closest-then-earliest choice. They also check the 70-second cooldown after a finished or broken
 * battle, that reduced motion stops without one, and how HissBattle::seated mirrors a pose by the
 * partner's side.
 */
#include <gtest/gtest.h>

#include "Characters/OverlyGrumpyCats/HissBattleEngine.h"
#include "GrumpyCatGagTestCats.h"

using namespace glimmets;
using glimmets::testing::gagCat;

namespace {

using Cats = std::vector<HissBattleCat>;
using Expression = SpringLoadedGrumpExpression;

// Builds an expected drive. Every battle pose here carries the angry expression, so only the
// offset and angle vary from case to case.
HissBattleDrive drive(std::string id, DesktopPoint offset, double angle) {
    return HissBattleDrive{std::move(id), SilentAgreementPose{offset, angle, Expression::angry}};
}

// Compares drives in order, field by field. Each check streams the index, so a failure names the
// drive that differed.
void expectDrives(const HissBattleTick& tick, const std::vector<HissBattleDrive>& expected) {
    ASSERT_EQ(tick.drives.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tick.drives[i].catID, expected[i].catID) << i;
        EXPECT_DOUBLE_EQ(tick.drives[i].pose.offset.x, expected[i].pose.offset.x) << i;
        EXPECT_DOUBLE_EQ(tick.drives[i].pose.offset.y, expected[i].pose.offset.y) << i;
        EXPECT_DOUBLE_EQ(tick.drives[i].pose.angle, expected[i].pose.angle) << i;
        EXPECT_EQ(tick.drives[i].pose.expression, expected[i].pose.expression) << i;
    }
}

}  // namespace

TEST(HissBattleEngine, ThreePhasesTurnedTowardAndAwayFromThePartner) {
    HissBattleEngine engine;
    // The crankles cat sits left of the tiny-fury cat, so its pose leans at -0.16 and the tiny
    // pose at +0.34, the mirror of the level seating case.
    const Cats cats = {gagCat("tiny", "tiny-fury", 400), gagCat("crank", "crankles", 100)};

    // The starting tick ignores its step.
    expectDrives(engine.tick(cats, 9, false), {drive("crank", {0, 8}, -0.16)});
    EXPECT_EQ(engine.phaseElapsed(), 0);
    // 2.19 s keeps the crankles phase and 2.21 s passes its end. The same bracketing puts the tiny
    // phase between 2.39 and 2.41 s and the bounce between 1.79 and 1.81 s, matching the 6.4 s
    // total checked at the end.
    expectDrives(engine.tick(cats, 2.19, false), {drive("crank", {0, 8}, -0.16)});
    expectDrives(engine.tick(cats, 0.02, false), {drive("tiny", {0, 16}, 0.34)});
    expectDrives(engine.tick(cats, 2.39, false), {drive("tiny", {0, 16}, 0.34)});
    // In the bounce both cats are driven. The left cat gets x -12 and angle 0.22, and the right
    // cat gets the mirror.
    expectDrives(engine.tick(cats, 0.02, false), {drive("crank", {-12, 6}, 0.22), drive("tiny", {12, 6}, -0.22)});
    expectDrives(engine.tick(cats, 1.79, false), {drive("crank", {-12, 6}, 0.22), drive("tiny", {12, 6}, -0.22)});
    EXPECT_EQ(engine.tick(cats, 0.02, false), HissBattleTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    // The cooldown is counted from the engine's clock at the moment the battle ended.
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), engine.clock() + 70);
    EXPECT_DOUBLE_EQ(HissBattle::cranklesDuration + HissBattle::tinyDuration + HissBattle::bounceDuration, 6.4);
}

TEST(HissBattleEngine, AStepLongerThanThePhaseMovesExactlyOnePhaseOn) {
    HissBattleEngine engine;
    const Cats cats = {gagCat("crank", "crankles", 0), gagCat("tiny", "tiny-fury", 300)};
    engine.tick(cats, 0, false);
    // A 30 s step far exceeds the crankles phase yet only reaches the tiny phase. phaseElapsed
    // restarts at 0, so the excess is dropped rather than carried over.
    EXPECT_EQ(engine.tick(cats, 30, false).drives.front().catID, "tiny");
    EXPECT_EQ(engine.phase(), 1);
    EXPECT_EQ(engine.phaseElapsed(), 0);
    EXPECT_EQ(engine.tick(cats, 30, false).drives.size(), 2u);
    EXPECT_EQ(engine.tick(cats, 30, false), HissBattleTick::idle);
}

// Rects a and b share their x range and differ only in the second coordinate. Seating then treats
// the partner as being on the right, so the tiny pose comes out at -0.34 here but +0.34 in the
// three-phase test, and the bounce pose is the same for both cats.
TEST(HissBattleEngine, SeatingWithBothCatsLevelCountsThePartnerOnTheRight) {
    const DesktopRect a{0, 0, 100, 100};
    const DesktopRect b{0, 500, 100, 100};
    EXPECT_EQ(HissBattle::seated(HissBattle::cranklesPose, a, b),
              (SilentAgreementPose{{0, 8}, -0.16, Expression::angry}));
    EXPECT_EQ(HissBattle::seated(HissBattle::tinyPose, b, a), (SilentAgreementPose{{0, 16}, -0.34, Expression::angry}));
    EXPECT_EQ(HissBattle::seated(HissBattle::bouncePose, a, b),
              (SilentAgreementPose{{-12, 6}, 0.22, Expression::angry}));
    EXPECT_EQ(HissBattle::seated(HissBattle::bouncePose, b, a),
              (SilentAgreementPose{{-12, 6}, 0.22, Expression::angry}));
}

TEST(HissBattleEngine, PairsWithin980PointsAndPrefersTheClosestEarlierPair) {
    struct Case {
        double distance;
        bool pairs;
    };
    // 980 pairs and 980.5 does not, so the distance check is inclusive.
    for (const Case& c : {Case{980, true}, Case{980.5, false}}) {
        HissBattleEngine engine;
        // A single tick is enough to show pairing, because a pair found on the first tick starts
        // playing at once.
        engine.tick({gagCat("crank", "crankles", 0), gagCat("tiny", "tiny-fury", 0, c.distance)}, 0.1, false);
        EXPECT_EQ(engine.isPlaying(), c.pairs) << c.distance;
    }

    HissBattleEngine engine;
    const Cats cats = {gagCat("c1", "crankles", 0), gagCat("t1", "tiny-fury", 300), gagCat("c2", "crankles", 1000),
                       gagCat("t2", "tiny-fury", 1200), gagCat("t3", "tiny-fury", -300)};
    engine.tick(cats, 0, false);
    // c2–t2 is the closest (200); c1–t1 and c1–t3 tie at 300 behind it.
    EXPECT_EQ(engine.cranklesID(), "c2");
    EXPECT_EQ(engine.tinyID(), "t2");

    // c1–t1 and c1–t3 are both 300 apart. List order breaks the tie, so t1, which comes first, is
    // chosen.
    HissBattleEngine tie;
    tie.tick({gagCat("c1", "crankles", 0), gagCat("t1", "tiny-fury", 300), gagCat("t3", "tiny-fury", -300)}, 0, false);
    EXPECT_EQ(tie.tinyID(), "t1");
}

TEST(HissBattleEngine, LosingEitherCatEndsTheBattleWithTheFullCooldown) {
    for (bool leaves : {false, true}) {
        HissBattleEngine engine;
        Cats cats = {gagCat("crank", "crankles", 0), gagCat("tiny", "tiny-fury", 300)};
        // Starts the battle and then advances 1 s, which stays inside the crankles phase.
        engine.tick(cats, 0, false);
        engine.tick(cats, 1, false);
        if (leaves) {
            cats.pop_back();
        } else {
            cats[1].isAvailable = false;  // grabbed
        }
        // Whether the partner is missing or unavailable, the battle ends on this tick and the tiny
        // id is cleared.
        EXPECT_EQ(engine.tick(cats, 0.1, false), HissBattleTick::idle);
        EXPECT_FALSE(engine.isPlaying());
        EXPECT_EQ(engine.tinyID(), std::nullopt);
        const double readyAt = engine.clock() + 70;
        EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), readyAt);

        const Cats again = {gagCat("crank", "crankles", 0), gagCat("tiny", "tiny-fury", 300)};
        // 69.8 s is still short of the 70 s cooldown. The next 0.3 s passes it, and a fresh battle
        // starts on that tick with its single crankles drive.
        EXPECT_EQ(engine.tick(again, 69.8, false), HissBattleTick::idle);
        EXPECT_EQ(engine.tick(again, 0.3, false).drives.size(), 1u);
    }
}

TEST(HissBattleEngine, ReducedMotionStopsWithoutACooldown) {
    HissBattleEngine engine;
    const Cats cats = {gagCat("crank", "crankles", 0), gagCat("tiny", "tiny-fury", 300)};
    engine.tick(cats, 0, false);
    // Reduced motion ends a running battle but, unlike a lost cat, sets no cooldown.
    // cooldownReadyAt stays 0, and the next ordinary tick starts again.
    EXPECT_EQ(engine.tick(cats, 0.1, true), HissBattleTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.cooldownReadyAt(), 0);
    EXPECT_EQ(engine.tick(cats, 0.1, false).drives.size(), 1u);
    // A negative step after the start leaves phaseElapsed at 0 rather than making it negative.
    engine.tick(cats, -3, false);
    EXPECT_EQ(engine.phaseElapsed(), 0);
}

TEST(HissBattleEngine, ACatListedUnderBothSpeciesIsNeverPairedWithItself) {
    HissBattleEngine engine;
    // Both entries share one id, so the only crankles/tiny-fury pair would be a cat with itself.
    // That pair is skipped and nothing plays.
    const Cats cats = {gagCat("same", "crankles", 0), gagCat("same", "tiny-fury", 100)};
    EXPECT_EQ(engine.tick(cats, 0.1, false), HissBattleTick::idle);
    EXPECT_FALSE(engine.isPlaying());
}
