// The window peek of a creature host, over a fake window list: preview while dragged, attach on
// release or from the menu, follow with its move gate, slide, let go and detach.

#include "App/GlimmetWindowControllerHost.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "ContextMenuTestSupport.h"
#include "WindowPeekTestSupport.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Pose = WindowPeekPose;
using Edge = WindowEdgeKind;
using Shown = PeekingModel::Shown;

// Another application's window: its top edge at y 500, its right edge at x 700.
constexpr DesktopRect windowRect{300, 200, 400, 300};
// The window's number in the fake list. A hold records it as ExternalWindowID{7}, and moveWindow
// keeps the same number so the hold still finds its window after a move.
constexpr std::uint32_t windowNumber = 7;

// Each test starts with one other window on the desktop and one sample already taken. Creatures,
// the fake observation service, settings and screens all come from `world`.
struct WindowPeekHost : ::testing::Test {
    PeekWorld world;

    WindowPeekHost() {
        // As everywhere in these tests, a new list is followed by a sample so that it is taken in.
        world.setWindows({PeekWorld::window(windowNumber, windowRect)});
        world.sample();
    }

    // The panel's size at the creature's current scale. Tests use it to compute side and bottom
    // offsets: a body beside the left edge has its origin x at 300 minus this width.
    DesktopSize bodyOf(const PeekWorld::Peeker& p) const {
        return p.controller->scaledSize(p.controller->preferredSize());
    }
    static DesktopPoint originOf(const PeekWorld::Peeker& p) { return p.controller->panelFrame().origin(); }

    // Picked up and dropped with its origin at `origin`.
    static void dropAt(const PeekWorld::Peeker& p, DesktopPoint origin, DesktopPoint velocity = {400, 0}) {
        // Grabs the panel 20 pt in from its origin. The release adds dragOffset back, so the
        // panel's origin ends exactly at `origin`, where the release chooses between attaching and
        // throwing with `velocity`.
        p.controller->beginUserDrag(originOf(p) + DesktopPoint{20, 20});
        PeekWorld::dragPanelTo(*p.controller, origin);
        p.controller->endUserDrag(origin + p.controller->dragOffset(), velocity);
    }

    // Attached to the top edge with its body's left 100 pt right of the window's left edge.
    PeekWorld::Peeker attachedOnTop(std::string id = "peeker") {
        // Drops the body at x 400, 5 pt above the top edge at y 500. The attach snaps it to origin
        // (400, 500), which gives its hold an along of 400 − 300 = 100.
        auto p = world.makePeeker(std::move(id));
        p.controller->show();
        dropAt(p, {windowRect.x + 100, windowRect.maxY() + 5});
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void;
        // a failed attach is reported and the test goes on.
        EXPECT_TRUE(p.controller->isWindowPeekAttached());
        return p;
    }

    // Replaces the whole list with window 7 at `r`, dropping any other entry.
    void moveWindow(DesktopRect r) {
        world.setWindows({PeekWorld::window(windowNumber, r)});
    }
};

// Null when the menu has no item with that title or when the item opens no submenu.
QMenu* submenu(const QMenu& menu, const std::string& title) {
    QAction* item = menuItem(menu, title);
    return item ? item->menu() : nullptr;
}

}  // namespace

TEST_F(WindowPeekHost, APeekingCreatureGetsTheCompanionAndOthersDoNot) {
    // Only makePeeker yields a window peek companion; make() builds a creature without one.
    EXPECT_TRUE(world.makePeeker().peek);
    EXPECT_FALSE(world.make().controller->companion<GlimmetWindowPeekCompanion>());
}

