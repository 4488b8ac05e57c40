// The Screen Walker's view, renderers and floor report: clicks go to the host and a drag begins 4 points
// from the press, what the view shows, the stems by state and surface, the left-facing art mirrored
// while it crawls right, the wiggle, the circle-chain placeholder and the floor reach; the shipped art.

#include "Characters/SurfaceCreatures/ScreenWalkerFloorCompanion.h"
#include "Characters/SurfaceCreatures/ScreenWalkerView.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include "SurfaceCreatureTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using rendertest::boxOf;
using rendertest::paintedBox;
using rendertest::render;
using surfacetest::colourOf;
using testsupport::ensureWidgetApplication;
using State = ScreenWalkerState;

// Reorders the arguments into the aggregate's order: state, phase, wall flag, floor facing.
ScreenWalkerPresentation shown(State state, bool onWall, double floorFacing = 1, double phase = 0) {
    return {state, phase, onWall, floorFacing};
}

// A 3-point move and release is reported as clicked only. A 4-point move upward begins a drag
// whose first point is the press point in desktop coordinates, followed by dragged and released.
TEST(ScreenWalkerView, AClickGoesToTheHostAndADragBeginsFourPointsFromThePress) {
    ensureWidgetApplication();
    ScreenWalkerView view(std::make_unique<PlaceholderScreenWalkerRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    viewtest::send(view, QEvent::MouseMove, QPointF(303, 200));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(303, 200));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 196));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 190));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
}

// A new view shows wiggling on the wall. After the model sees the floor and takes two 0.045 s
// steps, applying it copies floor, facing −1 and phase 0.25. Re-applying the same presentation
// returns false.
TEST(ScreenWalkerView, ItCopiesStatePhaseSurfaceAndFacing) {
    ensureWidgetApplication();
    ScreenWalkerView view(std::make_unique<PlaceholderScreenWalkerRenderer>());
    EXPECT_EQ(view.presentation(), shown(State::wiggling, true)) << "a new walker clings to the screen";
    ScreenWalkerModel walker({}, [] { return 0.1; });
    walker.observeFloor(true);
    walker.step(0.045);  // a step is clamped to 0.05 s
    walker.step(0.045);
    view.applyBehavior(walker);
    EXPECT_EQ(view.presentation().state, State::wiggling);
    EXPECT_FALSE(view.presentation().isOnWall);
    EXPECT_EQ(view.presentation().floorFacing, -1);
    EXPECT_NEAR(view.presentation().wigglePhase, 0.25, 1e-9);
    EXPECT_FALSE(view.apply(view.presentation())) << "an equal presentation does not repaint";
}

// The pixel at 52, 60 tells which stem's flat colour was drawn. A walker wiggling on the wall uses
// the stuck stem; on the floor it uses idle. A missing stem falls back to idle. With no sprites at
// all, the render matches the placeholder renderer's.
TEST(PixelArtScreenWalkerRenderer, EachStateAndSurfaceDrawsItsStemAndAMissingOneShowsIdle) {
    const PixelArtScreenWalkerRenderer renderer(surfacetest::sprites(PixelArtScreenWalkerRenderer::allStems()));
    struct Case {
        ScreenWalkerPresentation presentation;
        const char* stem;
    };
    const Case cases[] = {{shown(State::wiggling, true), "catapiller-stuck"},
                          {shown(State::wiggling, false), "catapiller-idle"},
                          {shown(State::idle, false), "catapiller-idle"},
                          {shown(State::idle, true), "catapiller-idle"},
                          {shown(State::flipping, false), "catapiller-flipping"},
                          {shown(State::grabbed, true), "catapiller-grabbed"},
                          {shown(State::flying, false), "catapiller-flying"}};
    for (const Case& c : cases) {
        EXPECT_EQ(render(renderer, c.presentation, {104, 80}).pixelColor(52, 60), colourOf(c.stem)) << c.stem;
    }
    const PixelArtScreenWalkerRenderer idleOnly(surfacetest::sprites({"catapiller-idle"}));
    EXPECT_EQ(render(idleOnly, shown(State::grabbed, false), {104, 80}).pixelColor(52, 60), colourOf("catapiller-idle"));
    const PixelArtScreenWalkerRenderer none(surfacetest::sprites({}));
    EXPECT_EQ(render(none, shown(State::idle, false), {104, 80}),
              render(PlaceholderScreenWalkerRenderer(), shown(State::idle, false), {104, 80}));
}

TEST(PixelArtScreenWalkerRenderer, TheLeftFacingArtIsMirroredOnlyWhileItFacesRightOnTheFloor) {
    // A picture painted on its left half only: the head end of a caterpillar drawn facing left.
    const PixelArtImageRef headLeft = [] {
        QImage bitmap(52, 40, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 26; ++x) bitmap.setPixelColor(x, y, Qt::red);
        }
        return PixelArtImage::make(bitmap);
    }();
    const PixelArtScreenWalkerRenderer renderer([headLeft](const std::string&) { return headLeft; });
    struct Case {
        ScreenWalkerPresentation presentation;
        bool mirrored;
    };
    // Idle and flipping on the floor are mirrored at facing 1 and 0, but not at −1. Grabbed,
    // flying and any wall state are never mirrored.
    const Case cases[] = {{shown(State::idle, false, 1), true},     {shown(State::idle, false, 0), true},
                          {shown(State::idle, false, -1), false},   {shown(State::flipping, false, 1), true},
                          {shown(State::grabbed, false, 1), false}, {shown(State::flying, false, 1), false},
                          {shown(State::idle, true, 1), false}};
    for (const Case& c : cases) {
        const QRect box = paintedBox(render(renderer, c.presentation, {104, 80}));
        EXPECT_EQ(box.left(), c.mirrored ? 52 : 0) << static_cast<int>(c.presentation.state) << " " << c.presentation.floorFacing;
        EXPECT_EQ(box.bottom(), 79);
    }
}

