// Sticky's view and renderers: the press takes hold at once and is never a click, what the view shows
// of its model and of others, the stems with their idle stand-in standing on the floor, the placeholder
// frog's spread feet and lifted pupils; the shipped art.

#include "Characters/SurfaceCreatures/StickyView.h"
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
using surfacetest::colourOf;
using testsupport::ensureWidgetApplication;

// The painter is ended before the conversion so that every draw is in the copy returned; the
// unpremultiplied result lets pixelColor be compared with colourOf directly.
QImage draw(const StickyRenderer& renderer, StickyState state, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Unlike the Starfish there is no threshold: the press alone sends began, and a 1-point move and
// still release end as dragged and released, never as a click.
TEST(StickyView, ThePressTakesHoldAtOnceAndAStillReleaseIsADropNotAClick) {
    ensureWidgetApplication();
    StickyView view(std::make_unique<PlaceholderStickyRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began"}));
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
    viewtest::send(view, QEvent::MouseMove, QPointF(301, 200));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(301, 200));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    // The release hands the host a velocity even though the pointer barely moved.
    ASSERT_TRUE(host.velocity);

    // A view with no host must still clear its press on release, or the later release would reach
    // the host attached afterwards.
    StickyView unhosted(std::make_unique<PlaceholderStickyRenderer>());
    viewtest::send(unhosted, QEvent::MouseButtonPress, QPointF(10, 10));
    viewtest::send(unhosted, QEvent::MouseButtonRelease, QPointF(10, 10));
    unhosted.setGlimmetDelegate(&host);
    host.calls.clear();
    viewtest::send(unhosted, QEvent::MouseButtonRelease, QPointF(10, 10));
    EXPECT_TRUE(host.calls.empty()) << "the press state was cleared without a host";
}

// With its own frog the view shows the frog's state; with any other model it shows only whether
// that model is airborne.
TEST(StickyView, ItShowsTheFrogsStateOrWhetherAnotherCreatureFlies) {
    ensureWidgetApplication();
    StickyView view(std::make_unique<PlaceholderStickyRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    // 22.88 is 0.22 of the 104-point width.
    EXPECT_NEAR(view.contactFrameInsets().right, 22.88, 1e-9);
    StickyModel frog;
    frog.grab();
    view.applyBehavior(frog);
    EXPECT_EQ(view.presentation(), StickyState::grabbed);
    // Applying the state already shown returns false, so nothing is repainted.
    EXPECT_FALSE(view.apply(StickyState::grabbed));
    testsupport::FallingModel other;
    other.airborne = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), StickyState::flying);
    other.airborne = false;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), StickyState::idle);
}

// At scale 4 the 26×10 sprite becomes 104×40 and stands on the floor in rows 40 to 79 rather than
// being centred; pixel (52, 60) lies inside it.
TEST(PixelArtStickyRenderer, EachStateDrawsItsStemStandingOnTheFloorAndMissingOnesFallBack) {
    const PixelArtStickyRenderer renderer(surfacetest::sprites(PixelArtStickyRenderer::allStems(), {26, 10}));
    for (auto [state, stem] : {std::pair{StickyState::idle, "sticky-idle"}, std::pair{StickyState::grabbed, "sticky-grabbed"},
                               std::pair{StickyState::flying, "sticky-flying"}}) {
        const QImage image = draw(renderer, state);
        EXPECT_EQ(paintedBox(image), QRect(0, 40, 104, 40)) << stem;
        EXPECT_EQ(image.pixelColor(52, 60), colourOf(stem)) << stem;
    }
    // With only the idle sprite, a flying frog shows the idle picture.
    const PixelArtStickyRenderer idleOnly(surfacetest::sprites({"sticky-idle"}));
    EXPECT_EQ(draw(idleOnly, StickyState::flying).pixelColor(52, 60), colourOf("sticky-idle"))
        << "a flight frame not decoded yet shows the idle one";
    // With no sprites, the output matches the placeholder frog pixel for pixel.
    const PixelArtStickyRenderer none(surfacetest::sprites({}));
    EXPECT_EQ(draw(none, StickyState::flying), draw(PlaceholderStickyRenderer(), StickyState::flying));
}

TEST(PlaceholderStickyRenderer, FeetSpreadEightInFlightPupilsRiseThreeWhileHeld) {
    const PlaceholderStickyRenderer frog;
    const QColor pad = PlaceholderStickyRenderer::toePad();
    const QRect sitting = boxOf(draw(frog, StickyState::idle), pad);
    const QRect flying = boxOf(draw(frog, StickyState::flying), pad);
    // Flying, the toe-pad box is 16 points wider and keeps the same centre, so each foot spreads
    // 8.
    EXPECT_EQ(sitting.width() + 16, flying.width());
    EXPECT_EQ(sitting.center().x(), flying.center().x());
    // The pupils: unsquashed they are 3 points higher while held; the held frog is also squashed to 0.82.
    const QRect pupils = boxOf(draw(frog, StickyState::idle), Qt::black);
    const QRect held = boxOf(draw(frog, StickyState::grabbed), Qt::black);
    // eyeCentre = 40 + 2.88 + 7.5 = 50.38 points above the bottom; held, the pupils sit at 0.82 ×
    // 53.38 ≈ 43.8.
    const double eyeCentre = 40 + 0.06 * 48 + 7.5;  // y up, from the bottom
    // 80 − y − 0.5 turns the pupils' image row into a height above the bottom edge.
    EXPECT_NEAR(80 - pupils.center().y() - 0.5, eyeCentre, 1);
    EXPECT_NEAR(80 - held.center().y() - 0.5, 0.82 * (eyeCentre + 3), 1);
    EXPECT_FALSE(boxOf(draw(frog, StickyState::idle), PlaceholderStickyRenderer::body()).isEmpty());
}

TEST(StickyArt, EveryStemShipsAndTheViewDrawsIt) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtStickyRenderer::allStems()) {
        ASSERT_TRUE(ModulePNG::url(stem)) << stem;
        arttest::expectDecodesIntact(stem);
        // Every shipped stem's lowest painted row is 39, so the frog stands on the picture's
        // floor.
        EXPECT_EQ(arttest::paintedBox(arttest::fileImage(stem)).bottom(), 39) << stem << " stands on the bottom row";
    }
    EXPECT_NE(dynamic_cast<const PixelArtStickyRenderer*>(&StickyView().renderer()), nullptr);
    arttest::waitForAllBackgroundDecodes();
    // With the flying stem hidden, a new default view uses the placeholder renderer.
    arttest::ShippedBundleWithout bundle({"sticky-flying"});
    EXPECT_NE(dynamic_cast<const PlaceholderStickyRenderer*>(&StickyView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
