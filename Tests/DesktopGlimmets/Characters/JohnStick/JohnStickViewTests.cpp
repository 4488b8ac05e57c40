// JohnStick's view beyond the walker table: his size at the pixel and user scales, the user's size kept
// per species and applied about the panel's bottom centre, the model's own eyes, and his renderers (the
// shared pose canvas in any panel, the flying frame's fallback, the placeholder's eyes).

#include "Characters/JohnStick/JohnStickView.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../Walker/WalkerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace glimmets {
namespace {

using namespace walkertest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using State = WalkerState;

// Wraps the test's preferences in a shared pointer whose deleter does nothing. The view can then
// hold them without owning them, and the suite must outlive the view.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(&defaults, [](PreferencesSuite*) {});
}

// Each view built here reads and writes the same preferences, which lets a second view see what
// the first one stored.
std::unique_ptr<JohnStickView> viewWith(PreferencesSuite& defaults) {
    return std::make_unique<JohnStickView>(std::make_unique<PlaceholderJohnStickRenderer>(), borrowed(defaults));
}

TEST(JohnStickView, HisPanelFollowsThePixelScaleAndTheUsersSize) {
    ensureWidgetApplication();
    struct Case {
        double pixelScale;
        double userScale;
        DesktopSize preferred;
        DesktopSize restoration;
    };
    // The display size of 112 x 168 at the large setting: (140 + 8 x 140 / 104, 168 + 88 x 168 / 80).
    const DesktopSize large{140 + 8.0 * 140 / 104, 168 + 88.0 * 168 / 80};
    // The pixel scale alone changes the preferred size, while the restoration size stays at the
    // plain size times the user's scale. With both, the preferred size is the large size times
    // 1.25.
    for (const Case& c : {Case{1, 1, {112, 168}, {112, 168}}, Case{2, 1, large, {112, 168}},
                          Case{1, 1.25, {140, 210}, {140, 210}}, Case{2, 1.25, large * 1.25, {140, 210}}}) {
        SCOPED_TRACE(testing::Message() << c.pixelScale << " x " << c.userScale);
        InMemoryPreferencesSuite defaults;
        // Both settings are written before the view is built, so the sizes come from these values.
        defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        defaults.set("glimmet.user-display-scale.john-stick", c.userScale);
        const auto view = viewWith(defaults);
        EXPECT_NEAR(view->preferredSize().width, c.preferred.width, 1e-9);
        EXPECT_NEAR(view->preferredSize().height, c.preferred.height, 1e-9);
        EXPECT_NEAR(view->restorationSize().width, c.restoration.width, 1e-9);
        EXPECT_NEAR(view->restorationSize().height, c.restoration.height, 1e-9);
        // The insets follow the preferred size: 0.17 of its height at the top and 0.22 of its
        // width at the left.
        EXPECT_NEAR(view->contactFrameInsets().top, 0.17 * view->preferredSize().height, 1e-9);
        EXPECT_NEAR(view->contactFrameInsets().left, 0.22 * view->preferredSize().width, 1e-9);
    }
    // 140 + 8 x 140 / 104 = 150.77 and 168 + 88 x 168 / 80 = 352.8.
    EXPECT_NEAR(large.width, 150.77, 0.01);
    EXPECT_NEAR(large.height, 352.8, 1e-9);
}

TEST(JohnStickView, TheUsersSizeIsClampedStoredUnderHisKeyAndTinyChangesAreNone) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    const auto view = viewWith(defaults);
    // With nothing stored, he uses the standard resize profile and a scale of 1.
    EXPECT_EQ(view->userResizeProfile(), GlimmetResizeProfile::standard());
    EXPECT_EQ(view->userDisplayScale(), 1);
    // 3 is clamped to 2, and the clamped value is what gets stored under his species key.
    view->setUserDisplayScale(3);
    EXPECT_EQ(view->userDisplayScale(), 2);
    EXPECT_EQ(defaults.doubleValue("glimmet.user-display-scale.john-stick"), 2);
    // After these two calls the scale ends at 0.75, the floor of the clamp.
    view->setUserDisplayScale(2.00005);
    view->setUserDisplayScale(0.1);
    EXPECT_EQ(view->userDisplayScale(), 0.75);
    // A new view reads what the last one stored.
    EXPECT_EQ(viewWith(defaults)->userDisplayScale(), 0.75);
}

