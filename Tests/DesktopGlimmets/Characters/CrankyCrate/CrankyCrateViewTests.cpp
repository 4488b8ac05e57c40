// The Cranky Crate's view: the switch rectangles, the switch press that talks to the model without a
// host, presses elsewhere that drag from 4 points and never click, the renderer choice, redraws only on
// a change, the placeholder's poses and the pixel art's jitter.

#include "Characters/CrankyCrate/CrankyCrateView.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace glimmets {
namespace {

using S = CrankyCrateState;
using viewtest::RecordingHost;

// Counts what it is asked to draw.
struct CountingRenderer : CrankyCrateRenderer {
    mutable int draws = 0;
    void draw(QPainter&, S, CrankyCrateMood, double, bool, const QRectF&) const override { ++draws; }
};

// A left-button event at a point of the view; the pointer (which drags read) is put there too.
void at(QWidget& view, QEvent::Type type, QPointF local) {
    QCursor::setPos(local.toPoint());
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

struct CrankyCrateViewTest : testing::Test {
    void SetUp() override {
        testsupport::ensureWidgetApplication();
        arttest::useShippedBundle();
    }
};

TEST_F(CrankyCrateViewTest, TheSwitchLiesOnThePicturesRightOrOnTheDrawnCratesRightEnd) {
    EXPECT_EQ(CrankyCrateLayout::switchHitRect({0, 0, 104, 80}, true), (DesktopRect{62.4, 32, 37.44, 33.6}));
    EXPECT_EQ(CrankyCrateLayout::switchHitRect({0, 0, 104, 80}, false), (DesktopRect{74, 54, 32, 30}));
    // In the view (y down): 80 − 65.6 from the top.
    const QRectF art = CrankyCrateLayout::switchHitRectInView({104, 80}, true);
    EXPECT_NEAR(art.top(), 14.4, 1e-9);
    EXPECT_NEAR(art.left(), 62.4, 1e-9);
    EXPECT_NEAR(CrankyCrateLayout::switchHitRectInView({104, 80}, false).top(), -4, 1e-9);
}

TEST_F(CrankyCrateViewTest, TheArtRendererOnlyWhenAllElevenPicturesShip) {
    EXPECT_TRUE(CrankyCrateView().usesPixelArt());
    arttest::ShippedBundleWithout without({"crankybox-raccoon-exhausted-collapse"});
    EXPECT_FALSE(CrankyCrateView().usesPixelArt());
}

TEST_F(CrankyCrateViewTest, AClickOnTheSwitchPressesItWithoutAHostAndShowsItAtOnce) {
    CrankyCrateModel crate;
    CrankyCrateView view(std::make_unique<CountingRenderer>());
    view.resize(104, 80);
    const QPointF onSwitch = view.switchRect().center();
    const QPointF onBody(20, 60);
    // Never applied: no model, nothing pressed.
    at(view, QEvent::MouseButtonPress, onSwitch);
    at(view, QEvent::MouseButtonRelease, onSwitch);
    view.applyBehavior(crate);
    // Starts on the switch, ends off it; starts off it, ends on it: nothing.
    at(view, QEvent::MouseButtonPress, onSwitch);
    at(view, QEvent::MouseButtonRelease, onBody);
    at(view, QEvent::MouseButtonPress, onBody);
    at(view, QEvent::MouseButtonRelease, onSwitch);
    EXPECT_EQ(crate.interactionCount(), 0);
    at(view, QEvent::MouseButtonPress, onSwitch);
    at(view, QEvent::MouseButtonRelease, onSwitch);
    EXPECT_EQ(crate.interactionCount(), 1);
    EXPECT_EQ(view.presentation().state, S::emerging) << "shown without waiting for the next frame";
    EXPECT_TRUE(view.presentation().isSwitchOn);
    // During the answer the model refuses; the view shows the model as it is.
    at(view, QEvent::MouseButtonPress, onSwitch);
    at(view, QEvent::MouseButtonRelease, onSwitch);
    EXPECT_EQ(crate.interactionCount(), 1);
}

TEST_F(CrankyCrateViewTest, APressOffTheSwitchDragsFromFourPointsAndNeverClicks) {
    CrankyCrateModel crate;
    CrankyCrateView view(std::make_unique<CountingRenderer>());
    view.resize(104, 80);
    view.applyBehavior(crate);
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    at(view, QEvent::MouseButtonPress, {20, 60});
    at(view, QEvent::MouseMove, {23, 60});
    at(view, QEvent::MouseButtonRelease, {23, 60});
    EXPECT_TRUE(host.calls.empty()) << "a still press sends nothing, not even a click";
    at(view, QEvent::MouseButtonPress, {20, 60});
    at(view, QEvent::MouseMove, {24, 60});
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "began");
    EXPECT_EQ(host.calls[1], "dragged");
    at(view, QEvent::MouseButtonRelease, {24, 60});
    host.calls.clear();
    // A press that begins on the switch never moves the crate.
    const QPointF onSwitch = view.switchRect().center();
    at(view, QEvent::MouseButtonPress, onSwitch);
    at(view, QEvent::MouseMove, onSwitch + QPointF(-30, 10));
    at(view, QEvent::MouseButtonRelease, onSwitch + QPointF(-30, 10));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(crate.interactionCount(), 0);
}

TEST_F(CrankyCrateViewTest, OnlyAChangedStateMoodProgressOrSwitchIsShownAgain) {
    CrankyCrateModel crate;
    CrankyCrateView view(std::make_unique<CountingRenderer>());
    view.applyBehavior(crate);
    const CrankyCrateView::Presentation rested = view.presentation();
    crate.step(0.05);
    view.applyBehavior(crate);
    EXPECT_EQ(view.presentation(), rested);
    crate.pressSwitch();
    crate.step(0.05);
    view.applyBehavior(crate);
    EXPECT_EQ(view.presentation().state, S::emerging);
    EXPECT_NEAR(view.presentation().stateProgress, 0.05 / 0.5175, 1e-12);
    // The view follows whichever crate model it is given.
    CrankyCrateModel other;
    other.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, S::grabbed);
}