// The 26 × 20 sprites scale to fill the whole panel. Phase 0.5 leaves the box as at phase 0. Phase
// 0.25 clears the pixel at 52, 78, which shows a lift off the floor. Idle does not move. On the
// wall that pixel stays painted while the image still changes.
TEST(ScreenWalkerRenderers, TheWiggleRocksAndLiftsOnlyWhileCrawling) {
    const PixelArtScreenWalkerRenderer renderer(surfacetest::sprites(PixelArtScreenWalkerRenderer::allStems(), {26, 20}));
    const QImage still = render(renderer, shown(State::wiggling, false, -1, 0), {104, 80});
    EXPECT_EQ(paintedBox(still), QRect(0, 0, 104, 80));
    const QImage half = render(renderer, shown(State::wiggling, false, -1, 0.5), {104, 80});
    EXPECT_EQ(paintedBox(half), paintedBox(still)) << "sin(π) is no wiggle";
    const QImage lifted = render(renderer, shown(State::wiggling, false, -1, 0.25), {104, 80});
    EXPECT_EQ(qAlpha(still.pixel(52, 78)), 255);
    EXPECT_EQ(qAlpha(lifted.pixel(52, 78)), 0) << "lifted 3 points off the floor at the bottom centre";
    EXPECT_NE(lifted, still);
    const QImage paused = render(renderer, shown(State::idle, false, -1, 0.25), {104, 80});
    EXPECT_EQ(paintedBox(paused), paintedBox(still)) << "no wiggle while pausing";
    const QImage sideways = render(renderer, shown(State::wiggling, true, 1, 0.25), {104, 80});
    EXPECT_EQ(qAlpha(sideways.pixel(52, 78)), 255) << "on the screen it shifts sideways, not up";
    EXPECT_NE(sideways, render(renderer, shown(State::wiggling, true, 1, 0), {104, 80}));
}

// On the floor the chain lies about 102 × 22 with the face at the leading end, right or left by
// facing. On the wall it stands about 22 × 80 with the face at the top.
TEST(PlaceholderScreenWalkerRenderer, ACircleChainAlongTheFloorOrUprightWithAFaceOnItsHead) {
    const PlaceholderScreenWalkerRenderer renderer;
    const QColor face = PlaceholderScreenWalkerRenderer::face();
    const QRect lying = paintedBox(render(renderer, shown(State::idle, false, 1), {104, 80}));
    EXPECT_NEAR(lying.width(), 102, 2) << "from the tail circle to the head, cut at the right edge";
    EXPECT_NEAR(lying.height(), 22, 2);
    EXPECT_GT(boxOf(render(renderer, shown(State::idle, false, 1), {104, 80}), face).left(), 80) << "the head leads right";
    EXPECT_LT(boxOf(render(renderer, shown(State::idle, false, -1), {104, 80}), face).right(), 24)
        << "mirrored when it faces left";
    const QRect upright = paintedBox(render(renderer, shown(State::wiggling, true), {104, 80}));
    EXPECT_NEAR(upright.height(), 80, 2);
    EXPECT_NEAR(upright.width(), 22, 2);
    EXPECT_LT(boxOf(render(renderer, shown(State::wiggling, true), {104, 80}), face).bottom(), 24) << "head at the top";
    const QImage held = render(renderer, shown(State::grabbed, false), {104, 80});
    EXPECT_EQ(boxOf(held, PlaceholderScreenWalkerRenderer::darkSegment()).isEmpty(), false);
    // The painted height is about 0.78 × 79 ≈ 61.6 points, within 2.
    EXPECT_NEAR(paintedBox(held).height(), 0.78 * 79, 2) << "squashed while held";
}

TEST(ScreenWalkerFloorCompanion, TheFloorIsWithin24PointsOfTheVisibleBottom) {
    // With the visible bottom at 40, 64 and 16 are exactly 24 away and count as floor, while 64.5
    // and 15 fall outside.
    for (auto [bottom, atFloor] : {std::pair{40.0, true}, std::pair{64.0, true}, std::pair{64.5, false},
                                   std::pair{16.0, true}, std::pair{15.0, false}}) {
        EXPECT_EQ(ScreenWalkerFloorCompanion::isAtFloor(bottom, 40), atFloor) << bottom;
    }
}

// Every stem must ship and decode intact, and the default view must draw with pixel art. The test
// then waits for all background decodes to finish before swapping the shipped bundle for one
// without the flipping stem. With that stem gone, the view falls back to the placeholder renderer.
TEST(ScreenWalkerArt, EveryStemShipsFacingLeftAndTheViewDrawsIt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtScreenWalkerRenderer::allStems()) {
        ASSERT_TRUE(ModulePNG::url(stem)) << stem;
        arttest::expectDecodesIntact(stem);
    }
    EXPECT_NE(dynamic_cast<const PixelArtScreenWalkerRenderer*>(&ScreenWalkerView().renderer()), nullptr);
    arttest::waitForAllBackgroundDecodes();
    arttest::ShippedBundleWithout bundle({"catapiller-flipping"});
    EXPECT_NE(dynamic_cast<const PlaceholderScreenWalkerRenderer*>(&ScreenWalkerView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
