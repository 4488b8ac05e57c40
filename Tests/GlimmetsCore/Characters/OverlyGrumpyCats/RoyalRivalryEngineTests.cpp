/*
 * Exercises RoyalRivalryEngine, which pairs a sir-hissington cat with a princess-displeasure cat
 * and has them climb past each other in six steps. The last climber then holds the top alone
 * before a 45-second cooling. The static pose and leaderSpecies functions give a species' height
 * and tilt at an elapsed time and say whose turn each step is. The engine's tick turns a cat list,
 * a step and a reduced-motion flag into drives. Tests cover the 900-point start, the 1100-point
 * hold, who leads after a win or a break, and the reset under reduced motion.
 */
#include <gtest/gtest.h>

#include "Characters/OverlyGrumpyCats/RoyalRivalryEngine.h"
#include "GrumpyCatGagTestCats.h"

using namespace glimmets;
using glimmets::testing::gagCat;

namespace {

using Engine = RoyalRivalryEngine;
using Cats = std::vector<RoyalRivalryCat>;
using Drives = std::vector<RoyalRivalryDrive>;

// Sir on the left, the Princess `distance` points to his right.
Cats royals(double distance = 300) {
    return {gagCat("sir", "sir-hissington", 0), gagCat("princess", "princess-displeasure", distance)};
}

// A royal pose never moves sideways, so offset.x must be exactly 0. Height and tilt are compared
// within 1e-9 because they are eased values.
void expectPose(const std::optional<RoyalRivalryPose>& pose, double height, double tilt) {
    ASSERT_TRUE(pose.has_value());
    EXPECT_EQ(pose->offset.x, 0);
    EXPECT_NEAR(pose->offset.y, height, 1e-9);
    EXPECT_NEAR(pose->angle, tilt, 1e-9);
}

// Ticks in steps of 0.05 s until the rivalry reaches its winning moment; returns the winner's id.
std::string playToTheWin(Engine& engine, const Cats& cats) {
    // 400 steps of 0.05 s bound the search at 20 s, far beyond the 5.7 s climb. A tick with
    // exactly one drive is the winning moment, since the climb drives both cats and idle drives
    // none.
    for (int i = 0; i < 400; ++i) {
        const Drives drives = engine.tick(cats, 0.05, false);
        if (drives.size() == 1) return drives.front().catID;
    }
    ADD_FAILURE() << "no winner";
    return {};
}

}  // namespace

TEST(RoyalRivalryEngine, TheHeightsLeapfrogAndTiltWithHeight) {
    // 6 × 0.95 in double arithmetic falls just under 5.7. The climb length is kept as the product,
    // and the second check proves the two figures differ.
    EXPECT_EQ(Engine::climbDuration, 6 * 0.95);
    EXPECT_LT(Engine::climbDuration, 5.7);

    // Each step lasts 0.95 s, and its climber rises over the first 0.5 s with a smoothstep ease,
    // 3p² − 2p³. At 0.25 s the ease is 0.5, so Sir is halfway from 0 to 12. The expected tilts fit
    // 0.08 + 0.0035 × height, e.g. 0.08 + 0.0035 × 6 = 0.101, while a cat still at rest has tilt
    // 0.
    expectPose(Engine::pose("sir-hissington", 0.25), 6, 0.101);
    expectPose(Engine::pose("princess-displeasure", 0.25), 0, 0);
    expectPose(Engine::pose("sir-hissington", 0.95), 12, 0.122);
    expectPose(Engine::pose("princess-displeasure", 0.95), 0, 0);
    // Step 1 starts at 0.95 s, so by 1.45 s the Princess has finished rising to 24, which is 12
    // above Sir.
    expectPose(Engine::pose("princess-displeasure", 1.45), 24, 0.164);
    // Step 2 at 0.1 s: p = 0.2, eased 0.104 of the way from 12 to 36.
    expectPose(Engine::pose("sir-hissington", 2.0), 14.496, 0.130736);
    // The shown heights fit each climber rising to 12 above the other, ending with Sir at 60 and
    // the Princess at 72. Later times hold these heights, and negative times give the rest pose.
    expectPose(Engine::pose("princess-displeasure", 5.7), 72, 0.332);
    expectPose(Engine::pose("sir-hissington", 5.7), 60, 0.29);
    expectPose(Engine::pose("princess-displeasure", 99), 72, 0.332);
    expectPose(Engine::pose("sir-hissington", -3), 0, 0);
    // With the Princess leading, the roles swap.
    expectPose(Engine::pose("princess-displeasure", 0.25, false), 6, 0.101);
    expectPose(Engine::pose("sir-hissington", 5.7, false), 72, 0.332);
    EXPECT_EQ(Engine::pose("grumbleton", 1), std::nullopt);

    // Leaders alternate by step parity, with Sir on even steps when he leads first. With false,
    // every step goes to the other species.
    const std::vector<std::pair<int, std::string_view>> leaders = {
        {0, "sir-hissington"}, {1, "princess-displeasure"}, {4, "sir-hissington"}, {5, "princess-displeasure"}};
    for (const auto& [step, species] : leaders) {
        EXPECT_EQ(Engine::leaderSpecies(step, true), species) << step;
        EXPECT_NE(Engine::leaderSpecies(step, false), species) << step;
    }
}

