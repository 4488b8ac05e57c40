// The stick fighters' view: the pose table drawn in the ink without antialiasing (mirrored when facing
// left, the shut eyes where they were), the pose chosen for what the model shows, what it repaints,
// and the press that takes hold at once and tells a running micro-scene.

#include "Characters/Spriggle/SpriggleModel.h"
#include "Characters/StickFighter/StickFighterView.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using Pose = StickFighterPose;
using State = StickFighterState;
using testsupport::HostFixture;
using viewtest::RecordingScenes;
using viewtest::send;

// Every render here uses the 104 × 80 panel, and figure x is measured from its middle column, 52.
constexpr QSize panel(104, 80);
constexpr double midX = 52;

// Builds a presentation field by field for the pose table and the render tests.
WalkerPresentation shown(State state, double facing, bool eyesClosed = false, int walkFrame = 0) {
    WalkerPresentation p;
    p.state = state;
    p.facing = facing;
    p.eyesClosed = eyesClosed;
    p.walkFrame = walkFrame;
    return p;
}

// Whether the ink covers the figure point (x from the middle, y above the floor) or the pixels next to it.
bool inkNear(const QImage& image, QColor ink, double x, double y) {
    // Worked example: x = 8 and y = 39.24 give px = floor(60) = 60 and py = floor(80 − 39.24) =
    // 40. The loops then test pixels 59–60 by 39–40.
    const int px = static_cast<int>(std::floor(midX + x));
    const int py = static_cast<int>(std::floor(panel.height() - y));
    for (int dy = -1; dy <= 0; ++dy) {
        for (int dx = -1; dx <= 0; ++dx) {
            const int ix = px + dx, iy = py + dy;
            // Only pixels inside the image count, and only an exact ink match, so a blended edge
            // pixel does not count.
            if (ix >= 0 && iy >= 0 && ix < image.width() && iy < image.height() && image.pixel(ix, iy) == ink.rgba()) {
                return true;
            }
        }
    }
    return false;
}

struct PoseCase {
    Pose pose;
    WalkerPresentation presentation;
};

// The walk frame picks the pose: frame 0 gives walkPoseA and frame 1 gives walkPoseB.
const std::vector<PoseCase> poseCases = {
    {Pose::standPose, shown(State::idle, 1)},         {Pose::blinkPose, shown(State::idle, 1, true)},
    {Pose::walkPoseA, shown(State::walking, 1, false, 0)}, {Pose::walkPoseB, shown(State::walking, 1, false, 1)},
    {Pose::heldPose, shown(State::grabbed, 1)},       {Pose::flightPose, shown(State::flying, 1)},
    {Pose::landingPose, shown(State::landing, 1)},
};

// Frames 2 and 3 give A and B again. Closed eyes give the blink pose only when idle; walking,
// grabbed, flying and landing keep their own poses.
TEST(StickFighterRenderer, EachStateShowsItsPoseTheWalkByItsFrameAndTheBlinkOnlyIdle) {
    for (const auto& c : poseCases) EXPECT_EQ(StickFighterRenderer::pose(c.presentation), c.pose);
    EXPECT_EQ(StickFighterRenderer::pose(shown(State::walking, 1, true, 2)), Pose::walkPoseA);
    EXPECT_EQ(StickFighterRenderer::pose(shown(State::walking, 1, false, 3)), Pose::walkPoseB);
    for (State state : {State::walking, State::grabbed, State::flying, State::landing}) {
        EXPECT_NE(StickFighterRenderer::pose(shown(state, 1, true)), Pose::blinkPose);
    }
}

TEST(StickFighterRenderer, TheLandingSquashLowersHeadShoulderAndHip) {
    const StickFigure landing = StickFighterRenderer::figure(Pose::landingPose);
    EXPECT_NEAR(landing.headY, 39.24, 1e-9);
    EXPECT_NEAR(landing.shoulderY, 30.32, 1e-9);
    EXPECT_NEAR(landing.hipY, 15.16, 1e-9);
}

