// Bytewing on the tiny kaiju walker template: its two actions and their timing, its tuning repair, its
// first facing, and how Stand Still meets an action.

#include "Characters/TinyKaiju/BytewingModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// These values feed invalid times, draws and tuning fields to the code under test.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The random source always returns unit. The default of 0.9 makes the first facing right.
BytewingModel bytewing(double unit = 0.9) {
    return BytewingModel(BytewingTuning(), [unit] { return unit; });
}

TEST(BytewingAction, RowsStemsAndPlaybackDurations) {
    // A raw value must match exactly: "FireBreath" parses to nothing.
    EXPECT_EQ(menuTitle(BytewingAction::wingStretch), "Wing Stretch");
    EXPECT_EQ(menuTitle(BytewingAction::fireBreath), "Fire Breath");
    EXPECT_EQ(frameStems(BytewingAction::wingStretch), std::vector<std::string>{"bytewing-personality-wing-stretch"});
    EXPECT_EQ(frameStems(BytewingAction::fireBreath),
              (std::vector<std::string>{"bytewing-fire-breath-00", "bytewing-fire-breath-01", "bytewing-fire-breath-02",
                                        "bytewing-fire-breath-03", "bytewing-fire-breath-04", "bytewing-fire-breath-05",
                                        "bytewing-fire-breath-06"}));
    EXPECT_NEAR(playbackDuration(BytewingAction::wingStretch), 1.26, 1e-12);
    EXPECT_NEAR(playbackDuration(BytewingAction::fireBreath), 6.91, 1e-12);
    EXPECT_EQ(actionFromRawValue<BytewingAction>("fireBreath"), BytewingAction::fireBreath);
    EXPECT_EQ(actionFromRawValue<BytewingAction>("wingStretch"), BytewingAction::wingStretch);
    EXPECT_EQ(actionFromRawValue<BytewingAction>("FireBreath"), std::nullopt);
    EXPECT_EQ(BytewingActions::manualRoster, allBytewingActions);
}

// From the table, the fire breath changes frame at 1.2, 2.2, 3.0, 3.35, 4.55 and 5.35 s. Negative
// and NaN times show frame 0, and 100 s holds frame 6.
TEST(BytewingAction, TheFireBreathsFramesChangeOnItsDurations) {
    // Just before and just after each change (sums of decimal durations round either way at the change).
    const std::vector<std::pair<double, int>> times = {
        {-1, 0},      {notANumber, 0}, {0, 0},      {1.19, 0},    {1.2001, 1}, {2.19, 1},
        {2.2001, 2},  {2.99, 2},       {3.0001, 3}, {3.34, 3},    {3.3501, 4}, {4.54, 4},
        {4.5501, 5},  {5.34, 5},       {5.3501, 6}, {6.9, 6},     {100, 6},
    };
    for (const auto& [time, expected] : times) EXPECT_EQ(frame(BytewingAction::fireBreath, time), expected) << time;
    // The wing stretch has a single stem, so every time shows frame 0.
    EXPECT_EQ(frame(BytewingAction::wingStretch, 1.2), 0);
}

TEST(BytewingTuning, CatalogueValuesAndRepair) {
    // These are the default tuning values, and cleaning them changes nothing.
    EXPECT_EQ(BytewingTuning{}, (BytewingTuning{.gravity = -1700, .walkSpeed = 18, .idleDuration = 2.2,
                                                .walkDuration = 2.4, .walkFrameDuration = 0.14, .landingDuration = 0.32,
                                                .airDragPerSecond = 0.02}));
    EXPECT_EQ(BytewingTuning{}.cleaned(), BytewingTuning{});
    // Cleaning raises an idle duration of 0.01 to 0.05 and a walk frame duration of 0 to 0.01. It
    // replaces an infinite walk duration with the default 2.4.
    const BytewingTuning repaired =
        BytewingTuning{.idleDuration = 0.01, .walkDuration = infinity, .walkFrameDuration = 0}.cleaned();
    EXPECT_EQ(repaired.idleDuration, 0.05);
    EXPECT_EQ(repaired.walkDuration, 2.4);
    EXPECT_EQ(repaired.walkFrameDuration, 0.01);
    // A NaN idle duration is replaced with the default 2.2, and the constructor applies the same
    // cleaning.
    EXPECT_EQ(BytewingTuning{.idleDuration = notANumber}.cleaned().idleDuration, 2.2);
    EXPECT_EQ(BytewingModel(BytewingTuning{.idleDuration = notANumber}).tuning().idleDuration, 2.2);
    EXPECT_EQ(BytewingTuning::walkFrameCount, 6);
}

