// Bragg's view: its size from the pixel and user scales, the boast it shows (eyes open, its frames),
// a click through the host that boasts at once, the resize kept under its species' key, and its art.

#include "Characters/Bragg/BraggView.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../Walker/WalkerTestSupport.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace walkertest;
using testsupport::HostFixture;

// Uses the aliasing constructor with an empty owner: the pointer refers to defaults but never
// deletes it, so defaults must outlive the view.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

// A blink that opens for 0.1 s, so one frame of 0.2 s shuts the eyes.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 0.1; }); }

// Builds a hosted Bragg on the fixture's defaults with the placeholder renderer, keeping raw
// pointers from before ownership moved into the controller.
struct HostedBragg : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    BraggModel* model = nullptr;
    BraggView* view = nullptr;

    HostedBragg() {
        auto made = std::make_unique<BraggModel>(BraggTuning{}, 1.0);
        auto shown = std::make_unique<BraggView>(borrowed(defaults), std::make_unique<PlaceholderBraggRenderer>());
        model = made.get();
        view = shown.get();
        controller =
            GlimmetWindowController::make(std::move(made), std::move(shown), std::string("bragg"), -93, environment);
    }
};

// The user scale is clamped at 2: 1.25 gives 104 × 80 × 1.25 = 130 × 100, while 9 gives 208 × 160.
TEST(BraggView, SizesFollowThePixelAndUserScales) {
    testsupport::ensureWidgetApplication();
    struct Case {
        double pixelScale;
        double userScale;
        DesktopSize preferred;
    };
    for (const Case& c : {Case{2, 1.25, {175, 210}}, Case{1, 1.25, {130, 100}}, Case{1, 9, {208, 160}}}) {
        // Fresh preferences per case, so no case sees another's settings.
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        defaults.set("glimmet.user-display-scale.bragg", c.userScale);
        BraggView view(borrowed(defaults), std::make_unique<PlaceholderBraggRenderer>());
        EXPECT_EQ(view.preferredSize(), c.preferred) << c.pixelScale << " " << c.userScale;
        // The restoration size is the 104 × 80 base times the user scale only; the pixel scale
        // plays no part in it.
        EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}) * view.userDisplayScale());
        EXPECT_TRUE(view.usesUniformPixelScale());
        // The override is 1.0 whatever pixel scale was stored.
        EXPECT_EQ(view.uniformPixelScaleOverride(), std::optional<double>(1.0));
        EXPECT_EQ(view.userResizeProfile(), GlimmetResizeProfile::standard());
    }
}

// Uses quickBlink, so a single 0.2 s frame shuts the eyes while idle.
TEST(BraggView, ABoastShowsItsFramesWithTheEyesOpen) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    BraggView view(borrowed(defaults), std::make_unique<PlaceholderBraggRenderer>(), quickBlink());
    BraggModel model(BraggTuning{}, 1.0);
    view.applyBehavior(model);
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed) << "idle blinks";
    ASSERT_TRUE(model.beginClickBoast());
    view.applyBehavior(model);
    EXPECT_TRUE(view.presentation().posing);
    EXPECT_EQ(view.presentation().poseFrame, 0);
    EXPECT_FALSE(view.presentation().eyesClosed) << "a boast is no idle";
    // Six steps of 0.05 s, 0.3 s into the boast, reach pose frame 2.
    for (int i = 0; i < 6; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().poseFrame, 2);
    const WalkerPresentation boasting = view.presentation();
    // The first call reports a change and the second none, while the presentation stays equal to
    // the boast's.
    EXPECT_TRUE(view.advanceAnimation(1.0)) << "the held blink opens";
    EXPECT_EQ(view.presentation(), boasting);
    EXPECT_FALSE(view.advanceAnimation(1.0)) << "and stays open while boasting";
    // Another 0.3 s ends the boast and he is back to the idle state.
    for (int i = 0; i < 6; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().posing);
    EXPECT_EQ(view.presentation().state, WalkerState::idle);
}

