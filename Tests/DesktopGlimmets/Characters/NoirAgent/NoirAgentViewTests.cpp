// The Noir Agent's view beyond the walker table: his own blink only while idle, the idle picture while
// walking although each new walk frame repaints, and the grounded layout of his tall panel.

#include "Characters/NoirAgent/NoirAgentView.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../Walker/WalkerTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace glimmets {
namespace {

using namespace walkertest;
using testsupport::ensureWidgetApplication;
using State = WalkerState;

// Counts the repaints it was asked for.
struct CountingRenderer : WalkerRenderer {
    // Points at a counter the test owns; draw is const, so it counts through the pointer.
    int* draws;
    explicit CountingRenderer(int* counter) : draws(counter) {}
    void draw(QPainter&, const WalkerPresentation&, const QRectF&) const override { ++*draws; }
};

// Processes events five times so that repaints queued by an apply have run before the count is
// read.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(NoirAgentView, HisOwnBlinkShutsTheEyesOnlyWhileIdle) {
    ensureWidgetApplication();
    // The blink draws its random value from a source that always returns 0.1, so it shuts within
    // the first 0.2 s.
    NoirAgentView view(std::make_unique<PlaceholderNoirAgentRenderer>(),
                       GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 0.1; }));
    NoirAgentModel model(NoirAgentTuning{}, 1.0);
    view.applyBehavior(model);
    // The first advance shuts the eyes and reports a change.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_TRUE(view.advanceAnimation(0.2)) << "open again after 0.14 s";
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    // Four seconds in steps of 0.2 s while walking never shut the eyes.
    for (int i = 0; i < 20; ++i) {
        view.advanceAnimation(0.2);
        EXPECT_FALSE(view.presentation().eyesClosed);
    }
    // The default blink: shut for 0.14 s after an open spell of 2.8 to 6.5 s.
    NoirAgentView plain(std::make_unique<PlaceholderNoirAgentRenderer>());
    NoirAgentModel idle(NoirAgentTuning{}, 1.0);
    plain.applyBehavior(idle);
    // Steps of 0.01 s measure the open spell, capped at 10 s so a blink that never comes still
    // ends the loop.
    double open = 0;
    while (!plain.presentation().eyesClosed && open < 10) {
        plain.advanceAnimation(0.01);
        open += 0.01;
    }
    // The allowance of 0.011 covers one step of overshoot.
    EXPECT_GE(open, 2.8 - 0.011);
    EXPECT_LE(open, 6.5 + 0.011);
    double shut = 0;
    while (plain.presentation().eyesClosed && shut < 1) {
        plain.advanceAnimation(0.01);
        shut += 0.01;
    }
    EXPECT_NEAR(shut, 0.14, 0.011);
}

TEST(NoirAgentView, WalkingShowsTheIdlePictureYetEveryNewWalkFrameRepaints) {
    ensureWidgetApplication();
    FakeWalkerArt fake;
    PixelArtNoirAgentRenderer renderer(fake.art);
    // Every stem the renderer knows is supplied, so the idle picture below is chosen, not a
    // fallback.
    fake.addAll(renderer.stems().allStems());
    for (int frame : {0, 1, 3}) {
        EXPECT_EQ(renderer.bodyImage(shown(State::walking, 1, false, frame)), fake.frames["noir-agent-idle"]);
    }
    int draws = 0;
    // The view is sized and shown so that a repaint actually calls the counting renderer.
    NoirAgentView view(std::make_unique<CountingRenderer>(&draws));
    view.resize(112, 168);
    view.show();
    NoirAgentModel model(NoirAgentTuning{}, 1.0);
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    settle();
    const int before = draws;
    const int frame = model.walkFrame();
    while (model.walkFrame() == frame) model.step(0.05);
    view.applyBehavior(model);
    settle();
    EXPECT_EQ(view.presentation().walkFrame, model.walkFrame());
    // More draws than before prove the new walk frame repainted even though the image is the same.
    EXPECT_GT(draws, before);
}

TEST(PixelArtNoirAgentRenderer, TheFigureFillsTheLowerPartOfA168PointPanelAndAllOfA160PointOne) {
    ensureWidgetApplication();
    FakeWalkerArt fake;
    PixelArtNoirAgentRenderer renderer(fake.art);
    const QColor body(9, 8, 7);
    // A 40 by 60 image filled with one colour, so the box of that colour is the drawn figure.
    fake.add("noir-agent-idle", {40, 60}, {0, 0, 40, 60}, body);
    const QRect tall = boxOf(render(renderer, shown(State::idle), {112, 168}), body);
    EXPECT_EQ(tall.bottom(), 167);
    // In a 168 point panel the figure is 168 × 70 / 97 ≈ 121.24 points high, stands on row 167 and
    // is centred on x = 56.
    EXPECT_NEAR(tall.height(), 168.0 * 70 / 97, 1.0) << "about 121.24 points";
    EXPECT_NEAR(tall.center().x(), 56, 1.0);
    // In a 160 point panel the figure spans every row, 0 to 159.
    const QRect shorter = boxOf(render(renderer, shown(State::idle), {112, 160}), body);
    EXPECT_EQ(shorter.top(), 0) << "fitted into the whole rectangle";
    EXPECT_EQ(shorter.bottom(), 159);
}

TEST(PlaceholderNoirAgentRenderer, ANearBlackCoatWithAWhiteShirtAndRedEyesOnlyWhileOpen) {
    ensureWidgetApplication();
    PlaceholderNoirAgentRenderer renderer;
    const QImage open = render(renderer, shown(State::idle), {112, 168});
    // The coat: the panel less 28 points at the sides and 8 at the top and bottom.
    EXPECT_EQ(boxOf(open, PlaceholderNoirAgentRenderer::coat()), QRect(28, 8, 56, 152));
    // The shirt is 16 wide and 22 high, ending at row 84, half of the 168 point panel.
    EXPECT_EQ(boxOf(open, PlaceholderNoirAgentRenderer::shirt()), QRect(48, 84 - 22, 16, 22));
    EXPECT_FALSE(boxOf(open, PlaceholderNoirAgentRenderer::eyes()).isEmpty());
    const QImage shut = render(renderer, shown(State::idle, 1, true), {112, 168});
    EXPECT_TRUE(boxOf(shut, PlaceholderNoirAgentRenderer::eyes()).isEmpty());
    // A flying idle figure paints exactly as an idle one does.
    EXPECT_EQ(render(renderer, shown(State::flying), {112, 168}), open) << "the state plays no part";
}

}  // namespace
}  // namespace glimmets
