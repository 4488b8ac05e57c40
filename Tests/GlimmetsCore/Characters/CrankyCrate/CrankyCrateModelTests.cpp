// The Cranky Crate's raccoon: the answers by irritation and their beat lengths, the switch, the weary
// rounds and their reset, the calming down, refusals, the host's contract and the pictures by state.

#include "Characters/CrankyCrate/CrankyCrateModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace glimmets {
namespace {

using S = CrankyCrateState;

// The beats a press plays, each with how long it lasted, stepped at 0.001 s until the crate rests.
struct Beat {
    // The state that started this beat.
    S state;
    // Time spent in it, including the tick that ended it, so it can run up to 0.001 s over.
    double seconds;
};
// Returns no beats when the press is refused. The first beat is the state right after the press.
// The 20000-tick cap stops after 20 s, and the final idle is never recorded as a beat.
std::vector<Beat> playResponse(CrankyCrateModel& crate) {
    std::vector<Beat> beats;
    if (!crate.pressSwitch()) return beats;
    beats.push_back({crate.state(), 0});
    for (int i = 0; i < 20000 && crate.state() != S::idle; ++i) {
        crate.step(0.001);
        beats.back().seconds += 0.001;
        // A new beat starts only on a change to a state other than idle.
        if (crate.state() != beats.back().state && crate.state() != S::idle) beats.push_back({crate.state(), 0});
    }
    return beats;
}
std::vector<S> statesOf(const std::vector<Beat>& beats) {
    std::vector<S> states;
    for (const Beat& beat : beats) states.push_back(beat.state);
    return states;
}

TEST(CrankyCrateModel, AFirstPressPlaysTheHappyAnswerWithItsBeatLengthsAndTheSwitchGoesOffAtThePoke) {
    CrankyCrateModel crate;
    EXPECT_EQ(crate.simulationActivityClass(), GlimmetActivityClass::idle);
    // The landing flag is set while resting and is cleared once an answer starts.
    EXPECT_TRUE(crate.presentation().landing);
    ASSERT_TRUE(crate.pressSwitch());
    EXPECT_EQ(crate.irritationLevel(), 1);
    EXPECT_EQ(crate.mood(), CrankyCrateMood::happy);
    EXPECT_EQ(crate.state(), S::emerging);
    EXPECT_TRUE(crate.isSwitchOn());
    EXPECT_EQ(crate.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(crate.presentation().landing);
    const struct {
        S state;
        double length;
        bool switchOn;
    } expected[] = {{S::emerging, 0.5175, true}, {S::waving, 0.42, true}, {S::blinking, 0.42, true},
                    {S::poking, 0.357, false},   {S::retreating, 0.46, false}};
    for (const auto& beat : expected) {
        ASSERT_EQ(crate.state(), beat.state);
        EXPECT_NEAR(*crate.duration(beat.state), beat.length, 1e-12);
        EXPECT_EQ(crate.isSwitchOn(), beat.switchOn);
        // Progress rises through the beat; the beat ends once its length is reached.
        const int steps = static_cast<int>(std::ceil(beat.length / 0.05 - 1e-9));
        for (int i = 0; i < steps - 1; ++i) crate.step(0.05);
        EXPECT_EQ(crate.state(), beat.state);
        EXPECT_GT(crate.stateProgress(), 0.5);
        crate.step(0.05);
    }
    EXPECT_EQ(crate.state(), S::idle);
    EXPECT_FALSE(crate.isSwitchOn());
    // After the retreat the crate is idle with zero progress and the switch off.
    EXPECT_EQ(crate.stateProgress(), 0);
    EXPECT_EQ(crate.interactionCount(), 1);
}

TEST(CrankyCrateModel, EachIrritationLevelHasItsAnswerAndTheLevelStopsAtFive) {
    CrankyCrateTuning calmless;
    // A press count of 100 keeps weary rounds out of these six presses.
    calmless.exhaustedAfterPresses = 100;
    CrankyCrateModel crate(calmless);
    const std::vector<std::vector<S>> answers{
        {S::emerging, S::waving, S::blinking, S::poking, S::retreating},
        {S::peeking, S::lookingSwitch, S::lookingUser, S::blinking, S::pushing, S::retreating},
        {S::slapping, S::slamming, S::retreating},
        {S::punching, S::shakingFist, S::doubleChecking, S::retreating},
        {S::bursting, S::wrestling, S::pinning, S::growling, S::retreating},
        {S::bursting, S::wrestling, S::pinning, S::growling, S::retreating},
    };
    const CrankyCrateMood moods[] = {CrankyCrateMood::happy, CrankyCrateMood::suspicious, CrankyCrateMood::annoyed,
                                     CrankyCrateMood::angry, CrankyCrateMood::furious, CrankyCrateMood::furious};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(statesOf(playResponse(crate)), answers[i]);
        // The level caps at 5, so the sixth press repeats the furious answer.
        EXPECT_EQ(crate.irritationLevel(), std::min<int>(static_cast<int>(i) + 1, 5));
        EXPECT_EQ(crate.mood(), moods[i]);
    }
}

TEST(CrankyCrateModel, BeatLengthsFollowTheIrritationAndTheSlamIgnoresTheTuning) {
    CrankyCrateTuning slow;
    slow.beatDuration = 2;
    slow.emergeDuration = 1;
    // These lengths come from a beat of 2 s and an emergence of 1 s. Each level scales them
    // differently, and the slam stays at 0.22 whatever the tuning.
    CrankyCrateModel crate(slow);
    const struct {
        int presses;
        S state;
        double length;
    } cases[] = {
        {1, S::emerging, 1.15}, {2, S::peeking, 1.55}, {2, S::pushing, 1.7},    {3, S::slapping, 0.9},
        {3, S::slamming, 0.22}, {4, S::punching, 0.9}, {4, S::bursting, 0.58}, {5, S::bursting, 0.42},
        {5, S::pinning, 1.6},   {5, S::headPushing, 3.7}, {5, S::wearyEmerging, 1.55},
    };
    int pressed = 0;
    for (const auto& c : cases) {
        // Plays only the presses still missing, so the cases must be listed with the press counts
        // rising. Each length is read at the irritation left by that many presses.
        while (pressed < c.presses) {
            playResponse(crate);
            ++pressed;
        }
        EXPECT_NEAR(*crate.duration(c.state), c.length, 1e-12) << c.presses << " presses";
    }
    // Idle and grabbed have no length.
    EXPECT_FALSE(crate.duration(S::idle));
    EXPECT_FALSE(crate.duration(S::grabbed));
    // Below irritation 3 the rough beats take 0.85 of a beat.
    CrankyCrateModel fresh(slow);
    EXPECT_NEAR(*fresh.duration(S::slapping), 1.7, 1e-12);
}

TEST(CrankyCrateModel, WornOutItPlaysWearyRoundsAndTheLastOneResetsItAll) {
    CrankyCrateModel crate;
    for (int i = 0; i < 5; ++i) playResponse(crate);
    // After five presses no weary round has started yet.
    EXPECT_EQ(crate.exhaustedRound(), 0);
    const std::vector<S> weary{S::wearyEmerging, S::headPushing, S::collapsing, S::retreating};
    ASSERT_TRUE(crate.pressSwitch());
    // The sixth press begins weary round 1.
    EXPECT_EQ(crate.exhaustedRound(), 1);
    EXPECT_EQ(crate.state(), S::wearyEmerging);
    EXPECT_TRUE(crate.isSwitchOn()) << "on through the weary coming-out";
    // One tick first, so the loop below starts from a crate already inside its coming-out.
    crate.step(0.05);
    while (crate.state() == S::wearyEmerging) crate.step(0.05);
    EXPECT_EQ(crate.state(), S::headPushing);
    EXPECT_FALSE(crate.isSwitchOn());
    while (crate.state() != S::idle) crate.step(0.05);
    // After a weary round, the retreat length is the weary one.
    EXPECT_NEAR(*crate.duration(S::retreating), 0.4 * 1.35, 1e-12) << "a weary retreat";
    EXPECT_EQ(statesOf(playResponse(crate)), weary) << "press 7";
    // The last weary round ends at the collapse with no retreat, and it resets the irritation and
    // the recent count. The total count keeps all 8 presses.
    EXPECT_EQ(statesOf(playResponse(crate)), (std::vector<S>{S::wearyEmerging, S::headPushing, S::collapsing}))
        << "press 8, the last weary round";
    EXPECT_EQ(crate.state(), S::idle);
    EXPECT_EQ(crate.irritationLevel(), 0);
    EXPECT_EQ(crate.recentInteractionCount(), 0);
    EXPECT_EQ(crate.interactionCount(), 8);

    CrankyCrateTuning none;
    none.exhaustedResponsesBeforeReset = 0;
    CrankyCrateModel soon(none);
    // A count of zero before reset is raised to 1.
    EXPECT_EQ(soon.tuning().exhaustedResponsesBeforeReset, 1);
    for (int i = 0; i < 5; ++i) playResponse(soon);
    EXPECT_EQ(statesOf(playResponse(soon)), (std::vector<S>{S::wearyEmerging, S::headPushing, S::collapsing}))
        << "the first weary round already resets";
    EXPECT_EQ(soon.irritationLevel(), 0);
}

TEST(CrankyCrateModel, LeftAloneItCalmsDownEveryEightSecondsAndThenStopsCounting) {
    CrankyCrateTuning tuning;
    tuning.exhaustedAfterPresses = 100;
    CrankyCrateModel crate(tuning);
    // Seven presses: the irritation stops at 5, the recent count goes on to 7.
    for (int i = 0; i < 7; ++i) playResponse(crate);
    ASSERT_EQ(crate.irritationLevel(), 5);
    ASSERT_EQ(crate.recentInteractionCount(), 7);
    // Each 8 s of idling: one less irritation, two fewer recent presses (not below 0).
    const int expected[][2] = {{4, 5}, {3, 3}, {2, 1}, {1, 0}, {0, 0}};
    // (160 steps of 0.05 s add up to a hair under 8 s: the first wait takes one step more.)
    int steps = 161;
    for (const auto& [irritation, recent] : expected) {
        for (int i = 0; i < steps; ++i) crate.step(0.05);
        steps = 160;
        EXPECT_EQ(crate.irritationLevel(), irritation);
        EXPECT_EQ(crate.recentInteractionCount(), recent);
    }
    // With the irritation back at 0 the mood is happy.
    EXPECT_EQ(crate.mood(), CrankyCrateMood::happy);
    // Calm: a press starts from scratch.
    ASSERT_TRUE(crate.pressSwitch());
    EXPECT_EQ(crate.irritationLevel(), 1);
    EXPECT_EQ(crate.state(), S::emerging);
}

TEST(CrankyCrateModel, PressesWhileAnsweringOrHeldAreRefusedAndChangeNothing) {
    CrankyCrateModel crate;
    ASSERT_TRUE(crate.pressSwitch());
    crate.step(0.1);
    const double progress = crate.stateProgress();
    // A press during an answer is refused. The count, the level, the state and the progress all
    // stay as they were.
    EXPECT_FALSE(crate.pressSwitch());
    EXPECT_EQ(crate.interactionCount(), 1);
    EXPECT_EQ(crate.irritationLevel(), 1);
    EXPECT_EQ(crate.state(), S::emerging);
    EXPECT_EQ(crate.stateProgress(), progress);
    crate.grab();
    EXPECT_EQ(crate.state(), S::grabbed);
    // Grabbing turns the switch off, and the crate is simulated in realtime while held.
    EXPECT_FALSE(crate.isSwitchOn());
    EXPECT_EQ(crate.simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_FALSE(crate.pressSwitch());
    // Time passing does not end the grab.
    crate.step(1);
    EXPECT_EQ(crate.state(), S::grabbed);
    crate.release({300, 200});
    EXPECT_EQ(crate.state(), S::idle) << "the answer cut short is not replayed";
    EXPECT_EQ(crate.irritationLevel(), 1);
    // Even after a release with a velocity, the crate stays idle and does not move.
    EXPECT_EQ(crate.step(0.05), (DesktopPoint{0, 0}));
}

TEST(CrankyCrateModel, ALongStepCountsOneTwentiethAndOnlyAStrongImpulseEndsTheAnswer) {
    CrankyCrateModel crate;
    crate.pressSwitch();
    crate.step(0.2);
    // The 0.2 s step counts only 0.05 s of the 0.5175 s emergence.
    EXPECT_NEAR(crate.stateProgress(), 0.05 / 0.5175, 1e-12);
    crate.step(std::nan(""));
    crate.step(-1);
    // NaN and negative steps leave the progress unchanged.
    EXPECT_NEAR(crate.stateProgress(), 0.05 / 0.5175, 1e-12);
    crate.applyContactImpulse({15.9, 0});
    EXPECT_EQ(crate.state(), S::emerging);
    // 16 along y ends the answer while 15.9 along x does not; after that the crate is not
    // airborne, not held and wants no ground motion.
    crate.applyContactImpulse({0, 16});
    EXPECT_EQ(crate.state(), S::idle);
    EXPECT_FALSE(crate.isSwitchOn());
    EXPECT_FALSE(crate.isAirborne());
    EXPECT_FALSE(crate.isHeld());
    EXPECT_FALSE(crate.wantsGroundMotion());
}

TEST(CrankyCrateSpriteSheet, EachStateShowsItsPictureAndStemsMatchExactly) {
    using Sheet = CrankyCrateSpriteSheet;
    using namespace CrankyCrateSpriteSheets;
    EXPECT_EQ(fromRawValue("crankybox-raccoon-idle"), Sheet::idle);
    EXPECT_EQ(fromRawValue("crankybox-raccoon-exhausted-collapse"), Sheet::exhaustedCollapse);
    // Stems match only exactly, so a different case or an extra suffix finds nothing.
    EXPECT_EQ(fromRawValue("CRANKYBOX-RACCOON-IDLE"), std::nullopt);
    EXPECT_EQ(fromRawValue("crankybox-raccoon-idle-00"), std::nullopt);
    ASSERT_EQ(allStems().size(), std::size(all));
    for (std::size_t i = 0; i < std::size(all); ++i) {
        // Every sheet survives the round trip through its stem, and allStems() lists the stems in
        // the order of all.
        EXPECT_EQ(fromRawValue(rawValue(all[i])), all[i]);
        EXPECT_EQ(allStems()[i], rawValue(all[i]));
    }
    const auto happy = CrankyCrateMood::happy;
    const struct {
        S state;
        CrankyCrateMood mood;
        Sheet sheet;
    } cases[] = {
        {S::idle, happy, Sheet::idle},           {S::retreating, happy, Sheet::idle},
        {S::emerging, happy, Sheet::wave},       {S::blinking, CrankyCrateMood::suspicious, Sheet::peekBlink},
        {S::blinking, happy, Sheet::wave},       {S::blinking, CrankyCrateMood::furious, Sheet::wave},
        {S::pushing, happy, Sheet::poke},        {S::lookingUser, happy, Sheet::peek},
        {S::slamming, happy, Sheet::slap},       {S::doubleChecking, happy, Sheet::punch},
        {S::growling, happy, Sheet::pin},        {S::wearyEmerging, happy, Sheet::exhausted},
        {S::headPushing, happy, Sheet::exhaustedPush}, {S::collapsing, happy, Sheet::exhaustedCollapse},
    };
    for (const auto& c : cases) EXPECT_EQ(sheet(c.state, c.mood), c.sheet) << static_cast<int>(c.state);
    EXPECT_EQ(CrankyCrateMoods::fromRawValue(4), CrankyCrateMood::furious);
    // Mood raw values outside the shown range, such as 5 and −1, give nothing.
    EXPECT_EQ(CrankyCrateMoods::fromRawValue(5), std::nullopt);
    EXPECT_EQ(CrankyCrateMoods::fromRawValue(-1), std::nullopt);
}

}  // namespace
}  // namespace glimmets
