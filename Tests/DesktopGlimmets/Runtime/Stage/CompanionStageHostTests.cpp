/*
 * Tests CompanionStageHost, which owns an overlay panel used as a backdrop stage. The panel starts
 * hidden, click-through and at a floating level. present shows it at a frame, sizes its content
 * view, redraws it and restacks it directly below a given window. The host observes screen-change
 * notices from construction until teardown, and a later present observes them again. On a notice
 * it runs its handler if one is set; otherwise it hides a stage that overlaps no screen's visible
 * frame. FakeScreens supplies the screen layout and announceScreenChange emits the shared notice.
 */
#include "Runtime/Stage/CompanionStageHost.h"

#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"

#include "../Windowing/WindowingTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// One screen of 1280 × 800 with a 30-point bar along its top.
FakeScreens oneScreen() { return FakeScreens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}}); }

// Every host that is observing screens hears this single shared signal.
void announceScreenChange() { emit GlimmetScreenParametersNotice::shared().screenParametersDidChange(); }

// A stage view that counts its paints on screen.
class CountingStageView : public QWidget {
public:
    int paints = 0;

protected:
    // Paints made while the panel draws its silhouette are not counted, so only paints on screen
    // count.
    void paintEvent(QPaintEvent*) override {
        auto* panel = qobject_cast<GlimmetPanel*>(window());
        if (!panel || !panel->isDrawingSilhouette()) ++paints;
    }
};

// Runs the posted paints.
void settle() {
    // Several passes give posted paint events time to run.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST(CompanionStageHost, IsAHiddenClickThroughBackdropThatObservesScreensFromTheStart) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    CompanionStageHost host(screens);
    GlimmetOverlayPanel& panel = host.panel();
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_TRUE(panel.ignoresMouseEvents());
    EXPECT_TRUE(panel.isFloatingLevel());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // No frame has been given yet, so the frame is empty.
    EXPECT_EQ(panel.frame(), (DesktopRect{0, 0, 0, 0}));
    EXPECT_NE(qobject_cast<CompanionStagePlaceholderView*>(panel.contentView()), nullptr);
    EXPECT_TRUE(host.isObservingScreens());
}

TEST(CompanionStageHost, PresentPlacesSizesAndRedrawsTheStageDirectlyBelowTheGivenWindow) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    CompanionStageHost host(screens);
    GlimmetOverlayPanel& panel = host.panel();
    auto* view = new CountingStageView;
    panel.setContentView(view);
    GlimmetPanel duck({104, 80});
    duck.orderFront();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();

    std::uint64_t restacks = system.sentRestackCount();
    std::uint64_t raises = panel.stackingChanges();
    // The first present raises the hidden panel and then orders it below the duck: two stacking
    // changes and one restack.
    host.present({300, 100, 640, 220}, &duck);
    EXPECT_TRUE(panel.isPanelVisible());
    EXPECT_EQ(panel.frame(), (DesktopRect{300, 100, 640, 220}));
    EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 220));
    EXPECT_EQ(system.sentRestackCount(), restacks + 1);
    EXPECT_EQ(panel.stackingChanges(), raises + 2) << "brought front, then ordered below the duck";
    EXPECT_TRUE(panel.ignoresMouseEvents());
    settle();
    const int paints = view->paints;
    EXPECT_GT(paints, 0);

    // Again at a new frame: moved, resized, redrawn; not raised, and not restacked while the duck stays.
    restacks = system.sentRestackCount();
    raises = panel.stackingChanges();
    // The duck has not moved in the stacking order, so a new frame only moves, resizes and
    // repaints the stage.
    host.present({320, 100, 700, 240}, &duck);
    EXPECT_EQ(panel.frame(), (DesktopRect{320, 100, 700, 240}));
    EXPECT_EQ(view->geometry(), QRect(0, 0, 700, 240));
    EXPECT_EQ(system.sentRestackCount(), restacks);
    EXPECT_EQ(panel.stackingChanges(), raises);
    settle();
    EXPECT_GT(view->paints, paints);

    // The duck was raised: the stage goes directly below it again.
    duck.orderFront();
    host.present({320, 100, 700, 240}, &duck);
    EXPECT_EQ(system.sentRestackCount(), restacks + 1);
    const int before = view->paints;
    settle();
    EXPECT_GT(view->paints, before) << "redrawn even where nothing moved";
}

TEST(CompanionStageHost, WithoutAWindowTheStageIsShownButNotReordered) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    CompanionStageHost host(screens);
    GlimmetOverlayPanel& panel = host.panel();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();

    const std::uint64_t restacks = system.sentRestackCount();
    const std::uint64_t raises = panel.stackingChanges();
    // With no window there is nothing to order below, so the only stacking change is the raise
    // that shows the hidden panel.
    host.present({100, 100, 400, 150}, nullptr);
    EXPECT_TRUE(panel.isPanelVisible());
    EXPECT_EQ(panel.frame(), (DesktopRect{100, 100, 400, 150}));
    EXPECT_EQ(panel.contentView()->size(), QSize(400, 150));
    EXPECT_EQ(panel.stackingChanges(), raises + 1) << "brought front once, when it was hidden";
    host.present({120, 100, 400, 150}, nullptr);
    EXPECT_EQ(panel.stackingChanges(), raises + 1);
    EXPECT_EQ(system.sentRestackCount(), restacks);
}

