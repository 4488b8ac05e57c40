/*
 * Drives the window-peek ambient clock at 60 steps a second and reads back what it shows, to pin
 * down when hang sheets and top blinks start, how long they last and which frames appear. nextPlay
 * is the shared probe: it steps one pose until an animation appears and vanishes, and records its
 * start, end, sheet frames and whether a blink overlapped a sheet. A parameter table runs each
 * pose against the three species' settings. Further tests cover drawn waits, pose changes, step
 * clamping, reduced motion, settings cleaning and a zero frame length.
 */
#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Characters/OffDuty/VozeruzoTuning.h"
#include "Characters/OffDuty/ZavoTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Settings = VizudWindowPeekAmbient::Settings;
// One 60 Hz frame. Starts and ends are only seen at step boundaries, so timing checks allow 1.5 of
// these as slack.
constexpr double frameStep = 1.0 / 60;

// The three species' settings as their views create the clock.
Settings vizudSettings() {
    // Spelled out by hand; the VizudTuning test asserts these same values for his tuning.
    return {.hangInterval = 8, .hangMaximumInterval = 18, .blinkInterval = 8, .blinkMaximumInterval = 18,
            .topPlaysSheet = false, .sidePlaysSheet = false, .sheetFrameCount = 8, .topSheetFrameCount = std::nullopt,
            .sideSheetFrameCount = std::nullopt, .sheetFrameDuration = 0.12, .hangFrameDuration = std::nullopt};
}

Settings vozeruzoSettings() { return VozeruzoTuning::windowPeekAmbientSettings(); }

// One animation as the outputs show it at 60 frames a second.
struct Play {
    double start = -1;          // time of the first step that shows it
    double end = -1;            // time of the first step that no longer does
    std::vector<int> frames;    // the sheet frames shown, each once, in order
    bool blink = false;
    bool sheetWhileBlinking = false;
};

bool showing(const VizudWindowPeekAmbient& clock) { return clock.hangSheetPlaying() || clock.topBlinkVisible(); }

// Steps from `from` until one animation has come and gone, or `limit` seconds have passed.
Play nextPlay(VizudWindowPeekAmbient& clock, WindowPeekPose pose, double& t, double limit) {
    Play play;
    // t is passed by reference, so a second call carries on from where the first stopped, which
    // the wait test relies on.
    for (; t < limit; ) {
        clock.step(frameStep, pose, false);
        t += frameStep;
        if (!clock.hangSheetPlaying()) {
            // Whenever no sheet is playing, the frame must read 0; this is checked on every step,
            // not only inside a play.
            EXPECT_EQ(clock.hangFrame(), 0) << "frame outside a sheet at " << t;
        }
        if (showing(clock)) {
            if (play.start < 0) play.start = t;
            play.blink = play.blink || clock.topBlinkVisible();
            play.sheetWhileBlinking = play.sheetWhileBlinking || (clock.topBlinkVisible() && clock.hangSheetPlaying());
            // A frame is recorded only when it changes, so a frame held over several steps appears
            // once and the list can be compared with 0..n−1.
            if (clock.hangSheetPlaying() && (play.frames.empty() || play.frames.back() != clock.hangFrame())) {
                play.frames.push_back(clock.hangFrame());
            }
        } else if (play.start >= 0) {
            // end is the first step with nothing shown. If the limit is reached first, the play is
            // returned with end still −1.
            play.end = t;
            return play;
        }
    }
    return play;
}

// Builds 0, 1, …, n−1, the order in which a full sheet should show its frames.
std::vector<int> count(int n) {
    std::vector<int> frames;
    for (int i = 0; i < n; ++i) frames.push_back(i);
    return frames;
}

struct PoseRow {
    std::string name;
    Settings settings;
    WindowPeekPose pose;
    std::optional<double> firstStart;  // none: never animates
    int frameCount;                    // 0 for a blink
    double length;                     // how long the animation shows
};

class VizudWindowPeekAmbientPoses : public testing::TestWithParam<PoseRow> {};

