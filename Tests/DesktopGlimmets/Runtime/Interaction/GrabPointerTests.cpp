/*
 * Tests the grab pointer that hides the pointer and raises a shield over every screen while user
 * drags run. hideForUserDrag adds a holder and makes the newest one the drag owner, hiding only on
 * the first; restoreAfterUserDrag from a holder shows the pointer again only once no holder still
 * reports dragging. Shield drags go to the owner, a shield release goes to every holder still
 * dragging, and focus loss, restoreUnconditionally and the system environment over a pointer grab
 * service end the hide by other paths.
 */
#include "Runtime/Interaction/GlimmetGrabPointer.h"

#include "../Windowing/WindowingTestSupport.h"
#include "FakePointerGrabService.h"
#include "InteractionTestSupport.h"

#include <QMouseEvent>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// now starts at 50 so the focus-loss test can step time from it; hidden counts hide minus show
// calls and reasserts counts the third hook.
class GrabPointerTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    GlimmetGrabPointer::Environment environment() {
        return {[this] { return now; },
                {[this] { ++hidden; }, [this] { --hidden; }, [this] { ++reasserts; }},
                [] { return true; }};
    }

    // The grab pointer reads this dragging flag, so tests clear it before each restore to end the
    // drag.
    std::shared_ptr<FakeParticipant> dragging(std::string id) {
        auto p = std::make_shared<FakeParticipant>(std::move(id), DesktopRect{0, 0, 50, 50});
        p->dragging = true;
        return p;
    }

    // The view of the pointer a user would have: hidden, and a shield over every screen.
    void expectRestored(const GlimmetGrabPointer& grab) const {
        EXPECT_EQ(hidden, 0);
        EXPECT_FALSE(grab.isHidingPointer());
        EXPECT_FALSE(grab.isShieldRaised());
        // The shield panel may not exist at all; its visibility is checked only when it does.
        if (grab.shieldPanel()) {
            EXPECT_FALSE(grab.shieldPanel()->isVisible());
        }
    }

    double now = 50;
    int hidden = 0;
    int reasserts = 0;
};

}  // namespace

TEST_F(GrabPointerTest, ADragHidesThePointerOnceBehindAShieldOverEveryScreen) {
    GlimmetGrabPointer grab(environment());
    auto owner = dragging("zira");
    grab.hideForUserDrag(owner);
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(grab.shieldPanel());
    EXPECT_TRUE(grab.shieldPanel()->isVisible());
    QRect screens;
    for (const auto* s : QGuiApplication::screens()) screens = screens.united(s->geometry());
    // The shield covers the union of every screen's geometry.
    EXPECT_EQ(grab.shieldPanel()->geometry(), screens);

    grab.reassertHiddenCursor();
    EXPECT_EQ(reasserts, 1);
    owner->dragging = false;
    grab.restoreAfterUserDrag(*owner);
    expectRestored(grab);
    // Reasserting after the restore must not reach the hook, since nothing is hidden any more.
    grab.reassertHiddenCursor();
    EXPECT_EQ(reasserts, 1);  // not hiding any more
}

// Nested drags, finishing in either order, never leave the pointer hidden or the shield up once no
// drag goes on, and never show it while one still does.
TEST_F(GrabPointerTest, NestedDragsRestoreOnlyWhenNoDragIsLeft) {
    for (const bool outerEndsFirst : {true, false}) {
        SCOPED_TRACE(outerEndsFirst);
        GlimmetGrabPointer grab(environment());
        auto outer = dragging("outer");
        auto inner = dragging("inner");
        grab.hideForUserDrag(outer);
        grab.hideForUserDrag(inner);
        EXPECT_EQ(hidden, 1);
        // The later drag becomes the owner while the pointer is hidden only once.
        EXPECT_EQ(grab.dragOwner(), inner);

        auto& first = outerEndsFirst ? *outer : *inner;
        auto& second = outerEndsFirst ? *inner : *outer;
        first.dragging = false;
        grab.restoreAfterUserDrag(first);
        // Whichever drag ends first, the pointer stays hidden and the shield raised while the
        // other still drags.
        EXPECT_EQ(hidden, 1);
        EXPECT_TRUE(grab.isShieldRaised());
        second.dragging = false;
        grab.restoreAfterUserDrag(second);
        expectRestored(grab);
    }
}

// The nested hide used to leave the pointer hidden behind a click-swallowing shield when the drag
// owner ended while the first holder no longer dragged.
TEST_F(GrabPointerTest, AHolderThatStoppedDraggingDoesNotKeepThePointerHidden) {
    GlimmetGrabPointer grab(environment());
    auto outer = dragging("outer");
    auto inner = dragging("inner");
    grab.hideForUserDrag(outer);
    grab.hideForUserDrag(inner);
    outer->dragging = false;  // its drag ended without giving the hide back
    inner->dragging = false;
    // The owner's restore must not wait on the outer holder, which no longer drags though it never
    // gave its hide back.
    grab.restoreAfterUserDrag(*inner);
    expectRestored(grab);

    // The same when the first holder went away altogether.
    auto gone = dragging("gone");
    auto last = dragging("last");
    grab.hideForUserDrag(gone);
    grab.hideForUserDrag(last);
    // The holder is destroyed while registered, and the restore by the last holder must still end
    // the hide.
    gone.reset();
    last->dragging = false;
    grab.restoreAfterUserDrag(*last);
    expectRestored(grab);
}

