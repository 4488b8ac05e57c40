// The Magnet's view and renderers: the press that picks it up at once, the renderer chosen by its idle
// picture alone, the pictures and their fallback, the placeholder horseshoe's proportions, and the
// registration that brings the pull.

#include "Characters/Magnet/MagnetPullCompanion.h"
#include "Characters/Magnet/MagnetView.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::RecordingHost;
using viewtest::send;
using State = MagnetState;

// The default 104 × 80 matches the view's preferred size checked below.
QImage render(const MagnetRenderer& renderer, State state, QSize size = {104, 80}) {
    return rendertest::render(renderer, state, size);
}

// Handles no participant and only counts participantBeganDirectManipulation calls, so a test can
// tell whether a micro scene heard of the Magnet's grab.
struct RecordingScenes : GlimmetInteractionCoordinator {
    int manipulated = 0;
    bool handles(const GlimmetInteractionParticipant&) override { return false; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override { ++manipulated; }
    void dismiss() override {}
};

TEST(MagnetView, EveryPressPicksItUpAtOnceAStillReleaseIsAThrowAndNoMicroSceneHears) {
    testsupport::HostFixture fixture;
    auto made = std::make_unique<MagnetView>(std::make_unique<PlaceholderMagnetRenderer>());
    MagnetView* view = made.get();
    auto host = GlimmetWindowController::make(std::make_unique<MagnetModel>(), std::move(made), std::string("magnet"), 0,
                                              fixture.environment);
    RecordingHost recording;
    view->setGlimmetDelegate(&recording);
    auto scenes = std::make_shared<RecordingScenes>();
    // The roster is shared, so the slot is emptied again before the last checks.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    send(*view, QEvent::MouseButtonPress, {300, 300});
    send(*view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "released"})) << "never a click";
    // The first recorded point is the press position converted with
    // GlimmetPointerSource::desktopPoint.
    EXPECT_EQ(recording.points.front(), GlimmetPointerSource::desktopPoint({300, 300}));
    // The velocity is optional; ASSERT stops the test before it would be dereferenced while
    // absent.
    ASSERT_TRUE(recording.velocity);
    EXPECT_NEAR(recording.velocity->x, 0, 1e-9);
    EXPECT_NEAR(recording.velocity->y, 0, 1e-9);
    // One point of travel is a drag already: no threshold.
    recording.calls.clear();
    send(*view, QEvent::MouseButtonPress, {300, 300});
    // A move of a single pixel already counts as a drag.
    send(*view, QEvent::MouseMove, {301, 300});
    send(*view, QEvent::MouseButtonRelease, {301, 300});
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    EXPECT_EQ(scenes->manipulated, 0);
}

TEST(MagnetView, Is104By80WithTheDefaultsAndRepaintsOnlyWhenTheStateChanges) {
    ensureWidgetApplication();
    // Counts every draw through a pointer to a local, so the test can count repaints without
    // reading pixels.
    struct Counting final : MagnetRenderer {
        int* draws;
        explicit Counting(int* d) : draws(d) {}
        void draw(QPainter&, State, const QRectF&) const override { ++*draws; }
    };
    int draws = 0;
    MagnetView view(std::make_unique<Counting>(&draws));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_EQ(view.contactFrameInsets(), GlimmetViewRules::defaultContactFrameInsets({104, 80}));
    view.resize(104, 80);
    view.show();
    // Pumps the event loop five times so that pending paints are delivered before draws is read.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    const int before = draws;
    MagnetModel magnet;  // a new Magnet flies to its edge
    view.applyBehavior(magnet);
    view.applyBehavior(magnet);
    settle();
    EXPECT_EQ(view.state(), State::flying);
    // Two applications of the same model give a single repaint, because only the first one changes
    // the state from idle to flying.
    EXPECT_EQ(draws, before + 1);
    magnet.grab();
    view.applyBehavior(magnet);
    EXPECT_EQ(view.state(), State::grabbed);
    // For a model that is not a Magnet, the view's state depends only on whether it is airborne:
    // idle when it is not, flying when it is.
    testsupport::FallingModel other;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::idle) << "another model: idle unless airborne";
    other.airborne = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.state(), State::flying);
}

TEST(MagnetView, TheIdlePictureAloneChoosesThePixelArt) {
    ensureWidgetApplication();
    const auto pixelArt = [](bool idle) {
        // The predicate reports a picture only for the stem "magnet-idle", and only when idle is
        // true.
        const auto renderer = MagnetView::chooseRenderer([&](const std::string& stem) { return idle && stem == "magnet-idle"; });
        return dynamic_cast<const PixelArtMagnetRenderer*>(renderer.get()) != nullptr;
    };
    EXPECT_TRUE(pixelArt(true));
    EXPECT_FALSE(pixelArt(false));
}

