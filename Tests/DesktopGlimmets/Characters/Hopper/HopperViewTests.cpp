// The Hopper's view and renderers: its size, scaling and contact insets free and carried, the press that
// throws a free Hopper and clicks or drags a carried one, the renderer it keeps, and what each renderer
// draws.

#include "Characters/Hopper/HopperView.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::send;
using State = HopperState;

// Builds a fresh model and drives it into the asked state through its own transitions. Any state
// without a case here, idle or landing, comes back as the fresh model, which is idle. The tests
// that need landing use a FallingModel instead.
HopperModel hopperIn(State state) {
    HopperModel hopper;
    switch (state) {
    case State::grabbed: hopper.grab(); break;
    // The release velocity here only needs to leave the Hopper in the air.
    case State::airborne: hopper.release({0, 300}); break;
    case State::controlled: hopper.enterInteractionControlled(); break;
    default: break;
    }
    return hopper;
}

// Draws nothing and only counts its calls through a pointer to the test's counter. That is why
// `draw` can stay const.
struct CountingRenderer final : HopperRenderer {
    int* draws;
    explicit CountingRenderer(int* counter) : draws(counter) {}
    void draw(QPainter&, State, const QRectF&) const override { ++*draws; }
};

// The default size is the free Hopper's 104 x 80.
QImage render(const HopperRenderer& renderer, State state, QSize size = {104, 80}) {
    return rendertest::render(renderer, state, size);
}

TEST(HopperView, FreeItIs104By80WithNarrowSidesCarriedA32PointBallScaledUniformly) {
    ensureWidgetApplication();
    HopperView view(std::make_unique<PlaceholderHopperRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::nullopt);
    // The top inset is 0.17 x 80 = 13.6. The sides are 22.68, not 0.22 x 104 = 22.88.
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{13.6, 22.68, 0, 22.68})) << "not 0.22 x 104";
    view.applyBehavior(hopperIn(State::controlled));
    EXPECT_EQ(view.state(), State::controlled);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{32, 32}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{32, 32}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    // Carried, the insets follow the 32-point ball: 0.17 x 32 = 5.44 at the top and 0.22 x 32 =
    // 7.04 at each side.
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{5.44, 7.04, 0, 7.04}));
}

TEST(HopperView, ShowsItsModelsStateAnotherModelsFromItsFlagsAndRepaintsOnlyOnAChange) {
    ensureWidgetApplication();
    int draws = 0;
    HopperView view(std::make_unique<CountingRenderer>(&draws));
    view.resize(104, 80);
    view.show();
    // Five passes of the event loop, so any scheduled repaint has run before `draws` is read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    const int before = draws;
    // The same grabbed state is applied twice in a row. Only the first changes anything, so only
    // one repaint is expected.
    view.applyBehavior(hopperIn(State::grabbed));
    view.applyBehavior(hopperIn(State::grabbed));
    settle();
    EXPECT_EQ(view.state(), State::grabbed);
    EXPECT_EQ(draws, before + 1) << "the same state twice is one repaint";
    // A model that is not a HopperModel. The view derives the state from the flags it reports:
    // airborne gives airborne, and on the ground it gives landing.
    testsupport::FallingModel other;
    other.airborne = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::airborne);
    other.airborne = false;  // it reports landing on the ground
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::landing);
    // A model whose presentation is overridden with `{false, false, 1}` is shown as idle.
    struct Resting : testsupport::FallingModel {
        GlimmetPresentation presentation() const override { return {false, false, 1}; }
    } resting;
    view.applyBehavior(resting);
    EXPECT_EQ(view.state(), State::idle);
}

