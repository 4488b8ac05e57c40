// Zuvudo's view: what it copies from her model and when it repaints, her blink, the press, drag and
// click gate, the renderer it keeps, the peek stills and the guide store every sync hands her.

#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "ZuvudoTestSupport.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace glimmets {
namespace {

using namespace zuvudotest;
using testsupport::ensureWidgetApplication;
using Presentation = ZuvudoView::Presentation;

// A delegate that logs each callback's name in order, with the drag points and the release
// velocity, so a test can compare the whole gesture sequence at once.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    DesktopPoint velocity;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    // Only the velocity argument is kept; the release point is not recorded.
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint v) override {
        calls.push_back("released");
        velocity = v;
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// Only the global point varies between events; the local position is always (5, 5), so every
// distance the gate measures comes from the global points. Press and release report the left
// button as the changed button, and a move reports none. The left button counts as held except on
// release.
void send(QWidget& view, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Counts the paints a shown widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets each paint reach the widget, so counting does not change what is drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// With 0.9 from the random source she faces right (facing 1), which the walking presentation below
// expects; the 0.1 model in the foreign-model test faces left.
ZuvudoModel facingRight() { return ZuvudoModel(ZuvudoTuning{}, nullptr, [] { return 0.9; }); }

TEST(ZuvudoView, KeepsACopyOfHerModelAndRepaintsOnlyWhenItChanges) {
    ensureWidgetApplication();
    GuideSuite guide;
    ZuvudoView view(std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), nullptr);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.presentation(), Presentation{});
    view.resize(104, 80);
    view.show();
    PaintCounter counter;
    view.installEventFilter(&counter);
    settle();
    // The baseline is taken after settle, so paints from showing the widget are not counted
    // against the changes below.
    const int first = counter.paints;

    ZuvudoModel model = facingRight();
    while (model.state() != ZuvudoState::walking) model.step(0.05);
    for (int i = 0; i < 5; ++i) model.step(0.05);  // 0.25 s into the walk: its third frame
    // A model 0.25 s into the walk gives walk frame index 2, the third frame, in the copied
    // presentation.
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (Presentation{ZuvudoState::walking, 1, false, 2, false, std::nullopt}));
    settle();
    EXPECT_GT(counter.paints, first);
    const int changed = counter.paints;
    // Two more syncs from an unchanged model must not schedule a paint, because the copied
    // presentation compares equal.
    view.applyBehavior(model);
    view.applyBehavior(model);
    settle();
    EXPECT_EQ(counter.paints, changed) << "the same presentation is not drawn again";

    // Picking up shows her idle with the bone; returning keeps the bone while she walks;
    // presenting drops it from her mouth.
    model.beginPickingUp("bone");
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (Presentation{ZuvudoState::idle, 1, false, 0, true, std::nullopt}));
    model.beginReturning("bone", 10);
    view.applyBehavior(model);
    EXPECT_TRUE(view.presentation().mouthHoldingBone);
    EXPECT_EQ(view.presentation().state, ZuvudoState::walking);
    model.beginPresenting("bone");
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().mouthHoldingBone) << "presenting shows no bone in her mouth";
    // The fetch is cancelled before the peek, so the peek presentation has no bone, and the facing
    // of -1 passed to the peek shows as facing -1.
    model.cancelFetch();
    model.stickWindowPeek(WindowPeekPose::side, -1.0);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (Presentation{ZuvudoState::idle, -1, false, 0, false, WindowPeekPose::side}));
}

TEST(ZuvudoView, EyesCloseWhilePettedAndBlinkOnlyWhileIdleAndNotPeeking) {
    ensureWidgetApplication();
    GuideSuite guide;
    ZuvudoView view(std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), nullptr);
    ZuvudoModel model = facingRight();
    view.applyBehavior(model);
    // quickBlink opens the eyes for only 0.1 s, so a 0.2 s step closes them, and true means the
    // view has something new to draw.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_FALSE(view.advanceAnimation(0.01)) << "still shut: nothing to redraw";

    ASSERT_TRUE(model.beginPet());
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, ZuvudoState::petting);
    EXPECT_TRUE(view.presentation().eyesClosed);
    // Ten steps of 0.2 s, 2 s of blink time, and the eyes stay shut while she is petted.
    for (int i = 0; i < 10; ++i) view.advanceAnimation(0.2);
    EXPECT_TRUE(view.presentation().eyesClosed) << "closed for the whole petting";

    // One second of model time (20 steps of 0.05 s) before she takes the top peek.
    for (int i = 0; i < 20; ++i) model.step(0.05);
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().eyesClosed);
    // Twenty steps of 0.2 s, 4 s in all, well past the 0.1 s open time, and the eyes never close
    // while she peeks.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(view.advanceAnimation(0.2)) << "the blink waits while she peeks";
        EXPECT_FALSE(view.presentation().eyesClosed);
    }
    // The blink's own state stays open too, so it makes no progress during the peek rather than
    // only being hidden.
    EXPECT_FALSE(view.blink().eyesClosed());

    // Standing with the bone in her mouth she keeps her eyes open.
    model.clearWindowPeek();
    model.beginPickingUp("bone");
    view.applyBehavior(model);
    // Here the blink itself closes, but the presentation still shows open eyes while she stands
    // with the bone.
    view.advanceAnimation(0.2);
    ASSERT_TRUE(view.blink().eyesClosed());
    EXPECT_FALSE(view.presentation().eyesClosed);
}

