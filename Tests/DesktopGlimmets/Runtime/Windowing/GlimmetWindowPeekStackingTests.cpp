// The stacking of a peeking creature's panel over a fake window list: ordered just above the held
// window at once on commit, again only when another application's window starts or stops covering
// it or once each time the panel falls behind; its level, its workspace, and a click that brings the
// window forward.

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "WindowPeekTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Frame of the held window, shared by targetWindow and the click tests.
constexpr DesktopRect windowRect{300, 200, 400, 300};
// Far above the numbers the offscreen platform gives panels, which are listed beside them.
constexpr std::uint32_t target = 700007;
// Number of another application's window, used to cover the held one.
constexpr std::uint32_t otherApp = 700008;
// Number of a panel of ours that is not a peeking creature.
constexpr std::uint32_t ownPanelNumber = 700090;
// A number that belongs to no listed window; a raise must never pick it.
constexpr std::uint32_t unrelated = 700099;
// Process under which the element service files the held window; it appears in the expected
// "activate 4242" call.
constexpr std::int64_t targetOwner = 4242;

struct WindowPeekStacking : ::testing::Test {
    PeekWorld world;

    // Every test starts with the held window alone in one sampled list, so attaching to the
    // focused window finds it.
    WindowPeekStacking() { list({targetWindow()}); }

    static WindowInfo targetWindow() { return PeekWorld::window(target, windowRect); }
    // Another application's window over the target.
    static WindowInfo coveringWindow() {
        // Its owner 5151 differs from the held window's owner, which is what makes it another
        // application's cover.
        return windowEntry(otherApp, 350, 250, 300, 300, 0, std::string("Another"), 5151);
    }
    static WindowInfo ownWindow(std::uint32_t number) {
        return PeekWorld::ownPanel(number, {900, 100, 104, 80});
    }
    static WindowInfo panelOf(const PeekWorld::Peeker& p) {
        // Built from the peeker's live number and frame, so a listed panel matches what the
        // controller compares against.
        return PeekWorld::ownPanel(p.controller->windowNumber(), p.controller->panelFrame());
    }
    // A window list, front first, and one sample of it.
    void list(std::vector<WindowInfo> frontFirst) {
        // Each call replaces the list and runs exactly one sample, so one call is one step of the
        // follow.
        world.setWindows(std::move(frontFirst));
        world.sample();
    }

    PeekWorld::Peeker attached(std::string id = "peeker") {
        auto p = world.makePeeker(std::move(id));
        // The panel is shown before attaching to the top edge.
        p.controller->show();
        p.controller->attachWindowPeekToFocusedWindow(WindowEdgeKind::top);
        EXPECT_TRUE(p.controller->isWindowPeekAttached());
        return p;
    }
};

// The window-system counters are shared by the whole process, so tests compare before-and-after
// deltas rather than absolute counts.
std::uint64_t restacksSent() { return GlimmetPanelWindowSystem::shared().sentRestackCount(); }
std::uint64_t movesSent() { return GlimmetPanelWindowSystem::shared().sentMoveCount(); }

}  // namespace

TEST_F(WindowPeekStacking, CommitOrdersThePanelAboveTheWindowAtOnceAndKeepsItOnThatWorkspace) {
    auto p = world.makePeeker();
    p.controller->show();
    EXPECT_TRUE(p.controller->panel().isOnAllWorkspaces());
    const std::uint64_t restacks = restacksSent();
    // Attaching orders at once rather than at the next sample: one order, one restack, above the
    // held window, with the cover latched. The panel also leaves all-workspaces mode.
    p.controller->attachWindowPeekToFocusedWindow(WindowEdgeKind::top);
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    EXPECT_EQ(p.peek->orders(), 1);
    EXPECT_EQ(restacksSent(), restacks + 1);
    EXPECT_EQ(p.peek->lastOrderedAbove(), ExternalWindowID{target});
    EXPECT_TRUE(p.peek->coverLatch().covering);
    EXPECT_FALSE(p.peek->isUnderAnotherApp());
    EXPECT_TRUE(p.controller->panel().isFloatingLevel()) << "always on top when the setting is unset";
    EXPECT_FALSE(p.controller->panel().isOnAllWorkspaces());

    // Detaching returns the panel to every workspace and resets the latch to its default.
    p.controller->detachWindowPeek();
    EXPECT_TRUE(p.controller->panel().isOnAllWorkspaces());
    EXPECT_TRUE(p.controller->panel().isFloatingLevel());
    EXPECT_EQ(p.peek->coverLatch(), WindowPeekCoverLatch{});
}