TEST_F(CrankyCrateViewTest, ThePlaceholderPosesTheRaccoonByStateMoodAndProgress) {
    using R = PlaceholderCrankyCrateRenderer;
    const auto happy = CrankyCrateMood::happy;
    EXPECT_EQ(R::pose(S::idle, happy, 0.5), R::Pose{});
    // The slam drops the lid from open to closed while the raccoon sinks by a fifth.
    EXPECT_DOUBLE_EQ(R::pose(S::slamming, happy, 0).lidLift, 1);
    EXPECT_DOUBLE_EQ(R::pose(S::slamming, happy, 1).lidLift, 0);
    EXPECT_DOUBLE_EQ(R::pose(S::slamming, happy, 1).rise, 0.8);
    // Eased: e = t²(3 − 2t).
    EXPECT_DOUBLE_EQ(R::pose(S::emerging, happy, 0.5).lidLift, 0.5);
    EXPECT_DOUBLE_EQ(R::pose(S::emerging, happy, 0.5).rise, (0.5 - 0.15) / 0.85);
    EXPECT_DOUBLE_EQ(R::pose(S::peeking, happy, 1).rise, 0.55);
    EXPECT_DOUBLE_EQ(R::pose(S::blinking, CrankyCrateMood::suspicious, 0.2).rise, 0.9);
    EXPECT_DOUBLE_EQ(R::pose(S::blinking, CrankyCrateMood::suspicious, 0.2).eyesShut, 1);
    EXPECT_DOUBLE_EQ(R::pose(S::blinking, happy, 0.5).eyesShut, 0);
    EXPECT_DOUBLE_EQ(R::pose(S::doubleChecking, happy, 0.25).reach, 0.85);
    EXPECT_DOUBLE_EQ(R::pose(S::doubleChecking, happy, 0.75).reach, 0.4 + 0.9 * 0.25);
    EXPECT_DOUBLE_EQ(R::pose(S::bursting, happy, 0.2).lidLift, 0.8);
    EXPECT_DOUBLE_EQ(R::pose(S::collapsing, happy, 0).slide, 1);
    EXPECT_DOUBLE_EQ(R::pose(S::retreating, happy, 2).rise, 0) << "progress clamped to 1";
    EXPECT_DOUBLE_EQ(R::pose(S::growling, happy, 0.3).fist, 1);
}

TEST_F(CrankyCrateViewTest, ThePicturesJitterByTheBeat) {
    using P = PixelArtCrankyCrateRenderer;
    EXPECT_EQ(P::jitter(S::idle, 0.5), QPointF(0, 0));
    EXPECT_NEAR(P::jitter(S::slapping, 1.0 / 16).x(), 2, 1e-9);
    EXPECT_NEAR(P::jitter(S::pinning, 1.0 / 24).x(), 3, 1e-9);
    EXPECT_NEAR(P::jitter(S::headPushing, 0.5).y(), 2, 1e-9);
    EXPECT_NEAR(P::jitter(S::collapsing, 1).y(), -4, 1e-9) << "down by up to 4 points";
    // Every picture is as wide as the 52-pixel canvas (so each fits the panel at 2 points a pixel).
    EXPECT_EQ(P::sharedCanvas().width(), 52);
}

TEST_F(CrankyCrateViewTest, BothRenderersDrawTheCrateInTheirColours) {
    CrankyCrateView art;
    art.resize(104, 80);
    CrankyCrateModel crate;
    art.applyBehavior(crate);
    const QImage drawn = viewtest::render(art);
    // The crate's wood at the bottom middle; nothing above the crate in the closed picture's top row.
    EXPECT_EQ(drawn.pixelColor(52, 67).rgba(), QColor("#9e5e2b").rgba());
    EXPECT_EQ(drawn.pixelColor(52, 1).alpha(), 0);
    CrankyCrateView placeholder(std::make_unique<PlaceholderCrankyCrateRenderer>());
    placeholder.resize(104, 80);
    placeholder.applyBehavior(crate);
    const QImage shapes = viewtest::render(placeholder);
    // The crate front's wood between the planks (y up 30 from the bottom), not the label plate.
    EXPECT_EQ(shapes.pixelColor(8, 80 - 30).rgba(), QColor::fromRgbF(0.62f, 0.37f, 0.17f).rgba());
}

}  // namespace
}  // namespace glimmets
