/*
 * Exercises the window controller's lifecycle against the shared host fixture. Creation places and
 * wires a hidden, idle panel; show and putAway move it onto and off the display clock while
 * posting roster-change notifications; teardown unregisters it. Each test sets up the fixture's
 * screens, clock, defaults and notifications, drives the controller through its public calls, and
 * reads those back. Small doubles count companion callbacks and model stow and reset calls.
 * Settings changes are delivered by writing defaults first and then posting the settings
 * notification, since the controller reacts to the notification.
 */
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "Hosting/GlimmetHostCapabilities.h"
#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Counts every roster-change notification. The observer is added in a member initialiser, so it is
// registered before any test body creates a controller, and its token is kept for the fixture's
// life.
struct LifecycleTest : ::testing::Test, HostFixture {
    int rosterChanges = 0;
    GlimmetNotificationCenter::ObserverToken token =
        notifications.addObserver(std::string(glimmetDesktopRosterDidChange), [this](auto, auto) { ++rosterChanges; });
};

// Counts frame writes and put-aways.
struct CountingCompanion : GlimmetHostCompanion {
    int frames = 0;
    int putAways = 0;
    void hostDidApplyFrame(GlimmetWindowController&) override { ++frames; }
    void hostDidPutAway(GlimmetWindowController&) override { ++putAways; }
};

// A model that starts stowed: wakeFromStow clears the flag and resetForPutAway counts calls and
// reports success. The "stower" store id lets tests see whether the controller takes its position
// key from the model.
struct StowingModel : FallingModel, GlimmetStowable, GlimmetPutAwayResettable, GlimmetPositionStoreIdentifying {
    bool stowed = true;
    int resets = 0;
    bool isStowed() const override { return stowed; }
    void wakeFromStow() override { stowed = false; }
    bool resetForPutAway() override {
        ++resets;
        return true;
    }
    std::string positionStoreId() const override { return "stower"; }
};

}  // namespace

TEST_F(LifecycleTest, CreationPlacesTheCreatureOnTheFloorOfTheScreenUnderThePointerHiddenAndIdle) {
    // Two screens, the first left of the origin. The second is made the main screen while the
    // pointer sits at x -500 on the first, which shows that placement follows the pointer rather
    // than the main screen.
    screens.setScreens({{{-1000, 0, 1000, 600}, {-1000, 0, 1000, 600}}, laptopScreen()});
    screens.setMainIndex(1);
    screens.setMouse({-500, 300});
    int registered = 0;
    environment.roster.registerParticipant = [&](GlimmetWindowController&) { ++registered; };
    auto made = make("faller", 30);
    EXPECT_EQ(registered, 1);
    // The expected x is the first screen's centre (-1000 + 500 = -500), less half the 104-wide
    // panel, plus the 30 passed to make: -522.
    EXPECT_EQ(made.controller->panel().frame(), (DesktopRect{-1000 + 500 - 52 + 30, 96, 104, 80}));
    EXPECT_FALSE(made.controller->panel().isPanelVisible());
    EXPECT_FALSE(made.controller->isPhysicsLoopRunning());
    // A hidden creature must not be a display-clock client until it is shown.
    EXPECT_FALSE(clock.contains(*made.controller));
    EXPECT_EQ(made.controller->panel().hostController(), made.controller.get());
    EXPECT_EQ(made.view->glimmetDelegate(), made.controller.get());
}

TEST_F(LifecycleTest, StoreIdComesFromTheCallerTheModelOrDefaultsToTheParatrooper) {
    EXPECT_EQ(make("zira").controller->positionStoreId(), "zira");
    // With no caller id and a model that supplies none, the id falls back to "paratrooper".
    EXPECT_EQ(make(std::nullopt).controller->positionStoreId(), "paratrooper");
    auto stower = GlimmetWindowController::make(std::make_unique<StowingModel>(), std::make_unique<BlockView>(),
                                                std::nullopt, 0, environment);
    EXPECT_EQ(stower->positionStoreId(), "stower");
}

TEST_F(LifecycleTest, ShowAndPutAwayEachAnnounceTheRosterOnce) {
    auto made = make();
    // The raw pointer stays usable after ownership moves to the controller, which keeps the
    // companion alive while the test reads its counters.
    auto* companion = new CountingCompanion;
    made.controller->addCompanion(std::unique_ptr<GlimmetHostCompanion>(companion));
    made.controller->show();
    EXPECT_EQ(rosterChanges, 1);
    EXPECT_TRUE(made.controller->panel().isPanelVisible());
    EXPECT_TRUE(clock.contains(*made.controller));
    made.controller->show();  // again: in front again, announced again, still one clock entry
    EXPECT_EQ(rosterChanges, 2);
    // A second show must not add a second clock client.
    EXPECT_EQ(clock.clientCount(), 1u);
    made.controller->putAway();
    EXPECT_EQ(rosterChanges, 3);
    EXPECT_EQ(companion->putAways, 1);
    EXPECT_FALSE(made.controller->panel().isPanelVisible());
    EXPECT_FALSE(clock.contains(*made.controller));
}

