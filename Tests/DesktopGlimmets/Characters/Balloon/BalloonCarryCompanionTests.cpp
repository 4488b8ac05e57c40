/*
 * Tests that a rising balloon's carry companion takes over a creature's stepping on each display
 * frame. While the panel's top is more than two points below the visible top, each tick steps the
 * creature and releases it with velocity (0, 110). Within two points, the companion releases it
 * once with (0, −40), clears rising, and leaves stepping to the model's own slower cadence. The
 * fixture's model records releases and never moves its panel, so the panel stays where placeTopAt
 * puts it. Dragging and holding both suspend the lift.
 */
#include "Characters/Balloon/BalloonCarryCompanion.h"

#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Five 1/60 s ticks total about 83 ms, well under the sleeping cadence. So any step beyond the
// first seen in these tests comes from the companion.
constexpr double frame = 1.0 / 60;
constexpr double visibleTop = 776;  // the fixture's screen

// Remembers every release; its steps leave the panel where it is.
struct LiftedModel : FallingModel {
    // Each velocity is recorded before it is passed to the base model, so the base model's own
    // release handling still runs.
    std::vector<DesktopPoint> releases;
    void release(DesktopPoint v) override {
        releases.push_back(v);
        FallingModel::release(v);
    }
};

struct BalloonClimbTest : ::testing::Test, HostFixture {
    LiftedModel* model = nullptr;
    std::shared_ptr<GlimmetWindowController> host;
    BalloonCarryCompanion* carry = nullptr;

    // The raw pointer is taken before ownership moves into the controller. The companion is
    // fetched from the shown host and only then set rising.
    void SetUp() override {
        auto m = std::make_unique<LiftedModel>();
        model = m.get();
        model->fixedStep = DesktopPoint{0, 0};
        model->useDefaultActivity = false;
        model->activity = GlimmetActivityClass::sleeping;  // half a second between steps unless forced
        host = GlimmetWindowController::make(std::move(m), std::make_unique<BlockView>(), std::string("lifted"), 0,
                                             environment);
        host->show();
        carry = &BalloonCarryCompanion::of(*host);
        carry->setBalloonRising(true);
    }
    // Puts the panel at x 400 with its origin 80 below the given top, so its top edge lands at
    // that y.
    void placeTopAt(double top) { host->applyFrame({400, top - 80}, host->preferredSize()); }
};

}  // namespace

// Three points below the top is outside the two-point band, so all five ticks step and lift.
TEST_F(BalloonClimbTest, BelowTheTopTheCreatureIsLiftedOnEveryFrame) {
    placeTopAt(visibleTop - 3);
    for (int i = 0; i < 5; ++i) host->displayClockTick(frame);
    EXPECT_EQ(model->steps, 5) << "a rising creature steps every frame";
    EXPECT_EQ(model->releases, std::vector<DesktopPoint>(5, DesktopPoint{0, 110}));
    EXPECT_TRUE(carry->isBalloonRising());
}

// At exactly two points the first tick lets go and stops rising. The four later ticks fall back to
// the sleeping cadence, so only one step happens.
TEST_F(BalloonClimbTest, WithinTwoPointsOfTheTopItIsLetGoOnceAndStopsRising) {
    placeTopAt(visibleTop - 2);
    for (int i = 0; i < 5; ++i) host->displayClockTick(frame);
    EXPECT_EQ(model->releases, (std::vector<DesktopPoint>{{0, -40}}));
    EXPECT_FALSE(carry->isBalloonRising());
    EXPECT_EQ(model->steps, 1) << "back to its own cadence";
}

// Neither a user drag nor a model reporting itself held is lifted, and rising stays set for when
// the creature is free again.
TEST_F(BalloonClimbTest, ADraggedOrHeldCreatureIsNotLifted) {
    placeTopAt(visibleTop - 100);
    host->setUserDragging(true);
    host->displayClockTick(frame);
    host->setUserDragging(false);
    model->held = true;
    host->displayClockTick(frame);
    EXPECT_TRUE(model->releases.empty());
    EXPECT_TRUE(carry->isBalloonRising());
}
