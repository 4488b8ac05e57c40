// The Rooster's view: what it copies from its model, the run clock it drives once per frame, the press
// that reports no click and tells a running micro-scene, its three menu items and their commands, the
// pose names with the idle stand-in, the shared canvas, mirroring and the placeholder.

#include "Characters/Knight/KnightModel.h"
#include "Characters/Rooster/RoosterContextMenu.h"
#include "Characters/Rooster/RoosterView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// The model's first callback always returns facing and the second always returns 100.0, so each
// test fixes the direction in one place.
RoosterModel rooster(double facing = 1) {
    return RoosterModel(RoosterTuning::catalogue(), [facing] { return facing; }, [] { return 100.0; });
}

// Paints into a transparent 104 × 80 premultiplied image, ends the painter so all painting is
// flushed, then converts, so pixel reads give plain colours comparable with QColor values.
QImage draw(const RoosterRenderer& renderer, const RoosterPresentation& shown) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, shown, QRectF(0, 0, 104, 80));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A 52 × 40 canvas per stem with a 10 × 20 block standing on its bottom row in the stem's own colour,
// a white column on the block's right so that mirroring shows.
PixelArtRoosterRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours) {
    // Stems outside the set give nullptr, which the renderer treats as missing art.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(52, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The colour comes from the stem's hash, each channel between 20 and 219, and is recorded
        // so a test can tell which stem was drawn.
        const std::size_t h = std::hash<std::string>{}(stem);
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                            static_cast<int>(h / 40000 % 200) + 20);
        (*colours)[stem] = colour;
        // The block fills columns 30–39 of rows 20–39; column 39 is white, so only a flip moves
        // the white edge to the block's other side.
        for (int y = 20; y < 40; ++y) {
            for (int x = 30; x < 40; ++x) image.setPixelColor(x, y, x == 39 ? QColor(Qt::white) : colour);
        }
        return PixelArtImage::make(image);
    };
}

TEST(RoosterView, ItCopiesTheModelAndDrivesTheRunClockOnlyWhileRunning) {
    ensureWidgetApplication();
    RoosterView view;
    // The panel is 104 × 80, and its left contact inset is 22.88.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_NEAR(view.contactFrameInsets().left, 22.88, 1e-9);
    EXPECT_EQ(view.accessibleDescription().toStdString(),
              "Dovo Vavo Daduvav Rooster. Right-click Run in place, Dawn protocol, or Tactical feed bucket for "
              "signature gags.");
    // With no model applied there is no clock to advance.
    EXPECT_FALSE(view.advanceAnimation(0.1)) << "no model yet";
    KnightModel other;
    // A Knight's model is not the rooster's, so the presentation stays at its default.
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), RoosterPresentation{}) << "another creature's model changes nothing";

    auto model = rooster(-1);
    view.applyBehavior(model);
    EXPECT_FALSE(view.advanceAnimation(0.1)) << "an idle rooster has no run clock";
    model.setRunInPlaceEnabled(true);
    model.faceToward(-1);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, RoosterState::runningInPlace);
    EXPECT_EQ(view.presentation().facing, -1);
    // Display frames of 1/60 s: a new run frame every 0.065 s of run clock, so every fourth or so.
    int changes = 0, frames = 0;
    for (; frames < 60; ++frames) {
        const int before = view.presentation().runFrame;
        const bool changed = view.advanceAnimation(1.0 / 60);
        // The return value reports exactly whether the run frame changed.
        EXPECT_EQ(changed, view.presentation().runFrame != before) << "frame " << frames;
        changes += changed ? 1 : 0;
    }
    // Sixty frames of 1/60 s are one second; 1 / 0.065 ≈ 15.4 frame changes, so 15 ± 1.
    EXPECT_NEAR(changes, 15, 1) << "one second of run clock";
    // The cycle phase wraps and stays below 1.
    EXPECT_LT(view.presentation().runCyclePhase, 1);
    model.setRunInPlaceEnabled(false);
    view.applyBehavior(model);
    EXPECT_FALSE(view.advanceAnimation(0.1));
}

