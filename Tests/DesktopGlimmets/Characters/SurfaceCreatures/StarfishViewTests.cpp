// The Starfish's view and renderers: a click pokes the model itself and shows the mood at once, a drag
// after 4 points from the press, the stem of every state and mood with the idle stand-in, the fitted
// and shaken picture, the placeholder pentagon; the shipped art.

#include "Characters/SurfaceCreatures/StarfishView.h"
#include "Characters/SurfaceCreatures/StickyModel.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "SurfaceCreatureTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace glimmets {
namespace {

using rendertest::boxOf;
using rendertest::paintedBox;
using rendertest::render;
using surfacetest::colourOf;
using testsupport::ensureWidgetApplication;

struct StarfishViewPointer : testing::Test {
    // Declared before the view so that, by member initialisation order, the widget application
    // exists before the view is built; the comma expression makes the call and stores true.
    bool applicationReady = (ensureWidgetApplication(), true);
    StarfishView view{std::make_unique<PlaceholderStarfishRenderer>()};
    viewtest::RecordingHost host;
    StarfishModel model;

    // The pointer moves 3 points from the press, under the 4-point drag threshold, so this press,
    // move and release count as one click.
    void click() {
        viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
        viewtest::send(view, QEvent::MouseMove, QPointF(303, 200));
        viewtest::send(view, QEvent::MouseButtonRelease, QPointF(303, 200));
    }
};

// After three clicks the model has been poked three times and its presentation is suspicious in
// both state and mood with progress 0, read without stepping any frame.
TEST_F(StarfishViewPointer, AClickUnderFourPointsPokesAndShowsTheMoodAtOnce) {
    view.setGlimmetDelegate(&host);
    view.applyBehavior(model);
    // Each click pokes the applied model directly, and the view shows the model's new state in the
    // same call.
    for (int i = 0; i < 3; ++i) click();
    EXPECT_EQ(model.pokeCount(), 3);
    EXPECT_EQ(view.presentation(), (StarfishPresentation{StarfishState::suspicious, StarfishMood::suspicious, 0}))
        << "shown without waiting for a frame";
    EXPECT_TRUE(host.calls.empty()) << "the host hears of no click";
}

// A poke the model refuses leaves the view alone: the grab made on the model below is not shown,
// because the view applies the model only after a poke the model accepts.
TEST_F(StarfishViewPointer, ARefusedPokeDoesNotReapplyTheModel) {
    view.setGlimmetDelegate(&host);
    // Seven pokes bring the model to falling, as the assertion below checks.
    for (int i = 0; i < 7; ++i) model.poke();
    view.applyBehavior(model);
    ASSERT_EQ(view.presentation().state, StarfishState::falling);
    // The model is grabbed but not applied, so only a reapplication would show it.
    model.grab();  // not shown yet
    click();
    EXPECT_EQ(view.presentation().state, StarfishState::falling) << "the refused poke showed nothing new";
    // The click's poke was refused: the count stays at the seven made above.
    EXPECT_EQ(model.pokeCount(), 7);
    EXPECT_TRUE(host.calls.empty());
}

// A drag starts once the pointer is 4 points from the press, and the host is told of the press
// point, not of the point where the threshold was crossed.
TEST_F(StarfishViewPointer, AFourPointDragStartsAtThePressPoint) {
    view.setGlimmetDelegate(&host);
    view.applyBehavior(model);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    // (2, 2) from the press is about 2.83 points away, still under the threshold.
    viewtest::send(view, QEvent::MouseMove, QPointF(302, 202));
    EXPECT_TRUE(host.calls.empty()) << "under 4 points";
    // (0, 4) from the press is exactly 4 points, so began and dragged reach the host together.
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 204));
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    // The first point the host gets is the press point, converted to desktop coordinates.
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 204));
    EXPECT_EQ(host.calls.back(), "released");
    EXPECT_EQ(model.pokeCount(), 0) << "a drag is no poke";
}

// On its panel: the last step of the slide uses it up and still moves the panel, so nothing is lost.
TEST(StarfishOnItsPanel, TheFourthPokeSlidesThePanelTheWhole18Points) {
    // The fixture's now and clock drive the frames by hand in the loop below.
    testsupport::HostFixture fixture;
    auto made = std::make_unique<StarfishModel>(StarfishTuning{});
    // A reference is kept before ownership of the model moves to the controller.
    StarfishModel& model = *made;
    auto host = GlimmetWindowController::make(std::move(made),
                                              std::make_unique<StarfishView>(std::make_unique<PlaceholderStarfishRenderer>()),
                                              std::string("starfish"), 0, fixture.environment);
    host->show();
    host->setPanelOrigin({500, 300});
    // Each of the four pokes must be accepted; the fourth starts the slide.
    for (int poke = 0; poke < 4; ++poke) ASSERT_TRUE(model.poke());
    const DesktopRect before = host->panel().frame();
    // Frames of 45 ms: steps of 4.05 points, the last one 1.8.
    for (int frame = 0; frame < 40; ++frame) {
        fixture.now += 0.045;
        fixture.clock.fireFrame();
    }
    // The panel's y drops by exactly 18, and its x does not change.
    EXPECT_EQ(before.y - host->panel().frame().y, 18);
    EXPECT_EQ(host->panel().frame().x, before.x);
}