TEST_F(WindowPeekHost, TheDraggedCreaturePreviewsTheNearestEdgeAndClearsFarFromTheWindow) {
    auto p = world.makePeeker();
    // Beginning a drag clears whatever pose the model had, and that counts as the first clear.
    p.controller->beginUserDrag(originOf(p) + DesktopPoint{10, 10});
    EXPECT_EQ(p.model->clears, 1) << "a drag begin clears any pose";
    const DesktopSize body = bodyOf(p);
    struct Step {
        const char* what;
        DesktopPoint origin;
        std::optional<Pose> pose;
        double facingAfter;
    };
    // Each step drags the panel to an origin and gives the expected pose and the facing
    // afterwards. The left edge sets the facing to −1 and the right edge to 1, while top and
    // bottom keep the last facing. The left step puts the body's right side 3 pt short of x 300,
    // the right step puts the body 6 pt past x 700, and the bottom step puts the body's top 10 pt
    // under y 200.
    const std::vector<Step> steps{
        {"5 pt above the top edge", {400, 505}, Pose::top, 1},
        {"beside the left edge", {300 - body.width - 3, 300}, Pose::side, -1},
        {"over the top again: the facing stays", {400, 520}, Pose::top, -1},
        {"beside the right edge", {706, 300}, Pose::side, 1},
        {"under the bottom edge, still dragged", {400, 200 - body.height - 10}, Pose::bottom, 1},
        {"far from the window", {1000, 600}, std::nullopt, 1},
    };
    for (const Step& step : steps) {
        PeekWorld::dragPanelTo(*p.controller, step.origin);
        EXPECT_EQ(p.model->peek, step.pose) << step.what;
        EXPECT_EQ(p.model->currentFacing, step.facingAfter) << step.what;
    }
    // Five previews come from the five steps near an edge. The far step presents nothing and
    // clears instead, which together with the drag begin makes two clears.
    EXPECT_EQ(p.model->presents.size(), 5u) << "one preview per move near an edge";
    EXPECT_EQ(p.model->presents.front(), (Shown{Pose::top, 1.0})) << "top and bottom keep the model's facing";
    EXPECT_EQ(p.model->clears, 2);
    EXPECT_FALSE(p.controller->isWindowPeekAttached()) << "a preview attaches nothing";
}

TEST_F(WindowPeekHost, AReleaseNearAnEdgeCommitsInsteadOfThrowing) {
    auto p = world.makePeeker();
    p.controller->show();
    // Dropped 5 pt above the top edge with a fast diagonal velocity; with an edge this near, the
    // velocity is never used for a throw.
    dropAt(p, {400, 505}, {900, 300});
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    EXPECT_TRUE(p.model->releases.empty()) << "not thrown";
    EXPECT_FALSE(p.model->isAirborne());
    EXPECT_EQ(p.model->sticks, (std::vector<Shown>{{Pose::top, 1.0}}));
    EXPECT_EQ(originOf(p), (DesktopPoint{400, 500})) << "the body sits on the top edge line";
    // The hold names window 7, the service's current session and the top edge, with along = 400 −
    // 300 = 100 from the window's left edge. resizeWatch records the window's 400 × 300 size at
    // attach.
    EXPECT_EQ(p.peek->hold(), (WindowPeekHold{ExternalWindowID{windowNumber}, *world.service.sessionID(), Edge::top, 100}));
    EXPECT_EQ(p.peek->resizeWatch(), WindowPeekResizeWatch(400, 300));
    // A single follower is retained with the service, and the attached origin is saved to the
    // position store under the creature's id.
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 1);
    EXPECT_EQ(GlimmetPositionStore("peeker", world.defaults, world.screens).load(), (DesktopPoint{400, 500}));

    // While attached the frame step never moves the panel.
    p.model->fixedStep = DesktopPoint{40, -30};
    for (int i = 0; i < 5; ++i) p.controller->displayClockTick(1.0 / 30);
    EXPECT_EQ(originOf(p), (DesktopPoint{400, 500}));

    // Dropped far from any window, a creature is thrown as usual.
    auto other = world.makePeeker("other");
    other.controller->show();
    // The far drop records its release velocity exactly as given, and the follower count stays at
    // the first creature's one.
    dropAt(other, {1000, 600}, {300, 0});
    EXPECT_FALSE(other.controller->isWindowPeekAttached());
    EXPECT_EQ(other.model->releases, (std::vector<DesktopPoint>{{300, 0}}));
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 1);
}

TEST_F(WindowPeekHost, ASpeciesSeatSinksItsPanelIntoTheWindow) {
    // The saved seats of "vozeruzo": 19 pt into the window on a side.
    auto p = world.makePeeker("vozeruzo");
    // The right edge puts the body's left 19 pt inside x 700, so x = 681. It is centred vertically
    // at y = 200 + (300 − height) / 2, rounded.
    p.controller->attachWindowPeekToFocusedWindow(Edge::right);
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    const DesktopSize body = bodyOf(p);
    EXPECT_EQ(originOf(p), (DesktopPoint{700 - 19, std::round(200 + (300 - body.height) / 2)}));
    EXPECT_EQ(p.model->sticks, (std::vector<Shown>{{Pose::side, 1.0}}));
}