TEST(BytewingModel, ADrawOfAHalfFacesRightAndNotANumberLeft) {
    // The facing is right when the draw is at least 0.5. A NaN draw fails that comparison and
    // faces left.
    EXPECT_EQ(bytewing(0.5).facing(), 1);
    EXPECT_EQ(bytewing(0.49).facing(), -1);
    EXPECT_EQ(bytewing(notANumber).facing(), -1);
    int draws = 0;
    BytewingModel counted(BytewingTuning(), [&draws] {
        ++draws;
        return 0.7;
    });
    // The 100 steps cover 5 s, yet the source is asked only once.
    for (int i = 0; i < 100; ++i) counted.step(0.05);
    EXPECT_EQ(draws, 1) << "the source is asked once, for the first facing";
}

TEST(BytewingModel, AClickPlaysTheWingStretchForOnePointTwoSixSeconds) {
    BytewingModel model = bytewing();
    // A click starts the wing stretch. While it runs, neither another click nor a different action
    // can start.
    ASSERT_TRUE(model.reactToClick());
    EXPECT_EQ(model.activeAction(), BytewingAction::wingStretch);
    ASSERT_NE(model.actionAssetStem(), nullptr);
    EXPECT_EQ(*model.actionAssetStem(), "bytewing-personality-wing-stretch");
    EXPECT_FALSE(model.reactToClick()) << "a running action is not restarted";
    EXPECT_FALSE(model.startAction(BytewingAction::fireBreath));
    double elapsed = 0;
    // The 60 Hz loop ends within one frame of the 1.26 s playback, and the 10 s limit stops it if
    // the action never ends.
    while (model.state() == BytewingState::action && elapsed < 10) {
        model.step(1.0 / 60);
        elapsed += 1.0 / 60;
    }
    EXPECT_NEAR(elapsed, 1.26, 1.0 / 60 + 1e-9);
    EXPECT_EQ(model.state(), BytewingState::idle);
}

TEST(BytewingModel, AfterTheFireBreathItRemembersTheActionButShowsNoFrame) {
    BytewingModel model = bytewing();
    ASSERT_TRUE(model.startAction(BytewingAction::fireBreath));
    std::vector<int> frames;
    // Frame changes are recorded in 0.05 s steps, with the loop capped at 140 steps (7 s). All
    // seven frames appear in order.
    for (int i = 0; i < 140 && model.state() == BytewingState::action; ++i) {
        if (frames.empty() || frames.back() != model.actionFrame()) frames.push_back(model.actionFrame());
        model.step(0.05);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(model.state(), BytewingState::idle);
    // After the action ends, activeAction still reports the fire breath, but the frame is 0 and no
    // stem is shown.
    EXPECT_EQ(model.activeAction(), BytewingAction::fireBreath);
    EXPECT_EQ(model.actionFrame(), 0);
    EXPECT_EQ(model.actionAssetStem(), nullptr);
}

TEST(BytewingModel, StandStillDoesNotBlockAnActionButEndsARunningOneAtOnce) {
    // With Stand Still on, an action starts and plays to its end.
    BytewingModel still = bytewing();
    // With Stand Still already on, 20 steps (1.0 s) are still inside the 1.26 s action and 6 more
    // (1.3 s) end it.
    still.setStandStillEnabled(true);
    ASSERT_TRUE(still.startAction(BytewingAction::wingStretch));
    for (int i = 0; i < 20; ++i) still.step(0.05);
    EXPECT_EQ(still.state(), BytewingState::action);
    for (int i = 0; i < 6; ++i) still.step(0.05);
    EXPECT_EQ(still.state(), BytewingState::idle);

    // Switched on during one, it ends it at once.
    BytewingModel running = bytewing();
    ASSERT_TRUE(running.startAction(BytewingAction::fireBreath));
    running.step(0.05);
    // Switching Stand Still on mid-action ends the action at once, with velocity and actionElapsed
    // set to zero.
    running.setStandStillEnabled(true);
    EXPECT_EQ(running.state(), BytewingState::idle);
    EXPECT_EQ(running.velocity(), DesktopPoint{});
    EXPECT_EQ(running.actionElapsed(), 0);
}

TEST(BytewingModel, ActionsStartOnlyFromIdleOrWalking) {
    BytewingModel walker = bytewing();
    while (walker.state() != BytewingState::walking) walker.step(0.05);
    EXPECT_TRUE(walker.startAction(BytewingAction::fireBreath));
    EXPECT_EQ(walker.walkElapsed(), 0);
    BytewingModel thrown = bytewing();
    // A grabbed model and a released, flying one both refuse actions.
    thrown.grab();
    EXPECT_FALSE(thrown.startAction(BytewingAction::fireBreath));
    thrown.release({500, 0});
    EXPECT_FALSE(thrown.startAction(BytewingAction::fireBreath));
    // Hitting a boundary while flying at 500 reverses the speed to -150 and turns the model to
    // face -1. Even after landing it still refuses an action.
    thrown.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(thrown.velocity().x, -150);
    EXPECT_EQ(thrown.facing(), -1);
    thrown.land();
    EXPECT_FALSE(thrown.startAction(BytewingAction::fireBreath));
}

}  // namespace
}  // namespace glimmets
