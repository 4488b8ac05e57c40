// The zombie acts: which two pair, when an act begins, the shove, the chase and the pack drift, the
// reaction that plays out after an act, and what ends an act early.

#include "Interactions/SurvivorZombie/ZombiePairInteractionCoordinator.h"

#include "SurvivorZombieTestCreatures.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace survivorzombietest;
using Act = ZombiePairInteractionCoordinator::Interaction;

// The coordinator asks this lambda for every participant's activity mode, so a test switches all
// zombies between normal and quiet by assigning mode.
struct ZombiePairFixture : testing::Test {
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    ZombiePairInteractionCoordinator coordinator{[this](const GlimmetInteractionParticipant&) { return mode; }};

    bool acting() const { return coordinator.interaction() != Act::none; }
    void run(const std::vector<Creature*>& creatures, double seconds) {
        // Rounds seconds to a whole count of 0.05 s passes: 2.4 s gives 48.5, truncated to 48
        // passes, and 0.2 s gives 4 passes.
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) runPass(coordinator, creatures, 0.05);
    }
};

// The rusher is 350 from the first shambler, so that pair wins. At 401 apart it falls back to the
// two shamblers. With one of them focused, the rusher and the shambler 401 apart still pair,
// because no other pair is left.
TEST_F(ZombiePairFixture, ARusherPairsWithTheFirstShamblerWithin400ElseTwoOfAKind) {
    auto shambler = zombieAt(ZombieProfile::shambler, 450);
    auto rusher = zombieAt(ZombieProfile::rusher, 100);
    auto otherShambler = zombieAt(ZombieProfile::shambler, 900);
    std::vector<Creature*> all{shambler.get(), otherShambler.get(), rusher.get()};
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.primary(), rusher.get()) << "\"zombie-rusher\" sorts first";
    EXPECT_EQ(coordinator.secondary(), shambler.get());

    // 501 − 100 = 401, one past the 400 limit for a rusher–shambler pair.
    centreAt(*shambler, 501);
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.primary(), shambler.get()) << "401 apart: the two shamblers, the leftmost first";
    EXPECT_EQ(coordinator.secondary(), otherShambler.get());

    // A zombie with a survivor in its sights is no candidate.
    zombieModel(*otherShambler).focusOnTarget(1);
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.primary(), rusher.get()) << "one rusher and one shambler more than 400 apart";
    EXPECT_EQ(coordinator.secondary(), shambler.get());
    // With the rusher flagged and the other shambler focused, only one candidate is left, so
    // nothing pairs.
    rusher->magnet = true;
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.primary(), nullptr);
}

TEST_F(ZombiePairFixture, TheRusherShovesTheShamblerAsideWhichThenPlaysItsWholeBump) {
    auto rusher = zombieAt(ZombieProfile::rusher, 100);
    auto shambler = zombieAt(ZombieProfile::shambler, 300);
    std::vector<Creature*> pair{rusher.get(), shambler.get()};
    // After 48 passes (2.4 s) no act has begun, and it begins within the next 4 passes, so the
    // shove starts between 2.4 and 2.6 s after pairing.
    run(pair, 2.4);
    EXPECT_FALSE(acting());
    run(pair, 0.2);
    ASSERT_EQ(coordinator.interaction(), Act::shove);
    EXPECT_EQ(zombieModel(*rusher).state(), ZombieState::shove);
    EXPECT_EQ(coordinator.cooldownRemaining(), 9);

    const double shamblerX = centreX(*shambler);
    ASSERT_TRUE(runUntil(coordinator, pair, 1, [&] { return !acting(); }));
    // The shambler sits to the right of the rusher, at 300 against 100, so the push is +24 and its
    // facing turns positive.
    EXPECT_DOUBLE_EQ(centreX(*shambler), shamblerX + 24) << "knocked away from the rusher on its left";
    EXPECT_EQ(zombieModel(*rusher).state(), ZombieState::idle);
    EXPECT_EQ(zombieModel(*shambler).state(), ZombieState::bumped) << "the bump starts after the act has ended";
    EXPECT_GT(zombieModel(*shambler).facing(), 0);
    const double bumped = ZombieTuning::shambler().bumpedDuration;
    run(pair, bumped - 0.1);
    EXPECT_EQ(zombieModel(*shambler).state(), ZombieState::bumped);
    run(pair, 0.15);
    EXPECT_EQ(zombieModel(*shambler).state(), ZombieState::idle);
    EXPECT_FALSE(zombieModel(*shambler).isPairInteractionLocked());

    // 9 s of idle time before the next shove (the cooldown waits while an act runs).
    run(pair, 9 - bumped - 0.05 - 0.2);
    // Idle time since the act ended is now (bumped + 0.05) + (9 − bumped − 0.25) = 8.8 s, just
    // under the 9 s cooldown, so the next 0.3 s crosses it.
    EXPECT_FALSE(acting());
    run(pair, 0.3);
    EXPECT_EQ(coordinator.interaction(), Act::shove);
}