TEST(CompanionStageHost, OneObserverHowEverOftenPresentedUntilTeardownAndAgainAfter) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    CompanionStageHost host(screens);
    int heard = 0;
    host.onScreenParametersChanged = [&] { ++heard; };
    // Repeated presents do not add observers, so one notice reaches the handler once.
    host.present({100, 100, 400, 150}, nullptr);
    host.present({110, 100, 400, 150}, nullptr);
    host.present({120, 100, 400, 150}, nullptr);
    announceScreenChange();
    EXPECT_EQ(heard, 1);

    // Teardown hides the panel, keeps it click-through, stops observing and clears the handler.
    host.teardown();
    EXPECT_FALSE(host.panel().isPanelVisible());
    EXPECT_TRUE(host.panel().ignoresMouseEvents());
    EXPECT_FALSE(host.isObservingScreens());
    EXPECT_FALSE(host.onScreenParametersChanged) << "the handler is forgotten";
    host.onScreenParametersChanged = [&] { ++heard; };
    announceScreenChange();
    EXPECT_EQ(heard, 1) << "nothing observes screens after a teardown";

    // Presenting after a teardown observes screens again.
    host.present({120, 100, 400, 150}, nullptr);
    EXPECT_TRUE(host.isObservingScreens());
    EXPECT_TRUE(host.panel().isPanelVisible());
    announceScreenChange();
    EXPECT_EQ(heard, 2);
}

TEST(CompanionStageHost, AScreenChangeRunsOnlyTheHandlerWhenSetElseHidesAStageOffEveryVisibleFrame) {
    ensureWidgetApplication();
    FakeScreens screens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}, {{1280, 0, 1024, 768}, {1280, 0, 1024, 740}}});
    CompanionStageHost host(screens);
    GlimmetOverlayPanel& panel = host.panel();

    struct Case {
        const char* name;
        DesktopRect frame;
        bool staysShown;
    };
    // The visible frames are x 0–1280, y 0–770 and x 1280–2304, y 0–740. {-399, …} spans x −399 to
    // 1, one point inside. {-400, …} ends exactly at x 0 and only touches the edge. {100, 770, …}
    // covers y 770–790, which lies outside the visible frame of 0–770.
    const Case cases[] = {
        {"inside the first screen", {100, 100, 400, 150}, true},
        {"on the second screen", {2000, 600, 400, 150}, true},
        {"one point into the visible frame", {-399, 0, 400, 150}, true},
        {"in the top bar only", {100, 770, 400, 20}, false},
        {"touching the visible frame's edge only", {-400, 0, 400, 150}, false},
        {"far off", {-5000, -5000, 400, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.present(c.frame, nullptr);
        int heard = 0;
        // While a handler is set, only the handler runs and the panel stays shown whatever its
        // frame.
        host.onScreenParametersChanged = [&] { ++heard; };
        announceScreenChange();
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(panel.isPanelVisible()) << "only the handler runs";

        // Without a handler, the host decides by overlap with the visible frames.
        host.onScreenParametersChanged = nullptr;
        announceScreenChange();
        EXPECT_EQ(panel.isPanelVisible(), c.staysShown);
        EXPECT_TRUE(panel.ignoresMouseEvents());
    }

    // The screens themselves changed: the stage that was on the second screen is now off screen.
    host.present({2000, 600, 400, 150}, nullptr);
    // Removing the second screen leaves the frame at x 2000 on no screen, so the notice hides the
    // stage.
    screens.setScreens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}});
    announceScreenChange();
    EXPECT_FALSE(panel.isPanelVisible());
}

TEST(CompanionStageHost, AHandlerMayTearTheStageDownAndDestructionTearsItDown) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    auto host = std::make_unique<CompanionStageHost>(screens);
    host->present({100, 100, 400, 150}, nullptr);
    int heard = 0;
    // A teardown run from inside the handler ends observation without any further call.
    host->onScreenParametersChanged = [&] {
        ++heard;
        host->teardown();
    };
    announceScreenChange();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(host->panel().isPanelVisible());
    EXPECT_FALSE(host->isObservingScreens());

    host->present({100, 100, 400, 150}, nullptr);
    host->onScreenParametersChanged = [&] {
        ++heard;
        // Destroying the host from inside its own handler is allowed, and destruction also stops
        // observation.
        host.reset();
    };
    announceScreenChange();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(host, nullptr);
    // This second notice reaches no handler, so heard stays at 2.
    announceScreenChange();  // nothing left listening
    EXPECT_EQ(heard, 2);
}
