// The parked stage harness: deploying tears down, a highlight without a shown preview lights nothing on
// screen, hiding only hides, the stagger calibration and the attachment switch.

#include "Characters/KeyboardDuck/KeyboardDuckProductPreviewHost.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageCoordinator.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageHarness.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "KeyboardDuckProductTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace producttest;
using Action = KeyboardDuckStageHarnessAction;
using Phase = CompanionStagePhase;

// Each test builds its own world: one main screen, fake stage art, a shared observation session,
// and a harness whose clock callback reads `clock`, which starts at 50.
struct HarnessWorld {
    testsupport::FakeScreens screens{std::vector<GlimmetScreen>{mainScreen}};
    stagetest::FakeStageArt art;
    std::shared_ptr<KeyboardObservationSession> session = KeyboardObservationSession::make();
    double clock = 50;
    std::unique_ptr<KeyboardDuckStageHarness> harness;

    HarnessWorld() {
        // The widget application is made ready before the harness is built, because the harness
        // owns panels that the tests query.
        testsupport::ensureWidgetApplication();
        // The clock lambda captures `this`, so a test that changes `clock` moves the harness's
        // time. The harness is a member of the world, so it cannot outlive the captured pointer.
        harness = std::make_unique<KeyboardDuckStageHarness>(KeyboardDuckStageHarness::Environment{
            {&screens, [] { return 1.0; }, art.art(), session.get()}, [this] { return clock; }});
    }
    KeyboardDuckStageHarness& h() { return *harness; }
    void perform(Action action) { KeyboardDuckStageHarnessActions::perform(*harness, action); }
    // All five conditions must hold: a coordinator exists, its phase is presented, the stage panel
    // is visible, a preview exists, and the preview's panel is visible. A hidden stage fails this
    // check even while its phase stays presented.
    bool shown() {
        return harness->hasCoordinator() && harness->coordinator().lifecycle().phase() == Phase::presented &&
               harness->coordinator().presenter().isPanelVisible() && harness->duckPreview() &&
               harness->duckPreview()->panel().isPanelVisible();
    }
};

// Turning the geometry overlay on brings the stage up. Deploying must then drop it to absent, hide
// the stage panel, discard the preview and clear the shared session's callback.
TEST(KeyboardDuckStageHarness, DeployingTearsTheStageDown) {
    HarnessWorld w;
    w.perform(Action::toggleDebugGeometry);
    ASSERT_TRUE(w.shown()) << "the geometry overlay shows the stage, hidden or not";
    EXPECT_TRUE(w.h().coordinator().showDebugGeometry);
    // A no-op callback is installed so that a later check can see the teardown clear it, not
    // merely leave it unset.
    w.session->onSampleChanged = [](const KeyboardObservationSample&) {};

    w.perform(Action::deployDemo);
    EXPECT_EQ(w.h().coordinator().lifecycle().phase(), Phase::absent);
    EXPECT_FALSE(w.h().coordinator().presenter().isPanelVisible());
    EXPECT_EQ(w.h().duckPreview(), nullptr);
    EXPECT_FALSE(w.session->onSampleChanged) << "the shared session is torn down with it";

    // A second cycle, with the overlay on again and then teardown-and-redeploy, also ends with the
    // phase absent.
    w.perform(Action::toggleDebugGeometry);
    w.perform(Action::teardownAndRedeploy);
    EXPECT_EQ(w.h().coordinator().lifecycle().phase(), Phase::absent);
}

// Highlighting "a" reaches the coalescer and the light engine, but the stage never presents. The
// view's snapshot stays empty and no preview is made.
TEST(KeyboardDuckStageHarness, AHighlightWithoutAShownPreviewTearsDownAndDrawsNothing) {
    HarnessWorld w;
    w.perform(Action::highlightA);
    EXPECT_TRUE(w.h().coalescer().state().pressedKeyIDs.count(KeyboardKeyID("a")));
    EXPECT_TRUE(w.h().lightEngine().lastSnapshot()[KeyboardKeyID("a")].has_value());
    EXPECT_NE(w.h().coordinator().lifecycle().phase(), Phase::presented);
    EXPECT_FALSE(w.h().coordinator().presenter().isPanelVisible());
    EXPECT_TRUE(w.h().coordinator().presenter().view().snapshot().isEmpty());
    EXPECT_EQ(w.h().duckPreview(), nullptr);
}