TEST_P(VizudWindowPeekAmbientPoses, TheFirstAnimationComesAfterThePosesBaseWaitAndShowsItsFramesForTheirLength) {
    const PoseRow& row = GetParam();
    // The random source only affects waits after the first. The first animation comes after the
    // pose's base interval, 8 s for Vizud's hang and top.
    VizudWindowPeekAmbient clock(row.settings, [] { return 0.5; });
    double t = 0;
    const Play play = nextPlay(clock, row.pose, t, 120);
    if (!row.firstStart) {
        EXPECT_LT(play.start, 0) << "animated at " << play.start;
        return;
    }
    ASSERT_GE(play.start, 0) << "never animated";
    EXPECT_NEAR(play.start, *row.firstStart, 1.5 * frameStep);
    EXPECT_NEAR(play.end - play.start, row.length, 1.5 * frameStep);
    // A blink and a sheet must never be visible on the same step.
    EXPECT_FALSE(play.sheetWhileBlinking);
    if (row.frameCount == 0) {
        EXPECT_TRUE(play.blink);
        EXPECT_TRUE(play.frames.empty());
    } else {
        EXPECT_FALSE(play.blink);
        EXPECT_EQ(play.frames, count(row.frameCount));
    }
}

INSTANTIATE_TEST_SUITE_P(
    VizudWindowPeekAmbient, VizudWindowPeekAmbientPoses,
    testing::Values(PoseRow{"VizudHang", vizudSettings(), WindowPeekPose::bottomHang, 8, 8, 0.96},
                    PoseRow{"VizudTopBlink", vizudSettings(), WindowPeekPose::top, 8, 0, 0.36},
                    PoseRow{"VizudSideWithoutSheet", vizudSettings(), WindowPeekPose::side, std::nullopt, 0, 0},
                    PoseRow{"VizudBottom", vizudSettings(), WindowPeekPose::bottom, std::nullopt, 0, 0},
                    PoseRow{"ZavoHang", ZavoTuning::windowPeekAmbientSettings(), WindowPeekPose::bottomHang, 8, 8, 0.96},
                    PoseRow{"ZavoTopSheet", ZavoTuning::windowPeekAmbientSettings(), WindowPeekPose::top, 28, 8, 0.96},
                    PoseRow{"ZavoSide", ZavoTuning::windowPeekAmbientSettings(), WindowPeekPose::side, 8, 8, 0.96},
                    PoseRow{"ZavoBottom", ZavoTuning::windowPeekAmbientSettings(), WindowPeekPose::bottom, std::nullopt, 0, 0},
                    PoseRow{"VozeruzoHang", vozeruzoSettings(), WindowPeekPose::bottomHang, 22, 6, 1.2},
                    PoseRow{"VozeruzoTop", vozeruzoSettings(), WindowPeekPose::top, 8, 9, 1.08},
                    PoseRow{"VozeruzoSide", vozeruzoSettings(), WindowPeekPose::side, 22, 8, 1.6}),
    [](const testing::TestParamInfo<PoseRow>& info) { return info.param.name; });

TEST(VizudWindowPeekAmbient, WaitsAfterTheFirstAreDrawnBetweenThePosesBoundsWithTheRandomValueClamped) {
    struct Row {
        double random;
        double wait;
    };
    // The second wait is hangInterval + clamp(random, 0, 1) × (hangMaximumInterval −
    // hangInterval). For example, 0.5 gives 8 + 0.5 × 10 = 13, 1.7 clamps to 1 and gives 18, and
    // −0.2 and NaN both give 8.
    for (const Row& row : {Row{0, 8}, Row{0.5, 13}, Row{1, 18}, Row{1.7, 18}, Row{-0.2, 8},
                           Row{std::numeric_limits<double>::quiet_NaN(), 8}}) {
        VizudWindowPeekAmbient clock(vizudSettings(), [&] { return row.random; });
        double t = 0;
        // The first play always follows the base interval, so only the gap from its end to the
        // second start shows the drawn wait.
        const Play first = nextPlay(clock, WindowPeekPose::bottomHang, t, 60);
        const Play second = nextPlay(clock, WindowPeekPose::bottomHang, t, 60);
        ASSERT_GE(second.start, 0) << row.random;
        EXPECT_NEAR(second.start - first.end, row.wait, 1.5 * frameStep) << row.random;
        EXPECT_EQ(second.frames, count(8));
    }
}