TEST_F(WindowPeekStacking, SamplesOrderOnlyWhenTheCoverChangesOrOnceEachTimeThePanelFallsBehind) {
    auto p = attached();
    const WindowInfo panel = panelOf(p);
    const WindowInfo covering = coveringWindow();
    const WindowInfo held = targetWindow();
    struct Step {
        const char* what;
        std::vector<WindowInfo> frontFirst;
        bool orders;
        bool covered;
    };
    // Read front first. Each cover change orders once (steps 3 and 10). A fall behind orders once,
    // then waits until the panel is seen in front again (steps 5 to 9). A sample without the panel
    // orders nothing. After the order for the uncover the latch is armed, so a panel still behind
    // orders again in step 11. The level is floating exactly while the window is not covered.
    const std::vector<Step> steps{
        {"just above its window", {panel, held}, false, false},
        {"nothing changed", {panel, held}, false, false},
        {"another application covers the window", {covering, panel, held}, true, true},
        {"still covered", {covering, panel, held}, false, true},
        {"fallen behind", {covering, held, panel}, true, true},
        {"still behind: not again", {covering, held, panel}, false, true},
        {"the panel's place unknown", {covering, held}, false, true},
        {"in front again", {covering, panel, held}, false, true},
        {"behind once more", {covering, held, panel}, true, true},
        {"uncovered, and behind", {held, panel, covering}, true, false},
        {"still behind after the order: the latch is armed", {held, panel, covering}, true, false},
        {"in front", {panel, held, covering}, false, false},
    };
    for (const Step& step : steps) {
        // Counts are taken before each list call, so each step checks only its own orders,
        // restacks and moves.
        const int orders = p.peek->orders();
        const std::uint64_t restacks = restacksSent();
        const std::uint64_t moves = movesSent();
        list(step.frontFirst);
        EXPECT_EQ(p.peek->orders(), orders + (step.orders ? 1 : 0)) << step.what;
        EXPECT_EQ(restacksSent(), restacks + (step.orders ? 1 : 0)) << step.what;
        // Ordering never moves the panel, so no frame is written in any step.
        EXPECT_EQ(movesSent(), moves) << step.what << ": nothing moved, nothing is written";
        EXPECT_EQ(p.peek->isUnderAnotherApp(), step.covered) << step.what;
        EXPECT_EQ(p.controller->panel().isFloatingLevel(), !step.covered) << step.what;
        if (step.orders) {
            EXPECT_EQ(p.peek->lastOrderedAbove(), ExternalWindowID{target}) << step.what;
        }
    }
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
}

TEST_F(WindowPeekStacking, ThePanelGoesAboveOurOwnWindowsInFrontButNotAboveOtherPeekingCreatures) {
    // A panel of ours in front of the held window: the creature is ordered above it, not hidden under it.
    list({ownWindow(ownPanelNumber), targetWindow()});
    auto p = attached("p");
    // The panel of ours in front of the held window is the one the creature goes above.
    EXPECT_EQ(p.peek->lastOrderedAbove(), ExternalWindowID{ownPanelNumber});

    // Another creature peeking over the same window is left out: q goes just above the window itself.
    list({panelOf(p), ownWindow(ownPanelNumber), targetWindow()});
    // In q's list, p's peeking panel is in front of our other panel; p is skipped and q goes above
    // the other panel.
    auto q = attached("q");
    EXPECT_EQ(q.peek->lastOrderedAbove(), ExternalWindowID{ownPanelNumber}) << "p's panel is passed over, the other panel is not";
    list({panelOf(p), targetWindow(), ownWindow(ownPanelNumber)});
    auto r = attached("r");
    // Here our other panel is behind the held window and p is skipped, so r goes just above the
    // held window.
    EXPECT_EQ(r.peek->lastOrderedAbove(), ExternalWindowID{target});

    // Once p lets go, its panel is an ordinary panel of ours in front.
    p.controller->detachWindowPeek();
    auto s = attached("s");
    // p's panel, still listed in front, now counts as an ordinary panel of ours.
    EXPECT_EQ(s.peek->lastOrderedAbove(), ExternalWindowID{static_cast<std::uint32_t>(p.controller->windowNumber())});

    // Another application's window comes over the held one: just above the window, whatever of ours is
    // in front.
    list({panelOf(p), coveringWindow(), targetWindow()});
    // Under a cover, our windows in front are ignored and s goes just above the held window.
    EXPECT_TRUE(s.peek->isUnderAnotherApp());
    EXPECT_EQ(s.peek->lastOrderedAbove(), ExternalWindowID{target});
}