TEST_F(WindowPeekHost, TheAttachSubmenuOffersTheFourEdgesWhileTheCreatureIsFreeAndAWindowIsFocused) {
    auto p = world.makePeeker();
    // Builds a fresh menu on each call, so the items reflect the controller's state at that
    // moment. Each item is recorded as its title, its data tag and whether it is enabled, and the
    // menu is returned so the caller can still inspect it.
    const auto attachItems = [&] {
        auto menu = GlimmetContextMenu::makeDefaultMenu(*p.controller);
        QMenu* attach = submenu(*menu, "Attach");
        EXPECT_TRUE(attach);
        QMenu* focused = attach ? submenu(*attach, "Focused window") : nullptr;
        EXPECT_TRUE(focused);
        std::vector<std::tuple<std::string, int, bool>> items;
        if (focused) {
            for (QAction* item : focused->actions()) {
                items.emplace_back(item->text().toStdString(), item->data().toInt(), item->isEnabled());
            }
        }
        return std::make_pair(std::move(menu), items);
    };
    using Items = std::vector<std::tuple<std::string, int, bool>>;
    // Tags 1 to 4 stand for Up, Down, Left and Right; windowPeekAttachEdge maps them to top,
    // bottom, left and right, as checked below.
    const Items enabled{{"Up", 1, true}, {"Down", 2, true}, {"Left", 3, true}, {"Right", 4, true}};
    const Items disabled{{"Up", 1, false}, {"Down", 2, false}, {"Left", 3, false}, {"Right", 4, false}};
    {
        auto [menu, items] = attachItems();
        EXPECT_EQ(items, enabled);
        // The attach submenu does not displace Put Away as the menu's last item.
        EXPECT_EQ(menuTitles(*menu).back(), "Put Away");
    }

    // While dragging, the four items stay listed but disabled; clearing the flag restores them for
    // the next check.
    p.controller->setUserDragging(true);
    EXPECT_EQ(attachItems().second, disabled) << "while dragged";
    p.controller->setUserDragging(false);

    // An empty list, once sampled, leaves no focused window, so every item is disabled.
    world.setWindows({});
    world.sample();
    EXPECT_EQ(attachItems().second, disabled) << "no focused window";

    // A model that cannot peek has no attach submenu.
    auto plain = world.make();
    EXPECT_FALSE(menuItem(*GlimmetContextMenu::makeDefaultMenu(*plain.controller), "Attach"));

    EXPECT_EQ(GlimmetContextMenu::windowPeekAttachEdge(1), Edge::top);
    EXPECT_EQ(GlimmetContextMenu::windowPeekAttachEdge(2), Edge::bottom);
    EXPECT_EQ(GlimmetContextMenu::windowPeekAttachEdge(3), Edge::left);
    EXPECT_EQ(GlimmetContextMenu::windowPeekAttachEdge(4), Edge::right);
    // Any other tag, including 0 and negatives, maps to no edge.
    for (int tag : {0, 5, -1}) EXPECT_FALSE(GlimmetContextMenu::windowPeekAttachEdge(tag)) << tag;
}

TEST_F(WindowPeekHost, ChoosingAnAttachItemCentresTheCreatureOnThatEdge) {
    auto p = world.makePeeker();
    auto menu = GlimmetContextMenu::makeDefaultMenu(*p.controller);
    QMenu* focused = submenu(*submenu(*menu, "Attach"), "Focused window");
    ASSERT_TRUE(focused);
    // Triggering Left attaches to the left edge, centred vertically with along = (300 − height) /
    // 2. The body's right meets x 300, so origin x = 300 − width, and the creature faces −1.
    menuItem(*focused, "Left")->trigger();
    ASSERT_TRUE(p.controller->isWindowPeekAttached());
    const DesktopSize body = bodyOf(p);
    EXPECT_EQ(p.peek->hold()->edge, Edge::left);
    EXPECT_EQ(p.peek->hold()->along, (300 - body.height) / 2);
    EXPECT_EQ(originOf(p).x, 300 - body.width);
    EXPECT_EQ(p.model->currentFacing, -1);

    // A tag that names no edge does nothing.
    QAction stray;
    // Data 9 names no edge and a null action is ignored, so the stick count stays at the one from
    // Left.
    stray.setData(9);
    p.controller->requestWindowPeekAttachFromContextMenu(&stray);
    p.controller->requestWindowPeekAttachFromContextMenu(nullptr);
    EXPECT_EQ(p.model->sticks.size(), 1u);
}

