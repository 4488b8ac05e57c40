// A creature host leaving the display clock: however it leaves (put away, stowed by its model, torn
// down), the world observation lets go of it first, and a model that starts afresh when inactive is
// reset and redrawn.

#include "Hosting/GlimmetHostCapabilities.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "World/GlimmetWorldObservationReceiver.h"

#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// A model that watches world events, resets when its host leaves the clock and can stow itself.
class WatchingResettableModel : public FallingModel,
                                public GlimmetWorldObservationReceiver,
                                public GlimmetInactiveLifecycleResettable,
                                public GlimmetStowable {
public:
    std::optional<std::string> active;
    std::vector<std::string> cancelled;
    int resets = 0;
    bool stowed = false;

    std::optional<std::string> activeObservationEventID() const override { return active; }
    std::optional<int> activeObservationImportance() const override {
        return active ? std::optional<int>(40) : std::nullopt;
    }
    std::optional<std::string> completedObservationEventID() const override { return std::nullopt; }
    bool beginObservation(const std::string& id, int) override {
        active = id;
        return true;
    }
    void cancelObservation(const std::string& id) override {
        cancelled.push_back(id);
        if (active == id) active.reset();
    }
    std::optional<std::string> consumeCompletedObservationEventID() override { return std::nullopt; }
    void resetForInactiveLifecycle() override { ++resets; }
    bool isStowed() const override { return stowed; }
    void wakeFromStow() override { stowed = false; }
};

struct ClockRemovalTest : ::testing::Test, HostFixture {
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{{{[] { return DesktopPoint{-1e6, -1e6}; }, [] { return 0.0; }, [] { return std::uint64_t{1}; }},
                          [] { return 0.0; }},
                         hub};
    std::shared_ptr<GlimmetWindowController> controller;
    WatchingResettableModel* model = nullptr;
    BlockView* view = nullptr;

    ClockRemovalTest() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        roster.attach(clock);
        auto m = std::make_unique<WatchingResettableModel>();
        model = m.get();
        auto v = std::make_unique<BlockView>();
        view = v.get();
        controller = GlimmetWindowController::make(std::move(m), std::move(v), std::string("watcher"), 0, environment);
        controller->show();
    }

    // An event posted to the hub and handed to the creature by the next frame.
    void watch(const std::string& id) {
        hub.post(GlimmetWorldObservationEvent(id, GlimmetObservationKind{"meteor"}, GlimmetObservationCategory::space,
                                              std::nullopt, std::nullopt, 40, 5));
        now += 0.016;
        clock.fireFrame();
        ASSERT_EQ(model->active, id);
        ASSERT_EQ(hub.assignedObserver(id), controller->participantId());
    }
};

}  // namespace

TEST_F(ClockRemovalTest, PutAwayReleasesTheWatchedEventAndResetsTheModelOnce) {
    watch("comet");
    const int appliesBefore = view->applies;
    controller->putAway();
    EXPECT_FALSE(clock.contains(*controller));
    EXPECT_EQ(model->cancelled, (std::vector<std::string>{"comet"}));
    EXPECT_FALSE(hub.assignedObserver("comet"));
    EXPECT_TRUE(hub.hasSession("comet")) << "the event waits for another observer";
    EXPECT_EQ(model->resets, 1);
    EXPECT_GT(view->applies, appliesBefore) << "the reset model is drawn";
}

TEST_F(ClockRemovalTest, AModelThatStowsItselfLeavesTheClockTheSameWay) {
    watch("eclipse");
    model->stowed = true;
    // An idle creature steps at its own cadence: the stow is seen within a few frames.
    for (int frame = 0; frame < 30 && controller->isPhysicsLoopRunning(); ++frame) {
        now += 0.016;
        clock.fireFrame();
    }
    EXPECT_FALSE(controller->isPhysicsLoopRunning());
    EXPECT_FALSE(clock.contains(*controller));
    EXPECT_FALSE(controller->panel().isPanelVisible());
    EXPECT_EQ(model->cancelled, (std::vector<std::string>{"eclipse"}));
    EXPECT_FALSE(hub.assignedObserver("eclipse"));
    EXPECT_EQ(model->resets, 1);
}

// The clock's own removal, as a host's teardown uses it: the hub lets go at once, before any frame.
TEST_F(ClockRemovalTest, RemovalFromTheClockReleasesTheCreatureAtOnceEvenWhenNotRegistered) {
    watch("aurora");
    clock.remove(*controller);
    EXPECT_EQ(model->cancelled, (std::vector<std::string>{"aurora"}));
    EXPECT_FALSE(hub.assignedObserver("aurora"));
    EXPECT_EQ(model->resets, 1);
    EXPECT_FALSE(clock.isRunning());
    clock.remove(*controller);  // not registered any more
    EXPECT_EQ(model->resets, 2);
}
