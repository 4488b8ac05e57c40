// Spriggle's view: its sizes and the user's scale under its own key, the clay renderer chosen only when
// "spriggle-idle" ships (smoothly scaled) and the olive oval otherwise, what it shows of its model,
// the click that blinks through the host and the drag from 4 points.

#include "Characters/Spriggle/SpriggleView.h"

#include "Characters/StickFighter/StickFighterModel.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using viewtest::send;
using State = SpriggleState;

std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    // The aliasing constructor with an empty owner gives a shared_ptr that points at defaults but
    // never deletes it; defaults must outlive anything that holds it.
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

struct HostedSpriggle : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    SpriggleModel* model = nullptr;
    SpriggleView* view = nullptr;

    HostedSpriggle() {
        // The model's two function arguments are fixed at 1.0 and 100.0 so its behaviour repeats
        // from run to run.
        auto made = std::make_unique<SpriggleModel>(SpriggleTuning{}, [] { return 1.0; }, [] { return 100.0; });
        auto shown = std::make_unique<SpriggleView>(borrowed(defaults));
        model = made.get();
        view = shown.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), std::string("spriggle"), 164,
                                                   environment);
    }
};

TEST(SpriggleView, SizesFollowThePixelScaleAndTheUserScaleKeptUnderItsOwnKey) {
    testsupport::ensureWidgetApplication();
    struct Case {
        double pixelScale;
        std::optional<double> stored;
        DesktopSize preferred;
        DesktopSize restoration;
    };
    for (const Case& c : {Case{1, std::nullopt, {104, 80}, {104, 80}}, Case{1, 1.25, {130, 100}, {130, 100}},
                          Case{2, 1.0, {140, 168}, {104, 80}}, Case{1, 9.0, {208, 160}, {208, 160}}}) {
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        if (c.stored) defaults.set("glimmet.user-display-scale.spriggle", *c.stored);
        // Another character's key is set in every case and must never be read.
        defaults.set("glimmet.user-display-scale.dumpling", 0.75);
        SpriggleView view(borrowed(defaults));
        EXPECT_EQ(view.preferredSize(), c.preferred) << c.pixelScale << " " << c.stored.value_or(0);
        EXPECT_EQ(view.restorationSize(), c.restoration);
        EXPECT_TRUE(view.usesUniformPixelScale());
        EXPECT_EQ(view.uniformPixelScaleOverride(), std::optional<double>(1.0));
        EXPECT_EQ(view.userResizeProfile(), GlimmetResizeProfile::standard());
    }
}

TEST(SpriggleView, ResizingStoresTheScaleUnderItsKeyAndKeepsTheBottomCentre) {
    HostedSpriggle s;
    GlimmetPanel& panel = s.controller->panel();
    const DesktopRect before = panel.frame();
    ASSERT_EQ((DesktopSize{before.width, before.height}), (DesktopSize{104, 80}));
    // Setting the scale writes it under Spriggle's own key and resizes the panel in place.
    s.view->setUserDisplayScale(1.25);
    EXPECT_EQ(s.defaults.doubleValue("glimmet.user-display-scale.spriggle"), 1.25);
    const DesktopRect after = panel.frame();
    EXPECT_EQ((DesktopSize{after.width, after.height}), (DesktopSize{130, 100}));
    // The width grows about the centre, within half a point, and minY stays put, so the bottom
    // edge does not move.
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
    // 0.1 is held to the 0.75 floor.
    s.view->setUserDisplayScale(0.1);
    EXPECT_EQ(s.view->userDisplayScale(), 0.75);
}

TEST(SpriggleView, TheClayArtIsChosenWhenTheIdleShipsAndDrawnSmoothly) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    const auto renderer = SpriggleView::chooseRenderer();
    const auto* clay = dynamic_cast<const ClaySpriggleRenderer*>(renderer.get());
    ASSERT_NE(clay, nullptr);
    EXPECT_EQ(clay->art().interpolation(), PixelArt::Interpolation::high);

    // Drawn at 1.25 the clay blends its colours: more than the palette's shades reach the screen.
    ASSERT_TRUE(PixelArt::image("spriggle-idle"));
    // 130 × 100 is the 1.25 size, where smooth scaling has to blend neighbouring pixels.
    QImage image(130, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        clay->draw(painter, State::walking, 1, false, QRectF(0, 0, 130, 100));
    }
    std::set<QRgb> colours;
    // Converted from premultiplied so the pixel values can be compared with plain colours; only
    // fully opaque pixels are counted, so the blends with transparent edges do not add colours.
    const QImage drawn = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) == 255) colours.insert(drawn.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 40u) << "nearest-neighbour scaling would show only the palette";
    EXPECT_FALSE(colours.contains(PlaceholderSpriggleRenderer::olive().rgba()));
}

