/*
 * Checks the overlay panel used for bubbles and markers beside a creature: its window flags, its
 * floating level, that it starts hidden, and the mouse-events choice given at construction. The
 * second test drives a table of steps. Each step runs an action, then shows the overlay above or
 * below a given panel. The test then compares how much the shared window system's sent restack
 * count grew with the number the step expects.
 */
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "OverlayTestSupport.h"
#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Fixture whose only job is to make sure a widget application exists before any panel is built.
struct OverlayPanelTest : ::testing::Test {
    OverlayPanelTest() { ensureWidgetApplication(); }
};

}  // namespace

TEST_F(OverlayPanelTest, FloatsLikeACreaturePanelAndBubblesLetTheMouseThrough) {
    // Both panels get the same view kind and only the MouseEvents argument differs, so the last
    // two expectations isolate its effect.
    GlimmetOverlayPanel bubble({100, 40}, std::make_unique<BubbleView>(), GlimmetOverlayPanel::MouseEvents::ignored);
    GlimmetOverlayPanel marker({104, 80}, std::make_unique<BubbleView>(), GlimmetOverlayPanel::MouseEvents::taken);
    for (GlimmetOverlayPanel* panel : {&bubble, &marker}) {
        const Qt::WindowFlags flags = panel->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(flags.testFlag(Qt::NoDropShadowWindowHint));
        EXPECT_TRUE(panel->isFloatingLevel());
        EXPECT_FALSE(panel->isPanelVisible()) << "hidden until shown";
        EXPECT_EQ(panel->hostController(), nullptr);
    }
    EXPECT_TRUE(bubble.ignoresMouseEvents());
    EXPECT_FALSE(marker.ignoresMouseEvents());
}

TEST_F(OverlayPanelTest, IsOrderedAgainOnlyWhenItOrItsParentWasRaisedOrRestacked) {
    GlimmetPanel parent({104, 80});
    GlimmetPanel other({104, 80});
    parent.orderFront();
    other.orderFront();
    GlimmetOverlayPanel overlay({100, 40}, std::make_unique<BubbleView>(), GlimmetOverlayPanel::MouseEvents::ignored);
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    // The restack counter belongs to the shared window system, so the test measures differences
    // from this starting value rather than absolute counts.
    const std::uint64_t start = system.sentRestackCount();

    // One row of the ordering table: before runs first, then the overlay is shown at ordering
    // against the given panel, and restacks is the count the system should have sent in between.
    struct Step {
        const char* name;
        std::function<void()> before;
        GlimmetPanel* against;
        GlimmetWindowOrdering ordering;
        int restacks;  // expected since the previous step
    };
    const auto above = GlimmetWindowOrdering::above;
    const auto below = GlimmetWindowOrdering::below;
    // Read in order, the table sends a restack on the first showing, when the ordering or the
    // panel ordered against changes, when the parent or the overlay itself was raised, and after
    // the overlay was ordered out. Raising an unrelated panel or repeating the same request sends
    // none.
    const Step steps[] = {
        {"first showing", [] {}, &parent, above, 1},
        {"shown again unchanged", [] {}, &parent, above, 0},
        {"another panel raised", [&] { other.orderFront(); }, &parent, above, 0},
        {"the parent raised", [&] { parent.orderFront(); }, &parent, above, 1},
        {"the overlay raised", [&] { overlay.orderFront(); }, &parent, above, 1},
        {"below instead", [] {}, &parent, below, 1},
        {"below unchanged", [] {}, &parent, below, 0},
        {"against another parent", [] {}, &other, above, 1},
        {"hidden and shown", [&] { overlay.orderOut(); }, &other, above, 1},
    };
    // last moves forward after every step, so each row's restacks counts only the requests caused
    // by that row.
    std::uint64_t last = start;
    for (const auto& step : steps) {
        step.before();
        if (step.ordering == above) {
            overlay.showAbove({10, 10, 100, 40}, *step.against);
        } else {
            overlay.showBelow({10, 10, 100, 40}, *step.against);
        }
        EXPECT_TRUE(overlay.isPanelVisible()) << step.name;
        EXPECT_EQ(system.sentRestackCount() - last, std::uint64_t(step.restacks)) << step.name;
        last = system.sentRestackCount();
    }

    // Nothing to order against: no window, or the panel itself.
    overlay.order(GlimmetWindowOrdering::above, 0);
    overlay.order(GlimmetWindowOrdering::below, overlay.windowNumber());
    // Compared with the count left by the final table step, so a request sent by either call fails
    // here.
    EXPECT_EQ(system.sentRestackCount(), last);
}
