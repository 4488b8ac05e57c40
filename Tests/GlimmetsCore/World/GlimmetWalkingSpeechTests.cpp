/*
 * Exercises the walking-speech timing, the cadence that shows lines while a glimmet walks, and the
 * line list that feeds it. An enabled cadence adds walking time through step(). It shows the line
 * for its running index once the first delay has passed, hides it after the visible duration, and
 * shows the next line after the gap. Each test supplies a callback that turns an index into "line
 * N", so the shown text reveals which index was used. Timing values are sanitised when
 * constructed, bad steps are ignored, and the index survives stop(), beginWalking() and toggling.
 */
#include "World/GlimmetWalkingSpeechCadence.h"
#include "World/GlimmetWalkingSpeechCopy.h"

#include "WorldTestValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::WorldTestValues;

namespace {

std::string numbered(std::int64_t index) { return "line " + std::to_string(index); }

// Each test that uses this starts enabled at zero elapsed time, waiting out the first delay.
GlimmetWalkingSpeechCadence enabledCadence() {
    GlimmetWalkingSpeechCadence cadence;
    cadence.setEnabled(true, true);
    return cadence;
}

}  // namespace

TEST(GlimmetWalkingSpeechTiming, StandardAndSanitisedValues) {
    const auto standard = GlimmetWalkingSpeechTiming::standard();
    EXPECT_EQ(standard.firstDelay(), 0.7);
    EXPECT_EQ(standard.visibleDuration(), 1.6);
    EXPECT_EQ(standard.gapDuration(), 2.8);

    struct Case {
        double first, visible, gap;
        double expectedFirst, expectedVisible, expectedGap;
    };
    const Case cases[] = {
        {1, 2, 3, 1, 2, 3},
        {kNaN, kInf, -kInf, 0.7, 1.6, 2.8},  // not finite: the standard value
        {-1, -1, -1, 0, 0.01, 0.01},      // the first delay may be 0, the durations stay positive
        {0, 0, 0, 0, 0.01, 0.01},
        {0, 0.005, 0.02, 0, 0.01, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.visible << " " << c.gap);
        const GlimmetWalkingSpeechTiming timing(c.first, c.visible, c.gap);
        EXPECT_EQ(timing.firstDelay(), c.expectedFirst);
        EXPECT_EQ(timing.visibleDuration(), c.expectedVisible);
        EXPECT_EQ(timing.gapDuration(), c.expectedGap);
    }
}

// A default cadence is disabled, shows nothing and sits on index 0 with the standard timing.
TEST(GlimmetWalkingSpeechCadence, StartsDisabledAndSilent) {
    GlimmetWalkingSpeechCadence cadence;
    EXPECT_FALSE(cadence.isEnabled());
    EXPECT_FALSE(cadence.text());
    EXPECT_EQ(cadence.lineIndex(), 0);
    EXPECT_EQ(cadence.timing(), GlimmetWalkingSpeechTiming::standard());
    // Stepping while disabled must leave the cadence equal to a fresh one, so no time is banked
    // for later.
    cadence.step(10, numbered);  // disabled: nothing happens
    EXPECT_EQ(cadence, GlimmetWalkingSpeechCadence());
}

TEST(GlimmetWalkingSpeechCadence, ShowsClearsAndShowsTheNextLineOnTheStandardTiming) {
    auto cadence = enabledCadence();
    cadence.step(0.6999, numbered);
    EXPECT_FALSE(cadence.text());
    cadence.step(0.0002, numbered);  // 0.7 s of walking
    EXPECT_EQ(cadence.text(), "line 0");
    EXPECT_EQ(cadence.lineIndex(), 1);
    cadence.step(1.5999, numbered);
    EXPECT_EQ(cadence.text(), "line 0");
    cadence.step(0.0002, numbered);  // 1.6 s later
    EXPECT_FALSE(cadence.text());
    cadence.step(2.7999, numbered);
    EXPECT_FALSE(cadence.text());
    cadence.step(0.0002, numbered);  // 2.8 s after that
    EXPECT_EQ(cadence.text(), "line 1");
    EXPECT_EQ(cadence.lineIndex(), 2);
}

// At 60 frames a second each change lands on the first frame at or past its threshold, and a
// large step does not skip a phase.
TEST(GlimmetWalkingSpeechCadence, FramesChangeThePhaseOncePerThreshold) {
    // Ten seconds of 1/60 s frames, recording the time of every change in the shown text.
    auto cadence = enabledCadence();
    std::vector<std::pair<double, std::optional<std::string>>> changes;
    double time = 0;
    std::optional<std::string> shown;
    for (int frame = 1; frame <= 60 * 10; ++frame) {
        cadence.step(1.0 / 60, numbered);
        time = frame / 60.0;
        if (cadence.text() != shown) {
            shown = cadence.text();
            changes.emplace_back(time, shown);
        }
    }
    ASSERT_GE(changes.size(), 4u);
    // Cumulative thresholds 0.7, 2.3, 5.1 and 6.7 s; the checks below use the differences between
    // them, one phase at a time.
    const double expected[] = {0.7, 0.7 + 1.6, 0.7 + 1.6 + 2.8, 0.7 + 1.6 + 2.8 + 1.6};
    const std::optional<std::string> texts[] = {"line 0", std::nullopt, "line 1", std::nullopt};
    double previous = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each phase restarts its clock at the frame it begins, so the lateness adds up by a frame at most.
        EXPECT_GE(changes[i].first - previous, expected[i] - (i ? expected[i - 1] : 0) - 1e-9);
        // Each phase is bounded below by its own length minus a 1e-9 float tolerance and above by
        // one frame (1/60 s) more.
        EXPECT_LE(changes[i].first - previous, expected[i] - (i ? expected[i - 1] : 0) + 1.0 / 60 + 1e-9);
        EXPECT_EQ(changes[i].second, texts[i]);
        previous = changes[i].first;
    }

    // A 100 s step moves only into the showing phase, and a second one only ends it, so the excess
    // is not carried into further phases and only one line is used.
    GlimmetWalkingSpeechCadence jumping = enabledCadence();
    jumping.step(100, numbered);
    EXPECT_EQ(jumping.text(), "line 0");
    jumping.step(100, numbered);
    EXPECT_FALSE(jumping.text());
    EXPECT_EQ(jumping.lineIndex(), 1);
}