TEST_F(GrabPointerTest, AReleaseOverTheShieldEndsEveryDragAndRestores) {
    GlimmetGrabPointer grab(environment());
    auto outer = dragging("outer");
    auto inner = dragging("inner");
    for (auto* p : {outer.get(), inner.get()}) {
        p->onShieldRelease = [&grab, p] {
            p->dragging = false;
            grab.restoreAfterUserDrag(*p);
        };
    }
    grab.hideForUserDrag(outer);
    grab.hideForUserDrag(inner);
    // A shield drag goes only to the current owner.
    grab.shieldDidDrag({10, 20});
    EXPECT_EQ(inner->shieldDrags, (std::vector<DesktopPoint>{{10, 20}}));
    EXPECT_TRUE(outer->shieldDrags.empty());

    // A shield release goes to both dragging holders, each of which ends its drag and restores in
    // its callback.
    grab.shieldDidRelease({30, 40});
    EXPECT_EQ(inner->shieldReleases, (std::vector<DesktopPoint>{{30, 40}}));
    EXPECT_EQ(outer->shieldReleases, (std::vector<DesktopPoint>{{30, 40}}));
    expectRestored(grab);

    // An owner that no longer drags gets no release, and the shield still goes.
    auto idle = dragging("idle");
    grab.hideForUserDrag(idle);
    idle->dragging = false;
    grab.shieldDidRelease({1, 1});
    EXPECT_TRUE(idle->shieldReleases.empty());
    expectRestored(grab);
}

TEST_F(GrabPointerTest, OnlyAHolderCanEndTheHide) {
    GlimmetGrabPointer grab(environment());
    auto owner = dragging("dragged");
    auto bystander = std::make_shared<FakeParticipant>("put-away", DesktopRect{});
    grab.hideForUserDrag(owner);
    // A participant that never took the hide cannot end it, so the pointer stays hidden for the
    // owner.
    grab.restoreAfterUserDrag(*bystander);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(grab.isHeldBy(*owner));
    EXPECT_FALSE(grab.isHeldBy(*bystander));
}

TEST_F(GrabPointerTest, FocusLossRestoresAfterTheFirstHalfSecond) {
    GlimmetGrabPointer grab(environment());
    auto owner = dragging("dragged");
    grab.hideForUserDrag(owner);
    // At 0.3 seconds into the drag focus loss is ignored; at 0.6 it restores.
    now += 0.3;
    grab.applicationDidResignActive();
    EXPECT_EQ(hidden, 1);
    now += 0.3;
    grab.applicationDidResignActive();
    expectRestored(grab);
}

TEST_F(GrabPointerTest, TheShieldForwardsAButtonReleaseFromTheWindowSystem) {
    GlimmetGrabPointer grab(environment());
    auto owner = dragging("dragged");
    grab.hideForUserDrag(owner);
    QWidget* shield = grab.shieldPanel();
    ASSERT_TRUE(shield);
    // A real left-button release sent to the shield widget reaches the owner and ends the hide.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(shield, &release);
    EXPECT_EQ(owner->shieldReleases.size(), 1u);
    expectRestored(grab);
}

TEST_F(GrabPointerTest, WithoutCompositingTheShieldStaysUnmapped) {
    auto env = environment();
    // Without compositing the pointer is still hidden but the shield is never shown.
    env.shieldCanBeShown = [] { return false; };
    GlimmetGrabPointer grab(env);
    auto owner = dragging("dragged");
    grab.hideForUserDrag(owner);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(grab.isShieldRaised());
    owner->dragging = false;
    grab.restoreAfterUserDrag(*owner);
    expectRestored(grab);
}

// The system environment over a window server: the server-wide cursor is hidden once per drag and shown
// again, and without a compositing manager no translucent shield is mapped.
TEST_F(GrabPointerTest, TheSystemEnvironmentHidesTheServerCursorAndKeepsTheShieldDownWithoutACompositor) {
    for (const bool compositor : {true, false}) {
        SCOPED_TRACE(compositor);
        FakePointerGrabService server;
        server.compositor = compositor;
        // Built over the fake grab service, which reports whether a compositing manager is
        // running.
        GlimmetGrabPointer grab(GlimmetGrabPointer::systemEnvironment(server));
        auto owner = dragging("zira");
        grab.hideForUserDrag(owner);
        EXPECT_TRUE(server.isHidden());
        EXPECT_EQ(grab.isShieldRaised(), compositor);
        grab.hideForUserDrag(dragging("vav"));
        EXPECT_EQ(server.hides, 1) << "nested drags hide once";
        // Ends every hide at once, and the server cursor is shown exactly once.
        grab.restoreUnconditionally();
        EXPECT_EQ(server.shows, 1);
        EXPECT_FALSE(server.isHidden());
    }
}
