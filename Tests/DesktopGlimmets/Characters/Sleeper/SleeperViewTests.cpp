// The Sleeper's view and renderers: the press that picks it up at once, the renderer chosen only with all
// four pictures, the pictures and their fallback, the placeholder, and the registration.

#include "Characters/Sleeper/SleeperView.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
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
using State = SleeperState;

// Forwards to rendertest::render at 104 × 80 unless another size is passed, so every picture below
// is drawn at the view's preferred size by default.
QImage render(const SleeperRenderer& renderer, State state, QSize size = {104, 80}) {
    return rendertest::render(renderer, state, size);
}

// Unlike views that wait for a few points of travel, this view reports "began" on the press
// itself, so a release at the same point ends a drag with zero velocity and is never reported as a
// click.
TEST(SleeperView, APressStartsTheDragAtOnceAndAStillReleaseIsAThrowNeverAClick) {
    testsupport::HostFixture fixture;
    // The raw pointer is taken before ownership moves into the controller, so the view can still
    // be driven after the move.
    auto made = std::make_unique<SleeperView>(std::make_unique<PlaceholderSleeperRenderer>());
    SleeperView* view = made.get();
    auto host = GlimmetWindowController::make(std::make_unique<SleeperModel>(), std::move(made), std::string("sleeper"),
                                              0, fixture.environment);
    RecordingHost recording;
    // Replaces the host as delegate so each call the view makes is recorded in order, together
    // with its points and velocity.
    view->setGlimmetDelegate(&recording);
    send(*view, QEvent::MouseButtonPress, {300, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began"})) << "the drag begins on the press";
    send(*view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "released"}));
    // The first recorded point is the press position converted to desktop coordinates, the same
    // conversion the pointer source applies.
    EXPECT_EQ(recording.points.front(), GlimmetPointerSource::desktopPoint({300, 300}));
    ASSERT_TRUE(recording.velocity);
    EXPECT_NEAR(recording.velocity->x, 0, 1e-9);
    // Cleared so the second gesture is compared on its own.
    recording.calls.clear();
    send(*view, QEvent::MouseButtonPress, {300, 300});
    // A one-point move already counts as "dragged" because the drag began at the press.
    send(*view, QEvent::MouseMove, {301, 300});
    send(*view, QEvent::MouseButtonRelease, {301, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "dragged", "released"}));
}

TEST(SleeperView, Is104By80AndShowsItsModelsStateOrAnotherModelsFlightAndLanding) {
    ensureWidgetApplication();
    // Draws nothing and only counts calls through the pointer, so repaints can be counted without
    // judging pixels.
    struct Counting final : SleeperRenderer {
        int* draws;
        explicit Counting(int* d) : draws(d) {}
        void draw(QPainter&, State, const QRectF&) const override { ++*draws; }
    };
    int draws = 0;
    SleeperView view(std::make_unique<Counting>(&draws));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_FALSE(view.uniformPixelScaleOverride());
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 13.6 is 17% of the 80-point height and 22.88 is 22% of the 104-point width; there is no
    // bottom inset, so the contact frame reaches the floor.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.bottom, 0, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(view.state(), State::sleeping);
    view.resize(104, 80);
    view.show();
    // Five passes of the event loop let the queued show and paint events run before draws are
    // read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    // Read after the first settle so the paints from showing the window are not counted.
    const int before = draws;
    SleeperModel sleeper;
    sleeper.grab();
    view.applyBehavior(sleeper);
    // Applying the same unchanged model a second time must not add a second draw.
    view.applyBehavior(sleeper);
    settle();
    EXPECT_EQ(view.state(), State::grabbed);
    EXPECT_EQ(draws, before + 1) << "redrawn once for one change";
    // With its own model the view follows the model: released means flying and landed means
    // drowsy.
    sleeper.release({});
    view.applyBehavior(sleeper);
    EXPECT_EQ(view.state(), State::flying);
    sleeper.land();
    view.applyBehavior(sleeper);
    EXPECT_EQ(view.state(), State::drowsy);
    // A model of another kind gives only its airborne state: airborne shows flying and grounded
    // shows sleeping, never drowsy.
    testsupport::FallingModel other;
    other.airborne = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::flying);
    other.airborne = false;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::sleeping) << "landed";
    struct Unlanded final : testsupport::FallingModel {
        // A presentation that is neither airborne nor landed falls through to the held pose.
        GlimmetPresentation presentation() const override { return {false, false, 0.0}; }
    };
    view.applyBehavior(Unlanded{});
    EXPECT_EQ(view.state(), State::grabbed) << "neither airborne nor landed";
}