TEST_F(WindowPeekStacking, NothingIsOrderedWhileAnotherCreatureIsDraggedOrWithoutTheHeldWindow) {
    auto other = world.makePeeker("other");
    other.controller->setUserDragging(true);  // the window list keeps sampling, as the follow needs
    auto p = attached();
    EXPECT_EQ(p.peek->orders(), 0) << "commit leaves the order alone";
    list({coveringWindow(), panelOf(p), targetWindow()});
    EXPECT_EQ(p.peek->orders(), 0) << "so does the follow";
    EXPECT_FALSE(p.peek->isUnderAnotherApp()) << "not even looked at";

    other.controller->setUserDragging(false);
    // With the drag over, the next sample orders once and sees the cover.
    list({coveringWindow(), panelOf(p), targetWindow()});
    EXPECT_EQ(p.peek->orders(), 1);
    EXPECT_TRUE(p.peek->isUnderAnotherApp());

    // Without the held window in the list nothing is ordered, yet the peek stays attached.
    list({panelOf(p), coveringWindow()});
    EXPECT_EQ(p.peek->orders(), 1) << "the held window is gone from the list";
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
}

TEST_F(WindowPeekStacking, TheLevelIsNormalWhileCoveredElseTheAlwaysOnTopChoice) {
    // With always-on-top off, the level is normal whether or not the window is covered.
    GlimmetSettings(world.defaults).setAlwaysOnTop(false);
    auto p = attached();
    EXPECT_FALSE(p.controller->panel().isFloatingLevel());
    list({coveringWindow(), panelOf(p), targetWindow()});
    EXPECT_FALSE(p.controller->panel().isFloatingLevel());
    list({panelOf(p), targetWindow()});
    EXPECT_FALSE(p.controller->panel().isFloatingLevel());

    GlimmetSettings(world.defaults).setAlwaysOnTop(true);
    // With always-on-top on, a cover still forces the normal level.
    list({coveringWindow(), panelOf(p), targetWindow()});
    ASSERT_TRUE(p.peek->isUnderAnotherApp());
    EXPECT_FALSE(p.controller->panel().isFloatingLevel());
    // The chrome settings applied again (any settings change) keep a covered creature under the cover.
    p.controller->applyChromeSettings();
    EXPECT_FALSE(p.controller->panel().isFloatingLevel());

    // After detach, the chosen level returns and the cover flag is cleared; applying chrome
    // settings again keeps the panel floating.
    p.controller->detachWindowPeek();
    EXPECT_TRUE(p.controller->panel().isFloatingLevel()) << "back at the chosen level";
    EXPECT_FALSE(p.peek->isUnderAnotherApp());
    p.controller->applyChromeSettings();
    EXPECT_TRUE(p.controller->panel().isFloatingLevel());
}