TEST(RoosterView, APressReportsNoClickDragsFromFourPointsAndTellsAMicroScene) {
    testsupport::HostFixture fixture;
    auto madeView = std::make_unique<RoosterView>();
    RoosterView* view = madeView.get();
    auto controller = GlimmetWindowController::make(std::make_unique<RoosterModel>(), std::move(madeView),
                                                    std::string("rooster"), -520, fixture.environment);
    viewtest::RecordingHost host;
    view->setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    // A 3-point move between press and release is taken for neither a click nor a drag, so the
    // host hears nothing.
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(*view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_TRUE(host.calls.empty()) << "the rooster has no click reaction";

    QCursor::setPos(200, 300);
    // The pointer location is read at the press so that it can be checked against the first point
    // the drag reports.
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    // A 4-point move is a drag: the host hears began, dragged and released, and the drag begins at
    // the press point.
    viewtest::send(*view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
    EXPECT_EQ(host.points.front(), pressed);

    // With the window controller as its host a running micro-scene hears of the press itself.
    view->setGlimmetDelegate(controller.get());
    auto scenes = std::make_shared<viewtest::RecordingScenes>();
    // A recording coordinator sits in the micro-scene slot only for this press and is removed
    // after it, so no other test sees it.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    viewtest::send(*view, QEvent::MouseButtonPress, QPointF(200, 300));
    viewtest::send(*view, QEvent::MouseButtonRelease, QPointF(200, 300));
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    // One press and release report the controller as manipulated exactly once.
    ASSERT_EQ(scenes->manipulated.size(), 1u);
    EXPECT_EQ(scenes->manipulated[0], controller.get());
}

TEST(RoosterView, ItsMenuOffersTheThreeActsWhereTheyApplyAndTheirCommandsReachTheModel) {
    testsupport::HostFixture fixture;
    auto made = std::make_unique<RoosterModel>(RoosterTuning::catalogue(), [] { return 1.0; }, [] { return 100.0; });
    RoosterModel* model = made.get();
    auto madeView = std::make_unique<RoosterView>();
    RoosterView* view = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("rooster"), -520,
                                                    fixture.environment);
    view->applyBehavior(*model);  // as the host does after every step
    // A fresh menu is built each time, so the items' enabled and checked states reflect the model
    // at that moment.
    const auto menuNow = [&] {
        auto menu = std::make_unique<QMenu>();
        RoosterContextMenu::appendRoosterItems(*menu, *controller);
        return menu;
    };
    struct Expected {
        bool checked, runEnabled, gagsEnabled;
    };
    const auto expectMenu = [&](Expected e, const char* when) {
        auto menu = menuNow();
        const auto items = menu->actions();
        // Always three items in this order, with only Run in place checkable.
        ASSERT_EQ(items.size(), 3) << when;
        EXPECT_EQ(items[0]->text().toStdString(), "Run in place");
        EXPECT_EQ(items[1]->text().toStdString(), "Dawn protocol");
        EXPECT_EQ(items[2]->text().toStdString(), "Tactical feed bucket");
        EXPECT_TRUE(items[0]->isCheckable());
        EXPECT_EQ(items[0]->isChecked(), e.checked) << when;
        EXPECT_EQ(items[0]->isEnabled(), e.runEnabled) << when;
        EXPECT_EQ(items[1]->isEnabled(), e.gagsEnabled) << when;
        EXPECT_EQ(items[2]->isEnabled(), e.gagsEnabled) << when;
    };
    expectMenu({false, true, true}, "idle");
    // Triggering the item changes the model, and the view follows without a further applyBehavior.
    menuNow()->actions()[0]->trigger();
    EXPECT_EQ(model->state(), RoosterState::runningInPlace);
    EXPECT_EQ(view->presentation().state, RoosterState::runningInPlace) << "the view follows at once";
    expectMenu({true, true, true}, "running in place");
    // Dawn protocol keeps the run mode on but turns off all three items while the crow lasts.
    menuNow()->actions()[1]->trigger();
    EXPECT_EQ(model->state(), RoosterState::dawnProtocolGag);
    EXPECT_TRUE(model->isRunInPlaceEnabled());
    expectMenu({true, false, false}, "crowing");
    // The bucket from the menu cancels the crow and turns the mode off first.
    view->feedBucketGagFromContextMenu();
    EXPECT_EQ(model->state(), RoosterState::feedBucketGag);
    EXPECT_FALSE(model->isRunInPlaceEnabled());
    // "Run in place" during the bucket cancels it and starts running.
    view->toggleRunInPlaceFromContextMenu();
    EXPECT_EQ(model->state(), RoosterState::runningInPlace);
    // While held, the run item stays checked and enabled and both gags are off.
    model->grab();
    expectMenu({true, true, false}, "held");
}

TEST(PixelArtRoosterRenderer, PosesByStateAndPhaseWithTheIdleStandInAndThePlaceholderLast) {
    struct Case {
        RoosterPresentation shown;
        const char* pose;
    };
    using S = RoosterState;
    const Case cases[] = {
        {{.state = S::idle}, "rooster-idle"},
        {{.state = S::idle, .eyesClosed = true}, "rooster-idle-blink"},
        {{.state = S::walking, .walkFrame = 2}, "rooster-walk-02"},
        {{.state = S::walking, .walkFrame = 9}, "rooster-walk-03"},
        {{.state = S::runningInPlace, .runFrame = 1}, "rooster-run-01"},
        {{.state = S::runningInPlace, .runFrame = -3}, "rooster-run-00"},
        {{.state = S::dawnProtocolGag, .dawnProtocolPhase = RoosterDawnProtocolPhase::blast}, "dawn-protocol-blast"},
        {{.state = S::dawnProtocolGag, .dawnProtocolPhase = RoosterDawnProtocolPhase::spent}, "dawn-protocol-spent"},
        {{.state = S::feedBucketGag, .feedBucketPhase = RoosterFeedBucketPhase::hideWalk}, "tactical-feed-bucket-hide"},
        {{.state = S::feedBucketGag, .feedBucketPhase = RoosterFeedBucketPhase::landing}, "tactical-feed-bucket-landing"},
        {{.state = S::grabbed}, "rooster-grabbed"},
        {{.state = S::flying}, "rooster-flying"},
        {{.state = S::landing}, "rooster-landing"},
    };
    // Frames clamp to the stem range: walk frame 9 gives 03 and run frame -3 gives 00.
    for (const Case& c : cases) EXPECT_EQ(PixelArtRoosterRenderer::poseName(c.shown), c.pose);
    // All poses together make 23 stems.
    EXPECT_EQ(PixelArtRoosterRenderer::allStems().size(), 23u);

    std::map<std::string, QColor> colours;
    const RoosterPresentation blast{.state = S::dawnProtocolGag, .dawnProtocolPhase = RoosterDawnProtocolPhase::blast};
    // With only the idle image, the blast draws the idle; (62, 79) lies in the scaled block at
    // columns 60–79, bottom row 79, clear of the white edge at 78–79.
    const PixelArtRoosterRenderer idleOnly(spritesFor({"rooster-idle"}, &colours), QSizeF(52, 40));
    EXPECT_EQ(draw(idleOnly, blast).pixelColor(62, 79), colours["rooster-idle"]) << "a missing gag pose draws the idle";
    // With no images at all, the drawing equals the placeholder's, pixel for pixel.
    const PixelArtRoosterRenderer none(spritesFor({}, &colours), QSizeF(52, 40));
    QImage placeholder(104, 80, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(Qt::transparent);
    {
        QPainter painter(&placeholder);
        PixelArtRoosterRenderer::drawPlaceholder(painter, blast, QRectF(0, 0, 104, 80));
    }
    EXPECT_EQ(draw(none, blast), placeholder.convertToFormat(QImage::Format_ARGB32));
    // The blast's beam shows only in the blast; the bucket only in the bucket gag.
    const QColor beam = QColor::fromRgbF(1.0f, 0.55f, 0.1f);
    // The beam colour at (95, 27) appears in the blast but not at idle.
    EXPECT_EQ(draw(none, blast).pixel(95, 80 - 53), beam.rgba());
    EXPECT_NE(draw(none, {.state = S::idle}).pixel(95, 80 - 53), beam.rgba());
    const QColor tin = QColor::fromRgbF(0.55f, 0.55f, 0.55f);
    // The bucket's tin colour appears at (45, 68) in the feed-bucket gag.
    EXPECT_EQ(draw(none, {.state = S::feedBucketGag}).pixel(45, 80 - 12), tin.rgba());
}

TEST(PixelArtRoosterRenderer, EveryPoseSitsOnTheSharedCanvasOnTheFloorMirroredForALeftFacing) {
    std::map<std::string, QColor> colours;
    const std::set<std::string> every(PixelArtRoosterRenderer::allStems().begin(), PixelArtRoosterRenderer::allStems().end());
    const PixelArtRoosterRenderer renderer(spritesFor(every, &colours), QSizeF(52, 40));
    const RoosterPresentation crow{.state = RoosterState::dawnProtocolGag};
    // The 52 × 40 canvas fills the panel at 2 points a pixel: the block stands at (60, 40) 20 × 40.
    EXPECT_EQ(paintedBox(draw(renderer, crow)), QRect(60, 40, 20, 40));
    RoosterPresentation left = crow;
    left.facing = -1;
    // Facing left draws the right-facing picture flipped horizontally.
    EXPECT_EQ(draw(renderer, left), draw(renderer, crow).mirrored(true, false));
    const PixelArtRoosterRenderer none(spritesFor({}, &colours), QSizeF(52, 40));
    RoosterPresentation running{.state = RoosterState::runningInPlace, .runCyclePhase = 0.25};
    const QRect right = paintedBox(draw(none, running));
    running.facing = -1;
    const QRect mirrored = paintedBox(draw(none, running));
    // For the placeholder, a left edge mirrors to 103 minus the right edge, within a point of
    // rounding.
    EXPECT_NEAR(mirrored.left(), 103 - right.right(), 1);
    EXPECT_NEAR(mirrored.right(), 103 - right.left(), 1);
    running.runCyclePhase = 0;
    running.facing = 1;
    // At phase 0 the figure's top is 3 points lower than at phase 0.25.
    EXPECT_EQ(paintedBox(draw(none, running)).top() - right.top(), 3) << "the bob lifts a running rooster 3 points";
}

// The shipped art: every pose is one 52 × 40 canvas (so all share the panel's scale of two points an art
// pixel), standing on its bottom row, and no two poses but the idle and its blink share an outline.
TEST(RoosterArt, EveryPoseIsOnTheSharedCanvasStandingOnTheFloorWithItsOwnOutline) {
    ensureWidgetApplication();
    // These checks read the shipped art, so the shipped bundle must be in use.
    arttest::useShippedBundle();
    EXPECT_EQ(PixelArtRoosterRenderer::sharedPoseCanvas(), QSizeF(52, 40));
    std::map<std::string, std::string> outlines;
    for (const auto& stem : PixelArtRoosterRenderer::allStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        EXPECT_EQ(image->bitmap().size(), QSize(52, 40)) << stem;
        const QImage& bitmap = image->bitmap();
        bool floor = false;
        // The pose stands on the floor when at least one pixel on its bottom row has any alpha.
        for (int x = 0; x < bitmap.width(); ++x) floor = floor || qAlpha(bitmap.pixel(x, bitmap.height() - 1)) != 0;
        EXPECT_TRUE(floor) << stem << " does not stand on the bottom row";
        std::string outline;
        for (int y = 0; y < bitmap.height(); ++y) {
            // The outline records only which pixels have any alpha, so two poses that differ in
            // colour alone still compare equal.
            for (int x = 0; x < bitmap.width(); ++x) outline += qAlpha(bitmap.pixel(x, y)) ? '#' : '.';
        }
        outlines[stem] = outline;
    }
    for (const auto& [a, outlineA] : outlines) {
        for (const auto& [b, outlineB] : outlines) {
            // Requiring a < b checks each pair once and skips a pose against itself; the idle and
            // its blink are the one pair allowed to share.
            if (a >= b || (a == "rooster-idle" && b == "rooster-idle-blink")) continue;
            EXPECT_NE(outlineA, outlineB) << a << " and " << b << " share one outline";
        }
    }
}

}  // namespace
}  // namespace glimmets