// A press in each case: the state at the press and at the release, the pointer's travel, what the host hears.
TEST(HopperView, AFreePressThrowsAtOnceACarriedOneIsAClickUnderFourPointsAndADragFromThePressBeyond) {
    ensureWidgetApplication();
    struct Case {
        const char* name;
        State atPress;
        State atRelease;
        double travel;
        std::vector<std::string> heard;
    };
    // Each case sets the view's state at the press and again before the release. The last case
    // lets the Hopper be freed between the move and the release. A carried press clicks below 4
    // points of travel and drags from 4 on. Free presses report began and released.
    const std::vector<Case> cases{
        {"idle, still", State::idle, State::idle, 0, {"began", "released"}},
        {"airborne, still", State::airborne, State::airborne, 0, {"began", "released"}},
        {"landing, still", State::landing, State::landing, 0, {"began", "released"}},
        {"carried, 3 points", State::controlled, State::controlled, 3, {"clicked"}},
        {"carried, 4 points", State::controlled, State::controlled, 4, {"began", "dragged", "released"}},
        {"carried, freed mid-press", State::controlled, State::airborne, 2, {"released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HopperView view(std::make_unique<PlaceholderHopperRenderer>());
        RecordingHost host;
        view.setGlimmetDelegate(&host);
        const auto show = [&](State state) {
            if (state == State::landing) {
                const testsupport::FallingModel landing;  // on the ground it reports landing
                view.applyBehavior(landing);
            } else {
                // A fresh model per call, so each state comes straight from hopperIn with no
                // history.
                view.applyBehavior(hopperIn(state));
            }
        };
        show(c.atPress);
        ASSERT_EQ(view.state(), c.atPress);
        send(view, QEvent::MouseButtonPress, {300, 300});
        // The move happens only when the case has travel, so the still cases go straight from
        // press to release.
        if (c.travel > 0) send(view, QEvent::MouseMove, {300 + c.travel, 300});
        // Applied after the move and before the release. In the mid-press case this is what frees
        // the Hopper.
        show(c.atRelease);
        send(view, QEvent::MouseButtonRelease, {300 + c.travel, 300});
        EXPECT_EQ(host.calls, c.heard);
        if (c.heard.front() == "began") {
            // A drag's first point is the press point in desktop coordinates, not where the
            // pointer had moved to.
            EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint({300, 300})) << "from the press point";
        }
        // With no travel the release reports a velocity, and it is zero.
        if (c.travel == 0) {
            ASSERT_TRUE(host.velocity);
            EXPECT_NEAR(host.velocity->x, 0, 1e-9);
            EXPECT_NEAR(host.velocity->y, 0, 1e-9);
        }
    }
}

TEST(HopperView, KeepsThePixelArtRendererOnlyWhenTheFourStatePicturesExist) {
    ensureWidgetApplication();
    // Feeds chooseRenderer a predicate that says whether every asked stem is present. The
    // predicate stops at the first missing one. The result is whether the pixel-art renderer came
    // back.
    const auto pixelArt = [](std::set<std::string> present) {
        const auto renderer = HopperView::chooseRenderer([&](std::span<const std::string> stems) {
            for (const auto& stem : stems) {
                if (!present.contains(stem)) return false;
            }
            return true;
        });
        return dynamic_cast<const PixelArtHopperRenderer*>(renderer.get()) != nullptr;
    };
    // All four free-state pictures are present and no ball picture is. Pixel art is still chosen,
    // so the ball is not part of the check.
    EXPECT_TRUE(pixelArt({"hopper-idle", "hopper-grabbed", "hopper-airborne", "hopper-landing"})) << "the ball is not asked";
    // The ball cannot stand in for the missing landing picture.
    EXPECT_FALSE(pixelArt({"hopper-idle", "hopper-grabbed", "hopper-airborne", "hopper-ball-idle"}));
}

TEST(PixelArtHopperRenderer, EachStateItsPictureElseTheIdleOneGroundedWhenFreeTheWholePanelAsABall) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    // Fills only the left half of each picture. The drawn box then shows both the scale and
    // whether the picture was mirrored.
    const auto paint = [&](const std::string& stem, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), colour);  // its left half
        painter.end();
        images[stem] = PixelArtImage::make(image);
    };
    // Looks up each stem in the map and returns null when it is absent. Erasing from the map later
    // removes a picture the renderer can see.
    PixelArtHopperRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor idle(1, 2, 3), airborne(4, 5, 6), ball(7, 8, 9);
    paint("hopper-idle", {52, 40}, idle);
    paint("hopper-airborne", {52, 40}, airborne);
    paint("hopper-ball-idle", {16, 16}, ball);
    // A 52 x 40 picture in a 104 x 80 panel is drawn at 2x. Its 26-wide left half becomes 52 wide
    // at x = 0, so nothing is flipped.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::idle), idle), QRect(0, 0, 52, 80)) << "never mirrored";
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::airborne), airborne), QRect(0, 0, 52, 80));
    // No grabbed picture is present, so the idle one is drawn.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::grabbed), idle), QRect(0, 0, 52, 80)) << "missing: idle";
    // The 16 x 16 ball fills the 32 x 32 panel at 2x. Its left half covers 16 x 32.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::controlled, {32, 32}), ball), QRect(0, 0, 16, 32));
    // In a tall panel the free Hopper takes the grounded bounds; the ball always the whole rectangle.
    const QRect tall = rendertest::boxOf(render(renderer, State::idle, {208, 168}), idle);
    // In a 208 x 168 panel the idle picture sits on the bottom row, 167, and is about 168 x 70 /
    // 97, roughly 121 pixels tall. The ball still spans all 168.
    EXPECT_EQ(tall.bottom(), 167);
    EXPECT_NEAR(tall.height(), 168.0 * 70 / 97, 1.0);
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::controlled, {208, 168}), ball).height(), 168);
    images.erase("hopper-ball-idle");
    // With the ball gone, a carried Hopper falls back to the idle picture, which also sits on the
    // bottom row, 31.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::controlled, {32, 32}), idle).bottom(), 31) << "the ball missing";
    images.clear();
    // With no pictures at all, the output is pixel for pixel the placeholder's.
    EXPECT_EQ(render(renderer, State::idle), render(PlaceholderHopperRenderer(), State::idle)) << "nothing ready";
}