TEST_F(WindowPeekStacking, AClickActivatesAndRaisesTheHeldWindowAndOrdersThePanelAboveIt) {
    auto p = attached();
    auto* model = p.model;
    list({coveringWindow(), panelOf(p), targetWindow()});
    ASSERT_TRUE(p.peek->isUnderAnotherApp());
    // The owner's element list holds an unrelated window first and the held one by number; the
    // held one is picked by its number, not by list position.
    world.elements.windowsByProcess[targetOwner] = {{unrelated, WindowElementFrame{0, 0, 400, 300}},
                                                    {target, WindowElementFrame{300, 300, 400, 300}}};
    const int orders = p.peek->orders();

    // The click activates the owner and raises the held window, and it is not passed to the model.
    // The panel is ordered above the held window and the cover flag is cleared.
    p.controller->glimmetViewDidClickWithoutDrag(*p.view);
    EXPECT_EQ(world.elements.calls, (std::vector<std::string>{"activate 4242", "raise 700007"}));
    EXPECT_EQ(model->clicks, 0) << "the click is used up";
    EXPECT_EQ(p.peek->orders(), orders + 1);
    EXPECT_EQ(p.peek->lastOrderedAbove(), ExternalWindowID{target});
    EXPECT_FALSE(p.peek->isUnderAnotherApp());
    EXPECT_TRUE(p.controller->panel().isFloatingLevel());
    EXPECT_TRUE(p.peek->coverLatch().covering);

    // Without numbers the window is found by its frame (root pixels, y down); two near it raise nothing.
    struct Case {
        const char* what;
        std::vector<WindowElement> windows;
        bool trusted;
        std::vector<std::string> calls;
    };
    // Entries without numbers are matched by frame. Of {700,300} and {310,290}, only the second
    // lies near the held window, and the raise is logged by its x. An entry whose number is
    // another window's is not matched by frame. The held window's own entry needs a frame wider
    // than 1. An untrusted service only activates.
    const std::vector<Case> cases{
        {"by frame", {{std::nullopt, WindowElementFrame{700, 300, 400, 300}}, {std::nullopt, WindowElementFrame{310, 290, 400, 300}}},
         true, {"activate 4242", "raise at 310.000000"}},
        {"two frames alike", {{std::nullopt, WindowElementFrame{300, 300, 400, 300}}, {std::nullopt, WindowElementFrame{310, 290, 400, 300}}},
         true, {"activate 4242"}},
        {"a number that is not the window's", {{unrelated, WindowElementFrame{300, 300, 400, 300}}}, true, {"activate 4242"}},
        {"the window's own entry without a frame is left out", {{target, std::nullopt}}, true, {"activate 4242"}},
        {"nor with a frame no wider than 1", {{target, WindowElementFrame{300, 300, 1, 300}}}, true, {"activate 4242"}},
        {"not trusted to raise", {{target, WindowElementFrame{300, 300, 400, 300}}}, false, {"activate 4242"}},
    };
    for (const Case& c : cases) {
        world.elements.calls.clear();
        world.elements.windowsByProcess[targetOwner] = c.windows;
        // trusted is the element service's permission to raise; activation happens either way.
        world.elements.trusted = c.trusted;
        const int before = p.peek->orders();
        p.controller->glimmetViewDidClickWithoutDrag(*p.view);
        EXPECT_EQ(world.elements.calls, c.calls) << c.what;
        EXPECT_EQ(p.peek->orders(), before + 1) << c.what << ": the panel is ordered all the same";
    }

    // A window without an owner is neither activated nor raised; the panel is ordered all the same.
    world.elements.calls.clear();
    world.elements.trusted = true;
    list({windowEntry(target, 300, 300, 400, 300, 0, std::string("Other")), panelOf(p)});
    const int before = p.peek->orders();
    p.controller->glimmetViewDidClickWithoutDrag(*p.view);
    EXPECT_TRUE(world.elements.calls.empty());
    EXPECT_EQ(p.peek->orders(), before + 1);
    EXPECT_EQ(model->clicks, 0);
}

TEST_F(WindowPeekStacking, AClickFallsThroughToTheCreatureWithoutHoldSettingServiceOrWindow) {
    auto p = attached();
    auto* model = p.model;
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The cases run in order, and each builds on the state the previous one left. Interactions are
    // switched back on and the service restarted only by the following case, and the last case
    // detaches for good.
    const std::vector<Case> cases{
        {"the held window left the list", [&] { list({panelOf(p)}); }},
        {"window interactions off", [&] {
             list({targetWindow()});
             world.setWindowInteractions(false);
         }},
        {"the service stopped", [&] {
             world.setWindowInteractions(true);
             world.service.stop();
         }},
        {"not attached", [&] {
             world.service.start();
             list({targetWindow()});
             p.controller->detachWindowPeek();
         }},
    };
    // Every fall-through delivers the click to the model, so the count rises by one per case;
    // nothing is ordered or sent to the element service.
    int clicks = 0;
    for (const Case& c : cases) {
        c.arrange();
        const int orders = p.peek->orders();
        p.controller->glimmetViewDidClickWithoutDrag(*p.view);
        EXPECT_EQ(model->clicks, ++clicks) << c.what << ": the creature's own reaction";
        EXPECT_EQ(p.peek->orders(), orders) << c.what;
        EXPECT_TRUE(world.elements.calls.empty()) << c.what;
    }
}
