/*
 * Checks the Guitarist's song-sync helpers. These cover parsing and titles of the string-light and
 * choreography values, the ambient pose slot length, and the calibration clamp and step. They also
 * cover the count-in labels, worked out either from the session phase or from a target time and
 * the clock. Non-finite inputs appear throughout and always give a neutral result: 0, nullopt or
 * the middle slot length.
 */
#include "Characters/Guitarist/GuitaristSongSync.h"
#include "Characters/Guitarist/GuitaristStringLightPreference.h"
#include "GuitaristTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace glimmets {
namespace {

using guitaristtest::inf;
using guitaristtest::notANumber;
using Label = GuitaristSongSyncCountdown::Label;
using Phase = VisualPerformanceSessionPhase;

TEST(GuitaristStringLightPreference, RawValuesAreLowerCaseAndExact) {
    EXPECT_EQ(guitaristStringLightPreferenceFromString("subtle"), GuitaristStringLightPreference::subtle);
    // Parsing is case-exact, so a value that differs only in capitals is refused, unlike the
    // capitalised menu titles.
    EXPECT_EQ(guitaristStringLightPreferenceFromString("Subtle"), std::nullopt);
    EXPECT_EQ(guitaristChoreographyModeFromString("High"), std::nullopt);
    EXPECT_EQ(menuTitle(GuitaristStringLightPreference::subtle), "Subtle");
    EXPECT_EQ(menuTitle(GuitaristChoreographyMode::medium), "Medium");
    EXPECT_DOUBLE_EQ(overlayFraction(GuitaristStringLightPreference::full), 1.0);
    EXPECT_DOUBLE_EQ(overlayFraction(GuitaristStringLightPreference::subtle), 0.35);
    EXPECT_DOUBLE_EQ(overlayFraction(GuitaristStringLightPreference::off), 0.0);
}

TEST(GuitaristAmbientChoreography, SlotLengthFollowsHeadbangIntensity) {
    struct Case {
        bool headbang;
        double intensity;
        double slot;
    };
    // Without headbang every intensity gives 2.4. With headbang, 1 or more gives 0.1 and 0 or less
    // gives 0.58. The 0.5 case fits a straight line between them (0.58 − 0.5 × 0.48 = 0.34), and
    // NaN and infinity land on that same 0.34.
    for (const Case& c : {Case{false, 1, 2.4}, Case{false, notANumber, 2.4}, Case{true, 2, 0.1}, Case{true, 1, 0.1},
                          Case{true, 0, 0.58}, Case{true, -1, 0.58}, Case{true, notANumber, 0.34},
                          Case{true, inf, 0.34}, Case{true, 0.5, 0.34}}) {
        EXPECT_NEAR(GuitaristAmbientChoreography::poseSlotDuration(c.headbang, c.intensity), c.slot, 1e-12)
            << c.headbang << " " << c.intensity;
    }
}

TEST(GuitaristSongSyncCalibration, ClampsToTwoSecondsAndStepsInQuarters) {
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::clamp(2.3), 2);
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::clamp(-2.3), -2);
    // Infinite and NaN inputs do not clamp to an end but fall back to 0.
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::clamp(-inf), 0);
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::clamp(notANumber), 0);
    // An offset moves from the current value by steps of 0.25 and is clamped afterwards: 1.9 +
    // 0.25 = 2.15 becomes 2, and 0 − 3 × 0.25 = −0.75.
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::offset(1.9, 1), 2);
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::offset(0, -3), -0.75);
    EXPECT_DOUBLE_EQ(GuitaristSongSyncCalibration::offset(notANumber, 2), 0);
}

TEST(GuitaristSongSyncCountdown, LabelsFromTheSessionState) {
    struct Case {
        Phase phase;
        std::optional<double> countdown;
        std::optional<double> position;
        std::optional<Label> label;
    };
    const double hold = GuitaristSongSyncCountdown::goHoldDuration;
    for (const Case& c : {
             // While preparing, the remaining countdown picks the label: 2.5 gives three, 2.0
             // gives two, both 1.0 and 0.2 give one, and exactly 0 gives go. A missing or infinite
             // countdown gives nothing.
             Case{Phase::preparing, 2.5, std::nullopt, Label::three},
             Case{Phase::preparing, 2.0, std::nullopt, Label::two},
             Case{Phase::preparing, 1.0, std::nullopt, Label::one},
             Case{Phase::preparing, 0.2, std::nullopt, Label::one},
             Case{Phase::preparing, 0.0, std::nullopt, Label::go},
             Case{Phase::preparing, std::nullopt, std::nullopt, std::nullopt},
             Case{Phase::preparing, inf, std::nullopt, std::nullopt},
             Case{Phase::active, std::nullopt, 0.44, Label::go},
             Case{Phase::active, std::nullopt, 0.45, std::nullopt},
             Case{Phase::active, std::nullopt, std::nullopt, std::nullopt},
             Case{Phase::active, std::nullopt, notANumber, std::nullopt},
             Case{Phase::completed, std::nullopt, 0.1, std::nullopt},
             Case{Phase::idle, 2.5, std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(GuitaristSongSyncCountdown::label(c.phase, c.countdown, c.position, hold), c.label)
            << static_cast<int>(c.phase) << " " << c.countdown.value_or(-99) << " " << c.position.value_or(-99);
    }
}

TEST(GuitaristSongSyncCountdown, LabelsByClockGiveEachBoundaryToTheLaterLabel) {
    struct Case {
        double now;
        std::optional<Label> label;
    };
    for (const Case& c : {Case{7, Label::three}, Case{8, Label::two}, Case{9, Label::one}, Case{10, Label::go},
                          Case{10.3, Label::go}, Case{10.45, std::nullopt}, Case{notANumber, std::nullopt}}) {
        // Here the count-in ends at 10 with a 0.45 s hold. A clock of 7 is three seconds out and
        // shows three, each whole second hands over to the next label exactly on its boundary, and
        // go lasts until 10.45.
        EXPECT_EQ(GuitaristSongSyncCountdown::label(10, c.now, 0.45), c.label) << c.now;
    }
    // A non-finite target time gives no label, just as a NaN clock does.
    EXPECT_EQ(GuitaristSongSyncCountdown::label(inf, 10, 0.45), std::nullopt);
    EXPECT_EQ(GuitaristSongSyncCountdown::displayText(Label::go), "GO");
    EXPECT_EQ(GuitaristSongSyncCountdown::accessibilityText(Label::three), "3");
}

}  // namespace
}  // namespace glimmets