// Hiding keeps the phase presented and keeps the preview object. Both panels become invisible, and
// the stage stops taking mouse events.
TEST(KeyboardDuckStageHarness, HidingOnlyHides) {
    HarnessWorld w;
    w.perform(Action::toggleDebugGeometry);
    ASSERT_TRUE(w.shown());
    w.perform(Action::hideDemo);
    EXPECT_EQ(w.h().coordinator().lifecycle().phase(), Phase::presented);
    GlimmetOverlayPanel& stage = w.h().coordinator().presenter().host().panel();
    EXPECT_FALSE(stage.isPanelVisible());
    EXPECT_TRUE(stage.ignoresMouseEvents());
    ASSERT_NE(w.h().duckPreview(), nullptr);
    EXPECT_FALSE(w.h().duckPreview()->panel().isPanelVisible());
}

// The overlay is toggled on and off so the stage is shown without geometry. A highlight of "a" is
// published first, so the calibration is seen replacing an existing lit set.
TEST(KeyboardDuckStageHarness, TheStaggerCalibrationLightsFourKeysInOnePublishOverTheGeometry) {
    HarnessWorld w;
    w.perform(Action::toggleDebugGeometry);
    w.perform(Action::toggleDebugGeometry);  // the overlay off again, the stage still shown
    ASSERT_TRUE(w.shown());
    w.perform(Action::highlightA);
    ASSERT_TRUE(w.h().coordinator().snapshot()[KeyboardKeyID("a")].has_value());

    w.perform(Action::highlightStaggerCalibration);
    ASSERT_TRUE(w.shown());
    const KeyboardPresentationSnapshot& lit = w.h().coordinator().presenter().view().snapshot();
    for (const char* key : {"digit1", "q", "a", "z"}) {
        EXPECT_TRUE(lit[KeyboardKeyID(key)].has_value()) << key;
    }
    // Exactly four lit keys means the earlier "a" highlight is not counted twice and nothing else
    // stays lit.
    EXPECT_EQ(lit.count(), 4u);
    // The calibration turns the geometry overlay back on, both on the coordinator and in the view
    // it drives.
    EXPECT_TRUE(w.h().coordinator().showDebugGeometry);
    EXPECT_TRUE(w.h().coordinator().presenter().view().showsDebugGeometry());
    EXPECT_EQ(w.h().coalescer().state().recentTargetKeyID, KeyboardKeyID("z")) << "struck in order";

    // Clearing empties both what is drawn and the coalescer's pressed set.
    w.perform(Action::clearHighlights);
    EXPECT_TRUE(w.h().coordinator().presenter().view().snapshot().isEmpty());
    EXPECT_TRUE(w.h().coalescer().state().pressedKeyIDs.empty());
}

// Switching to rear also brings the stage up, yet the rear view stays inactive. A second switch
// returns to front with the stage still shown.
TEST(KeyboardDuckStageHarness, TheAttachmentSwitchesBetweenFrontAndRearWithoutTheRearView) {
    HarnessWorld w;
    w.perform(Action::toggleAttachmentMode);
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(w.h().coordinator().attachmentMode, CompanionStageAttachmentMode::rear);
    EXPECT_FALSE(w.h().coordinator().performanceTransient().rearView.isActive);
    w.perform(Action::toggleAttachmentMode);
    EXPECT_EQ(w.h().coordinator().attachmentMode, CompanionStageAttachmentMode::front);
    EXPECT_TRUE(w.shown());
}

}  // namespace
}  // namespace glimmets