TEST(ZuvudoView, AForeignModelShowsThePoseItsFlagsGive) {
    ensureWidgetApplication();
    GuideSuite guide;
    ZuvudoView view(std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), nullptr);
    ZuvudoModel own(ZuvudoTuning{}, nullptr, [] { return 0.1; });  // faces left
    // Her own left-facing model is applied first: the foreign model's presentation below keeps
    // that facing of -1.
    view.applyBehavior(own);
    testsupport::FallingModel foreign;
    foreign.airborne = true;
    view.applyBehavior(foreign);
    EXPECT_EQ(view.presentation(), (Presentation{ZuvudoState::flying, -1, false, 0, false, std::nullopt}));
    foreign.airborne = false;
    view.applyBehavior(foreign);
    // The same foreign model with airborne cleared gives landing rather than idle.
    EXPECT_EQ(view.presentation().state, ZuvudoState::landing) << "settled models report landing";
}

TEST(ZuvudoView, APressBecomesADragAtFourPointsWhoseFirstSampleIsThePress) {
    ensureWidgetApplication();
    ZuvudoView view(std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), nullptr);
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A move of 3 by 2 points is about 3.6 points, under the four-point threshold, so press and
    // release count as a click with no drag calls.
    send(view, QEvent::MouseButtonPress, {200, 300});
    send(view, QEvent::MouseMove, {203, 302});
    send(view, QEvent::MouseButtonRelease, {203, 302});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    host.calls.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // The pointer rests a moment before it moves off: the throw is timed from the press.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // This move is exactly 4 points away, which starts the drag. The began call carries the press
    // point, and the move itself then arrives as the first drag.
    send(view, QEvent::MouseMove, {204, 300});
    send(view, QEvent::MouseMove, {212, 300});
    // The release point is not reported as a drag; only the two moves are.
    send(view, QEvent::MouseButtonRelease, {220, 300});
    // Measured after the release, this bounds the time between press and release from above.
    const double seconds = elapsed.nsecsElapsed() / 1e9;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "dragged", "released"}));
    EXPECT_EQ(host.points[0], GlimmetPointerSource::desktopPoint({200, 300}));
    EXPECT_EQ(host.points[1], GlimmetPointerSource::desktopPoint({204, 300}));
    // 20 points since the press, at least 40 ms ago. Stamped when the drag began it would be 20 points
    // in next to no time, beyond the 1500 points per second the estimate is capped at.
    if (seconds < 0.1) {
        EXPECT_GT(host.velocity.x, 20 / 0.1);
        EXPECT_LE(host.velocity.x, 20 / 0.04 + 1);
    }
}

TEST(ZuvudoView, KeepsThePixelArtRendererOnlyWhenHerFourMainFramesExist) {
    ensureWidgetApplication();
    std::vector<std::string> checked;
    // The predicate answers whether all the given stems exist; saying no must give the
    // placeholder, and the stems it was asked about are recorded.
    auto none = ZuvudoView::makeRenderer([&](std::initializer_list<std::string> stems) {
        checked.assign(stems.begin(), stems.end());
        return false;
    });
    EXPECT_NE(dynamic_cast<PlaceholderZuvudoRenderer*>(none.get()), nullptr);
    EXPECT_EQ(checked, (std::vector<std::string>{"zuvudo-idle", "zuvudo-grabbed", "zuvudo-flying", "zuvudo-landing"}));
    // A predicate that says yes to any stem gives the pixel-art renderer.
    auto art = ZuvudoView::makeRenderer([](std::initializer_list<std::string>) { return true; });
    EXPECT_NE(dynamic_cast<PixelArtZuvudoRenderer*>(art.get()), nullptr);
}

TEST(ZuvudoView, EverySyncHandsHerTheSharedGuideStore) {
    ensureWidgetApplication();
    // The seeded store is at the pickUp step, and GuideSuite installs it as the shared store for
    // this test.
    GuideSuite guide(ZuvudoGuideStep::pickUp);
    ZuvudoView view(std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), nullptr);
    ZuvudoModel model = facingRight();
    // Before any sync the model has no store, so it reports no guide running.
    EXPECT_FALSE(model.isFirstRunGuideActive());
    view.applyBehavior(model);
    EXPECT_EQ(model.firstRunGuideStep(), ZuvudoGuideStep::pickUp);
    // Grabbing completes the pickUp lesson, and the step is read back from the shared store, not
    // from the model.
    model.grab();
    EXPECT_EQ(guide.store()->step(), ZuvudoGuideStep::toss) << "her lessons reach the shared store";
}