// Draws every pose in both inks and both facings. It checks that each non-transparent pixel is
// exactly the ink and that more than 150 are painted. The head ring, shoulders, hips, hands and
// feet must sit at the table's points, with x multiplied by the facing.
TEST(StickFighterRenderer, EveryPoseIsDrawnAtItsPointsInTheInkOnlyAndMirroredWhenFacingLeft) {
    for (StickFighterInk ink : {StickFighterInk::black, StickFighterInk::red}) {
        const QColor colour = StickFighterRenderer::inkColour(ink);
        const StickFighterRenderer renderer(ink);
        for (const auto& c : poseCases) {
            const StickFigure f = StickFighterRenderer::figure(c.pose);
            for (double facing : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << "ink " << static_cast<int>(ink) << " pose "
                                                << static_cast<int>(c.pose) << " facing " << facing);
                WalkerPresentation p = c.presentation;
                p.facing = facing;
                const QImage image = rendertest::render(renderer, p, panel);
                int painted = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb pixel = image.pixel(x, y);
                        // Fully transparent pixels are background. Any other pixel that is not
                        // exactly the ink means antialiasing or a foreign colour.
                        if (qAlpha(pixel) == 0) continue;
                        ++painted;
                        ASSERT_EQ(pixel, colour.rgba()) << "a soft or foreign pixel at " << x << "," << y;
                    }
                }
                EXPECT_GT(painted, 150);
                // The head ring: its top and sides inked, its middle empty (but for shut eyes).
                EXPECT_TRUE(inkNear(image, colour, 0, f.headY + 8));
                EXPECT_TRUE(inkNear(image, colour, 8, f.headY));
                EXPECT_TRUE(inkNear(image, colour, -8, f.headY));
                if (c.pose != Pose::blinkPose) {
                    EXPECT_FALSE(inkNear(image, colour, 0, f.headY));
                }
                // Hands and feet where the table puts them, on the facing's side.
                for (QPointF end : {f.firstHand, f.secondHand, f.firstFoot, f.secondFoot}) {
                    EXPECT_TRUE(inkNear(image, colour, facing * end.x(), end.y())) << end.x() << "," << end.y();
                }
                EXPECT_TRUE(inkNear(image, colour, 0, f.hipY));
                EXPECT_TRUE(inkNear(image, colour, 0, f.shoulderY));
            }
        }
    }
}

// If walkPoseA were symmetric, the mirrored and unmirrored images would match and the facing
// checks below would prove nothing.
TEST(StickFighterRenderer, TheWalkPosesAreNotSymmetricSoTheMirrorShows) {
    const StickFighterRenderer renderer(StickFighterInk::red);
    const QColor colour = StickFighterRenderer::inkColour(StickFighterInk::red);
    // walkPoseA's second foot is at +18, 6; facing left it is at -18 and nothing is at +18.
    const QImage right = rendertest::render(renderer, shown(State::walking, 1), panel);
    const QImage left = rendertest::render(renderer, shown(State::walking, -1), panel);
    EXPECT_TRUE(inkNear(right, colour, 18, 6));
    EXPECT_FALSE(inkNear(right, colour, -18, 6));
    EXPECT_TRUE(inkNear(left, colour, -18, 6));
    EXPECT_FALSE(inkNear(left, colour, 18, 6));
}

TEST(StickFighterRenderer, TheShutEyesAreTwoStrokesThatStayWhereTheyAreWhenFacingLeft) {
    const StickFighterRenderer renderer(StickFighterInk::black);
    const QImage right = rendertest::render(renderer, shown(State::idle, 1, true), panel);
    const QImage left = rendertest::render(renderer, shown(State::idle, -1, true), panel);
    const QImage open = rendertest::render(renderer, shown(State::idle, 1, false), panel);
    const double headY = StickFighterRenderer::figure(Pose::blinkPose).headY;
    // The 10 × 4 box spans x 47–56 and straddles the head centre, where the blink strokes sit at x
    // = ±3.
    const QRect eyes(static_cast<int>(midX) - 5, panel.height() - static_cast<int>(headY) - 2, 10, 4);
    EXPECT_NE(right.copy(eyes), open.copy(eyes)) << "the blink draws eyes";
    // The eye box is identical facing right and left, so the strokes are not mirrored with the
    // body.
    EXPECT_EQ(right.copy(eyes), left.copy(eyes));
    const QColor colour = StickFighterRenderer::inkColour(StickFighterInk::black);
    EXPECT_TRUE(inkNear(right, colour, -3, headY));
    EXPECT_TRUE(inkNear(right, colour, 3, headY));
}

TEST(StickFighterRenderer, TheInksAreTheirColours) {
    EXPECT_EQ(StickFighterRenderer::inkColour(StickFighterInk::black), QColor::fromRgbF(0.08f, 0.08f, 0.08f));
    EXPECT_EQ(StickFighterRenderer::inkColour(StickFighterInk::red), QColor::fromRgbF(0.78f, 0.08f, 0.08f));
}

// A blink whose eyes open for 0.1 s, so a tick of 0.2 s shuts them.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 0.1; }); }