TEST(RoyalRivalryEngine, StartsWithin900PointsAtRestFacingEachOther) {
    Engine engine;
    // At exactly 900 points the pair starts on the first tick, and both cats are driven at rest.
    EXPECT_EQ(engine.tick(royals(900), 0.1, false),
              (Drives{{"sir", RoyalRivalryPose{{0, 0}, 0}}, {"princess", RoyalRivalryPose{{0, 0}, 0}}}));
    EXPECT_TRUE(engine.isActive());

    Engine far;
    // One point beyond 900, the pair never starts.
    EXPECT_TRUE(far.tick(royals(901), 0.1, false).empty());
    EXPECT_FALSE(far.isActive());

    // The cat on the left gets the negative tilt; equal centres count as Sir on the left.
    for (double princessX : {300.0, 0.0, -300.0}) {
        Engine facing;
        const Cats cats = royals(princessX);
        // Runs the zero-step start tick, then moves 0.25 s into Sir's first rise. His height is 6
        // and his tilt magnitude 0.101, and only the sign depends on the Princess's side.
        facing.tick(cats, 0, false);
        const Drives drives = facing.tick(cats, 0.25, false);
        ASSERT_EQ(drives.size(), 2u);
        EXPECT_EQ(drives[0].catID, "sir");
        EXPECT_NEAR(drives[0].pose.angle, princessX < 0 ? 0.101 : -0.101, 1e-9) << princessX;
        EXPECT_EQ(drives[1].pose.angle, 0) << princessX;  // the Princess has not risen yet
    }
}

TEST(RoyalRivalryEngine, HoldsUpTo1100PointsAndABreakCoolsFor45Seconds) {
    Engine engine;
    // Starts at 800 points, then lets the pair drift apart while the rivalry runs.
    engine.tick(royals(800), 0, false);
    // Once started, 1000 and 1100 apart both hold. The limit for continuing is wider than the 900
    // needed to start, and it is inclusive.
    EXPECT_EQ(engine.tick(royals(1000), 0.5, false).size(), 2u);
    EXPECT_EQ(engine.tick(royals(1100), 0.5, false).size(), 2u);
    EXPECT_TRUE(engine.tick(royals(1101), 0.5, false).empty());
    EXPECT_TRUE(engine.sirLeadsFirst()) << "a break keeps who leads next";
    // 44.9 s after the break the engine is still cooling. 0.2 s more passes 45 s, and the rivalry
    // restarts on that tick.
    EXPECT_TRUE(engine.tick(royals(300), 44.9, false).empty());
    EXPECT_EQ(engine.tick(royals(300), 0.2, false).size(), 2u);
    // Sir leads again, so 0.25 s into the new climb his height is 6, just as at the very first
    // start.
    EXPECT_EQ(engine.tick(royals(300), 0.25, false)[0].pose.offset.y, 6);
}

TEST(RoyalRivalryEngine, ThePrincessWinsFirstAloneForAMomentThenSirWinsTheNext) {
    Engine engine;
    const Cats cats = royals();
    // With Sir leading first, steps 0, 2 and 4 are his and step 5 belongs to the Princess. She is
    // the last to climb, so she wins.
    EXPECT_EQ(playToTheWin(engine, cats), "princess");

    // The winner holds the top alone for 0.9 s while the loser is released.
    int winningTicks = 1;
    Drives drives;
    // Counting starts at 1 because the tick returned inside playToTheWin already showed the lone
    // winner. The loop stops at the first empty tick, when the win ends.
    while ((drives = engine.tick(cats, 0.05, false)).size() == 1) {
        EXPECT_EQ(drives.front().catID, "princess");
        expectPose(drives.front().pose, 72, 0.332);
        ++winningTicks;
    }
    EXPECT_TRUE(drives.empty());
    // The hold lasts 0.9 s to within one tick. Only once it ends has the lead passed to the
    // Princess.
    EXPECT_NEAR(winningTicks * 0.05, 0.9, 0.051);
    EXPECT_FALSE(engine.sirLeadsFirst());

    // Cooling, then the next rivalry starts on the tick the cooling ends, led and won by the other cat.
    int coolingTicks = 1;
    while ((drives = engine.tick(cats, 0.05, false)).empty()) ++coolingTicks;
    // Cooling lasts 45 s to within one tick. The tick that returns 2 drives is already the first
    // of the next rivalry.
    EXPECT_NEAR(coolingTicks * 0.05, 45, 0.051);
    EXPECT_EQ(drives.size(), 2u);
    // The Princess now leads, so step 5 falls to Sir and he wins.
    EXPECT_EQ(playToTheWin(engine, cats), "sir");
}

