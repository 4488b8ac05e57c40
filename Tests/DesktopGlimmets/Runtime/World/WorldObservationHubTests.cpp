/*
 * Tests GlimmetWorldObservationHub by posting meteor space events and running passes over
 * hand-built frames of FakeParticipant hosts. Each host owns a WatchingBehavior that shows which
 * event it is watching, what was cancelled and what it completed. The tests cover how unassigned
 * lifetimes count down, the order events are offered in, releasing and reassigning observers, the
 * bounded completion history, and letting observers go when they become unavailable or everything
 * is cancelled.
 */
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "WorldObjects/SpaceActivityLog.h"

#include "../Interaction/InteractionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Lifetime defaults to 5 s; the other arguments are the same for every test event.
GlimmetWorldObservationEvent spaceEvent(std::string id, double lifetime = 5) {
    return GlimmetWorldObservationEvent(std::move(id), GlimmetObservationKind{"meteor"},
                                        GlimmetObservationCategory::space, std::nullopt, std::nullopt, 40, lifetime);
}

// `model` points into the WatchingBehavior owned by `host`, so it stays valid only while `host`
// lives.
struct Observer {
    WatchingBehavior* model;
    std::shared_ptr<FakeParticipant> host;
};

Observer makeObserver(const std::string& id, double x) {
    auto model = std::make_unique<WatchingBehavior>();
    auto* raw = model.get();
    return {raw, std::make_shared<FakeParticipant>(id, DesktopRect{x, 0, 40, 40}, std::move(model))};
}

// Only the delta and the participants are set, which is all the hub reads in these tests.
GlimmetWorldFrameContext frame(double dt, std::initializer_list<std::shared_ptr<FakeParticipant>> hosts) {
    GlimmetWorldFrameContext context;
    context.deltaTime = dt;
    for (const auto& h : hosts) context.participants.push_back(h);
    return context;
}

}  // namespace

// A 0.4 s frame counts as 0.25 s, so 5 becomes 4.75, while the 0.01 s event runs out and its
// session ends.
TEST(GlimmetWorldObservationHub, UnassignedLifetimeCountsDownAtMostAQuarterSecondAFrame) {
    GlimmetWorldObservationHub hub;
    hub.post(spaceEvent("slow"));
    hub.post(spaceEvent("short", 0.01));
    hub.runPass(frame(0.4, {}));
    EXPECT_DOUBLE_EQ(*hub.remainingLifetime("slow"), 4.75);
    EXPECT_FALSE(hub.hasSession("short"));
}

// The 0.01 s event ends inside the 0.016 s pass, so it is removed instead of being offered.
TEST(GlimmetWorldObservationHub, AnEndingEventIsNotOfferedEvenToAnAvailableObserver) {
    GlimmetWorldObservationHub hub;
    auto astronomer = makeObserver("astronomer", 0);
    hub.post(spaceEvent("short", 0.01));
    hub.runPass(frame(0.016, {astronomer.host}));
    EXPECT_FALSE(hub.hasSession("short"));
    EXPECT_FALSE(astronomer.model->active);
}

// "a-eclipse" sorts first and takes the only observer. After two 0.1 s passes it has lost 0.1 s
// (from the pass that assigned it), while the unassigned "b-comet" has lost 0.2 s.
TEST(GlimmetWorldObservationHub, LowerIdsAreOfferedFirstAndWatchingStopsTheClock) {
    GlimmetWorldObservationHub hub;
    auto astronomer = makeObserver("astronomer", 0);
    hub.post(spaceEvent("b-comet"));
    hub.post(spaceEvent("a-eclipse"));
    hub.runPass(frame(0.1, {astronomer.host}));
    EXPECT_EQ(astronomer.model->active, "a-eclipse");
    EXPECT_EQ(hub.assignedObserver("a-eclipse"), astronomer.host->participantId());
    EXPECT_FALSE(hub.assignedObserver("b-comet"));  // the observer is busy without pre-empting
    EXPECT_EQ(astronomer.host->syncs, 1);
    hub.runPass(frame(0.1, {astronomer.host}));
    EXPECT_DOUBLE_EQ(*hub.remainingLifetime("a-eclipse"), 4.9);
    EXPECT_DOUBLE_EQ(*hub.remainingLifetime("b-comet"), 4.8);
}