// Unlike the squishy pets, the fighter stays at 104 × 80 with no uniform pixel scale and no
// override. Its insets equal the Dumpling's at scale 1.
TEST(StickFighterView, ItIs104By80WithTheWalkersInsetsAndNoUniformScale) {
    testsupport::ensureWidgetApplication();
    StickFighterView view(StickFighterInk::red);
    EXPECT_EQ(view.ink(), StickFighterInk::red);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::nullopt);
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    EXPECT_DOUBLE_EQ(insets.top, 13.6);
    EXPECT_DOUBLE_EQ(insets.left, 22.88);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_DOUBLE_EQ(insets.right, 22.88);
    EXPECT_NE(dynamic_cast<const StickFighterRenderer*>(&view.renderer()), nullptr);
}

// Another creature's grabbed model is ignored. A fighter's model sets the facing to −1 on the
// first apply. Once walking, three steps of 0.05 s move the walk frame from A to B, and a 0.2 s
// tick does not blink while walking.
TEST(StickFighterView, ItShowsOnlyAStickFightersModelWithItsFacingAndWalkPoses) {
    testsupport::ensureWidgetApplication();
    StickFighterView view(StickFighterInk::red, quickBlink());
    SpriggleModel other;
    other.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), WalkerPresentation{}) << "another creature's model is ignored";

    StickFighterModel model(StickFighterInk::red);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().facing, -1) << "the model's facing at the first apply";
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(StickFighterRenderer::pose(view.presentation()), Pose::walkPoseA);
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(StickFighterRenderer::pose(view.presentation()), Pose::walkPoseB);
    EXPECT_FALSE(view.advanceAnimation(0.2)) << "no blink while walking";
    EXPECT_FALSE(view.presentation().eyesClosed);
}

// With eyes open for 0.1 s, a 0.2 s tick shuts them and returns true. A further 0.05 s changes
// nothing and returns false. Another 0.1 s opens them and returns true again.
TEST(StickFighterView, TheBlinkShutsTheEyesOnlyWhileStandingAndEachChangeRedraws) {
    testsupport::ensureWidgetApplication();
    StickFighterView view(StickFighterInk::black, quickBlink());
    StickFighterModel model(StickFighterInk::black);
    view.applyBehavior(model);
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_EQ(StickFighterRenderer::pose(view.presentation()), Pose::blinkPose);
    EXPECT_FALSE(view.advanceAnimation(0.05)) << "still shut: nothing changed";
    EXPECT_TRUE(view.advanceAnimation(0.1)) << "opened after 0.14 s";
    EXPECT_EQ(StickFighterRenderer::pose(view.presentation()), Pose::standPose);
}

// There is no click here: the press alone sends began, and a release at the same point sends
// released with zero x velocity.
TEST(StickFighterView, APressTakesHoldAtOnceAndAReleaseWithoutMotionIsADropNeverAClick) {
    testsupport::ensureWidgetApplication();
    StickFighterView view(StickFighterInk::black);
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began"}));
    send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    ASSERT_TRUE(host.velocity);
    EXPECT_NEAR(host.velocity->x, 0, 1e-9);
}

TEST(StickFighterView, AHostedPressGrabsTheFighterAndTellsTheMicroScene) {
    HostFixture fixture;
    auto made = std::make_unique<StickFighterView>(StickFighterInk::red);
    StickFighterView* view = made.get();
    auto owned = std::make_unique<StickFighterModel>(StickFighterInk::red);
    StickFighterModel* model = owned.get();
    auto controller = GlimmetWindowController::make(std::move(owned), std::move(made), std::string("stick-red"), 200,
                                                    fixture.environment);
    auto scenes = std::make_shared<RecordingScenes>();
    // The shared roster now holds the recording scenes as the micro-scene coordinator, so the
    // hosted press can report to it.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    send(*view, QEvent::MouseButtonPress, {300, 300});
    // Copied before the release, so it holds only what the press reported.
    const auto told = scenes->manipulated;
    const State held = model->state();
    send(*view, QEvent::MouseButtonRelease, {300, 300});
    // Cleared before any ASSERT, because a failing ASSERT returns early and would leave the shared
    // roster holding this test's scenes.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], controller.get());
    EXPECT_EQ(held, State::grabbed) << "held from the press itself";
    // A release without motion sends the held fighter into flying, in both the model and the view.
    EXPECT_EQ(model->state(), State::flying) << "let go, it falls from where it is";
    EXPECT_EQ(view->presentation().state, State::flying);
}

}  // namespace
}  // namespace glimmets
