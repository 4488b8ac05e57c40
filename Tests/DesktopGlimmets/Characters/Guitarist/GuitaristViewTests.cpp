// The Guitarist's view: its sizes, the presentation it condenses from the model, the grabbed pose
// chosen once per grab, the countdown overlay and its accessibility value, presses that always drag,
// its menu's "Headbang", the intensity slider above it, and its end.

#include "Characters/Guitarist/GuitaristHeadbangIntensityViewController.h"
#include "Characters/Guitarist/GuitaristMenu.h"
#include "Characters/Guitarist/GuitaristView.h"
#include "GuitaristArtTestSupport.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Runtime/Accessibility/GlimmetAccessibilityDisplayOptionsNotice.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/GlimmetPoseInspectorDrawing.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <gtest/gtest.h>

#include <deque>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using Phase = VisualPerformanceSessionPhase;
using Reason = VisualPerformanceInterruptionReason;

// Points the shared monotonic clock at a number the test controls. The source lambda holds its own
// copy of the shared pointer, so the number stays alive as long as that installed source does.
// Copying is deleted because every copy's destructor would reinstall an empty source, and one copy
// going away would pull the clock out from under another.
class ManualClock {
public:
    explicit ManualClock(double start = 100) : now_(std::make_shared<double>(start)) {
        // From here on, every read of GlimmetMonotonicClock returns the current `*now_`, so a
        // later `set` moves time for all readers at once.
        GlimmetMonotonicClock::installSource([now = now_] { return *now; });
    }
    // Installs an empty source in place of this one, so no later test reads this fixed time.
    ~ManualClock() { GlimmetMonotonicClock::installSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void set(double time) { *now_ = time; }

private:
    std::shared_ptr<double> now_;
};

// Processes events until the condition holds, for at most five seconds.
bool eventually(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the first pass, so one that already holds returns true
    // without processing any events.
    while (!condition()) {
        if (timer.elapsed() > 5000) return false;
        // Each pass runs for at most 20 ms, so the five-second limit is checked about that often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Stands in for the desk the view asks about: reduced motion, the string-light setting, a queue of
// random bits and the pointer's position. The tests change these fields directly, and the view
// picks up the new values the next time it calls into the environment.
struct Desk {
    bool reduceMotion = false;
    GuitaristStringLightPreference light = GuitaristStringLightPreference::full;
    // Bits handed out one per request, front first. Once the queue is empty, every request answers
    // false.
    std::deque<bool> bits;
    // Counts every bit the view asks for, including those answered from an empty queue, so a test
    // can tell whether a bit was drawn at all.
    int bitsDrawn = 0;
    QPoint pointer{-500, -500};
    // Each lambda captures `this`, so the Desk must outlive any view built from this environment.
    // The lambdas appear in the order reduced motion, light preference, bit, pointer.
    GuitaristView::Environment environment() {
        return {[this] { return reduceMotion; }, [this] { return light; },
                [this] {
                    ++bitsDrawn;
                    const bool bit = bits.empty() ? false : bits.front();
                    if (!bits.empty()) bits.pop_front();
                    return bit;
                },
                [this] { return pointer; }};
    }
};

// Hosts a real model and view in a window controller. The raw pointers are taken before ownership
// moves into the controller, and they stay valid as long as the controller lives. `desk` is
// declared before `controller`, so it is destroyed after it, and the view's environment never
// points at a dead Desk.
struct HostedGuitarist : HostFixture {
    Desk desk;
    std::shared_ptr<GlimmetWindowController> controller;
    GuitaristModel* model = nullptr;
    GuitaristView* view = nullptr;

    HostedGuitarist() {
        auto made = std::make_unique<GuitaristModel>();
        auto shown = std::make_unique<GuitaristView>(desk.environment());
        model = made.get();
        view = shown.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), std::string("guitarist"), 320,
                                                   environment);
        // Pushes the model into the view once, so the first check already sees a synced
        // presentation.
        controller->syncViewFromBehavior();
    }
    // Builds a new menu each time, so it reflects the current check state. A menu made before a
    // toggle keeps its old marks.
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
    // Returns the first action whose text matches exactly, or nullptr when none does.
    static QAction* item(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }
};

TEST(GuitaristView, IsSmallOnTheFloorAndLargeHeldFlyingOrLanding) {
    testsupport::ensureWidgetApplication();
    GuitaristModel model;
    Desk desk;
    GuitaristView view(desk.environment());
    view.applyBehavior(model);
    // Idle on the floor he is 104 x 80.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    model.grab();
    view.applyBehavior(model);
    // Grabbed, he grows to 168 x 100, and he keeps that size while flying and landing.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{168, 100}));
    model.release({200, 300});
    view.applyBehavior(model);
    ASSERT_EQ(model.state(), GuitaristState::flying);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{168, 100}));
    model.land();
    view.applyBehavior(model);
    ASSERT_EQ(model.state(), GuitaristState::landing);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{168, 100}));
    // Gives landing up to one second, in 60 steps of 1/60 s, to reach idle. The size check that
    // follows only means anything if it got there.
    for (int i = 0; i < 60 && model.state() != GuitaristState::idle; ++i) model.step(1.0 / 60);
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));

    // The model is grabbed, but the view is handed a different kind of model. The presentation
    // stays at the idle state from the last GuitaristModel it saw.
    testsupport::FallingModel other;
    model.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, GuitaristState::idle) << "another creature's model is ignored";
}

