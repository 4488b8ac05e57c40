// The Ball's view: its size free and controlled, the press that drags a free ball at once and clicks or
// drags a controlled one, the renderer it keeps and what each renderer draws.

#include "Characters/Ball/BallView.h"
#include "Runtime/Input/GlimmetPointerSource.h"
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

// Drives a fresh model through its public transitions: grab, release with velocity (0, 300), or
// entering interaction control. Any other state returns the model as constructed.
BallModel ballIn(BallState state) {
    BallModel ball;
    switch (state) {
    case BallState::grabbed: ball.grab(); break;
    case BallState::airborne: ball.release({0, 300}); break;
    case BallState::controlled: ball.enterInteractionControlled(); break;
    default: break;
    }
    return ball;
}

// A free ball is 104 × 80 and not uniformly scaled. Control switches it to 32 × 32 with uniform
// scaling. Applying a model of another type, a FallingModel, makes the view report landing.
TEST(BallView, Is104By80FreeAndA32PointUniformlyScaledBallWhileControlled) {
    ensureWidgetApplication();
    BallView view(std::make_unique<PlaceholderBallRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    view.applyBehavior(ballIn(BallState::controlled));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{32, 32}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    view.applyBehavior(ballIn(BallState::airborne));
    EXPECT_EQ(view.state(), BallState::airborne);
    testsupport::FallingModel other;  // on the ground it reports landing
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), BallState::landing);
}

// Each case uses a fresh view and host. A free ball reports began at the press even without
// movement. A controlled ball reports only a click when it travels 3 points and starts a drag at
// 4, so the threshold lies between the two.
TEST(BallView, AFreeBallDragsAtOnceAControlledOneClicksUnderFourPointsAndDragsFromThePressBeyond) {
    ensureWidgetApplication();
    struct Case {
        const char* name;
        BallState state;
        double travel;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases{
        {"idle, still", BallState::idle, 0, {"began", "released"}},
        {"airborne, 2 points", BallState::airborne, 2, {"began", "dragged", "released"}},
        {"controlled, 3 points", BallState::controlled, 3, {"clicked"}},
        {"controlled, 4 points", BallState::controlled, 4, {"began", "dragged", "released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallView view(std::make_unique<PlaceholderBallRenderer>());
        RecordingHost host;
        view.setGlimmetDelegate(&host);
        view.applyBehavior(ballIn(c.state));
        send(view, QEvent::MouseButtonPress, {300, 300});
        if (c.travel > 0) send(view, QEvent::MouseMove, {300 + c.travel, 300});
        send(view, QEvent::MouseButtonRelease, {300 + c.travel, 300});
        EXPECT_EQ(host.calls, c.heard);
        // Even when the drag starts only after the move, the first reported point is the desktop
        // point of the press, not the point of the move.
        if (c.heard.front() == "began") {
            EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint({300, 300})) << "from the press point";
        }
    }
}

// The checker gets the stems the view asks for and answers for all of them together. Pixel art is
// kept only when all three ball pictures are present.
TEST(BallView, KeepsThePixelArtRendererOnlyWithItsThreePictures) {
    ensureWidgetApplication();
    const auto pixelArt = [](std::set<std::string> present) {
        const auto renderer = BallView::chooseRenderer([&](std::span<const std::string> stems) {
            return std::all_of(stems.begin(), stems.end(), [&](const std::string& s) { return present.contains(s); });
        });
        return dynamic_cast<const PixelArtBallRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt({"ball-idle", "ball-grabbed", "ball-airborne"}));
    EXPECT_FALSE(pixelArt({"ball-idle", "ball-grabbed"}));
}

// The lookup returns nullptr for a missing stem. A 40 × 40 picture fitted into 104 × 80 becomes an
// 80 × 80 square centred at x (104 − 80) / 2 = 12. Landing reuses the airborne picture, and a
// missing grabbed picture falls back to idle. With no pictures at all, the output matches the
// placeholder pixel for pixel.
TEST(PixelArtBallRenderer, EachStateItsPictureElseTheIdleOneFittedIntoTheWholeRectangle) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    const auto paint = [&](const std::string& stem, QColor colour) {
        QImage image(QSize(40, 40), QImage::Format_ARGB32);
        image.fill(colour);
        images[stem] = PixelArtImage::make(image);
    };
    const PixelArtBallRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor idle(1, 2, 3), grabbed(4, 5, 6), airborne(7, 8, 9);
    paint("ball-idle", idle);
    paint("ball-airborne", airborne);
    const auto box = [&](BallState state, QColor colour, QSize size = {104, 80}) {
        return rendertest::boxOf(rendertest::render(renderer, state, size), colour);
    };
    EXPECT_EQ(box(BallState::idle, idle), QRect(12, 0, 80, 80));
    EXPECT_EQ(box(BallState::airborne, airborne), QRect(12, 0, 80, 80));
    EXPECT_EQ(box(BallState::landing, airborne), QRect(12, 0, 80, 80));
    EXPECT_EQ(box(BallState::grabbed, idle), QRect(12, 0, 80, 80)) << "missing: idle";
    EXPECT_EQ(box(BallState::controlled, idle, {32, 32}), QRect(0, 0, 32, 32));
    paint("ball-grabbed", grabbed);
    EXPECT_EQ(box(BallState::grabbed, grabbed), QRect(12, 0, 80, 80));
    images.clear();
    EXPECT_EQ(rendertest::render(renderer, BallState::idle, {104, 80}),
              rendertest::render(PlaceholderBallRenderer(), BallState::idle, {104, 80}))
        << "nothing ready";
}

// The diameter is 80 − 12 = 68, so the disc spans x 18 to 85 and y 6 to 73. Grabbed and landing
// squash it to 0.88 of its height about the bottom, and the 6-point gap scales too: the bottom
// sits near 80 − 5.28 − 1 ≈ 73.7.
TEST(PlaceholderBallRenderer, AnOrangeDiscSixPointsUpSquashedWhileGrabbedAndLanding) {
    ensureWidgetApplication();
    const PlaceholderBallRenderer renderer;
    const QRect idle = rendertest::boxOf(rendertest::render(renderer, BallState::idle, {104, 80}), PlaceholderBallRenderer::body());
    // d = 80 - 12 = 68, centred, its bottom 6 points above the bottom edge (ovals rasterise to within a pixel).
    EXPECT_NEAR(idle.left(), 18, 1);
    EXPECT_NEAR(idle.right(), 85, 1);
    EXPECT_NEAR(idle.bottom(), 73, 1);
    EXPECT_NEAR(idle.top(), 6, 1);
    for (const BallState squashed : {BallState::grabbed, BallState::landing}) {
        const QRect box =
            rendertest::boxOf(rendertest::render(renderer, squashed, {104, 80}), PlaceholderBallRenderer::body());
        EXPECT_NEAR(box.height(), 0.88 * 68, 2);
        EXPECT_NEAR(box.bottom(), 80 - 6 * 0.88 - 1, 1);
    }
}

}  // namespace
}  // namespace glimmets