TEST_F(LifecycleTest, SuppressedCreaturesIgnoreShowUntilRestored) {
    auto made = make();
    made.controller->show();
    // Suppression hides the panel but keeps the clock entry, so restoring needs no
    // re-registration. A show while suppressed posts no roster change, so the count stays 1.
    made.controller->suppressInteractionPresentation();
    EXPECT_FALSE(made.controller->panel().isPanelVisible());
    EXPECT_TRUE(clock.contains(*made.controller));
    made.controller->show();
    EXPECT_FALSE(made.controller->panel().isPanelVisible());
    EXPECT_EQ(rosterChanges, 1);
    made.model->airborne = true;
    made.controller->displayClockTick(1.0 / 60);  // a hidden panel is not stepped
    EXPECT_EQ(made.model->steps, 0);
    made.controller->restoreInteractionPresentation();
    EXPECT_TRUE(made.controller->panel().isPanelVisible());
    made.controller->displayClockTick(1.0 / 60);
    // Once restored and visible, the same airborne tick steps the model exactly once.
    EXPECT_EQ(made.model->steps, 1);
}

TEST_F(LifecycleTest, ShowWakesAStowedModelAndPutAwayResetsIt) {
    auto model = std::make_unique<StowingModel>();
    auto* raw = model.get();
    auto controller =
        GlimmetWindowController::make(std::move(model), std::make_unique<BlockView>(), std::nullopt, 0, environment);
    controller->show();
    // show woke the model; putAway below calls resetForPutAway once.
    EXPECT_FALSE(raw->stowed);
    controller->putAway();
    EXPECT_EQ(raw->resets, 1);
    // Stowing again during a frame saves the position and leaves the clock.
    controller->show();
    raw->stowed = true;
    raw->useDefaultActivity = false;  // realtime: steps this very frame
    // The tick is where the controller notices the model was stowed again; the key checked below
    // is built from the model's store id.
    controller->displayClockTick(1.0 / 60);
    EXPECT_FALSE(clock.contains(*controller));
    EXPECT_FALSE(controller->panel().isPanelVisible());
    EXPECT_TRUE(defaults.contains("desktopglimmets.stower.origin.x"));
}

TEST_F(LifecycleTest, RefitKeepsTheHorizontalCentreAndTheFeet) {
    auto made = make();
    const DesktopRect before = made.controller->panel().frame();
    made.view->size = {144, 120};
    // Refitting must keep midX and minY, so a 104×80 panel grown to 144×120 moves its x left by
    // (144 - 104) / 2 = 20 and keeps its bottom edge.
    made.controller->refreshOnscreenSizePreservingBottomCenter();
    const DesktopRect after = made.controller->panel().frame();
    EXPECT_EQ(after.width, 144);
    EXPECT_EQ(after.height, 120);
    EXPECT_EQ(after.midX(), before.midX());
    EXPECT_EQ(after.minY(), before.minY());
}

TEST_F(LifecycleTest, NudgeMovesWithinThePlayfieldAndAZeroNudgeWritesNothing) {
    auto made = make();
    auto* companion = new CountingCompanion;
    made.controller->addCompanion(std::unique_ptr<GlimmetHostCompanion>(companion));
    // A zero nudge must not write a frame, so companions get no hostDidApplyFrame.
    made.controller->nudgeFrame({0, 0});
    EXPECT_EQ(companion->frames, 0);
    made.controller->nudgeFrame({-5000, -5000});
    // A far overshoot is clamped and ends at x 0, y 40, the lowest left corner the fixture's
    // playfield allows.
    EXPECT_EQ(made.controller->panel().frame(), (DesktopRect{0, 40, 104, 80}));
}

TEST_F(LifecycleTest, TeardownLeavesTheClockAndTheRoster) {
    int unregistered = 0;
    environment.roster.unregisterParticipant = [&](GlimmetWindowController&) { ++unregistered; };
    auto made = make();
    made.controller->show();
    // Destroying the only owner runs teardown, which must unregister from the roster and drop the
    // clock client so the clock stops.
    made.controller.reset();
    EXPECT_EQ(unregistered, 1);
    EXPECT_EQ(clock.clientCount(), 0u);
    EXPECT_FALSE(clock.isRunning());
}

TEST_F(LifecycleTest, SettingsChangesReachTheHost) {
    auto made = make();
    made.controller->show();
    EXPECT_TRUE(made.controller->panel().isFloatingLevel());
    // The always-on-top key is written and then the notification posted; the panel leaves the
    // floating level but stays shown.
    defaults.set("desktopglimmets.settings.alwaysOnTop", false);
    notifications.post(GlimmetSettings::didChange);
    EXPECT_FALSE(made.controller->panel().isFloatingLevel());
    EXPECT_TRUE(made.controller->panel().isPanelVisible());
    // Free place switched on: a creature in the air lands where it is and its place is saved.
    made.model->airborne = true;
    defaults.set("desktopglimmets.settings.freePlaceEnabled", true);
    notifications.post(GlimmetSettings::didChange);
    EXPECT_EQ(made.model->lands, 1);
    // The saved y equals the frame's y, so landing wrote the position at once.
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.faller.origin.y"), made.controller->panel().frame().y);
}