TEST(GuitaristView, ReduceMotionWithFullLightsGivesSubtleAndNoSwap) {
    testsupport::ensureWidgetApplication();
    GuitaristModel model;
    Desk desk;
    GuitaristView view(desk.environment());
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().stringLightPreference, GuitaristStringLightPreference::full);
    EXPECT_FALSE(view.presentation().reducedMotion);
    EXPECT_TRUE(view.presentation().allowHeadbangPoseSwap);
    // Even with full lights and no reduced motion, idle has a motion amplitude of 0.
    EXPECT_EQ(view.presentation().motionAmplitudeScale, 0) << "never any motion while idle";
    // Reduced motion turns full string lights down to subtle and forbids the headbang pose swap.
    desk.reduceMotion = true;
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().stringLightPreference, GuitaristStringLightPreference::subtle);
    EXPECT_TRUE(view.presentation().reducedMotion);
    EXPECT_FALSE(view.presentation().allowHeadbangPoseSwap);
}

TEST(GuitaristView, OneGrabbedPosePerGrabAndABitOnlyWithVisibleAlternateArt) {
    testsupport::ensureWidgetApplication();
    guitaristtest::FakeArt art;
    art.installAll();
    GuitaristModel model;
    Desk desk;
    // The first grab draws true and gets the alternate pose. The second draws false and gets the
    // plain one.
    desk.bits = {true, false};
    GuitaristView view(desk.environment());
    // Grabs, then applies the model for the given number of frames and collects every grabbed pose
    // stem shown. A set with a single element proves the pose never changed during that grab.
    // Releasing must then clear the stem.
    auto grabFor = [&](int frames) {
        model.grab();
        std::set<std::optional<std::string>> seen;
        for (int i = 0; i < frames; ++i) {
            view.applyBehavior(model);
            seen.insert(view.presentation().grabbedPoseStem);
        }
        // An empty velocity on release. Only the cleared stem matters here.
        model.release({});
        view.applyBehavior(model);
        EXPECT_FALSE(view.presentation().grabbedPoseStem) << "cleared after the grab";
        return seen;
    };
    using Seen = std::set<std::optional<std::string>>;
    EXPECT_EQ(grabFor(5), (Seen{std::string("guitarist-grabbed-alt")}));
    EXPECT_EQ(grabFor(5), (Seen{std::string("guitarist-grabbed")}));
    EXPECT_EQ(desk.bitsDrawn, 2) << "one bit per grab";

    // Replaces the alternate pose with empty art and bumps the store's generation alongside the
    // change. A true bit is queued, but the view must neither draw it nor show the alternate pose.
    art.add("guitarist-grabbed-alt", guitaristtest::FakeArt::empty());
    art.store->generation += 1;
    desk.bits = {true};
    EXPECT_EQ(grabFor(3), (Seen{std::string("guitarist-grabbed")}));
    // Still two bits from the first two grabs. The third grab asked for none.
    EXPECT_EQ(desk.bitsDrawn, 2) << "no bit without visible alternate art";
}