TEST_F(WindowPeekHost, CommittingAgainRetainsTheFollowOnlyOnce) {
    auto p = world.makePeeker();
    // Three commits in a row re-stick the model each time but retain the follow and start its
    // timer only once.
    p.controller->attachWindowPeekToFocusedWindow(Edge::top);
    p.controller->attachWindowPeekToFocusedWindow(Edge::left);
    p.controller->attachWindowPeekToFocusedWindow(Edge::bottom);
    EXPECT_EQ(p.model->sticks.size(), 3u);
    EXPECT_EQ(p.model->sticks.back(), (Shown{Pose::bottomHang, -1.0})) << "the facing the left edge gave";
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 1);
    EXPECT_EQ(world.service.windowPeekFollowTimerStartCount(), 1);
    // Detaching releases the single follower and stops the follow timer.
    p.controller->detachWindowPeek();
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
    EXPECT_FALSE(world.service.hasPeekFollowTimer());
}

TEST_F(WindowPeekHost, NothingAttachesWhenTheSettingIsOffTheServiceStoppedOrWithoutASnapshot) {
    // Each condition is applied, checked against a fresh creature, then undone.
    struct Condition {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // Kept so that the "no service" condition can put the pointer back.
    MacWindowObservationService* const service = &world.service;
    const std::vector<Condition> conditions{
        {"setting off", [&] { world.setWindowInteractions(false); }, [&] { world.setWindowInteractions(true); }},
        {"service stopped", [&] { world.service.stop(); },
         [&] {
             // Restarts the service and samples, so the window is observed again before the check
             // after undo.
             world.service.start();
             world.sample();
         }},
        {"no service", [&] { world.environment.windowObservation = nullptr; },
         [&] { world.environment.windowObservation = service; }},
    };
    for (const Condition& c : conditions) {
        c.apply();
        // Each condition makes its own creature under its own id.
        auto p = world.makePeeker(std::string("peeker-") + c.what);
        p.controller->show();
        EXPECT_FALSE(p.controller->windowPeekMenuCanAttach()) << c.what;
        p.controller->attachWindowPeekToFocusedWindow(Edge::top);
        EXPECT_FALSE(p.controller->isWindowPeekAttached()) << c.what;
        // A drop 5 pt above the top edge must fall back to an ordinary throw: exactly one release,
        // and no preview presented during the drag.
        dropAt(p, {400, 505});
        EXPECT_FALSE(p.controller->isWindowPeekAttached()) << c.what;
        EXPECT_EQ(p.model->releases.size(), 1u) << c.what << ": thrown";
        EXPECT_TRUE(p.model->presents.empty()) << c.what;
        c.undo();
        // Undoing lets the same creature's menu attach again, so only the condition blocked it.
        EXPECT_TRUE(p.controller->windowPeekMenuCanAttach()) << c.what << " undone";
    }
    // None of the three creatures ever retained a follower.
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
}

TEST_F(WindowPeekHost, TheCreatureFollowsItsWindowThroughTheMoveGate) {
    auto p = attachedOnTop();
    // Moves window 7 horizontally by dx from its original place, samples, and returns how far the
    // panel's x has moved from the attached 400.
    const auto movedBy = [&](double dx) {
        moveWindow({windowRect.x + dx, windowRect.y, windowRect.width, windowRect.height});
        world.sample();
        return originOf(p).x - 400;
    };
    // This is the move gate. A 30 pt jump and a 5 pt step are written at once. A 3 pt step is held
    // as the candidate origin (433, 500) and written only when the next sample asks for the same
    // target. A 0.4 pt step is never written, and the candidate is dropped.
    EXPECT_EQ(movedBy(30), 30) << "a jump is followed at once";
    EXPECT_EQ(movedBy(33), 30) << "3 pt: seen once, not yet";
    EXPECT_EQ(p.peek->candidateOrigin(), (DesktopPoint{433, 500}));
    EXPECT_EQ(movedBy(33), 33) << "the same target again";
    EXPECT_EQ(movedBy(38), 38) << "5 pt at once";
    // The number of panel moves written so far, kept to prove that the 0.4 pt samples add none.
    const int writes = p.peek->followMoveWrites();
    EXPECT_EQ(movedBy(38.4), 38);
    EXPECT_EQ(movedBy(38.4), 38) << "0.4 pt never";
    EXPECT_EQ(p.peek->followMoveWrites(), writes);
    EXPECT_EQ(p.peek->candidateOrigin(), std::nullopt);
    EXPECT_EQ(p.peek->hold()->along, 100) << "following keeps the hold";

    // A pose the model left is shown again with the next sample.
    p.model->peek = Pose::side;
    // The sample finds the model no longer in the top pose and sticks top again with facing 1.
    world.sample();
    EXPECT_EQ(p.model->sticks.back(), (Shown{Pose::top, 1.0}));
    EXPECT_EQ(p.model->sticks.size(), 2u);
    world.sample();
    EXPECT_EQ(p.model->sticks.size(), 2u) << "an unchanged pose is not stuck again";
}

TEST_F(WindowPeekHost, AMoveTheWindowSystemRefusedIsNotRetried) {
    auto p = attachedOnTop();
    // The panel's frame at attach, reported back on every sample as if the window system never
    // moved the panel.
    const DesktopRect stuckPanel = p.controller->panelFrame();
    // The panel's own window number, so the list can carry an entry for it.
    const std::uint64_t panel = p.controller->windowNumber();
    ASSERT_GE(panel, 1u);
    // The list keeps reporting the panel where it was: the window system does not move it.
    const auto windowAt = [&](double dx) {
        world.setWindows({PeekWorld::ownPanel(panel, stuckPanel),
                          PeekWorld::window(windowNumber, {windowRect.x + dx, windowRect.y, windowRect.width, windowRect.height})});
        world.sample();
    };
    // First sample with the window 30 pt right: the follow writes the panel to (430, 500).
    windowAt(30);
    EXPECT_EQ(p.peek->followMoveWrites(), 1);
    // Same target again, but the list still shows the panel at its old frame, so that origin is
    // marked as refused.
    windowAt(30);
    EXPECT_EQ(p.peek->refusedOrigin(), (DesktopPoint{430, 500}));
    // While the target stays the refused one, no further write is made.
    windowAt(30);
    windowAt(30);
    EXPECT_EQ(p.peek->followMoveWrites(), 1) << "not retried";
    // A 60 pt target differs from the refused one and is written.
    windowAt(60);
    EXPECT_EQ(p.peek->followMoveWrites(), 2) << "a new target is written";

    // Where the list shows the panel granted its move, nothing is refused.
    world.setWindows({PeekWorld::ownPanel(panel, p.controller->panelFrame()),
                      PeekWorld::window(windowNumber, {windowRect.x + 60, windowRect.y, windowRect.width, windowRect.height})});
    // The panel's entry now matches its frame, so the refused mark clears; the panel's own entry
    // is skipped when choosing the peek window.
    world.sample();
    EXPECT_EQ(p.peek->refusedOrigin(), std::nullopt);
    EXPECT_TRUE(p.controller->isWindowPeekAttached()) << "the panel's own entry is never a peek target";
}

TEST_F(WindowPeekHost, TheHoldSurvivesSevenMissesAndLetsGoOnTheEighth) {
    auto p = attachedOnTop();
    world.setWindows({});
    // Seven samples with no window each add a miss while the hold stays. A sample that finds the
    // window resets the count to 0, and the eighth miss in a row lets go, clearing the pose once
    // and releasing the follower.
    for (int i = 1; i <= 7; ++i) {
        world.sample();
        EXPECT_EQ(p.peek->misses(), i);
    }
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
    moveWindow(windowRect);
    world.sample();
    EXPECT_EQ(p.peek->misses(), 0) << "a placed sample restarts the count";

    world.setWindows({});
    for (int i = 0; i < 7; ++i) world.sample();
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
    const int clears = p.model->clears;
    world.sample();
    EXPECT_FALSE(p.controller->isWindowPeekAttached());
    EXPECT_EQ(p.model->clears, clears + 1);
    EXPECT_EQ(p.model->peek, std::nullopt);
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
}

TEST_F(WindowPeekHost, AHoldFromAnEarlierObservationRunLetsGoAfterEightSamples) {
    auto p = attachedOnTop();
    world.service.stop();   // a sample without a snapshot
    world.service.start();  // the new run's first snapshot
    // The stop and the start count as two misses, and these five samples bring the count to 7 even
    // though window 7 is still listed, because the hold belongs to the earlier run. The sixth
    // sample is then the eighth miss.
    for (int i = 0; i < 5; ++i) world.sample();
    EXPECT_EQ(p.peek->misses(), 7);
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
    world.sample();
    EXPECT_FALSE(p.controller->isWindowPeekAttached());
}

TEST_F(WindowPeekHost, NarrowingTheWindowUnderTheCreatureLetsItGoOnTheSecondSample) {
    auto p = attachedOnTop();
    // The body's left is 100 pt in: at 100 pt wide the window leaves it hanging off.
    moveWindow({windowRect.x, windowRect.y, 100, windowRect.height});
    world.sample();
    EXPECT_TRUE(p.controller->isWindowPeekAttached()) << "the first sample out of tolerance holds on";
    world.sample();
    EXPECT_FALSE(p.controller->isWindowPeekAttached());
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);

    // A window scaled alike in both directions (all windows shown at once) never lets go, though the
    // creature 250 pt in would hang off a window 240 pt wide.
    moveWindow(windowRect);
    world.sample();
    // Attached 250 pt in (along 250), which is past the right edge of a window 240 pt wide.
    auto q = world.makePeeker("scaled");
    q.controller->show();
    dropAt(q, {windowRect.x + 250, windowRect.maxY() + 5});
    ASSERT_TRUE(q.controller->isWindowPeekAttached());
    // Both sides shrink by the same 0.6 (400 → 240, 300 → 180). The creature holds for three
    // samples, and the watch keeps 400 as the stable width.
    moveWindow({windowRect.x, windowRect.y, 240, 180});
    for (int i = 0; i < 3; ++i) world.sample();
    EXPECT_TRUE(q.controller->isWindowPeekAttached());
    EXPECT_EQ(q.peek->resizeWatch()->stableWidth, 400);
    // Now only the width is narrowed (240 × 300 against 400 × 300), so the second sample out of
    // tolerance lets go as before.
    moveWindow({windowRect.x, windowRect.y, 240, 300});
    world.sample();
    world.sample();
    EXPECT_FALSE(q.controller->isWindowPeekAttached()) << "narrowed alone, it lets go";
}