TEST(SleeperView, ThePixelArtOnlyWithAllFourPictures) {
    ensureWidgetApplication();
    // The predicate passed to chooseRenderer answers true only if every stem it is asked about is
    // in present, so the choice can be tried against any set of shipped files.
    const auto pixelArt = [](std::set<std::string> present) {
        const auto renderer = SleeperView::chooseRenderer([&](const std::vector<std::string>& stems) {
            for (const auto& stem : stems) {
                if (!present.contains(stem)) return false;
            }
            return true;
        });
        return dynamic_cast<const PixelArtSleeperRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt({"sleeper-sleeping", "sleeper-drowsy", "sleeper-grabbed", "sleeper-flying"}));
    // Three of the four pictures are not enough: the placeholder is kept.
    EXPECT_FALSE(pixelArt({"sleeper-sleeping", "sleeper-drowsy", "sleeper-grabbed"}));
    EXPECT_FALSE(pixelArt({}));
}

TEST(PixelArtSleeperRenderer, EachStateItsPictureElseSleepingElseThePlaceholderFittedOnTheGroundedArea) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    // Each picture is a 52 × 40 block of one colour, so boxOf finds exactly where it lands.
    const auto paint = [&](const std::string& stem, QColor colour) {
        QImage image(52, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 52, 40), colour);
        painter.end();
        images[stem] = PixelArtImage::make(image);
    };
    // The lookup returns nullptr for any stem that is not in the map, so removing an entry is the
    // same as that picture not being ready.
    PixelArtSleeperRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor sleeping(1, 2, 3), drowsy(4, 5, 6);
    paint("sleeper-sleeping", sleeping);
    paint("sleeper-drowsy", drowsy);
    // The 52 × 40 picture scaled by 2 fills the whole 104 × 80 rect.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::sleeping), sleeping), QRect(0, 0, 104, 80));
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::drowsy), drowsy), QRect(0, 0, 104, 80));
    // With no picture for grabbed or flying, the sleeping picture is drawn in their place.
    for (State missing : {State::grabbed, State::flying}) {
        EXPECT_EQ(rendertest::boxOf(render(renderer, missing), sleeping), QRect(0, 0, 104, 80));
    }
    // An enlarged panel: the picture fits the lower 70/97 of the enlarged body height, on the bottom edge.
    const QRect enlarged = rendertest::boxOf(render(renderer, State::sleeping, {140, 300}), sleeping);
    // Row 299 is the last row of the 300-point panel, so the picture stands on the bottom edge.
    EXPECT_EQ(enlarged.bottom(), 299);
    EXPECT_LE(enlarged.height(), 122);
    // A top at 178 or below matches the 122-point height limit (300 − 122 = 178).
    EXPECT_GE(enlarged.top(), 178) << "not fitted to the whole 300-point height";
    EXPECT_GT(enlarged.height(), 60);
    // With the map empty, every lookup fails, including sleeping, so flying falls all the way to
    // the placeholder and must match it pixel for pixel.
    images.clear();
    EXPECT_EQ(render(renderer, State::flying), render(PlaceholderSleeperRenderer(), State::flying));
}

TEST(PlaceholderSleeperRenderer, ABlanketWithAHeadOnTheRightSquashedByState) {
    ensureWidgetApplication();
    const QImage sleeping = render(PlaceholderSleeperRenderer(), State::sleeping);
    const QRect blanket = rendertest::boxOf(sleeping, PlaceholderSleeperRenderer::blanket());
    const QRect head = rendertest::boxOf(sleeping, PlaceholderSleeperRenderer::skin());
    ASSERT_FALSE(blanket.isEmpty());
    ASSERT_FALSE(head.isEmpty());
    // The head's centre lies to the right of the blanket's centre.
    EXPECT_GT(head.center().x(), blanket.center().x()) << "the head lies on the right";
    const QRect grabbed = rendertest::boxOf(render(PlaceholderSleeperRenderer(), State::grabbed),
                                            PlaceholderSleeperRenderer::blanket());
    // The held pose shortens the blanket and lowers its bottom edge.
    EXPECT_LT(grabbed.height(), blanket.height()) << "squashed while held";
    EXPECT_GT(grabbed.bottom(), blanket.bottom()) << "squashed toward the floor";
}

TEST(SleeperRegistration, TheCatalogMakesASleeperModelAndItsView) {
    testsupport::HostFixture fixture;
    const auto definition = GlimmetCatalog::definition("sleeper");
    // The catalogue entry must exist and be constructible before its factories are called.
    ASSERT_TRUE(definition && definition->isConstructible());
    auto behavior = definition->makeBehavior();
    EXPECT_NE(dynamic_cast<SleeperModel*>(behavior.get()), nullptr);
    auto view = definition->makeView();
    EXPECT_NE(dynamic_cast<SleeperView*>(view.get()), nullptr);
}

}  // namespace
}  // namespace glimmets