TEST_F(ZombiePairFixture, OneRusherChasesAnotherThatEndsAnnoyed) {
    auto chaser = zombieAt(ZombieProfile::rusher, 100);
    auto chased = zombieAt(ZombieProfile::rusher, 350);
    // The chased rusher is listed first, yet the chaser at 100 still becomes primary because it is
    // the leftmost.
    std::vector<Creature*> pair{chased.get(), chaser.get()};
    ASSERT_TRUE(runUntil(coordinator, pair, 3, [&] { return acting(); }));
    ASSERT_EQ(coordinator.interaction(), Act::rusherChase);
    EXPECT_EQ(coordinator.primary(), chaser.get()) << "the leftmost of the two";
    EXPECT_EQ(zombieModel(*chased).state(), ZombieState::annoyed);
    const double start = centreX(*chaser);
    ASSERT_TRUE(runUntil(coordinator, pair, 3, [&] { return !acting(); }));
    // The chaser covers 42 per second for 2.4 s (100.8), with a tolerance of one 0.05 s pass.
    EXPECT_NEAR(centreX(*chaser) - start, 42 * 2.4, 42 * 0.05 + 1e-9);
    EXPECT_EQ(zombieModel(*chased).state(), ZombieState::annoyed);
    EXPECT_LT(zombieModel(*chased).facing(), 0) << "turned toward the chaser";
    run(pair, ZombieTuning::rusher().annoyedDuration + 0.1);
    EXPECT_EQ(zombieModel(*chased).state(), ZombieState::idle);
}

TEST_F(ZombiePairFixture, TwoShamblersDriftTogetherFor8AndAHalfSeconds) {
    // The variable names are reversed: "left" stands at 300 and "right" at 100. Both take the
    // shared pack facing +1.
    auto left = zombieAt(ZombieProfile::shambler, 300);
    auto right = zombieAt(ZombieProfile::shambler, 100);
    std::vector<Creature*> pair{left.get(), right.get()};
    ASSERT_TRUE(runUntil(coordinator, pair, 3, [&] { return acting(); }));
    ASSERT_EQ(coordinator.interaction(), Act::packDrift);
    EXPECT_EQ(coordinator.packFacing(), 1);
    EXPECT_EQ(zombieModel(*left).packDriftFacing(), 1.0);
    EXPECT_EQ(zombieModel(*right).packDriftFacing(), 1.0);
    // Counted from the pass that started the act: still running after 8.4 s and over by 8.55 s.
    run(pair, 8.4);
    EXPECT_TRUE(acting());
    run(pair, 0.15);
    EXPECT_FALSE(acting());
    EXPECT_FALSE(zombieModel(*left).isPackDrifting());
}

TEST_F(ZombiePairFixture, NothingPlaysWhenQuietOrFartherThan280AndOnlyThePrimaryDrives) {
    auto rusher = zombieAt(ZombieProfile::rusher, 100);
    auto shambler = zombieAt(ZombieProfile::shambler, 381);
    std::vector<Creature*> pair{rusher.get(), shambler.get()};
    // 281 apart they pair, yet 5 s brings no act, so an act needs the two within 280.
    run(pair, 5);
    EXPECT_EQ(coordinator.secondary(), shambler.get()) << "281 apart: paired";
    EXPECT_FALSE(acting());

    mode = GlimmetActivityMode::quiet;
    centreAt(*shambler, 200);
    run(pair, 5);
    EXPECT_FALSE(acting());

    mode = GlimmetActivityMode::normal;
    std::vector<GlimmetInteractionParticipant*> participants{rusher.get(), shambler.get()};
    // Ticks driven by the secondary return false and start nothing, even across a full second.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(coordinator.tick({*shambler, participants}, 0.05));
    EXPECT_FALSE(acting());
    // A single tick from the primary is enough to start the act here.
    coordinator.tick({*rusher, participants}, 0.05);
    EXPECT_TRUE(acting());
}

TEST_F(ZombiePairFixture, ATargetedOrGrabbedZombieEndsTheAct) {
    auto left = zombieAt(ZombieProfile::shambler, 100);
    auto right = zombieAt(ZombieProfile::shambler, 300);
    std::vector<Creature*> pair{left.get(), right.get()};
    ASSERT_TRUE(runUntil(coordinator, pair, 3, [&] { return acting(); }));
    zombieModel(*right).focusOnTarget(1);
    std::vector<GlimmetInteractionParticipant*> participants{left.get(), right.get()};
    // Focusing the secondary on a target does not end the act by itself; the primary's tick ends
    // it, returns true, and clears the pack drift on the other zombie.
    EXPECT_TRUE(coordinator.tick({*left, participants}, 0.05)) << "the primary's next tick ends it";
    EXPECT_FALSE(acting());
    EXPECT_FALSE(zombieModel(*left).isPackDrifting());

    zombieModel(*right).endTargetFocus();
    // Ten seconds is longer than the 9 s cooldown, so a new act has begun.
    run(pair, 10);
    ASSERT_TRUE(acting());
    // Direct manipulation ends the act at once, with no tick, and releases the partner's pair
    // lock.
    coordinator.participantBeganDirectManipulation(*right);
    EXPECT_FALSE(acting());
    EXPECT_FALSE(zombieModel(*left).isPairInteractionLocked());
}

}  // namespace
}  // namespace glimmets
