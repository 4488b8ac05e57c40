/*
 * Tests the animation player, which holds a clip of frame IDs played at a frame rate. It turns
 * elapsed time into a frame index for loop, once and hold-last modes, and each step reports
 * whether the frame ID changed and whether a non-looping clip completed. Also tests the helpers
 * that list numbered frame IDs and map progress to an index. The walk clip has four frames at 8
 * frames a second, so each frame lasts 0.125 s and a cycle lasts 0.5 s.
 */
#include "Rendering/GlimmetAnimationPlayer.h"
#include "Rendering/GlimmetSequentialFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace glimmets;

namespace {

GlimmetAnimationClip walkClip(GlimmetAnimationPlaybackMode mode, double fps = 8) {
    return {{"walk"}, {"w0", "w1", "w2", "w3"}, fps, mode, std::nullopt};
}

}  // namespace

TEST(GlimmetAnimationPlayer, LoopLandsInsideTheCycleAndReportsFrameChanges) {
    GlimmetAnimationPlayer player;
    player.play(walkClip(GlimmetAnimationPlaybackMode::loop), true);

    // 0.1 s is still inside frame 0, which lasts 0.125 s. At 0.2 s the index is 1, a change of
    // frame. The result fields read changed, index, ID, completed.
    EXPECT_EQ(player.advance(0.1), (GlimmetAnimationAdvanceResult{false, 0, "w0", false}));
    EXPECT_EQ(player.advance(0.1), (GlimmetAnimationAdvanceResult{true, 1, "w1", false}));

    player.restart();
    const auto wrapped = player.advance(1.1);  // two whole 0.5 s cycles and 0.1 s
    EXPECT_EQ(wrapped.frameIndex, 0);
    // 1.1 − 2·0.5 = 0.1, so elapsed time wraps and a loop never completes.
    EXPECT_NEAR(player.elapsedTime(), 0.1, 1e-9);
    EXPECT_FALSE(wrapped.didComplete);
    EXPECT_FALSE(player.isCompleted());

    // A whole cycle, or stepping onto a repeated identifier, is no change of frame.
    player.restart();
    // 0.5 s lands back on frame 0, the same ID as before.
    EXPECT_FALSE(player.advance(0.5).frameChanged);
    GlimmetAnimationPlayer held;
    // At 10 frames a second, 0.1 s reaches index 1, whose ID is again "a". The change is judged by
    // ID, not by index.
    held.play({{"hold"}, {"a", "a", "b"}, 10, GlimmetAnimationPlaybackMode::loop, std::nullopt}, true);
    const auto ontoRepeat = held.advance(0.1);
    EXPECT_EQ(ontoRepeat.frameIndex, 1);
    EXPECT_FALSE(ontoRepeat.frameChanged);
}

TEST(GlimmetAnimationPlayer, StepReportsWhatAdvanceReportsAndTheFrameStaysInTheClip) {
    for (auto mode : {GlimmetAnimationPlaybackMode::loop, GlimmetAnimationPlaybackMode::once}) {
        GlimmetAnimationPlayer stepped, advanced;
        EXPECT_EQ(stepped.currentFrame(), nullptr);
        stepped.play(walkClip(mode), true);
        advanced.play(walkClip(mode), true);
        // The steps include zero and a negative value, so ignored steps must report the same too.
        // currentFrame must point into the held clip's frames at frameIndex.
        for (double dt : {0.1, 0.1, 0.0, 0.2, -1.0, 0.3, 0.05}) {
            const auto step = stepped.step(dt);
            const auto advance = advanced.advance(dt);
            EXPECT_EQ(step.frameChanged, advance.frameChanged) << dt;
            EXPECT_EQ(step.didComplete, advance.didComplete) << dt;
            ASSERT_NE(stepped.currentFrame(), nullptr);
            EXPECT_EQ(*stepped.currentFrame(), advance.frameID);
            EXPECT_EQ(stepped.currentFrame(), &stepped.clip()->frames[static_cast<std::size_t>(stepped.frameIndex())]);
        }
    }
}