TEST(JohnStickView, AResizeWithAHostKeepsThePanelsBottomCentre) {
    // A full host, so a scale change resizes the real panel and not just the view's sizes.
    HostFixture fixture;
    auto made = std::make_unique<JohnStickView>(std::make_unique<PlaceholderJohnStickRenderer>(),
                                                borrowed(fixture.defaults));
    JohnStickView* view = made.get();
    auto host = GlimmetWindowController::make(std::make_unique<JohnStickModel>(), std::move(made),
                                              std::string("john-stick"), 0, fixture.environment);
    host->setPanelOrigin({400, 40});
    const DesktopRect before = host->panel().frame();
    // At scale 1 the panel is his plain 112 wide.
    ASSERT_EQ(before.width, 112);
    view->setUserDisplayScale(1.5);
    const DesktopRect after = host->panel().frame();
    // 1.5 x 112 = 168 and 1.5 x 168 = 252.
    EXPECT_EQ(after.width, 168);
    EXPECT_EQ(after.height, 252);
    // The horizontal centre moves by less than half a point and minY does not change. The panel
    // grows about its bottom centre.
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
}

TEST(JohnStickView, TheEyesAreTheModelsOwnIdleBlinkAndClickBlinkWithoutAClockOfItsOwn) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    const auto view = viewWith(defaults);
    // The view does not tick, so any change in the eyes has to come from the model through
    // applyBehavior.
    EXPECT_EQ(dynamic_cast<GlimmetAnimationTicking*>(view.get()), nullptr);
    // Open for 0.1 s, so one step of 0.05 s twice shuts them.
    JohnStickModel model(JohnStickTuning{}, [] { return 1.0; }, [] { return 0.1; });
    // One step of 0.05 s is not enough to close them.
    model.step(0.05);
    view->applyBehavior(model);
    EXPECT_FALSE(view->presentation().eyesClosed);
    model.step(0.05);
    // The extra 0.01 s step gets past the 0.1 s open time, so the model has closed them before the
    // view is synced.
    model.step(0.01);
    ASSERT_TRUE(model.eyesClosed());
    view->applyBehavior(model);
    // Idle with closed eyes, exactly as the model reports.
    EXPECT_EQ(view->presentation(), shown(State::idle, 1, true));
    for (int i = 0; i < 4; ++i) model.step(0.05);
    view->applyBehavior(model);
    // After four more steps the view still just mirrors the model, whatever state the blink has
    // reached.
    EXPECT_EQ(view->presentation().eyesClosed, model.eyesClosed());
    // The click blink.
    JohnStickModel clicked(JohnStickTuning{}, [] { return 1.0; }, [] { return 100.0; });
    // The click blink closes the eyes straight away, with no step needed.
    ASSERT_TRUE(clicked.beginClickBlink());
    view->applyBehavior(clicked);
    EXPECT_TRUE(view->presentation().eyesClosed);
}

TEST(JohnStickView, WalkingShowsTheSixWalkFramesInTurnOneEvery012Seconds) {
    ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    const auto view = viewWith(defaults);
    JohnStickModel model(JohnStickTuning{}, [] { return 1.0; }, [] { return 100.0; });
    while (model.state() != State::walking) model.step(0.05);
    // The loop stops after 12 frame changes or 60 steps. Steps of 0.04 s make each 0.12 s frame
    // last about three steps.
    std::vector<int> frames;
    // A frame is recorded only when it differs from the last one, so the list holds the order of
    // frames rather than how long each lasted.
    for (int i = 0; i < 60 && frames.size() < 12; ++i) {
        view->applyBehavior(model);
        if (frames.empty() || frames.back() != view->presentation().walkFrame) frames.push_back(view->presentation().walkFrame);
        model.step(0.04);
    }
    ASSERT_EQ(model.state(), State::walking);
    // Two full runs through the six frames, starting at 0.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
    // 12 frames of 0.12 s took 33 steps of 0.04 s at most.
    EXPECT_NEAR(model.walkStateElapsed(), 11 * 0.12, 0.05);
}

