/*
 * Tests the keyboard duck's reaction policy, a function that takes one input and the previous
 * memory. The input is a special key down, typing activity, a tick or a clear. It returns a
 * decision holding the pose to show and the memory to keep. The Typing helper passes each
 * decision's memory into the next call, as a caller must, so most tests read as a timeline of key
 * and tick times in seconds. The cases cover the tuning constants and sheet stems, spaces that
 * slam and then plant, the gag cooldown, one-shot holds, the quiet release, bursts with the
 * wing-tap chance, clearing and the five-slot list of space times.
 */
#include "Characters/KeyboardDuck/KeyboardDuckReactionPolicy.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using Pose = KeyboardDuckReactionPose;
using Input = KeyboardDuckReactionInput;
using Memory = KeyboardDuckReactionMemory;
using Role = KeyboardKeyRole;
namespace Policy = KeyboardDuckReactionPolicy;

// Feeds inputs in turn, keeping the memory as the caller does.
struct Typing {
    // Carried from call to call; some tests also set its fields directly to reach a state without
    // typing it in.
    Memory memory = Memory::empty;

    // Runs one policy step and stores the returned memory for the next call, and checks on every
    // step that the decision's pose matches the pose kept in its memory.
    Pose feed(const Input& input) {
        const KeyboardDuckReactionDecision decision = Policy::pose(input, memory);
        EXPECT_EQ(decision.pose, decision.memory.pose) << "the decision shows the pose it keeps";
        memory = decision.memory;
        return decision.pose;
    }
    // A space goes in as a special key with its role, while any ordinary key goes in as plain
    // typing activity with no role at all.
    Pose space(double at) { return feed(Input::specialKeyDown(Role::space, at)); }
    Pose key(double at) { return feed(Input::typingActivity(at)); }
    Pose tick(double at) { return feed(Input::tick(at)); }
};

// Pins the tuning numbers the later traces rely on: the fifth recent space plants, a one-shot
// holds 0.55 s, gags cool down for 0.4 s and taps for 4 s.
TEST(KeyboardDuckReactionPolicy, ConstantsAndSheets) {
    EXPECT_EQ(Policy::spacesForSquashBob, 5u);
    EXPECT_EQ(Policy::wordBurstWindowSeconds, 8.0);
    EXPECT_EQ(Policy::quietReleaseSeconds, 1.5);
    EXPECT_EQ(Policy::burstGapSeconds, 0.85);
    EXPECT_EQ(Policy::oneShotHoldSeconds, 0.55);
    EXPECT_EQ(Policy::specialGagCooldownSeconds, 0.4);
    EXPECT_EQ(Policy::wingTapCooldownSeconds, 4.0);
    EXPECT_EQ(Policy::wingTapChanceDenominator, 3u);
    // Only space, return and delete are gag roles; every other role must be rejected, which the
    // tab case further down relies on.
    for (Role role : allKeyboardKeyRoles) {
        const bool special = role == Role::space || role == Role::return_ || role == Role::delete_;
        EXPECT_EQ(Policy::isSpecialGagRole(role), special) << toString(role);
    }

    // Idle has no stem of its own, while each other pose shown maps to keyboard-duck- followed by
    // its name in kebab case.
    EXPECT_EQ(Policy::sheetStem(Pose::idle), std::nullopt);
    EXPECT_EQ(Policy::sheetStem(Pose::plantedSquashBob), "keyboard-duck-planted-squash-bob");
    EXPECT_EQ(Policy::sheetStem(Pose::deleteAnnoyPeck), "keyboard-duck-delete-annoy-peck");
    EXPECT_EQ(Policy::sheetStem(Pose::returnWhap), "keyboard-duck-return-whap");
    EXPECT_EQ(Policy::sheetStem(Pose::spaceBothWingSlam), "keyboard-duck-space-both-wing-slam");
    EXPECT_EQ(Policy::sheetStem(Pose::wingTapLeft), "keyboard-duck-wing-tap-left");

    // The empty memory is what a clear returns to; its seed of 1 is where the wing-tap count in
    // the burst test starts.
    EXPECT_EQ(Memory::empty.pose, Pose::idle);
    EXPECT_EQ(Memory::empty.wingTapSeed, 1u);
    EXPECT_TRUE(Memory::empty.recentSpaceTimes.empty());
    EXPECT_FALSE(Memory::empty.lastActivityAt);
}