// The view's sizes and insets: 13.6 is 0.17 of the 80-point height and 22.88 is 0.22 of the
// 104-point width.
TEST(StarfishView, ItShowsOnlyAStarfishAndRedrawsOnlyOnChange) {
    ensureWidgetApplication();
    StarfishView view(std::make_unique<PlaceholderStarfishRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_FALSE(view.usesUniformPixelScale());
    StarfishModel starfish;
    starfish.poke();
    // One poke and 0.11 s of stepping leave the model blinking, with the progress asserted below.
    starfish.step(0.11);
    view.applyBehavior(starfish);
    EXPECT_EQ(view.presentation().mood, StarfishMood::blinking);
    EXPECT_NEAR(view.presentation().progress, 0.05 / 0.22, 1e-9);
    // apply returns whether the presentation changed; an equal one returns false, so nothing is
    // repainted.
    EXPECT_FALSE(view.apply(view.presentation())) << "an equal presentation does not repaint";
    StickyModel other;
    // A StickyModel is not a StarfishModel, so applying it leaves the presentation as it was.
    other.release({0, 100});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().mood, StarfishMood::blinking) << "another model is ignored";
}

// In the table the mood picks the stem, as the three stuck cases with different moods show, but
// the falling state overrides the furious mood.
TEST(PixelArtStarfishRenderer, EveryMoodAndTheFallDrawTheirStemAndAMissingOneShowsIdle) {
    const auto& stems = PixelArtStarfishRenderer::allStems();
    const PixelArtStarfishRenderer renderer(surfacetest::sprites(stems));
    struct Case {
        StarfishState state;
        StarfishMood mood;
        const char* stem;
    };
    const Case cases[] = {{StarfishState::stuck, StarfishMood::calm, "starfish-idle"},
                          {StarfishState::blinking, StarfishMood::blinking, "starfish-blink"},
                          {StarfishState::stuck, StarfishMood::suspicious, "starfish-suspicious"},
                          {StarfishState::annoyed, StarfishMood::annoyed, "starfish-annoyed"},
                          {StarfishState::stuck, StarfishMood::angry, "starfish-angry"},
                          {StarfishState::grabbed, StarfishMood::furious, "starfish-furious"},
                          {StarfishState::falling, StarfishMood::furious, "starfish-falling"}};
    for (const Case& c : cases) {
        // Each fake sprite is a solid fill in colourOf(stem), so the centre pixel of the 104×80
        // picture tells which stem was drawn.
        EXPECT_EQ(render(renderer, StarfishPresentation{c.state, c.mood, 0}, {104, 80}).pixelColor(52, 40),
                  colourOf(c.stem))
            << c.stem;
    }
    // With only the idle sprite, an angry presentation falls back to the idle picture.
    const PixelArtStarfishRenderer onlyIdle(surfacetest::sprites({"starfish-idle"}));
    EXPECT_EQ(render(onlyIdle, StarfishPresentation{StarfishState::angry, StarfishMood::angry, 0}, {104, 80})
                  .pixelColor(52, 40),
              colourOf("starfish-idle"));
    // With no sprites at all, the placeholder pentagon is drawn, found by its body colour.
    const PixelArtStarfishRenderer none(surfacetest::sprites({}));
    const QImage placeholder = render(none, StarfishPresentation{}, {104, 80});
    EXPECT_FALSE(boxOf(placeholder, PlaceholderStarfishRenderer::body()).isEmpty()) << "the pentagon stands in";
}

