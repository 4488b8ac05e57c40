// The Balloon's view: its size, a press that always drags, the renderer it keeps and what each renderer
// draws inside the grounded bounds.

#include "Characters/Balloon/BalloonView.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::send;

// A fresh model is rising and a grab shows grabbed. A model of another type, a FallingModel, shows
// idle. A press and release at one point report only began and released, never a click.
TEST(BalloonView, Is104By80ShowsItsModelAndEveryPressDragsNeverClicks) {
    ensureWidgetApplication();
    BalloonView view(std::make_unique<PlaceholderBalloonRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    BalloonModel balloon;
    view.applyBehavior(balloon);
    EXPECT_EQ(view.state(), BalloonState::rising);
    balloon.grab();
    view.applyBehavior(balloon);
    EXPECT_EQ(view.state(), BalloonState::grabbed);
    testsupport::FallingModel other;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), BalloonState::idle);

    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {300, 300});
    send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
}

// All three pictures are required. Idle and rising alone do not keep the pixel-art renderer.
TEST(BalloonView, KeepsThePixelArtRendererOnlyWithItsThreePictures) {
    ensureWidgetApplication();
    const auto pixelArt = [](std::set<std::string> present) {
        const auto renderer = BalloonView::chooseRenderer([&](std::span<const std::string> stems) {
            return std::all_of(stems.begin(), stems.end(), [&](const std::string& s) { return present.contains(s); });
        });
        return dynamic_cast<const PixelArtBalloonRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt({"balloon-idle", "balloon-grabbed", "balloon-rising"}));
    EXPECT_FALSE(pixelArt({"balloon-idle", "balloon-rising"})) << "the glimmifier's two alone";
}

// The 32 × 48 pictures are scaled to the grounded bounds. At the design size of 104 × 80 those are
// the whole panel, so the picture is 80 tall, has its bottom at row 79, and is centred at x 52. At
// 208 × 168 they are the lower 70/97, about 121 points, still on the bottom edge.
TEST(PixelArtBalloonRenderer, EachStateItsPictureElseTheIdleOneInTheGroundedBounds) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    const auto paint = [&](const std::string& stem, QColor colour) {
        QImage image(QSize(32, 48), QImage::Format_ARGB32);
        image.fill(colour);
        images[stem] = PixelArtImage::make(image);
    };
    const PixelArtBalloonRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor idle(1, 2, 3), rising(7, 8, 9);
    paint("balloon-idle", idle);
    paint("balloon-rising", rising);
    const auto box = [&](BalloonState state, QColor colour, QSize size = {104, 80}) {
        return rendertest::boxOf(rendertest::render(renderer, state, size), colour);
    };
    const QRect rise = box(BalloonState::rising, rising);
    EXPECT_EQ(rise.bottom(), 79) << "standing on the bottom edge";
    EXPECT_EQ(rise.height(), 80) << "a panel of the design size is the grounded bounds";
    EXPECT_NEAR(rise.center().x(), 52, 1);
    // In an enlarged panel the grounded bounds are its lower 70/97.
    const QRect tall = box(BalloonState::rising, rising, {208, 168});
    EXPECT_EQ(tall.bottom(), 167);
    EXPECT_NEAR(tall.height(), 168 * 70.0 / 97, 1);
    // Grabbed has no picture, so its box matches idle's exactly. With every picture removed, the
    // output equals the placeholder's pixel for pixel.
    EXPECT_EQ(box(BalloonState::grabbed, idle), box(BalloonState::idle, idle)) << "missing: idle";
    images.clear();
    EXPECT_EQ(rendertest::render(renderer, BalloonState::idle, {104, 80}),
              rendertest::render(PlaceholderBalloonRenderer(), BalloonState::idle, {104, 80}));
}

TEST(PlaceholderBalloonRenderer, ARedBodyWithShineAndKnotSquashedWhileGrabbed) {
    ensureWidgetApplication();
    const PlaceholderBalloonRenderer renderer;
    const QImage idle = rendertest::render(renderer, BalloonState::idle, {104, 80});
    const QRect body = rendertest::boxOf(idle, PlaceholderBalloonRenderer::body());
    ASSERT_FALSE(body.isEmpty());
    EXPECT_NEAR(body.center().x(), 52, 1.5);
    EXPECT_FALSE(rendertest::boxOf(idle, PlaceholderBalloonRenderer::knot()).isEmpty());
    const QRect squashed =
        rendertest::boxOf(rendertest::render(renderer, BalloonState::grabbed, {104, 80}), PlaceholderBalloonRenderer::body());
    EXPECT_NEAR(squashed.height(), 0.78 * body.height(), 2);
    EXPECT_GT(squashed.top(), body.top()) << "squashed about the bottom edge";
}

}  // namespace
}  // namespace glimmets