// Spaces at 0, 1, 2 and 3 each slam and each restarts the pose even though it is the same pose; at
// 4.0 five times lie inside the 8 s window, reaching spacesForSquashBob, so the duck plants.
TEST(KeyboardDuckReactionPolicy, FourSpacesSlamAndTheFifthPlantsTheDuck) {
    Typing run;
    for (double at : {0.0, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(run.space(at), Pose::spaceBothWingSlam);
        EXPECT_EQ(run.memory.poseStartedAt, at) << "each slam starts afresh";
        EXPECT_EQ(run.memory.lastSpecialGagAt, at);
    }
    EXPECT_EQ(run.space(4.0), Pose::plantedSquashBob);
    EXPECT_EQ(run.memory.poseStartedAt, 4.0);
    EXPECT_EQ(run.memory.recentSpaceTimes, (KeyboardDuckRecentSpaceTimes{0, 1, 2, 3, 4}));
    // A space also counts as typing activity, so it starts a burst as any key does.
    EXPECT_TRUE(run.memory.inTypingBurst);

    // Planted, more spaces keep the pose and its start; the list keeps the last five.
    EXPECT_EQ(run.space(4.1), Pose::plantedSquashBob);
    // The start stays 4.0 because the pose did not change, though the gag time moves on to 4.1 and
    // the time 0 drops out.
    EXPECT_EQ(run.memory.poseStartedAt, 4.0);
    EXPECT_EQ(run.memory.lastSpecialGagAt, 4.1);
    EXPECT_EQ(run.memory.recentSpaceTimes, (KeyboardDuckRecentSpaceTimes{1, 2, 3, 4, 4.1}));
}

// At 0.3 s the second space falls inside the 0.4 s gag cooldown, so the slam keeps its start and
// gag time from 0; yet the space is still recorded as activity and in the list, so it counts
// toward the five.
TEST(KeyboardDuckReactionPolicy, ASpaceInsideTheCooldownStillCounts) {
    Typing run;
    run.space(0);
    EXPECT_EQ(run.space(0.3), Pose::spaceBothWingSlam);
    EXPECT_EQ(run.memory.poseStartedAt, 0);
    EXPECT_EQ(run.memory.lastSpecialGagAt, 0);
    EXPECT_EQ(run.memory.lastActivityAt, 0.3);
    EXPECT_EQ(run.memory.recentSpaceTimes, (KeyboardDuckRecentSpaceTimes{0, 0.3}));
}

// With one space kept at 0, a space at exactly 8.0 keeps it (8.0 − 0 is not over the window) while
// 8.01 prunes it; a tick at 8.0 also leaves it in place.
TEST(KeyboardDuckReactionPolicy, TheWordWindowIsInclusive) {
    Memory older = Memory::empty;
    older.recentSpaceTimes = {0};
    older.lastSpecialGagAt = 0;
    EXPECT_EQ(Policy::pose(Input::specialKeyDown(Role::space, 8.0), older).memory.recentSpaceTimes,
              (KeyboardDuckRecentSpaceTimes{0, 8.0}));
    EXPECT_EQ(Policy::pose(Input::specialKeyDown(Role::space, 8.01), older).memory.recentSpaceTimes,
              (KeyboardDuckRecentSpaceTimes{8.01}));
    EXPECT_EQ(Policy::pose(Input::tick(8.0), older).memory.recentSpaceTimes, (KeyboardDuckRecentSpaceTimes{0}));
}

// Delete and return share one cooldown, and a gag inside it leaves the memory exactly as it was,
// unlike a space inside the cooldown.
TEST(KeyboardDuckReactionPolicy, ReturnAndDeleteGagsWithTheirCooldown) {
    Typing run;
    EXPECT_EQ(run.feed(Input::specialKeyDown(Role::delete_, 0)), Pose::deleteAnnoyPeck);
    const Memory afterFirst = run.memory;
    EXPECT_EQ(afterFirst.lastActivityAt, 0);
    EXPECT_TRUE(afterFirst.inTypingBurst);
    // Swallowed whole, the activity time included.
    EXPECT_EQ(run.feed(Input::specialKeyDown(Role::delete_, 0.39)), Pose::deleteAnnoyPeck);
    EXPECT_EQ(run.memory, afterFirst);
    // A different gag role at 0.39 is swallowed too, since the cooldown counts from the last gag
    // of any role.
    EXPECT_EQ(run.feed(Input::specialKeyDown(Role::return_, 0.39)), Pose::deleteAnnoyPeck);
    EXPECT_EQ(run.memory, afterFirst);

    // At exactly 0.4 s after the peck the cooldown is over, so the whap is accepted and restarts
    // the pose.
    EXPECT_EQ(run.feed(Input::specialKeyDown(Role::return_, 0.4)), Pose::returnWhap);
    EXPECT_EQ(run.memory.poseStartedAt, 0.4);
    EXPECT_EQ(run.memory.lastSpecialGagAt, 0.4);

    // Any other role handed in as special changes nothing.
    const Memory before = run.memory;
    // Tab is not a gag role, so the current pose repeats and the memory is untouched, not even the
    // activity time.
    EXPECT_EQ(run.feed(Input::specialKeyDown(Role::tab, 3)), Pose::returnWhap);
    EXPECT_EQ(run.memory, before);

    // A gag ends a planted pose.
    Typing planted;
    for (double at : {0.0, 1.0, 2.0, 3.0, 4.0}) planted.space(at);
    ASSERT_EQ(planted.memory.pose, Pose::plantedSquashBob);
    // Return at 4.5 is 0.5 s past the last gag at 4.0, so it replaces the planted pose.
    EXPECT_EQ(planted.feed(Input::specialKeyDown(Role::return_, 4.5)), Pose::returnWhap);
}

// The peck from 0 still holds at 0.5 and ends at exactly 0.55, so the hold is measured from
// poseStartedAt and the idle pose starts at the tick's time.
TEST(KeyboardDuckReactionPolicy, OneShotsHoldForTheirTimeThenTicksAndKeysEndThem) {
    Typing run;
    run.feed(Input::specialKeyDown(Role::delete_, 0));
    EXPECT_EQ(run.tick(0.5), Pose::deleteAnnoyPeck);
    EXPECT_EQ(run.tick(0.55), Pose::idle);
    EXPECT_EQ(run.memory.poseStartedAt, 0.55);

    Typing typed;
    typed.feed(Input::specialKeyDown(Role::return_, 0));
    // A key during the hold leaves the whap in place; a key at 0.6, past the hold, drops it to
    // idle.
    EXPECT_EQ(typed.key(0.3), Pose::returnWhap) << "held";
    EXPECT_EQ(typed.key(0.6), Pose::idle);
    EXPECT_EQ(typed.memory.poseStartedAt, 0) << "typing leaves the start as it was";

    // A slam that ends while five spaces are recent plants the duck.
    Typing slam;
    // Built by hand: four space times and a planted pose, then a delete at 4.5 (0.5 s after the
    // gag at 4) replaces the planted pose with a peck. Appending 4.6 makes five recent spaces
    // without feeding a space, which would slam.
    slam.memory.recentSpaceTimes = {1, 2, 3, 4};
    slam.memory.lastActivityAt = 4;
    slam.memory.lastSpecialGagAt = 4;
    slam.memory.pose = Pose::plantedSquashBob;
    EXPECT_EQ(slam.feed(Input::specialKeyDown(Role::delete_, 4.5)), Pose::deleteAnnoyPeck);
    slam.memory.recentSpaceTimes.append(4.6);
    // At 5.1 the peck's hold from 4.5 is over, and with five spaces in the window the tick goes
    // straight to planted rather than idle, starting that pose at 5.1.
    EXPECT_EQ(slam.tick(5.1), Pose::plantedSquashBob);
    EXPECT_EQ(slam.memory.poseStartedAt, 5.1);
}

// The last space was at 4.0: at 5.49, 1.49 s of quiet changes nothing; at 5.5, exactly
// quietReleaseSeconds later, the release sets idle, empties the list and ends the burst.
TEST(KeyboardDuckReactionPolicy, QuietReleaseAfterOneAndAHalfSeconds) {
    Typing run;
    for (double at : {0.0, 1.0, 2.0, 3.0, 4.0}) run.space(at);
    EXPECT_EQ(run.tick(5.49), Pose::plantedSquashBob);
    EXPECT_TRUE(run.memory.inTypingBurst);
    EXPECT_EQ(run.tick(5.5), Pose::idle);
    EXPECT_EQ(run.memory.poseStartedAt, 5.5);
    EXPECT_TRUE(run.memory.recentSpaceTimes.empty());
    EXPECT_FALSE(run.memory.inTypingBurst);
    EXPECT_EQ(run.memory.lastActivityAt, 4.0) << "ticks never move the key times";
    EXPECT_EQ(run.memory.lastSpecialGagAt, 4.0);

    // A one-shot still within its hold outlasts the release.
    Memory held = Memory::empty;
    // The whap started at 10 and the last activity was at 8, so by 10.2 there have been 2.2 s of
    // quiet. The release empties the list, but the whap is only 0.2 s into its hold and keeps its
    // pose and start.
    held.pose = Pose::returnWhap;
    held.poseStartedAt = 10;
    held.lastActivityAt = 8;
    held.recentSpaceTimes = {9};
    const KeyboardDuckReactionDecision decision = Policy::pose(Input::tick(10.2), held);
    EXPECT_EQ(decision.pose, Pose::returnWhap);
    EXPECT_EQ(decision.memory.poseStartedAt, 10);
    EXPECT_TRUE(decision.memory.recentSpaceTimes.empty());
}

// A key arriving at least burstGapSeconds after the last activity starts a new burst and records
// the old one as ending at that earlier time.
TEST(KeyboardDuckReactionPolicy, BurstsStartAfterAGapOfPointEightFiveSeconds) {
    Typing first;
    // With no earlier activity there is no burst to end, so nothing is recorded and the seed stays
    // 1, though the duck is now in a burst.
    EXPECT_EQ(first.key(5), Pose::idle);
    EXPECT_EQ(first.memory.lastBurstEndedAt, std::nullopt) << "the first key ever starts no burst";
    EXPECT_EQ(first.memory.wingTapSeed, 1u);
    EXPECT_TRUE(first.memory.inTypingBurst);

    Typing run;
    run.key(0);
    run.key(0.84);
    EXPECT_EQ(run.memory.lastBurstEndedAt, std::nullopt) << "0.84 s continues the burst";
    // The gap from 0.84 to 1.69 is 0.85, so the boundary counts as a new burst and the old one
    // ends at 0.84.
    run.key(1.69);
    EXPECT_EQ(run.memory.lastBurstEndedAt, 0.84);
    EXPECT_EQ(run.memory.lastActivityAt, 1.69);
    EXPECT_EQ(run.memory.wingTapSeed, 2u) << "a burst without a tap moves the chance on";
}

// Keys 5 s apart start six new bursts, each past the tap cooldown, and the seed moves from 1 to 7.
// Taps land on the bursts at 15 and 30, where the seed going in is 3 and 6, multiples of
// wingTapChanceDenominator.
TEST(KeyboardDuckReactionPolicy, AWingTapAtMostEveryThirdBurst) {
    Typing run;
    std::vector<Pose> firstKeys;
    double at = 0;
    run.key(at);
    for (int burst = 0; burst < 6; ++burst) {
        at += 5;  // a new burst, past the tap's cooldown
        firstKeys.push_back(run.key(at));
        run.key(at + 0.6);  // the tap's hold is over: back to idle
        EXPECT_EQ(run.memory.pose, Pose::idle);
    }
    EXPECT_EQ(firstKeys, (std::vector<Pose>{Pose::idle, Pose::idle, Pose::wingTapLeft, Pose::idle, Pose::idle,
                                            Pose::wingTapLeft}));
    EXPECT_EQ(run.memory.lastWingTapAt, 30.0);
    EXPECT_EQ(run.memory.wingTapSeed, 7u);

    // The cooldown and a held one-shot each keep the tap away, and the chance still moves on.
    Memory ready = Memory::empty;
    // Seed 3 would tap, and the gap from 10 to 10.9 starts a burst. A tap at 7 was 3.9 s ago,
    // inside the 4 s cooldown, so there is no tap but the seed still moves to 4. At 6.9 the gap is
    // 4.0, so the tap fires and the old burst ends at 10.
    ready.wingTapSeed = 3;
    ready.lastActivityAt = 10;
    ready.lastWingTapAt = 7;
    const auto cooling = Policy::pose(Input::typingActivity(10.9), ready);
    EXPECT_EQ(cooling.pose, Pose::idle);
    EXPECT_EQ(cooling.memory.wingTapSeed, 4u);
    ready.lastWingTapAt = 6.9;
    const auto tapping = Policy::pose(Input::typingActivity(10.9), ready);
    EXPECT_EQ(tapping.pose, Pose::wingTapLeft);
    EXPECT_EQ(tapping.memory.lastBurstEndedAt, 10);
    EXPECT_EQ(tapping.memory.poseStartedAt, 10.9);
    // A peck started at 10.5 is still within its hold at 10.9, so it stays on screen instead of
    // the tap, yet the seed advances just the same.
    ready.pose = Pose::deleteAnnoyPeck;
    ready.poseStartedAt = 10.5;
    const auto holding = Policy::pose(Input::typingActivity(10.9), ready);
    EXPECT_EQ(holding.pose, Pose::deleteAnnoyPeck);
    EXPECT_EQ(holding.memory.wingTapSeed, 4u);
}

// Clear returns the empty memory whatever was held, including a changed seed, so the tap count
// starts over.
TEST(KeyboardDuckReactionPolicy, ClearForgetsEverything) {
    Typing run;
    for (double at : {0.0, 1.0, 2.0, 3.0, 4.0}) run.space(at);
    run.memory.wingTapSeed = 42;
    const KeyboardDuckReactionDecision cleared = Policy::pose(Input::clear(), run.memory);
    EXPECT_EQ(cleared.pose, Pose::idle);
    EXPECT_EQ(cleared.memory, Memory::empty);
    EXPECT_EQ(cleared.memory.wingTapSeed, 1u);
}

// A sixth append drops the oldest time. prune(11, 8) removes times more than 8 before 11, so 2
// goes and 3 stays at the inclusive edge, and equality also compares the count of times.
TEST(KeyboardDuckRecentSpaceTimes, KeepsTheNewestFiveInOrder) {
    KeyboardDuckRecentSpaceTimes times;
    for (double time : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) times.append(time);
    EXPECT_EQ(times, (KeyboardDuckRecentSpaceTimes{2, 3, 4, 5, 6}));
    times.prune(11, 8);
    EXPECT_EQ(times, (KeyboardDuckRecentSpaceTimes{3, 4, 5, 6}));
    EXPECT_NE(times, (KeyboardDuckRecentSpaceTimes{3, 4, 5}));
    times.clear();
    EXPECT_TRUE(times.empty());
}

}  // namespace
}  // namespace glimmets