// The second observer shares the store id but sits elsewhere in window 2. The drag cancels the
// first watcher and frees the event within one pass, and the event is reassigned only on the next
// pass.
TEST(GlimmetWorldObservationHub, ADraggedObserverIsReleasedAndTheEventReassigned) {
    GlimmetWorldObservationHub hub;
    auto first = makeObserver("astronomer", 0);
    auto second = makeObserver("astronomer", 900);
    second.host->window = 2;
    hub.post(spaceEvent("comet"));
    hub.runPass(frame(0.1, {first.host}));
    ASSERT_EQ(hub.assignedObserver("comet"), first.host->participantId());

    first.host->dragging = true;
    hub.runPass(frame(0.1, {first.host, second.host}));
    EXPECT_EQ(first.model->cancelled, std::vector<std::string>{"comet"});
    EXPECT_FALSE(hub.assignedObserver("comet"));

    hub.runPass(frame(0.1, {first.host, second.host}));
    EXPECT_EQ(hub.assignedObserver("comet"), second.host->participantId());
}

// The activity log is reset first because it keeps its record across hubs. Setting `completed`
// with `active` cleared reports a completion. After 257 completions the oldest, event-1000, is
// forgotten while event-1001 is remembered, so the limit is 256.
TEST(GlimmetWorldObservationHub, CompletionsEndTheSessionAndJoinABoundedHistory) {
    SpaceActivityLog::reset();
    GlimmetWorldObservationHub hub;
    auto astronomer = makeObserver("astronomer", 0);
    for (int i = 0; i < 257; ++i) {
        const std::string id = "event-" + std::to_string(1000 + i);
        hub.post(spaceEvent(id));
        hub.runPass(frame(0.016, {astronomer.host}));
        ASSERT_EQ(astronomer.model->active, id);
        astronomer.model->active.reset();
        astronomer.model->activeImportance.reset();
        astronomer.model->completed = id;
        hub.runPass(frame(0.016, {astronomer.host}));
        ASSERT_FALSE(hub.hasSession(id));
    }
    EXPECT_EQ(hub.completedCount(), GlimmetWorldObservationHub::completedHistoryLimit);
    EXPECT_FALSE(hub.rememberedCompleted("event-1000"));
    EXPECT_TRUE(hub.rememberedCompleted("event-1001"));
    EXPECT_EQ(SpaceActivityLog::recordedEvents().back(),
              SpaceActivityEvent::observationCompleted("event-1256", "meteor"));
}

// Becoming unavailable cancels the watcher but keeps the session open for reassignment. The next
// pass hands it back, and `cancelAll` then cancels it a second time and ends the session.
TEST(GlimmetWorldObservationHub, UnavailableAndCancelAllLetObserversGo) {
    GlimmetWorldObservationHub hub;
    auto astronomer = makeObserver("astronomer", 0);
    hub.post(spaceEvent("comet"));
    hub.runPass(frame(0.1, {astronomer.host}));
    hub.participantBecameUnavailable(*astronomer.host);
    EXPECT_EQ(astronomer.model->cancelled, std::vector<std::string>{"comet"});
    EXPECT_TRUE(hub.hasSession("comet"));
    EXPECT_FALSE(hub.assignedObserver("comet"));

    hub.runPass(frame(0.1, {astronomer.host}));
    hub.cancelAll({astronomer.host});
    EXPECT_EQ(astronomer.model->cancelled.size(), 2u);
    EXPECT_FALSE(hub.hasSession("comet"));
}