TEST(ZuvudoView, DrawsTheRendererWithHerFiguresAndAPeekStillWhileSheHasOne) {
    auto recording = std::make_unique<RecordingRenderer>();
    RecordingRenderer& renderer = *recording;
    ZuvudoHost host(std::move(recording));
    GuideSuite guide;
    // No still is set yet, so the frame lookup returns null for the peek stem.
    host.model->stickWindowPeek(WindowPeekPose::bottomHang, std::nullopt);
    host.view->applyBehavior(*host.model);
    render(*host.view);
    // With the still missing, the renderer is called once, as if she were not peeking.
    EXPECT_EQ(renderer.drawn.size(), 1u) << "a missing still: drawn as if not peeking";
    EXPECT_EQ(host.peeks.asked.back(), "zuvudo-window-peek-bottom");

    // A 52 x 40 still whose figure leaves 3 columns on the left, 5 on the right, 6 rows at the top and
    // 2 at the bottom; drawn at 2x.
    const QRect figure(3, 6, 44, 32);
    // All three peek stems get the same still, so each pose below differs only in where that still
    // is placed.
    for (const char* stem : {"zuvudo-window-peek-top", "zuvudo-window-peek-bottom", "zuvudo-window-peek"}) {
        host.peeks.frames[stem] = frame({52, 40}, figure, QColor(200, 30, 30));
    }
    struct Case {
        WindowPeekPose pose;
        std::optional<double> facing;
        QRect expected;  // the painted pixels in the 104 x 80 view
    };
    // At 2x the 44 x 32 figure is 88 x 64. The top pose lifts it by 2 x 2 = 4 so its last row is
    // 79, giving y 16. The bottom poses shift it up by 6 x 2 = 12, giving y 0. Facing right, the
    // side pose shifts it left by 3 x 2 = 6, giving x 0; mirrored, it ends at the right edge, x
    // 104 - 88 = 16.
    const Case cases[] = {
        {WindowPeekPose::top, std::nullopt, QRect(6, 16, 88, 64)},     // figure on the bottom edge
        {WindowPeekPose::bottom, std::nullopt, QRect(6, 0, 88, 64)},   // figure on the top edge
        {WindowPeekPose::bottomHang, std::nullopt, QRect(6, 0, 88, 64)},
        {WindowPeekPose::side, 1.0, QRect(0, 12, 88, 64)},             // figure on the left edge
        {WindowPeekPose::side, -1.0, QRect(16, 12, 88, 64)},           // mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZuvudoView::windowPeekStem(c.pose));
        host.model->stickWindowPeek(c.pose, c.facing);
        host.view->applyBehavior(*host.model);
        renderer.drawn.clear();
        EXPECT_EQ(paintedBox(render(*host.view)), c.expected);
        // While a still is drawn the renderer is not called at all.
        EXPECT_TRUE(renderer.drawn.empty());
    }
    // The side pose uses the stem with no edge suffix.
    EXPECT_EQ(ZuvudoView::windowPeekStem(WindowPeekPose::side), "zuvudo-window-peek");

    // After the grab she is drawn by the renderer again, with the facing of -1 left by the last
    // side case.
    host.model->grab();
    host.view->applyBehavior(*host.model);
    render(*host.view);
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_EQ(renderer.drawn[0], (ZuvudoFigure{ZuvudoState::grabbed, -1, false, 0, false}));
}

TEST(ZuvudoView, APeekStillWithoutAMeasurementFillsByItsOwnSize) {
    const QRectF bounds(0, 0, 104, 80);
    // With no pads the still is scaled by its own size to fill the bounds: 52 x 40 doubles to 104
    // x 80, and 26 x 40 doubles to 52 x 80, filling the height.
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::top, {52, 40}, std::nullopt, bounds), QRectF(0, 0, 104, 80));
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::side, {26, 40}, std::nullopt, bounds), QRectF(0, 0, 52, 80));
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::bottom, {0, 40}, std::nullopt, bounds), bounds)
        << "no size: the bounds unchanged";
    // The same 52 x 40 still as in the drawing test: 3 and 5 columns on the left and right, 6 and
    // 2 rows at the top and bottom.
    const VuziWindowPeekPads pads{52, 40, 3, 5, 6, 2};
    // At 2x: top moves down by the 2-row bottom pad (4), side moves left by the 3-column left pad
    // (6), and the hanging pose moves up by the 6-row top pad (12).
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::top, {52, 40}, pads, bounds), QRectF(0, 4, 104, 80));
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::side, {52, 40}, pads, bounds), QRectF(-6, 0, 104, 80));
    EXPECT_EQ(ZuvudoView::windowPeekRect(WindowPeekPose::bottomHang, {52, 40}, pads, bounds), QRectF(0, -12, 104, 80));
}

}  // namespace
}  // namespace glimmets