// Sprites are 20×20 here; the picture's height sets the scale.
TEST(PixelArtStarfishRenderer, ThePictureIsCentredAtTheGroundedScaleAndTheFuriousOneShakes) {
    const PixelArtStarfishRenderer renderer(surfacetest::sprites(PixelArtStarfishRenderer::allStems(), {20, 20}));
    // At 80/20 = 4 the picture is 80×80, centred at x = (104 − 80) / 2 = 12; at width 208 it sits
    // at (208 − 80) / 2 = 64.
    EXPECT_EQ(paintedBox(render(renderer, StarfishPresentation{}, {104, 80})), QRect(12, 0, 80, 80));
    EXPECT_EQ(paintedBox(render(renderer, StarfishPresentation{}, {208, 80})), QRect(64, 0, 80, 80))
        << "the height sets the scale; centred";
    const QRectF bounds(0, 0, 104, 80);
    const double furthest = 1.0 / 16;  // sin(8π/16) = 1
    // At the furthest progress the shake adds 3 points: 12 + 3 = 15. The mood is furious here
    // while the state is stuck, so the furious mood is enough to shake.
    EXPECT_EQ(PixelArtStarfishRenderer::pictureRect({20, 20}, {StarfishState::stuck, StarfishMood::furious, furthest},
                                                    bounds),
              QRectF(15, 0, 80, 80));
    // At 3/16 the sine is −1, so the picture is 3 points left: 12 − 3 = 9.
    EXPECT_EQ(PixelArtStarfishRenderer::pictureRect({20, 20}, {StarfishState::furious, StarfishMood::furious, 3 * furthest},
                                                    bounds),
              QRectF(9, 0, 80, 80));
    EXPECT_EQ(PixelArtStarfishRenderer::pictureRect({20, 20}, {StarfishState::falling, StarfishMood::furious, furthest},
                                                    bounds),
              QRectF(12, 0, 80, 80))
        << "no shake in the fall";
    // A picture with zero width has no scale, and pictureRect returns the bounds unchanged.
    EXPECT_EQ(PixelArtStarfishRenderer::pictureRect({0, 30}, {}, bounds), bounds) << "an empty picture fills the view";
}

// The pentagon's radius is 0.42 of each axis: 0.84 × 104 × cos 18° ≈ 83 points wide, a flat top at
// 40 − 33.6 × sin 54° ≈ 12.8 and a corner at 40 + 33.6 = 73.6.
TEST(PlaceholderStarfishRenderer, AnOrangePentagonWithEyesThatShutToSlits) {
    const PlaceholderStarfishRenderer renderer;
    const QImage calm = render(renderer, StarfishPresentation{}, {104, 80});
    const QRect body = boxOf(calm, PlaceholderStarfishRenderer::body());
    EXPECT_NEAR(body.width(), 0.84 * 104 * std::cos(18 * std::numbers::pi / 180), 2);
    EXPECT_NEAR(body.top(), 40 - 0.42 * 80 * std::sin(54 * std::numbers::pi / 180), 1.5) << "a flat top";
    EXPECT_NEAR(body.bottom(), 40 + 0.42 * 80, 2) << "a corner at the bottom";
    // Open eyes fill rows 32 to 39; blinking slits keep the 28-point width but only rows 38 and
    // 39, the eyes' bottom two rows.
    const QRect eyes = boxOf(calm, Qt::black);
    EXPECT_EQ(eyes, QRect(38, 32, 28, 8));
    const QRect slits = boxOf(render(renderer, StarfishPresentation{StarfishState::blinking, StarfishMood::blinking, 0},
                                     {104, 80}),
                              Qt::black);
    EXPECT_EQ(slits, QRect(38, 38, 28, 2));
}

// Each shipped stem must have a URL, decode intact, be 52×40 and differ from every other stem in
// its raw pixel bytes.
TEST(StarfishArt, EveryStemShipsAndTheViewDrawsIt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtStarfishRenderer::allStems()) {
        ASSERT_TRUE(ModulePNG::url(stem)) << stem;
        arttest::expectDecodesIntact(stem);
    }
    std::set<QByteArray> pictures;
    for (const auto& stem : PixelArtStarfishRenderer::allStems()) {
        const QImage image = arttest::fileImage(stem);
        EXPECT_EQ(image.size(), QSize(52, 40)) << stem;
        // insert reports false for bytes already in the set, so two stems sharing one picture fail
        // here.
        EXPECT_TRUE(pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second)
            << stem << " is the same picture as another mood";
    }
    // A default-built view picks its own renderer: the pixel-art one while every stem ships.
    EXPECT_NE(dynamic_cast<const PixelArtStarfishRenderer*>(&StarfishView().renderer()), nullptr);
    // The background decodes finish before the bundle is swapped below.
    arttest::waitForAllBackgroundDecodes();
    // With the angry stem hidden for the scope of this object, a new default view falls back to
    // the placeholder renderer.
    arttest::ShippedBundleWithout bundle({"starfish-angry"});
    EXPECT_NE(dynamic_cast<const PlaceholderStarfishRenderer*>(&StarfishView().renderer()), nullptr)
        << "one stem missing: the placeholder for the view's life";
}

}  // namespace
}  // namespace glimmets