TEST(RoyalRivalryEngine, TheClimbEndsAtSixTimesTheStepNotAtTheRoundedFigure) {
    Engine engine;
    const Cats cats = royals();
    engine.tick(cats, 0, false);
    // Exactly the product: the climb is over.
    const Drives won = engine.tick(cats, 6 * 0.95, false);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won.front().catID, "princess");
    // The winner is posed at the Princess's final height of 72 with tilt 0.332.
    expectPose(won.front().pose, 72, 0.332);

    // A huge step while performing jumps straight to the win.
    Engine jump;
    jump.tick(cats, 0, false);
    jump.tick(cats, 1, false);
    // From 1 s into the climb, a 10 s step lands directly in the win instead of moving just one
    // step on.
    const Drives drives = jump.tick(cats, 10, false);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives.front().catID, "princess");
}

TEST(RoyalRivalryEngine, LeavingTheWinEarlyStillFlipsTheLeader) {
    Engine engine;
    playToTheWin(engine, royals());
    // The win is still showing, so the leader has not flipped yet.
    EXPECT_TRUE(engine.sirLeadsFirst());
    Cats grabbed = royals();
    grabbed[0].isAvailable = false;
    // Grabbing Sir ends the win early, yet the lead still flips to the Princess.
    EXPECT_TRUE(engine.tick(grabbed, 0.05, false).empty());
    EXPECT_FALSE(engine.sirLeadsFirst());
}

TEST(RoyalRivalryEngine, ReducedMotionReturnsToIdleWithNoCooldown) {
    Engine engine;
    playToTheWin(engine, royals());
    engine.tick(royals(), 1, false);  // cooling
    // Reduced motion during cooling clears the pair and the cooling but keeps the flipped leader.
    // The next ordinary tick therefore starts at once.
    EXPECT_TRUE(engine.tick(royals(), 0.1, true).empty());
    EXPECT_FALSE(engine.isActive());
    EXPECT_EQ(engine.sirID(), std::nullopt);
    EXPECT_FALSE(engine.sirLeadsFirst());
    EXPECT_EQ(engine.tick(royals(), 0.1, false).size(), 2u);
}

TEST(RoyalRivalryEngine, OtherSpeciesSelfPairsAndUnavailableCatsNeverStartIt) {
    // Four lists that must never start: a species outside the royal pair, one id under both royal
    // species, a Sir made unavailable by the fifth gagCat argument, and no cats at all.
    const std::vector<Cats> lists = {
        {gagCat("g", "grumbleton", 0), gagCat("c", "crankles", 100)},
        {gagCat("same", "sir-hissington", 0), gagCat("same", "princess-displeasure", 100)},
        {gagCat("sir", "sir-hissington", 0, 0, false), gagCat("princess", "princess-displeasure", 100)},
        {},
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        Engine engine;
        // Ticks five times, so a pair cannot start on a later tick either.
        for (int t = 0; t < 5; ++t) EXPECT_TRUE(engine.tick(lists[i], 0.1, false).empty()) << i;
        EXPECT_FALSE(engine.isActive()) << i;
    }

    // The closest pair wins; a different pair later breaks the running one.
    Engine engine;
    Cats cats = {gagCat("s1", "sir-hissington", 0), gagCat("p1", "princess-displeasure", 500),
                 gagCat("s2", "sir-hissington", 800)};
    // s2 is 300 from p1 while s1 is 500 away, so the closer s2 is chosen.
    engine.tick(cats, 0, false);
    EXPECT_EQ(engine.sirID(), "s2");
    // Moving s2 out of range leaves s1–p1, 500 apart, as the closest pair. Because it differs from
    // the running pair, the rivalry breaks instead of switching.
    cats[2].frame.x = 5000;
    EXPECT_TRUE(engine.tick(cats, 0.1, false).empty()) << "s1–p1 is another pair";
}