TEST(PixelArtJohnStickRenderer, EveryPoseSharesTheIdleCanvasInAnyPanelAndTheIdleFrameAloneChoosesIt) {
    ensureWidgetApplication();
    FakeWalkerArt fake;
    const QColor body(9, 8, 7);
    // Each fake frame is 56 x 84 with a body strip at x = 20, 16 wide. The idle body is full
    // height. The grabbed body starts at y = 42 and is 42 tall.
    fake.add("john-stick-idle", {56, 84}, {20, 0, 16, 84}, body);
    fake.add("john-stick-grabbed", {56, 84}, {20, 42, 16, 42}, body);
    // Only the idle and grabbed frames exist, and pixel art is still chosen.
    EXPECT_NE(dynamic_cast<const PixelArtJohnStickRenderer*>(JohnStickView::chooseRenderer(fake.art).get()), nullptr)
        << "the idle frame alone";
    PixelArtJohnStickRenderer renderer(fake.art);
    // At the user's smallest size (84 x 126) the whole canvas is drawn at 1.5x, nothing cropped.
    EXPECT_EQ(boxOf(render(renderer, shown(State::idle), {84, 126}), body), QRect(30, 0, 24, 126));
    // The grabbed body starts at 42 x 1.5 = 63 and is 63 tall.
    EXPECT_EQ(boxOf(render(renderer, shown(State::grabbed), {84, 126}), body), QRect(30, 63, 24, 63));
    // At scale 1 the grabbed frame keeps the idle frame's scale of 2.
    EXPECT_EQ(boxOf(render(renderer, shown(State::grabbed), {112, 168}), body), QRect(40, 84, 32, 84));
    FakeWalkerArt none;
    // With no art at all, the placeholder is chosen.
    EXPECT_NE(dynamic_cast<const PlaceholderJohnStickRenderer*>(JohnStickView::chooseRenderer(none.art).get()), nullptr);
}

TEST(PlaceholderJohnStickRenderer, FixedSizesOnTheBottomCentreAndShutEyesWhileBlinkingOrLanding) {
    ensureWidgetApplication();
    PlaceholderJohnStickRenderer renderer;
    const QImage idle = render(renderer, shown(State::idle), {112, 168});
    // Body 36 x 72 grown by 2 from 18 points up; head 32 x 40 from 6 points below its top.
    EXPECT_EQ(boxOf(idle, PlaceholderJohnStickRenderer::outline()).bottom(), 167 - 16);
    // The head is 32 x 40, centred at x = 40 in the 112-wide panel, with its top at y = 44.
    EXPECT_EQ(boxOf(idle, PlaceholderJohnStickRenderer::head()), QRect(40, 168 - 124, 32, 40));
    const QImage small = render(renderer, shown(State::idle), {84, 126});
    // In the smaller 84 x 126 panel the head keeps its 32 x 40 size.
    EXPECT_EQ(boxOf(small, PlaceholderJohnStickRenderer::head()).size(), QSize(32, 40)) << "sizes do not follow the panel";
    // Closed eyes change the picture.
    const QImage blinking = render(renderer, shown(State::idle, 1, true), {112, 168});
    EXPECT_NE(blinking, idle);
    const QImage landingOpen = render(renderer, shown(State::landing, 1, false), {112, 168});
    const QImage landingShut = render(renderer, shown(State::landing, 1, true), {112, 168});
    // While landing, the open and closed versions are the same image, and it equals the idle
    // blink.
    EXPECT_EQ(landingOpen, landingShut) << "bars while landing whatever the eyes";
    EXPECT_EQ(landingOpen, blinking) << "the same figure with bars";
}

}  // namespace
}  // namespace glimmets