TEST(VizudWindowPeekAmbient, AChangeOfPoseSwitchesTheSheetOffAndRestartsAtTheNewPosesBaseWait) {
    VizudWindowPeekAmbient clock(vizudSettings(), [] { return 0.5; });
    double t = 0;
    // Steps the hang until its sheet reaches frame 3, so the pose change lands in the middle of a
    // running sheet.
    while (!(clock.hangSheetPlaying() && clock.hangFrame() == 3)) {
        clock.step(frameStep, WindowPeekPose::bottomHang, false);
        t += frameStep;
        ASSERT_LT(t, 20);
    }
    clock.step(frameStep, WindowPeekPose::top, false);
    EXPECT_FALSE(clock.hangSheetPlaying());
    EXPECT_EQ(clock.hangFrame(), 0);
    EXPECT_FALSE(clock.topBlinkVisible());
    // wait() reports the pending wait. After a pose change it is the new pose's base interval, not
    // a drawn one.
    EXPECT_EQ(clock.wait(), 8) << "the top pose's base interval, not a drawn wait";
    // since begins one frame in, counting the step that changed the pose, so the blink is expected
    // 8 s after the change.
    double since = frameStep;
    const Play blink = nextPlay(clock, WindowPeekPose::top, since, 30);
    EXPECT_NEAR(blink.start, 8, 1.5 * frameStep);
    EXPECT_TRUE(blink.blink);
}

TEST(VizudWindowPeekAmbient, AStepCountsAtMostAShortFrameAndBadStepsCountNothing) {
    VizudWindowPeekAmbient clock(vizudSettings());
    // A 10 s step counts only 0.05 s. Negative, zero and NaN steps add nothing at all.
    clock.step(10, WindowPeekPose::bottomHang, false);
    EXPECT_DOUBLE_EQ(clock.elapsed(), 0.05) << "a stall never skips an animation";
    for (double bad : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        clock.step(bad, WindowPeekPose::bottomHang, false);
        EXPECT_DOUBLE_EQ(clock.elapsed(), 0.05) << bad;
    }
}

TEST(VizudWindowPeekAmbient, OneReducedMotionStepOrAMissingPoseEndsASheetAndRestartsTheBaseWait) {
    for (const bool dropPose : {false, true}) {
        // Zavo's settings are used because his side pose plays a sheet, as the ZavoSide row shows.
        VizudWindowPeekAmbient clock(ZavoTuning::windowPeekAmbientSettings(), [] { return 0.5; });
        double t = 0;
        while (!clock.hangSheetPlaying()) {
            clock.step(frameStep, WindowPeekPose::side, false);
            t += frameStep;
            ASSERT_LT(t, 20);
        }
        if (dropPose) {
            // A nullopt pose means no pose on this step. The last argument set to true is the
            // single reduced-motion step.
            clock.step(frameStep, std::nullopt, false);
        } else {
            clock.step(frameStep, WindowPeekPose::side, true);
        }
        EXPECT_FALSE(showing(clock));
        EXPECT_EQ(clock.hangFrame(), 0);
        // since restarts at 0 after the interrupting step. The next sheet is then expected 8 s
        // later, at the base interval rather than a drawn wait.
        double since = 0;
        const Play next = nextPlay(clock, WindowPeekPose::side, since, 30);
        EXPECT_NEAR(next.start, 8, 1.5 * frameStep) << "from the base interval again";
    }
}

TEST(VizudWindowPeekAmbient, CountsBelowOneAndMaximaBelowTheirMinimaAreCleaned) {
    // Settings are cleaned when the clock is built. A maximum of 2 rises to its minimum of 8, and
    // frame counts below 1 become 1. The unset side count takes the cleaned hang count, and the
    // unset hang frame length takes sheetFrameDuration 0.12.
    Settings odd = vizudSettings();
    odd.hangMaximumInterval = 2;
    odd.sheetFrameCount = 0;
    odd.topSheetFrameCount = -3;
    const VizudWindowPeekAmbient clock(odd);
    EXPECT_EQ(clock.settings().hangMaximumInterval, 8);
    EXPECT_EQ(clock.settings().sheetFrameCount, 1);
    EXPECT_EQ(clock.settings().topSheetFrameCount, 1);
    EXPECT_EQ(clock.settings().sideSheetFrameCount, 1) << "falls back to the hang count";
    EXPECT_EQ(clock.settings().hangFrameDuration, 0.12) << "falls back to the sheet frame length";
}

TEST(VizudWindowPeekAmbient, AFrameLengthThatIsNotPositiveEndsASheetAtOnce) {
    Settings flat = vizudSettings();
    flat.hangFrameDuration = 0;
    // With a random source of 0, every wait is the base 8 s, so three sheets start within 30 s. A
    // frame length of 0 lets each sheet show on at most about one step.
    VizudWindowPeekAmbient clock(flat, [] { return 0; });
    double t = 0;
    int shown = 0;
    while (t < 30) {
        clock.step(frameStep, WindowPeekPose::bottomHang, false);
        t += frameStep;
        shown += clock.hangSheetPlaying() ? 1 : 0;
    }
    EXPECT_LE(shown, 3) << "only the starting steps show frame 0";
}

}  // namespace