TEST(GuitaristView, AChangeOfTheDisplayOptionsReachesHimWithoutAStep) {
    testsupport::ensureWidgetApplication();
    GuitaristModel model;
    Desk desk;
    GuitaristView view(desk.environment());
    view.applyBehavior(model);
    ASSERT_FALSE(view.presentation().reducedMotion);
    desk.reduceMotion = true;
    // Only the shared notice's signal is emitted, and no applyBehavior runs. The presentation must
    // still pick up reduced motion from the desk.
    emit GlimmetAccessibilityDisplayOptionsNotice::shared().displayOptionsDidChange();
    EXPECT_TRUE(view.presentation().reducedMotion);
    EXPECT_FALSE(view.presentation().allowHeadbangPoseSwap);
}

TEST(GuitaristView, TheCountdownShowsThreeOverTheFigureAndToAssistiveTechnology) {
    testsupport::ensureWidgetApplication();
    // The clock reads 100 from the start, so the countdown's arithmetic below is exact.
    ManualClock clock(100);
    GuitaristModel model;
    Desk desk;
    GuitaristView view(desk.environment());
    view.resize(104, 80);
    view.applyBehavior(model);
    // The frame without a countdown, kept for comparison with the frame during it.
    const QImage before = viewtest::render(view);
    EXPECT_FALSE(view.countdownLabel());
    EXPECT_FALSE(GlimmetImageAccessible::value(view));

    // The performance is set to begin at 102.4 while the clock reads 100, which leaves 102.4 - 100
    // = 2.4 s of countdown. That falls under the "three" label.
    ASSERT_TRUE(model.beginFoundationPerformance(102.4, std::nullopt));
    model.reconcileVisualPerformance(100);
    view.applyBehavior(model);
    ASSERT_TRUE(view.presentation().countdownRemaining);
    EXPECT_NEAR(*view.presentation().countdownRemaining, 2.4, 1e-9);
    EXPECT_EQ(view.countdownLabel(), std::optional(GuitaristSongSyncCountdown::Label::three));
    EXPECT_EQ(GlimmetImageAccessible::value(view), std::optional<QString>("3"));
    // What assistive technology reads: the value and, as the element's description, what it means.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    // Without an accessibility interface, the text checks below would dereference null.
    ASSERT_TRUE(element);
    EXPECT_EQ(element->text(QAccessible::Value), "3");
    EXPECT_EQ(element->text(QAccessible::Description), "Song Sync countdown 3");
    EXPECT_EQ(element->text(QAccessible::Help), GuitaristView::accessibilityHelp);
    const QImage during = viewtest::render(view);
    // The label sits at the top, centred, above the figure's head: white text on a dark backdrop.
    int whiteNearTop = 0;
    // Scans rows 0 to 29 and columns 30 to 73. That is a 44-pixel band centred on the 104-wide
    // view, at its top. It counts nearly opaque, nearly white pixels, and more than 10 of them
    // count as the label being there.
    for (int y = 0; y < 30; ++y) {
        for (int x = 30; x < 74; ++x) {
            const QColor c = during.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > 230 && c.green() > 230 && c.blue() > 230) ++whiteNearTop;
        }
    }
    EXPECT_GT(whiteNearTop, 10);
    EXPECT_NE(before, during);

    // Cancelling alone is not enough. The reset is what clears the snapshot, and only then do the
    // countdown and its accessible value go away.
    model.cancelVisualPerformance(Reason::putAway);
    model.resetVisualPerformance();
    view.applyBehavior(model);
    EXPECT_FALSE(model.performanceSnapshot());
    EXPECT_FALSE(view.countdownLabel());
    EXPECT_FALSE(GlimmetImageAccessible::value(view));
    EXPECT_EQ(element->text(QAccessible::Value), "");
    // With no countdown, the description falls back to the help text and the value reads empty.
    EXPECT_EQ(element->text(QAccessible::Description), GuitaristView::accessibilityHelp);
}