// Presses go through the controller: a still click of 3 points starts the boast and the view shows
// it before any later frame.
TEST(BraggView, AStillClickThroughTheHostBoastsAndShowsItAtOnce) {
    HostedBragg bragg;
    const QPointF at(400, 300);
    viewtest::send(*bragg.view, QEvent::MouseButtonPress, at);
    viewtest::send(*bragg.view, QEvent::MouseMove, at + QPointF(3, 0));
    viewtest::send(*bragg.view, QEvent::MouseButtonRelease, at + QPointF(3, 0));
    EXPECT_EQ(bragg.model->braggState(), BraggState::boasting);
    EXPECT_TRUE(bragg.view->presentation().posing);
    // A drag of 4 points grabs him instead.
    viewtest::send(*bragg.view, QEvent::MouseButtonPress, at);
    viewtest::send(*bragg.view, QEvent::MouseMove, at + QPointF(4, 0));
    EXPECT_EQ(bragg.model->braggState(), BraggState::grabbed);
    // Ends the drag begun by the 4-point move.
    viewtest::send(*bragg.view, QEvent::MouseButtonRelease, at + QPointF(4, 0));
}

// A requested scale of 3 is clamped to 2 and stored under the Bragg key; the frame grows to 208 ×
// 160 about the same mid x and the same minY.
TEST(BraggView, ResizingClampsStoresUnderItsKeyAndKeepsTheBottomCentre) {
    HostedBragg bragg;
    GlimmetPanel& panel = bragg.controller->panel();
    const DesktopRect before = panel.frame();
    bragg.view->setUserDisplayScale(3);
    EXPECT_EQ(bragg.view->userDisplayScale(), 2);
    EXPECT_EQ(bragg.defaults.doubleValue("glimmet.user-display-scale.bragg"), 2.0);
    const DesktopRect after = panel.frame();
    EXPECT_EQ((DesktopSize{after.width, after.height}), (DesktopSize{208, 160}));
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
    bragg.view->setUserDisplayScale(2.00005);
    // 2.00005 differs from 2 by 0.00005, within the 0.0001 that is ignored.
    EXPECT_EQ(panel.frame(), after) << "a change of 0.0001 or less does nothing";
    bragg.view->setUserDisplayScale(0.5);
    // 0.5 is raised to the lower bound of 0.75 before it is stored.
    EXPECT_EQ(bragg.defaults.doubleValue("glimmet.user-display-scale.bragg"), 0.75);
}

// Each fake stem is drawn in its own colour, so finding a stem's colour in the render shows which
// stem was drawn.
TEST(PixelArtBraggRenderer, TheBoastDrawsItsFrameAndAMissingOneTheIdleFrame) {
    testsupport::ensureWidgetApplication();
    FakeWalkerArt fake;
    const std::vector<std::string> stems = PixelArtBraggRenderer::artStems().allStems();
    EXPECT_EQ(stems.size(), 16u) << "five stills, five boast frames, six walk frames";
    fake.addAll(stems);
    PixelArtBraggRenderer renderer(fake.art);
    WalkerPresentation boasting = shown(WalkerState::idle);
    boasting.posing = true;
    // Pose frames past 4 draw the last boast frame: 9 draws bragg-boast-04.
    for (int frame : {0, 2, 4, 9}) {
        boasting.poseFrame = frame;
        const std::string stem = "bragg-boast-0" + std::to_string(std::min(frame, 4));
        EXPECT_GT(countOf(render(renderer, boasting), FakeWalkerArt::colourOf(stems, stem)), 0) << stem;
    }
    // With frame 9's art not ready and the eyes shut, the renderer falls back to the idle still.
    fake.notReady.insert("bragg-boast-04");
    boasting.eyesClosed = true;
    EXPECT_GT(countOf(render(renderer, boasting), FakeWalkerArt::colourOf(stems, "bragg-idle")), 0);
}

// The body's box is the 104 × 80 bounds less 24 a side and 8 top and bottom: 56 × 64 at (24, 8).
// The band is 6 in from each side, so x = 30 and width 44. Its bottom is 8 + 36 = 44, so its top
// is 44 − 18 = 26.
TEST(PlaceholderBraggRenderer, ARustBodyWithAPaleBandAndEyesOnlyWhenOpen) {
    testsupport::ensureWidgetApplication();
    PlaceholderBraggRenderer renderer;
    const QImage open = render(renderer, shown(WalkerState::idle));
    // The body: the bounds inset by 24 and 8.
    EXPECT_EQ(boxOf(open, PlaceholderBraggRenderer::body()), QRect(24, 8, 56, 64));
    // The band: 6 in from the body's sides, its bottom 36 below the body's top, 18 high.
    EXPECT_EQ(boxOf(open, PlaceholderBraggRenderer::band()), QRect(30, 26, 44, 18));
    EXPECT_GT(countOf(open, Qt::white), 0);
    // The same idle with the eyes shut draws no white, so white marks the open eyes.
    EXPECT_EQ(countOf(render(renderer, shown(WalkerState::idle, 1, true)), Qt::white), 0);
}

}  // namespace
}  // namespace glimmets