TEST_F(WindowPeekHost, DraggingAnAttachedCreatureSlidesItAlongItsEdgeUntilPulledOff) {
    auto p = attachedOnTop();
    // The pointer grabs the attached panel 30 pt right of and 40 pt up from its origin.
    const DesktopPoint anchor = originOf(p) + DesktopPoint{30, 40};
    // Beginning a drag on an attached creature starts a slide. The model is not grabbed again, and
    // the service's user-drag sampling is paused once.
    p.controller->beginUserDrag(anchor);
    EXPECT_TRUE(p.peek->isSliding());
    EXPECT_TRUE(p.controller->isUserDragging());
    EXPECT_EQ(p.model->grabs, 1) << "grabbed once, for the drag that attached it; not for the slide";
    EXPECT_EQ(world.service.userDragSamplingPauses(), 1);

    // The pointer moves (20, 71). Only the 20 along the top edge counts, moving origin x from 400
    // to 420 and along from 100 to 120; 71 pt across the edge is still within reach.
    p.controller->continueUserDrag(anchor + DesktopPoint{20, 71});
    EXPECT_TRUE(p.controller->isWindowPeekAttached()) << "71 pt up keeps it";
    EXPECT_EQ(originOf(p), (DesktopPoint{420, 500})) << "only the travel along the edge moves it";
    EXPECT_EQ(p.peek->hold()->along, 120);
    // Pointer at (−10, −50) from the anchor: x = 400 − 10 = 390, while y stays on the edge.
    p.controller->continueUserDrag(anchor + DesktopPoint{-10, -50});
    EXPECT_EQ(originOf(p), (DesktopPoint{390, 500}));
    EXPECT_EQ(world.service.userDragSamplingPauses(), 1) << "the pause is taken once";

    const DesktopPoint pulled = anchor + DesktopPoint{25, 73};
    // 73 pt across the edge detaches. The model is grabbed a second time, its pose is cleared, the
    // follower is released, and the drag offset stays at the (30, 40) from when the slide began.
    p.controller->continueUserDrag(pulled);
    EXPECT_FALSE(p.controller->isWindowPeekAttached()) << "73 pt pulls it off";
    EXPECT_EQ(p.model->grabs, 2);
    EXPECT_EQ(p.model->peek, std::nullopt);
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
    EXPECT_EQ(p.controller->dragOffset(), (DesktopPoint{30, 40})) << "the pointer's offset when the slide began";

    // The drag goes on as an ordinary one.
    p.controller->continueUserDrag(pulled + DesktopPoint{0, 100});
    EXPECT_EQ(originOf(p), (pulled + DesktopPoint{0, 100} - DesktopPoint{30, 40}));
    // Ending the drag lifts the sampling pause.
    p.controller->endUserDrag(pulled + DesktopPoint{0, 100}, {0, 0});
    EXPECT_EQ(world.service.userDragSamplingPauses(), 0);
    EXPECT_FALSE(p.controller->isWindowPeekAttached());
}

