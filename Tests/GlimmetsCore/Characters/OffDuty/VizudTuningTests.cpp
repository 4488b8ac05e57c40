/*
 * Checks two things about the Vizud tuning: how cleaned() repairs each kind of field, and the
 * fixed settings that windowPeekAmbientSettings() hands to his peek clock.
 */
#include "Characters/OffDuty/VizudTuning.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(VizudTuning, CleaningRaisesDurationsFloorsStillPartsAndClampsChances) {
    VizudTuning t;
    t.idleDuration = 0;
    t.maximumIdleDuration = nan;
    t.idleStillDuration = -3;
    t.edgeChillStillDuration = inf;
    t.walkFrameDuration = -1;
    t.walkDuration = 12;
    t.maximumWalkDuration = 5;
    t.lawnChairChanceAfterIdle = 1.5;
    t.thermosDrinkChanceAfterIdle = nan;
    t.edgeChillChanceOnWall = -0.2;
    t.initialAmbientDelay = -5;
    t.ambientCooldown = nan;
    t.gravity = nan;
    // Durations below 0.01 are raised to 0.01 and still parts below 0 are floored at 0. NaN or
    // infinite values are replaced (22, 12 and 180 here). A maximum below its minimum is raised to
    // it. Chances are clamped into [0, 1], with NaN becoming 0, and negative delays become 0.
    const VizudTuning c = VizudTuning::cleaned(t);
    EXPECT_EQ(c.idleDuration, 0.01);
    EXPECT_EQ(c.maximumIdleDuration, 22);
    EXPECT_EQ(c.idleStillDuration, 0);
    EXPECT_EQ(c.edgeChillStillDuration, 12);
    EXPECT_EQ(c.walkFrameDuration, 0.01);
    EXPECT_EQ(c.maximumWalkDuration, 12) << "a maximum is raised to its minimum";
    EXPECT_EQ(c.lawnChairChanceAfterIdle, 1);
    EXPECT_EQ(c.thermosDrinkChanceAfterIdle, 0);
    EXPECT_EQ(c.edgeChillChanceOnWall, 0);
    EXPECT_EQ(c.initialAmbientDelay, 0);
    EXPECT_EQ(c.ambientCooldown, 180);
    EXPECT_TRUE(std::isnan(c.gravity)) << "gravity is stored as given";
    // Defaults are already clean, so cleaning them returns an equal value.
    EXPECT_EQ(VizudTuning::cleaned(VizudTuning()), VizudTuning());
}

TEST(VizudTuning, HisPeekClockBlinksOnTopAndSwingsEightFramesWhenHanging) {
    const auto s = VizudTuning::windowPeekAmbientSettings();
    EXPECT_EQ(s.hangInterval, 8);
    EXPECT_EQ(s.hangMaximumInterval, 18);
    EXPECT_EQ(s.blinkInterval, 8);
    EXPECT_EQ(s.blinkMaximumInterval, 18);
    // With no sheet on top or side, the top pose shows only a blink and the side pose shows
    // nothing, as the pose table in the peek clock tests expects.
    EXPECT_FALSE(s.topPlaysSheet);
    EXPECT_FALSE(s.sidePlaysSheet);
    EXPECT_EQ(s.sheetFrameCount, 8);
    EXPECT_EQ(s.sheetFrameDuration, 0.12);
}

}  // namespace