TEST(PixelArtMagnetRenderer, EachStateItsPictureElseIdleElseThePlaceholderFittedOnTheBottomNeverMirrored) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> images;
    const auto paint = [&](const std::string& stem, QColor colour) {
        // Each picture is half the 104 × 80 view in each direction, so drawing it fitted scales it
        // by 2.
        QImage image(52, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // In the image's y-down coordinates, rect (0, 20, 26, 20) is the lower left quarter.
        painter.fillRect(QRect(0, 20, 26, 20), colour);  // its lower left quarter
        painter.end();
        images[stem] = PixelArtImage::make(image);
    };
    PixelArtMagnetRenderer renderer([&](const std::string& stem) {
        const auto found = images.find(stem);
        return found == images.end() ? nullptr : found->second;
    });
    const QColor idle(1, 2, 3), grabbed(4, 5, 6);
    paint("magnet-idle", idle);
    paint("magnet-grabbed", grabbed);
    // Scaled by 2, the 26 × 20 quarter becomes 52 × 40 at (0, 40), still lower left, so nothing
    // was mirrored.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::idle), idle), QRect(0, 40, 52, 40));
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::grabbed), grabbed), QRect(0, 40, 52, 40));
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::flying), idle), QRect(0, 40, 52, 40)) << "flying missing";
    // A taller rectangle: fitted by its width, standing on the bottom edge.
    EXPECT_EQ(rendertest::boxOf(render(renderer, State::idle, {104, 120}), idle), QRect(0, 80, 52, 40));
    images.clear();
    // With no pictures at all, the output matches the placeholder's pixel for pixel.
    EXPECT_EQ(render(renderer, State::flying), render(PlaceholderMagnetRenderer(), State::flying));
}

TEST(PlaceholderMagnetRenderer, AHorseshoeOfItsProportionsLoweredWhenGrabbedRaisedWhenFlying) {
    ensureWidgetApplication();
    const auto idle = PlaceholderMagnetRenderer::layout(State::idle, {104, 80});
    // 83.2 × 64 is 0.8 of the 104 × 80 rectangle in each direction.
    EXPECT_NEAR(idle.box.width(), 83.2, 1e-9);
    EXPECT_NEAR(idle.box.height(), 64, 1e-9);
    EXPECT_EQ(idle.armWidth, 25);
    EXPECT_EQ(idle.poleHeight, 13);
    EXPECT_EQ(idle.bendHeight, 26);
    // Grabbed shifts the box's y by −2 and flying by +2.4, both measured against idle.
    EXPECT_NEAR(PlaceholderMagnetRenderer::layout(State::grabbed, {104, 80}).box.y(), idle.box.y() - 2, 1e-9);
    EXPECT_NEAR(PlaceholderMagnetRenderer::layout(State::flying, {104, 80}).box.y(), idle.box.y() + 2.4, 1e-9);
    // Drawn: the poles stand on the box's bottom, the red arms above them, outlined in black.
    const QImage image = render(PlaceholderMagnetRenderer(), State::idle);
    // boxOf gives the bounding rectangle of every pixel of one colour.
    const QRect poles = rendertest::boxOf(image, PlaceholderMagnetRenderer::pole());
    const QRect red = rendertest::boxOf(image, PlaceholderMagnetRenderer::red());
    EXPECT_FALSE(poles.isEmpty());
    // In image coordinates, where y grows downward, the red ends above the poles' bottom and
    // starts above their top.
    EXPECT_LT(red.bottom(), poles.bottom());
    EXPECT_LT(red.top(), poles.top());
    EXPECT_FALSE(rendertest::boxOf(image, Qt::black).isEmpty());
    // At 10 × 10 no red pixel is drawn at all.
    const QImage tiny = render(PlaceholderMagnetRenderer(), State::idle, {10, 10});
    EXPECT_TRUE(rendertest::boxOf(tiny, PlaceholderMagnetRenderer::red()).isEmpty()) << "too small to draw";
}

TEST(MagnetRegistration, TheMagnetsHostCarriesThePullOtherHostsDoNot) {
    testsupport::HostFixture fixture;
    const auto definition = GlimmetCatalog::definition("magnet");
    // The ASSERT guards the definition's dereferences below.
    ASSERT_TRUE(definition && definition->isConstructible());
    auto magnet = GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(),
                                                std::string("magnet"), 0, fixture.environment);
    // attachCompanions adds the pull to the catalogue's Magnet host but not to the "faller" host.
    GlimmetSpeciesRegistrations::attachCompanions(*magnet);
    EXPECT_NE(magnet->companion<MagnetPullCompanion>(), nullptr);
    EXPECT_NE(dynamic_cast<MagnetView*>(magnet->contentView()), nullptr);
    auto other = fixture.make("faller");
    GlimmetSpeciesRegistrations::attachCompanions(*other.controller);
    EXPECT_EQ(other.controller->companion<MagnetPullCompanion>(), nullptr);
}

}  // namespace
}  // namespace glimmets