TEST(PlaceholderHopperRenderer, ATealOvalWhosePupilsLookUpAndThatIsSquashedWhileGrabbed) {
    ensureWidgetApplication();
    const PlaceholderHopperRenderer renderer;
    // Drawn in the default 104 x 80 panel.
    const QImage idle = render(renderer, State::idle);
    // The body: the panel less 10 points at the sides and 8 at the top and bottom.
    // (Ovals rasterise to within a pixel of their rectangle.)
    const QRect body = rendertest::boxOf(idle, PlaceholderHopperRenderer::body());
    // Insets of 10 and 8 put the body's last pixels at 104 - 10 - 1 = 93 and 80 - 8 - 1 = 71.
    EXPECT_NEAR(body.left(), 10, 1);
    EXPECT_NEAR(body.right(), 93, 1);
    EXPECT_NEAR(body.top(), 8, 1);
    EXPECT_NEAR(body.bottom(), 71, 1);
    const QImage grabbed = render(renderer, State::grabbed);
    const QRect squashed = rendertest::boxOf(grabbed, PlaceholderHopperRenderer::body());
    EXPECT_NEAR(squashed.bottom(), body.bottom(), 1) << "squashed about the bottom edge";
    // Grabbed, the body is scaled to 0.82 of its 64-point height, about 52.5 points, while its
    // bottom edge stays put.
    EXPECT_NEAR(squashed.height(), 0.82 * 64, 1.0);
    // Pupils: 3 points higher while grabbed (before the squash, which scales them too).
    const QRect pupilsIdle = rendertest::boxOf(idle, Qt::black);
    const QRect pupilsGrabbed = rendertest::boxOf(grabbed, Qt::black);
    const double idleFromBottom = 80 - pupilsIdle.bottom();
    const double grabbedFromBottom = 80 - pupilsGrabbed.bottom();
    // The pupils rise 3 points and then the squash scales them. For example, pupils 20 points
    // above the bottom end up (20 + 3) x 0.82, about 18.9 points, above it.
    EXPECT_NEAR(grabbedFromBottom, (idleFromBottom + 3) * 0.82, 1.5);
    // Only grabbed squashes. Airborne draws exactly the idle image.
    EXPECT_EQ(render(renderer, State::airborne), idle) << "no squash in the air";
}

}  // namespace
}  // namespace glimmets