// Zero, negative zero, negative and non-finite steps must each leave a copy equal to the original.
// Stepping a copy keeps every case starting 0.5 s into the same wait.
TEST(GlimmetWalkingSpeechCadence, BrokenStepsChangeNothing) {
    auto cadence = enabledCadence();
    cadence.step(0.5, numbered);
    for (const double step : {0.0, -0.0, -1.0, kInf, -kInf, kNaN}) {
        SCOPED_TRACE(step);
        auto copy = cadence;
        copy.step(step, numbered);
        EXPECT_EQ(copy, cadence);
    }
    cadence.step(0.2, numbered);
    EXPECT_EQ(cadence.text(), "line 0");  // the 0.5 s before still counted
}

// The index keeps counting across stop(), beginWalking() and a disable/enable, so successive lines
// go 0, 1, 2, 3. Each restart waits out the full first delay again.
TEST(GlimmetWalkingSpeechCadence, LineIndexSurvivesRestartsAndToggles) {
    auto cadence = enabledCadence();
    cadence.step(0.7, numbered);
    ASSERT_EQ(cadence.text(), "line 0");

    cadence.stop();
    EXPECT_FALSE(cadence.text());
    EXPECT_TRUE(cadence.isEnabled());
    EXPECT_EQ(cadence.lineIndex(), 1);
    cadence.step(0.6, numbered);
    EXPECT_FALSE(cadence.text());  // the first delay is waited again
    cadence.step(0.1, numbered);
    EXPECT_EQ(cadence.text(), "line 1");

    cadence.step(0.5, numbered);  // part-way through showing
    cadence.beginWalking();
    EXPECT_FALSE(cadence.text());
    EXPECT_EQ(cadence.elapsed(), 0);
    cadence.step(0.6, numbered);
    EXPECT_FALSE(cadence.text());
    cadence.step(0.1, numbered);
    EXPECT_EQ(cadence.text(), "line 2");

    cadence.setEnabled(false, true);
    EXPECT_FALSE(cadence.isEnabled());
    EXPECT_FALSE(cadence.text());
    // Re-enabled with false as the second argument; the index is still 3 and appears after the
    // full 0.7 s.
    cadence.setEnabled(true, false);
    EXPECT_EQ(cadence.lineIndex(), 3);
    cadence.step(0.7, numbered);
    EXPECT_EQ(cadence.text(), "line 3");
}

TEST(GlimmetWalkingSpeechCadence, SetEnabledActsOnlyOnAChange) {
    GlimmetWalkingSpeechCadence cadence;
    cadence.setEnabled(true, false);  // walking or not, the flag is stored and the wait reset
    EXPECT_TRUE(cadence.isEnabled());
    cadence.step(0.5, numbered);
    const auto midWait = cadence;
    // The flag is already true, so this call must leave the half-waited state untouched.
    cadence.setEnabled(true, true);
    EXPECT_EQ(cadence, midWait);  // same value: nothing resets
    cadence.step(0.2, numbered);
    EXPECT_EQ(cadence.text(), "line 0");
    // Again no change of flag, so the second argument is ignored and the shown line stays.
    cadence.setEnabled(true, false);
    EXPECT_EQ(cadence.text(), "line 0");  // still shown
}

// Fifteen lines l0 to l14; any signed index wraps into range, e.g. 17 gives l2 and -16 gives l14.
TEST(GlimmetWalkingSpeechCopy, LineWrapsBothWays) {
    GlimmetWalkingSpeechCopy copy;
    for (int i = 0; i < 15; ++i) copy.lines.push_back("l" + std::to_string(i));
    struct Case {
        std::int64_t index;
        const char* expected;
    };
    const Case cases[] = {{0, "l0"}, {14, "l14"}, {15, "l0"}, {17, "l2"}, {-1, "l14"}, {-15, "l0"}, {-16, "l14"},
                          {std::numeric_limits<std::int64_t>::min(), "l7"}};  // -2^63 mod 15 is 7
    for (const auto& c : cases) EXPECT_EQ(copy.line(c.index), c.expected) << c.index;
    // With no lines, line() returns the ellipsis character rather than indexing an empty list.
    EXPECT_EQ(GlimmetWalkingSpeechCopy{}.line(3), "\u2026");
}