TEST(GuitaristView, EveryPressIsADragAndNeverAClick) {
    testsupport::ensureWidgetApplication();
    Desk desk;
    GuitaristView view(desk.environment());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A press and a release at the same point with no move between them. The host still hears a
    // drag start and end, never a click.
    viewtest::send(view, QEvent::MouseButtonPress, {300, 300});
    viewtest::send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    // The release reports a velocity, and with no movement it is zero on both axes.
    ASSERT_TRUE(host.velocity);
    EXPECT_NEAR(host.velocity->x, 0, 1e-9);
    EXPECT_NEAR(host.velocity->y, 0, 1e-9);
    // `host` is declared after `view` and is destroyed first. Clearing the delegate here keeps the
    // view from holding a dangling pointer while it is destroyed.
    view.setGlimmetDelegate(nullptr);
}

TEST(GuitaristView, HeadbangStopsAPerformanceTogglesAndOpensOrClosesTheSlider) {
    HostedGuitarist host;
    ManualClock clock(100);
    auto menu = host.menu();
    std::vector<QString> texts;
    // Separators are recorded as "-" so they don't match any item's text.
    for (QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Headbang");
    EXPECT_EQ(texts.back(), "Put Away");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Headbang")), 1);
    // No item may offer to start or perform, since Headbang is the only entry point.
    for (const QString& text : texts) EXPECT_FALSE(text.contains("Start") || text.contains("Perform")) << text.toStdString();
    EXPECT_FALSE(HostedGuitarist::item(*menu, "Headbang")->isChecked());

    // A performance is scheduled for 103 with the clock at 100, so it is still counting down when
    // Headbang is triggered.
    ASSERT_TRUE(host.model->beginFoundationPerformance(103, std::nullopt));
    HostedGuitarist::item(*menu, "Headbang")->trigger();
    // Turning Headbang on stops the running performance, enables headbang in the model and the
    // view, and opens the slider.
    EXPECT_EQ(host.model->performancePhase(), Phase::stopped);
    EXPECT_TRUE(host.model->isHeadbangEnabled());
    EXPECT_TRUE(host.view->presentation().headbangEnabled);
    EXPECT_TRUE(host.view->isIntensityPopoverShown());
    // A freshly built menu is needed to see the new checked state.
    EXPECT_TRUE(HostedGuitarist::item(*host.menu(), "Headbang")->isChecked());

    // Toggling off closes the slider but keeps its widget, so the next open reuses it.
    HostedGuitarist::item(*host.menu(), "Headbang")->trigger();
    EXPECT_FALSE(host.model->isHeadbangEnabled());
    EXPECT_FALSE(host.view->isIntensityPopoverShown());
    ASSERT_TRUE(host.view->intensityPopover()) << "kept for the next time";
}

TEST(GuitaristView, TheSliderOpensOnHoverOnlyWhileHeadbangingAndStaysForAQuickReturn) {
    HostedGuitarist host;
    host.view->resize(104, 80);
    // The same enter and leave events are sent over and over to simulate the pointer's moves.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(host.view, &enter);
    // Hovering opens nothing while headbang is off.
    EXPECT_FALSE(host.view->isIntensityPopoverShown()) << "no slider without headbang";

    GuitaristMenu::requestToggleHeadbang(*host.controller);
    ASSERT_TRUE(host.view->isIntensityPopoverShown());
    // Out and back in within the delay: the close never runs.
    QCoreApplication::sendEvent(host.view, &leave);
    // Leaving does not close at once. It schedules a close after a delay.
    EXPECT_TRUE(host.view->hasPendingPopoverClose());
    // Coming back in before the delay ends cancels the scheduled close, and the slider stays up.
    QCoreApplication::sendEvent(host.view, &enter);
    EXPECT_FALSE(host.view->hasPendingPopoverClose());
    EXPECT_TRUE(host.view->isIntensityPopoverShown());
    // Out into the slider's window: the close runs and keeps it.
    host.desk.pointer = host.view->intensityPopover()->frameGeometry().center();
    // The scheduled close runs only through the event loop, hence `eventually`. It sees the
    // pointer inside the slider's frame and leaves the slider open.
    QCoreApplication::sendEvent(host.view, &leave);
    ASSERT_TRUE(eventually([&] { return !host.view->hasPendingPopoverClose(); }));
    EXPECT_TRUE(host.view->isIntensityPopoverShown());
    // Out elsewhere: it closes.
    host.desk.pointer = {-500, -500};
    // With the pointer away from both the figure and the slider, the deferred close hides the
    // slider.
    QCoreApplication::sendEvent(host.view, &leave);
    EXPECT_TRUE(eventually([&] { return !host.view->isIntensityPopoverShown(); }));
}

TEST(GuitaristView, TheSliderOpensAboveWhereHeStandsNowAndClosesOnceThePointerLeftHimThere) {
    HostedGuitarist host;
    GlimmetPanel& panel = host.controller->panel();
    // He starts at origin (200, 40). The slider is opened and then closed so that its widget
    // exists before the move below.
    host.controller->setPanelOrigin({200, 40});
    GuitaristMenu::requestToggleHeadbang(*host.controller);
    ASSERT_TRUE(host.view->isIntensityPopoverShown());
    host.view->closeIntensityPopover();

    // He walks on; on X11 Qt does not hear of a shown panel's moves, so its idea of the place stays behind.
    const QRect before = panel.geometry();
    // The controller moves him, and then Qt's geometry is put back to the old place by hand. From
    // here the view must go by where the controller put him, not by what the panel's geometry
    // reports.
    host.controller->setPanelOrigin({700, 40});
    const QRect now = panel.geometry();
    ASSERT_NE(now.topLeft(), before.topLeft());
    panel.move(before.topLeft());

    host.view->showIntensityPopover();
    const QRect slider = host.view->intensityPopover()->frameGeometry();
    // The slider's centre is within 1 pixel of his current centre horizontally. Its bottom is
    // above his top by no more than 8 pixels.
    EXPECT_LE(std::abs(slider.center().x() - now.center().x()), 1) << "centred over him";
    EXPECT_LT(slider.bottom(), now.top());
    EXPECT_GE(slider.bottom(), now.top() - 8) << "just above his head";

    QEvent leave(QEvent::Leave);
    // The pointer sits over his current place, which the panel's stale geometry no longer covers.
    // The close must still treat it as over him and keep the slider open.
    host.desk.pointer = now.center();  // still over him where he stands
    QCoreApplication::sendEvent(host.view, &leave);
    ASSERT_TRUE(eventually([&] { return !host.view->hasPendingPopoverClose(); }));
    EXPECT_TRUE(host.view->isIntensityPopoverShown());
    // The pointer sits over his old place, where the stale geometry still claims he is. The close
    // treats it as off him and hides the slider.
    host.desk.pointer = before.center();  // where he stood before: off him
    QCoreApplication::sendEvent(host.view, &leave);
    EXPECT_TRUE(eventually([&] { return !host.view->isIntensityPopoverShown(); }));
}

TEST(GuitaristView, TheSliderAtTheFarRightSetsFullIntensity) {
    HostedGuitarist host;
    GuitaristMenu::requestToggleHeadbang(*host.controller);
    GuitaristHeadbangIntensityViewController* panel = host.view->intensityPopoverController();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->titleLabel()->text(), "Intensity");
    // Before the slider is touched it shows 45%, and the panel is 196 x 64.
    EXPECT_EQ(panel->valueLabel()->text(), "45%");
    EXPECT_EQ(panel->size(), QSize(196, 64));
    // Dragging to the maximum writes through at once. Model, presentation and label all read full
    // intensity without a sync.
    panel->slider()->setValue(panel->slider()->maximum());
    EXPECT_EQ(host.model->headbangIntensity(), 1.0);
    EXPECT_EQ(host.view->presentation().headbangIntensity, 1.0);
    EXPECT_EQ(panel->valueLabel()->text(), "100%");
    // A change on the model side reaches the shown slider only through the controller's sync.
    host.model->setHeadbangIntensity(0.2);
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(panel->valueLabel()->text(), "20%") << "the model's value is copied into the shown slider";
}