TEST(SpriggleView, WithoutTheIdleImageItDrawsTheOliveOvalForLifeEvenWithOtherPoses) {
    testsupport::ensureWidgetApplication();
    // Only the idle picture is hidden; the other poses still ship, yet the view must still draw
    // the oval.
    arttest::ShippedBundleWithout bundle({"spriggle-idle"});
    ASSERT_TRUE(ModulePNG::url("spriggle-grabbed"));
    InMemoryPreferencesSuite defaults;
    SpriggleView view(borrowed(defaults));
    ASSERT_NE(dynamic_cast<const PlaceholderSpriggleRenderer*>(&view.renderer()), nullptr);
    view.resize(104, 80);
    for (State state : {State::idle, State::grabbed, State::flying}) {
        SpriggleModel model;
        if (state != State::idle) model.grab();
        if (state == State::flying) model.release({});
        view.applyBehavior(model);
        const QImage drawn = viewtest::render(view);
        // The centre pixel is olive in every pose.
        EXPECT_EQ(drawn.pixel(52, 40), PlaceholderSpriggleRenderer::olive().rgba());
        EXPECT_EQ(qAlpha(drawn.pixel(10, 40)), 0) << "inset 18 points from the sides";
        EXPECT_EQ(qAlpha(drawn.pixel(52, 5)), 0) << "inset 12 points from the top";
    }
}

TEST(SpriggleView, ItShowsOnlyASpriggleModelsStateFacingAndEyes) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    SpriggleView view(borrowed(defaults));
    StickFighterModel other(StickFighterInk::red);
    other.grab();
    view.applyBehavior(other);
    // A model of another kind leaves the presentation at its default.
    EXPECT_EQ(view.presentation(), SpriggleView::Presentation{});

    SpriggleModel model(SpriggleTuning{}, [] { return -1.0; }, [] { return 100.0; });
    // Starting a click blink closes the eyes, which the presentation shows with the idle state and
    // facing 1.
    ASSERT_TRUE(model.beginClickBlink());
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (SpriggleView::Presentation{State::idle, 1, true}));
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (SpriggleView::Presentation{State::walking, -1, false}));
}

TEST(SpriggleView, APressReleasedInPlaceIsAClickAndFourPointsBeginADrag) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    SpriggleView view(borrowed(defaults));
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {300, 300});
    // A 3-point move and release is reported only as "clicked".
    send(view, QEvent::MouseMove, {303, 300});
    send(view, QEvent::MouseButtonRelease, {303, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {300, 300});
    // Nothing is sent on the press, unlike the Sleeper, whose drag begins at once.
    EXPECT_TRUE(host.calls.empty()) << "nothing at the press";
    // At 4 points the drag begins, and its first point is the press, not the point where the move
    // crossed the threshold.
    send(view, QEvent::MouseMove, {304, 300});
    send(view, QEvent::MouseButtonRelease, {310, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    EXPECT_EQ(host.points.front(), (DesktopPoint{300, host.points.front().y})) << "the drag begins at the press";
}

TEST(SpriggleView, AClickThroughTheHostShutsItsEyesForABlinkAndASecondIsRefused) {
    HostedSpriggle s;
    send(*s.view, QEvent::MouseButtonPress, {400, 300});
    send(*s.view, QEvent::MouseButtonRelease, {400, 300});
    EXPECT_TRUE(s.model->eyesClosed());
    // The host pushes the new state to the view in the same step, so the closed eyes are visible
    // at once.
    EXPECT_TRUE(s.view->presentation().eyesClosed) << "shown at once";
    const double left = s.model->clickBlinkRemaining();
    send(*s.view, QEvent::MouseButtonPress, {400, 300});
    send(*s.view, QEvent::MouseButtonRelease, {400, 300});
    // A second click during the blink is refused, so the time left is unchanged.
    EXPECT_EQ(s.model->clickBlinkRemaining(), left);
}

TEST(SpriggleView, TheDefaultMenuOffersStandStillAndTheOneAndTwoTimesSizes) {
    HostedSpriggle s;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*s.controller);
    ASSERT_NE(menu, nullptr);
    QAction* size = testsupport::menuItem(*menu, "Size");
    ASSERT_TRUE(size && size->menu());
    QAction* twice = testsupport::menuItem(*size->menu(), "2\u00d7");
    ASSERT_NE(twice, nullptr);
    // The menu's "2×" item sets a user scale of 1.25 and stores it under Spriggle's key.
    twice->trigger();
    EXPECT_EQ(s.view->userDisplayScale(), 1.25);
    EXPECT_EQ(s.defaults.doubleValue("glimmet.user-display-scale.spriggle"), 1.25);
    QAction* standStill = testsupport::menuItem(*menu, "Stand still");
    ASSERT_NE(standStill, nullptr);
    standStill->trigger();
    EXPECT_TRUE(s.model->isStandStillEnabled());
}

}  // namespace
}  // namespace glimmets