TEST(GlimmetAnimationPlayer, NonLoopingModesCompleteOnceAndHold) {
    for (auto mode : {GlimmetAnimationPlaybackMode::once, GlimmetAnimationPlaybackMode::onceHoldLast}) {
        GlimmetAnimationPlayer player;
        player.play(walkClip(mode), true);
        // 0.7 s overshoots the 0.5 s clip, so elapsed time is clamped to 0.5 and the last frame
        // shows. Completion is reported in this step only.
        EXPECT_EQ(player.advance(0.7), (GlimmetAnimationAdvanceResult{true, 3, "w3", true}));
        EXPECT_DOUBLE_EQ(player.elapsedTime(), 0.5);
        EXPECT_TRUE(player.isCompleted());

        const GlimmetAnimationPlayer before = player;
        // A step after completion changes nothing, which equality with the copy confirms.
        EXPECT_EQ(player.advance(0.2), (GlimmetAnimationAdvanceResult{false, 3, "w3", false}));
        EXPECT_EQ(player, before);

        // Exactly the clip's length completes it.
        GlimmetAnimationPlayer exact;
        exact.play(walkClip(mode), true);
        EXPECT_TRUE(exact.advance(0.5).didComplete);
    }
}

TEST(GlimmetAnimationPlayer, IgnoresUnusableSteps) {
    GlimmetAnimationPlayer player;
    player.play(walkClip(GlimmetAnimationPlaybackMode::loop), true);
    player.advance(0.2);
    const GlimmetAnimationPlayer before = player;
    // Negative, NaN and infinite steps all leave the player equal to its earlier copy.
    for (double step : {-0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(player.advance(step), (GlimmetAnimationAdvanceResult{false, 1, "w1", false})) << step;
        EXPECT_EQ(player, before);
    }
    GlimmetAnimationPlayer fresh;
    fresh.play(walkClip(GlimmetAnimationPlaybackMode::loop), true);
    EXPECT_EQ(fresh.advance(0), (GlimmetAnimationAdvanceResult{false, 0, "w0", false}));
    // Zero and negative zero both stay on frame 0 with no change.
    EXPECT_FALSE(fresh.advance(-0.0).frameChanged);
}

TEST(GlimmetAnimationPlayer, InvalidClipsShowTheirFallbackAndNeverAdvance) {
    GlimmetAnimationPlayer none;
    EXPECT_EQ(none.currentFrameID(), std::nullopt);
    EXPECT_EQ(none.advance(0.1).frameID, std::nullopt);

    // A rate of 0 makes the clip invalid with no frame duration. The player shows the first frame,
    // or the fallback once one is set, and never advances.
    GlimmetAnimationClip stopped = walkClip(GlimmetAnimationPlaybackMode::loop, 0);
    EXPECT_FALSE(stopped.isValid());
    EXPECT_EQ(stopped.frameDuration(), std::nullopt);
    GlimmetAnimationPlayer player;
    player.play(stopped, true);
    EXPECT_EQ(player.currentFrameID(), "w0");
    stopped.fallbackFrameID = "idle";
    player.play(stopped, true);
    EXPECT_EQ(player.advance(1.0), (GlimmetAnimationAdvanceResult{false, 0, "idle", false}));

    GlimmetAnimationPlayer empty;
    // An empty frame list with no fallback shows nothing.
    empty.play({{"empty"}, {}, 8, GlimmetAnimationPlaybackMode::loop, std::nullopt}, true);
    EXPECT_EQ(empty.currentFrameID(), std::nullopt);

    // A subnormal positive rate is valid but far too slow to leave the first frame.
    GlimmetAnimationPlayer slow;
    slow.play(walkClip(GlimmetAnimationPlaybackMode::loop, std::numeric_limits<double>::denorm_min()), true);
    EXPECT_EQ(slow.advance(1e6).frameIndex, 0);
}

TEST(GlimmetAnimationPlayer, PlayingTheSameClipIdRestartsOnlyWhenAsked) {
    GlimmetAnimationPlayer player;
    player.play(walkClip(GlimmetAnimationPlaybackMode::once), true);
    player.advance(0.3);
    GlimmetAnimationClip sameId = walkClip(GlimmetAnimationPlaybackMode::once, 2);
    // The same ID without restart keeps both the held clip and its position: 0.3 s / 0.125 = 2.4,
    // so index 2.
    player.play(sameId, false);
    EXPECT_EQ(player.frameIndex(), 2);
    EXPECT_EQ(player.clip()->framesPerSecond, 8);  // the held clip stays
    // With restart, the new clip replaces the held one and time returns to 0.
    player.play(sameId, true);
    EXPECT_EQ(player.frameIndex(), 0);
    EXPECT_EQ(player.elapsedTime(), 0);
    EXPECT_EQ(player.clip(), sameId);

    GlimmetAnimationClip other = walkClip(GlimmetAnimationPlaybackMode::loop);
    other.id = {"run"};
    player.advance(0.3);
    // A different ID starts from frame 0 even without restart.
    player.play(other, false);
    EXPECT_EQ(player.frameIndex(), 0);
}

TEST(GlimmetSequentialFrames, ContiguousIdentifiersStopAtTheFirstGap) {
    std::set<std::string> present{"walk-00", "walk-01", "walk-02", "walk-04"};
    auto has = [&](const std::string& id) { return present.count(id) != 0; };
    // The gap at walk-03 ends the run, so walk-04 is never reached despite the limit of 10.
    EXPECT_EQ(GlimmetSequentialFrames::contiguousIdentifiers("walk", has, 10),
              (std::vector<std::string>{"walk-00", "walk-01", "walk-02"}));
    // A limit of 0 still yields two identifiers.
    EXPECT_EQ(GlimmetSequentialFrames::contiguousIdentifiers("walk", has, 0),
              (std::vector<std::string>{"walk-00", "walk-01"}));
    present.erase("walk-01");
    // With walk-01 gone, only walk-00 comes before the gap, and the result is empty.
    EXPECT_TRUE(GlimmetSequentialFrames::contiguousIdentifiers("walk", has, 10).empty());

    std::set<std::string> long_run;
    // Numbers below 10 are padded to two digits, so the names run r-00 … r-99 and then r-100.
    for (int i = 0; i <= 100; ++i) long_run.insert("r-" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    auto frames = GlimmetSequentialFrames::contiguousIdentifiers(
        "r", [&](const std::string& id) { return long_run.count(id) != 0; }, 100);
    // The limit of 100 admits index 100, so 101 names come back.
    ASSERT_EQ(frames.size(), 101u);
    EXPECT_EQ(frames.back(), "r-100");
}

TEST(GlimmetSequentialFrames, FrameIndexOfProgress) {
    struct Case {
        double progress;
        int frameCount;
        int expected;
    };
    // The index is progress·count floored and clamped to the last frame. 0.5·5 = 2.5 gives 2,
    // 0.999·5 = 4.995 gives 4, and 1.0·5 = 5 clamps to 4. Negative and NaN progress give 0, as do
    // one-frame and zero-frame clips.
    for (const Case& c : {Case{0.5, 5, 2}, Case{0.999, 5, 4}, Case{1.0, 5, 4}, Case{7, 5, 4}, Case{-3, 5, 0},
                          Case{std::nan(""), 5, 0}, Case{0.9, 1, 0}, Case{0.9, 0, 0}}) {
        EXPECT_EQ(GlimmetSequentialFrames::frameIndex(c.progress, c.frameCount), c.expected)
            << c.progress << " of " << c.frameCount;
    }
}

// The reported time is when the frame moves on: not a step earlier, and no later.
TEST(GlimmetAnimationPlayer, SecondsUntilFrameChangeIsWhenTheFrameMovesOn) {
    using M = GlimmetAnimationPlaybackMode;
    for (const M mode : {M::loop, M::onceHoldLast, M::once}) {
        GlimmetAnimationPlayer player;
        player.play(walkClip(mode), true);  // 8 frames a second
        // A fresh clip is one frame duration, 0.125 s, from its first change.
        EXPECT_NEAR(player.secondsUntilFrameChange(), 0.125, 1e-12);
        for (int frame = 0; frame < 6; ++frame) {
            const double due = player.secondsUntilFrameChange();
            if (mode != M::loop && player.isCompleted()) {
                // A completed non-looping clip has no further change, so the time until one is
                // infinite.
                EXPECT_EQ(due, std::numeric_limits<double>::infinity());
                break;
            }
            ASSERT_GT(due, 0.002);
            // Stepping 1 ms short of the due time must change nothing. The next 2 ms must report a
            // frame change or, at the end of a non-looping clip, completion.
            const auto early = player.step(due - 0.001);
            EXPECT_FALSE(early.frameChanged || early.didComplete) << frame;
            const auto onTime = player.step(0.002);
            EXPECT_TRUE(onTime.frameChanged || onTime.didComplete) << frame;
        }
    }
    GlimmetAnimationPlayer still;
    // A player with no clip, or with a one-frame clip, never changes frame, so the time until a
    // change is infinite.
    EXPECT_EQ(still.secondsUntilFrameChange(), std::numeric_limits<double>::infinity());
    still.play({{"one"}, {"a"}, 10, M::loop, std::nullopt}, true);
    EXPECT_EQ(still.secondsUntilFrameChange(), std::numeric_limits<double>::infinity());
}