TEST_F(WindowPeekHost, ReleasingASlideLeavesTheCreatureWhereItSlid) {
    auto p = attachedOnTop();
    const DesktopPoint anchor = originOf(p) + DesktopPoint{30, 40};
    p.controller->beginUserDrag(anchor);
    // Slides 60 pt left along the top edge, giving along 100 − 60 = 40 and origin (340, 500); the
    // 10 pt across the edge is ignored.
    p.controller->continueUserDrag(anchor + DesktopPoint{-60, 10});
    // The release velocity of 800 is not thrown. The slide ends with the creature still attached,
    // and the slid origin is saved.
    p.controller->endUserDrag(anchor + DesktopPoint{-60, 10}, {800, 0});
    EXPECT_TRUE(p.controller->isWindowPeekAttached());
    EXPECT_FALSE(p.peek->isSliding());
    EXPECT_FALSE(p.controller->isUserDragging());
    EXPECT_EQ(world.service.userDragSamplingPauses(), 0);
    EXPECT_TRUE(p.model->releases.empty()) << "neither the drop that attached it nor the slide threw it";
    EXPECT_EQ(p.peek->hold()->along, 40);
    EXPECT_EQ(GlimmetPositionStore("peeker", world.defaults, world.screens).load(), (DesktopPoint{340, 500}));

    // The next sample places it at the slid position.
    world.sample();
    EXPECT_EQ(originOf(p), (DesktopPoint{340, 500}));
}

