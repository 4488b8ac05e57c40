/*
 * Tests the view the catalogue builds for the Paratrooper, and its host. The catalogue's
 * definition must produce a default-tuned ParatrooperModel and a GlimmetView drawn by pixel art.
 * The view keeps the state of each ParatrooperModel it is given and passes it to its renderer's
 * draw, while a model of another kind only changes the presentation. The host stows the creature
 * after a long idle and wakes it on the next show.
 */
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/Paratrooper/ParatrooperModel.h"
#include "../ShippedArtTestSupport.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "Foundation/PreferencesSuite.h"
#include "ParatrooperRendererTestSupport.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Characters/Paratrooper/GlimmetView.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// A renderer that notes what it was asked to draw.
struct RecordingRenderer : ParatrooperRenderer {
    // Mutable because draw is const; it records every state in call order.
    mutable std::vector<ParatrooperState> drawn;
    void draw(QPainter*, ParatrooperState state, double, const QRectF&) const override { drawn.push_back(state); }
};

// Sizes the view to its preferred size before grabbing, and the grab paints it, which is how the
// recording renderer gets called.
QImage shown(GlimmetView& view) {
    const DesktopSize size = view.preferredSize();
    view.resize(int(size.width), int(size.height));
    return view.grab().toImage();
}

}  // namespace

TEST(ParatrooperView, TheCatalogueMakesTheDesktopParatrooperDrawnByItsPixelArt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const auto definition = GlimmetCatalog::constructibleDefinition("paratrooper");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->defaultXOffset, 0);
    const auto model = definition->makeBehavior();
    auto* paratrooper = dynamic_cast<ParatrooperModel*>(model.get());
    ASSERT_NE(paratrooper, nullptr);
    EXPECT_EQ(paratrooper->tuning(), ParatrooperTuning{});
    const auto made = definition->makeView();
    auto* view = dynamic_cast<GlimmetView*>(made.get());
    ASSERT_NE(view, nullptr);
    // The build ships the Paratrooper's art: the pixel-art renderer draws it for the view's whole life.
    EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(&view->renderer()), nullptr);

    const std::vector<std::string> frames{"paratrooper-idle", "paratrooper-airborne", "parachute"};
    // artColours is built from the same three frames, so a pixel counts as art only if its colour
    // appears in one of them.
    PixelArt::preload(frames);
    const std::set<QRgb> art = arttest::artColours(frames);
    // Alpha is masked off, and y counts up from the bottom row.
    const auto artAt = [&](const QImage& image, int x, int y) {
        return art.contains(paratroopertest::pixelFromBottomLeft(image, x, y).rgb() & 0xffffff);
    };
    view->applyBehavior(*paratrooper);
    // (52, 52) lies near the middle of the 104 × 80 standing view.
    EXPECT_TRUE(artAt(shown(*view), 52, 52)) << "the figure";
    paratrooper->jumpFromPlane();
    view->applyBehavior(*paratrooper);
    // After the jump the view asks for 144 points of height: the 80-high body plus a 64-high strip
    // for the canopy.
    EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 144}));
    const QImage chute = shown(*view);
    EXPECT_EQ(chute.height(), 144);
    // Row 125 from the bottom falls in the top strip, above the 80-high body, where only the
    // canopy is drawn.
    EXPECT_TRUE(artAt(chute, 52, 125)) << "the canopy";
}

TEST(ParatrooperView, KeepsTheModelsStateAndHandsItToItsRenderer) {
    ensureWidgetApplication();
    auto renderer = std::make_unique<RecordingRenderer>();
    // Taken before the move: the view owns the renderer afterwards, and the reference stays valid
    // only while the view lives.
    const RecordingRenderer& recording = *renderer;
    GlimmetView view(std::move(renderer));
    ParatrooperModel model;
    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.state(), ParatrooperState::grabbed);
    shown(view);
    ASSERT_FALSE(recording.drawn.empty());
    EXPECT_EQ(recording.drawn.back(), ParatrooperState::grabbed);

    // Grabbed and idle present alike; the state alone tells them apart.
    model.enterInteractionControlled();
    view.applyBehavior(model);
    EXPECT_EQ(view.state(), ParatrooperState::controlled);

    // Another kind of model changes the presentation only.
    FallingModel other;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), ParatrooperState::controlled);
    EXPECT_TRUE(view.presentation().landing);
}

TEST(ParatrooperHost, StowsAfterALongIdleAndWakesWhenShownAgain) {
    HostFixture fixture;
    auto controller = GlimmetWindowController::make(
        std::make_unique<ParatrooperModel>(ParatrooperTuning{.idleStowDuration = 1}), std::make_unique<GlimmetView>(),
        "paratrooper", 0, fixture.environment);
    auto& model = dynamic_cast<ParatrooperModel&>(controller->behavior());
    controller->show();
    // Idle steps come every 0.1 s and count 0.05 s each: one second of idle takes two on the clock.
    int frames = 0;
    while (controller->panel().isPanelVisible() && frames < 200) {
        controller->displayClockTick(0.05);
        ++frames;
    }
    EXPECT_EQ(model.state(), ParatrooperState::stowed);
    // With idleStowDuration 1 and 0.05 s per tick, the two seconds on the clock come to about 40
    // ticks; the cap of 200 stops the loop if stowing never hides the panel.
    EXPECT_NEAR(frames, 40, 2);
    EXPECT_FALSE(controller->isPhysicsLoopRunning());
    // Stowing writes the origin to the defaults so the creature's place is kept.
    EXPECT_TRUE(fixture.defaults.contains("desktopglimmets.paratrooper.origin.x")) << "its place is kept";

    controller->show();
    EXPECT_EQ(model.state(), ParatrooperState::idle);
    EXPECT_TRUE(controller->panel().isPanelVisible());
    controller->putAway();
}
