/*
 * Drives GreatYawnEngine with panels built by gagCat and checks the chain of catches, the exact
 * length of each beat, the 75 s cooldown, the 980-point join radius, what happens with
 * unavailable, missing or late cats, ties between cats of one species, and reduced motion. The
 * play helper ticks in 10 ms steps and merges consecutive ticks that drive the same cat in the
 * same pose into segments. Most tests call tick directly with chosen steps so that beat edges land
 * just before and just after a duration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Characters/OverlyGrumpyCats/GreatYawnEngine.h"
#include "GrumpyCatGagTestCats.h"

using namespace glimmets;
using glimmets::testing::gagCat;

namespace {

using Cats = std::vector<GreatYawnCat>;

// One stretch of ticks in which the same cat held the same pose.
struct Segment {
    std::string catID;
    GreatYawnPose pose;
    // Grows by one frame per tick, so it can overshoot the real beat length by at most one frame.
    double duration = 0;
};

struct YawnRun {
    std::vector<Segment> segments;
    GreatYawnTick last;  // the tick that ended the yawn
    // Sum of all segment durations, which equals the number of ticks while playing times frame.
    double total = 0;
};

constexpr double frame = 0.01;

// Ticks until the yawn ends (or ten minutes pass), grouping the drives into segments.
YawnRun play(GreatYawnEngine& engine, const Cats& cats) {
    YawnRun run;
    // 60000 ticks of 0.01 s set the ten-minute limit.
    for (int i = 0; i < 60000; ++i) {
        GreatYawnTick tick = engine.tick(cats, frame, false);
        // Idle ticks are skipped only before the first segment. Once the yawn has started, the
        // first tick without drives ends the run.
        if (!engine.isPlaying() && run.segments.empty()) continue;  // waiting for the start
        // The tick that carries no drives is kept so that tests can check which cats spring at the
        // end.
        if (tick.drives.empty()) {
            run.last = std::move(tick);
            return run;
        }
        // While the yawn plays, exactly one cat is driven per tick and no cat springs.
        EXPECT_EQ(tick.drives.size(), 1u);
        EXPECT_TRUE(tick.springCatIDs.empty());
        const GreatYawnDrive& drive = tick.drives.front();
        // A new segment opens when either the cat or the pose changes, so Tiny Fury's resist and
        // yawn poses count as two segments.
        if (run.segments.empty() || run.segments.back().catID != drive.catID ||
            run.segments.back().pose != drive.pose) {
            run.segments.push_back({drive.catID, drive.pose, 0});
        }
        run.segments.back().duration += frame;
        run.total += frame;
    }
    ADD_FAILURE() << "the yawn never ended";
    return run;
}

// All five partners lie within 980 points of Grumbleton at 0. Sir sits about 224 away at (200,
// 100), and Princess and Crankles are both 300 away.
Cats allSix() {
    // Listed out of chain order; Tiny Fury first.
    return {
        gagCat("tiny", "tiny-fury", 500),
        gagCat("void", "lord-void", 400),
        gagCat("crank", "crankles", 300),
        gagCat("grum", "grumbleton", 0),
        gagCat("princess", "princess-displeasure", -300),
        gagCat("sir", "sir-hissington", 200, 100),
    };
}

}  // namespace

TEST(GreatYawnEngine, TheChainFollowsTheCatchOrderAndEndsWithTinyFurySpringing) {
    GreatYawnEngine engine;
    const YawnRun run = play(engine, allSix());
    struct Expected {
        std::string catID;
        GreatYawnPose pose;
        double duration;
    };
    // The order does not follow distance from Grumbleton. The durations add up to 3.2 + 4 × 2.4 +
    // 1.8 + 3.0 = 17.6 s.
    const std::vector<Expected> expected = {
        {"grum", GreatYawn::grumbletonPose, 3.2},   {"sir", GreatYawn::sirPose, 2.4},
        {"princess", GreatYawn::princessPose, 2.4}, {"crank", GreatYawn::cranklesPose, 2.4},
        {"void", GreatYawn::lordVoidPose, 2.4},     {"tiny", GreatYawn::tinyResistPose, 1.8},
        {"tiny", GreatYawn::tinyYawnPose, 3.0},
    };
    ASSERT_EQ(run.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.segments[i].catID, expected[i].catID) << i;
        EXPECT_EQ(run.segments[i].pose, expected[i].pose) << i;
        // Each beat ends on the first frame that reaches its duration.
        EXPECT_NEAR(run.segments[i].duration, expected[i].duration, frame * 1.01) << i;
    }
    // Each of the seven segments may overshoot by up to one frame, hence the tolerance of 7 ×
    // frame.
    EXPECT_NEAR(run.total, 17.6, 7 * frame);
    EXPECT_EQ(GreatYawn::tinyResistPose.expression, SpringLoadedGrumpExpression::angry);
    // The final tick drives nobody and lists Tiny Fury as the only cat that springs.
    EXPECT_EQ(run.last, (GreatYawnTick{{}, {"tiny"}}));
    EXPECT_FALSE(engine.isPlaying());
    // The cooldown counts 75 s from the engine clock at the tick that ended the yawn.
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), engine.clock() + 75);
}

TEST(GreatYawnEngine, BeatsAreExactlyTheirDurationsAndLeftoverTimeIsDropped) {
    GreatYawnEngine engine;
    const Cats cats = {gagCat("grum", "grumbleton", 0), gagCat("tiny", "tiny-fury", 200)};
    const auto drive = [](std::string id, GreatYawnPose pose) { return GreatYawnTick{{{std::move(id), pose}}, {}}; };

    // A zero-length step is enough to start the yawn.
    EXPECT_EQ(engine.tick(cats, 0, false), drive("grum", GreatYawn::grumbletonPose));
    // 0 + 3.19 is still short of Grumbleton's 3.2 s beat.
    EXPECT_EQ(engine.tick(cats, 3.19, false), drive("grum", GreatYawn::grumbletonPose));
    // Five seconds end Grumbleton's beat; the rest is not carried into Tiny Fury's.
    EXPECT_EQ(engine.tick(cats, 5, false), drive("tiny", GreatYawn::tinyResistPose));
    // The 1.99 s left over from the 5 s step is dropped, so Tiny Fury's resist beat starts at
    // exactly zero.
    EXPECT_EQ(engine.beatElapsed(), 0);
    // 1.79 is short of the 1.8 s resist beat; 0.02 more makes 1.81 and switches to the yawn pose.
    EXPECT_EQ(engine.tick(cats, 1.79, false), drive("tiny", GreatYawn::tinyResistPose));
    EXPECT_EQ(engine.tick(cats, 0.02, false), drive("tiny", GreatYawn::tinyYawnPose));
    // 2.99 plus 0.02 passes the 3.0 s yawn beat, and that tick ends the yawn with Tiny Fury
    // springing.
    EXPECT_EQ(engine.tick(cats, 2.99, false), drive("tiny", GreatYawn::tinyYawnPose));
    EXPECT_EQ(engine.tick(cats, 0.02, false), (GreatYawnTick{{}, {"tiny"}}));

    // The next yawn waits 75 s from the end.
    const double readyAt = engine.clock() + 75;
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), readyAt);
    // 74.9 s is still inside the cooldown, so the tick stays idle.
    EXPECT_EQ(engine.tick(cats, 74.9, false), GreatYawnTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    // 74.9 + 0.2 = 75.1 passes readyAt. Unlike a beat change, the starting tick counts its whole
    // step as elapsed time.
    EXPECT_EQ(engine.tick(cats, 0.2, false), drive("grum", GreatYawn::grumbletonPose));
    EXPECT_DOUBLE_EQ(engine.beatElapsed(), 0.2);  // the starting tick keeps its step
}

TEST(GreatYawnEngine, OnlyCatsWithin980PointsOfGrumbletonJoin) {
    struct Case {
        DesktopPoint tiny;
        bool starts;
    };
    // The point (588, 784) lies exactly 980 from the origin, so the limit is inclusive and
    // measured as a straight-line distance rather than along each axis.
    for (const Case& c : {Case{{980, 0}, true}, Case{{588, 784}, true}, Case{{-980, 0}, true}, Case{{980.01, 0}, false},
                          Case{{0, 981}, false}}) {
        GreatYawnEngine engine;
        const Cats cats = {gagCat("grum", "grumbleton", 0), gagCat("tiny", "tiny-fury", c.tiny.x, c.tiny.y)};
        engine.tick(cats, 0.1, false);
        EXPECT_EQ(engine.isPlaying(), c.starts) << c.tiny.x << "," << c.tiny.y;
    }
}

TEST(GreatYawnEngine, GrumbletonAloneOrUnavailableNeverYawnsAndTheCooldownStays) {
    // In order: no cats, Grumbleton alone, partner unavailable, Grumbleton unavailable, partners
    // too far or unavailable, and a pair with no Grumbleton.
    const std::vector<Cats> lists = {
        {},
        {gagCat("grum", "grumbleton", 0)},
        {gagCat("grum", "grumbleton", 0), gagCat("tiny", "tiny-fury", 200, 0, false)},
        {gagCat("grum", "grumbleton", 0, 0, false), gagCat("tiny", "tiny-fury", 200)},
        {gagCat("grum", "grumbleton", 0), gagCat("far", "crankles", 2000), gagCat("stone", "grumble", 100, 0, false)},
        {gagCat("sir", "sir-hissington", 0), gagCat("tiny", "tiny-fury", 200)},
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        GreatYawnEngine engine;
        for (int tick = 0; tick < 50; ++tick) EXPECT_EQ(engine.tick(lists[i], 0.5, false), GreatYawnTick::idle) << i;
        EXPECT_FALSE(engine.isPlaying()) << i;
        // A cooldown ready time of 0 shows that no yawn ever started or ended.
        EXPECT_EQ(engine.cooldownReadyAt(), 0) << i;
    }
    // Tried again on every tick: a partner arriving later starts it at once.
    GreatYawnEngine engine;
    // Grumbleton alone stays idle, and the next tick with Sir 10 points away starts at once.
    engine.tick({gagCat("grum", "grumbleton", 0)}, 1, false);
    EXPECT_EQ(
        engine.tick({gagCat("grum", "grumbleton", 0), gagCat("sir", "sir-hissington", 10)}, 0.1, false).drives.size(),
        1u);
}

// The beats run Grumbleton for 3.2 s, then Sir for 2.4 s, then Tiny Fury's resist beat.
TEST(GreatYawnEngine, TinyFuryGrabbedWhileResistingStillSpringsAndTheGagEnds) {
    GreatYawnEngine engine;
    Cats cats = {gagCat("grum", "grumbleton", 0), gagCat("sir", "sir-hissington", 100),
                 gagCat("tiny", "tiny-fury", 200)};
    engine.tick(cats, 0, false);
    engine.tick(cats, 3.2, false);  // Sir's catch
    EXPECT_EQ(engine.tick(cats, 2.4, false).drives.front().catID, "tiny");
    cats[2].isAvailable = false;
    // Unlike the Crankles case below, Tiny Fury still springs when made unavailable, and the yawn
    // ends with the full cooldown.
    EXPECT_EQ(engine.tick(cats, 0.1, false), (GreatYawnTick{{}, {"tiny"}}));
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), engine.clock() + 75);
}

TEST(GreatYawnEngine, AnUnavailableOrMissingCatIsSkippedAndNeverComesBack) {
    GreatYawnEngine engine;
    // Grumbleton's 3.2 s beat is followed by Sir, then Crankles.
    Cats cats = {gagCat("grum", "grumbleton", 0), gagCat("sir", "sir-hissington", 100),
                 gagCat("crank", "crankles", 200)};
    engine.tick(cats, 0, false);
    cats[1].isAvailable = false;
    // Sir's beat ends with no gap frame: Crankles catches on the same tick.
    EXPECT_EQ(engine.tick(cats, 3.2, false).drives.front().catID, "crank");
    // Sir becomes available again but is not revisited; Crankles keeps the beat.
    cats[1].isAvailable = true;
    EXPECT_EQ(engine.tick(cats, 1, false).drives.front().catID, "crank");
    cats.erase(cats.begin() + 2);
    // Crankles left the list: its beat ends, no beat is left and nobody springs.
    EXPECT_EQ(engine.tick(cats, 0.1, false), (GreatYawnTick{}));
    EXPECT_FALSE(engine.isPlaying());
    // A cat that arrives during a yawn is not added to it.
    GreatYawnEngine late;
    Cats two = {gagCat("grum", "grumbleton", 0), gagCat("crank", "crankles", 200)};
    late.tick(two, 0, false);
    two.push_back(gagCat("tiny", "tiny-fury", 100));
    late.tick(two, 3.2, false);
    // The chain runs Grumbleton for 3.2 s, then Crankles for 2.4 s, and then ends without Tiny
    // Fury, who joined after the start.
    EXPECT_EQ(late.tick(two, 2.4, false), (GreatYawnTick{}));
}

TEST(GreatYawnEngine, OfTwoCatsOfOneSpeciesTheNearerCatchesAndTiesGoToTheEarlier) {
    struct Case {
        double first;
        double second;
        std::string expected;
    };
    // Cat a is listed before Grumbleton and b after it. At 250 and -250 both are 250 away, and a
    // wins as the earlier one in the list.
    for (const Case& c : {Case{300, 200, "b"}, Case{200, 300, "a"}, Case{250, -250, "a"}}) {
        GreatYawnEngine engine;
        const Cats cats = {gagCat("a", "crankles", c.first), gagCat("grum", "grumbleton", 0),
                           gagCat("b", "crankles", c.second)};
        engine.tick(cats, 0, false);
        EXPECT_EQ(engine.tick(cats, 3.2, false).drives.front().catID, c.expected) << c.first << " " << c.second;
        // The losing Crankles is not given a beat of its own, so the yawn ends after one catch.
        EXPECT_EQ(engine.tick(cats, 2.4, false), GreatYawnTick{}) << "only one of them catches";
    }
    // The first available Grumbleton in list order leads.
    GreatYawnEngine engine;
    // g1 is unavailable, so g2, the next Grumbleton in the list, is the one driven.
    const Cats cats = {gagCat("g1", "grumbleton", 0, 0, false), gagCat("g2", "grumbleton", 100),
                       gagCat("g3", "grumbleton", 200)};
    EXPECT_EQ(engine.tick(cats, 0, false).drives.front().catID, "g2");
}

TEST(GreatYawnEngine, ReducedMotionStopsAtOnceWithoutACooldownAndNegativeStepsCountAsZero) {
    GreatYawnEngine engine;
    const Cats cats = {gagCat("grum", "grumbleton", 0), gagCat("sir", "sir-hissington", 100)};
    engine.tick(cats, 1, false);
    ASSERT_TRUE(engine.isPlaying());
    // A reduced-motion tick during a yawn stops it and returns idle, and it leaves the cooldown at
    // 0.
    EXPECT_EQ(engine.tick(cats, 0.1, true), GreatYawnTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.tick(cats, 0.1, true), GreatYawnTick::idle);
    EXPECT_EQ(engine.cooldownReadyAt(), 0);
    // With no cooldown set, the first normal tick starts again from Grumbleton.
    EXPECT_EQ(engine.tick(cats, 0.1, false).drives.front().pose, GreatYawn::grumbletonPose);

    const double clock = engine.clock();
    const double elapsed = engine.beatElapsed();
    // A negative step and a NaN step both advance neither the clock nor the beat.
    engine.tick(cats, -4, false);
    engine.tick(cats, std::numeric_limits<double>::quiet_NaN(), false);
    EXPECT_EQ(engine.clock(), clock);
    EXPECT_EQ(engine.beatElapsed(), elapsed);
}