TEST(GuitaristView, GoingAwayClosesTheSliderAndCancelsThePerformance) {
    testsupport::ensureWidgetApplication();
    ManualClock clock(100);
    GuitaristModel model;
    Desk desk;
    // QPointer turns null when the widget it tracks is destroyed. That is how the test sees the
    // slider die together with the view.
    QPointer<QWidget> popover;
    {
        GuitaristView view(desk.environment());
        view.applyBehavior(model);
        model.setHeadbangEnabled(true);
        view.applyBehavior(model);
        view.showIntensityPopover();
        popover = view.intensityPopover();
        ASSERT_TRUE(popover && popover->isVisible());
        // The performance is scheduled for 103 with the clock at 100, so it is still pending when
        // the view goes away.
        ASSERT_TRUE(model.beginFoundationPerformance(103, std::nullopt));
    }
    EXPECT_FALSE(popover);
    EXPECT_EQ(model.performancePhase(), Phase::cancelled);
    // The cancellation is recorded with the teardown reason, not put-away.
    EXPECT_EQ(model.performanceRuntime().session().lastInterruptionReason(), Reason::teardown);
}

TEST(GuitaristView, TheInspectedPoseIsDrawnInPlaceOfTheFigure) {
    testsupport::ensureWidgetApplication();
    guitaristtest::FakeArt art;
    art.installAll();
    // Empty art for the music note, on top of the full installed set.
    art.add("guitarist-music-note", guitaristtest::FakeArt::empty());
    Desk desk;
    GuitaristView view(desk.environment());
    view.resize(168, 100);
    const std::vector<std::string> stems = view.poseInspectorStems();
    // There are 18 inspectable stems, from the base pose to the red light.
    ASSERT_EQ(stems.size(), 18u);
    EXPECT_EQ(stems.front(), "guitarist-base");
    EXPECT_EQ(stems.back(), "guitarist-light-red");
    const QImage figure = viewtest::render(view);
    view.setPoseInspectorStem(std::string("guitarist-head-missing"));
    const QImage inspected = viewtest::render(view);
    // The expected image is the pose inspector's drawing for that stem on a transparent canvas of
    // the view's size, with no figure underneath.
    QImage expected(view.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        GlimmetPoseInspectorDrawing::draw(painter, "guitarist-head-missing", QRectF(view.rect()));
    }
    // Both images are converted to plain ARGB32 first, so only the pixels are compared and not how
    // they are stored.
    EXPECT_EQ(inspected.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    view.setPoseInspectorStem(std::nullopt);
    // Clearing the inspected stem brings back exactly the original figure.
    EXPECT_EQ(viewtest::render(view), figure);
}

}  // namespace
}  // namespace glimmets