TEST_F(WindowPeekHost, EveryWayOfLettingGoReleasesTheFollowOnce) {
    auto a = attachedOnTop("a");
    auto b = attachedOnTop("b");
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 2);

    // Put away, and a detach again afterwards: released once.
    a.controller->putAway();
    EXPECT_FALSE(a.controller->isWindowPeekAttached());
    EXPECT_EQ(a.model->peek, std::nullopt);
    a.controller->detachWindowPeek();
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 1) << "b still follows";

    // Teardown.
    b.controller.reset();
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);

    // The setting switched off: the shell stops the service, then detaches every creature.
    auto c = attachedOnTop("c");
    auto d = attachedOnTop("d");
    // The shell reaches a creature through a controller host, whose attach state and detach act on
    // the wrapped controller.
    GlimmetWindowControllerHost host(c.controller);
    EXPECT_TRUE(host.isWindowPeekAttached());
    world.setWindowInteractions(false);
    world.service.stop();
    host.detachWindowPeek();
    GlimmetWindowControllerHost(d.controller).detachWindowPeek();
    EXPECT_FALSE(host.isWindowPeekAttached());
    EXPECT_EQ(c.model->peek, std::nullopt);
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);

    // Samples after a detach change nothing.
    world.setWindowInteractions(true);
    world.service.start();
    moveWindow({windowRect.x + 50, windowRect.y, windowRect.width, windowRect.height});
    // c's origin before the window moves 50 pt; a detached creature must not follow.
    const DesktopPoint left = originOf(c);
    world.sample();
    EXPECT_EQ(originOf(c), left);
    EXPECT_FALSE(c.controller->isWindowPeekAttached());
    EXPECT_EQ(world.service.windowPeekFollowerCount(), 0);
}
