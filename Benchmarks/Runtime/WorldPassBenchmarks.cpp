// The roster's share of a frame: building the world frame context (participant order and the
// pointer frame) and running the interaction pass over a coordinator that handles every creature.
// Stand-in creatures without windows; half of them feel the pointer.
//
// The world-object coordinator's share of a frame: its pass start and one tick for each of 32
// creatures that own three props each, with the recording host of the tests (the coordinator alone)
// and with the application's prop panels under real creature hosts (offscreen). Goal: under 20 µs,
// and no allocation while nothing is placed or removed (the "allocs/iter" counter).

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"

#include "../../Tests/DesktopGlimmets/Runtime/Interaction/InteractionTestSupport.h"
#include "../../Tests/DesktopGlimmets/Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"
#include "World/GlimmetRosterSlots.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct World {
    double now = 0;
    int pointerReads = 0;
    GlimmetWorldObservationHub hub;
    // The pointer source counts every read in `pointerReads` and drifts its x with `now`, so each
    // frame sees a new position and the frame benchmark can report reads per frame.
    GlimmetRoster roster{{{[this] {
                               ++pointerReads;
                               return DesktopPoint{400 + now, 300};
                           },
                           [this] { return now; }, [] { return std::uint64_t{1}; }},
                          [this] { return now; }},
                         hub};
    // Keeps a shared_ptr to every registered creature, so each one lives as long as the world.
    std::vector<std::shared_ptr<FakeParticipant>> creatures;

    explicit World(int count) {
        // The microScene slot starts with a coordinator that records ticks; `BM_WorldFrame`
        // replaces it before measuring.
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene,
                              std::make_shared<RecordingCoordinator>("scene"));
        for (int i = 0; i < count; ++i) {
            // Species names cycle through seven values and frames step 37 units to the right; for
            // example, i = 9 gives "species-2" at x = 333, y = (9 % 5) * 20 = 80, size 104 × 80.
            auto c = std::make_shared<FakeParticipant>("species-" + std::to_string(i % 7),
                                                       DesktopRect{i * 37.0, (i % 5) * 20.0, 104, 80});
            // Only even indexes take pointer interest, so 8 creatures give 4 that feel the
            // pointer.
            c->model().pointerInterest = i % 2 == 0;
            // The window field is set to the creature's index.
            c->window = static_cast<std::uint64_t>(i);
            roster.registerParticipant(c);
            creatures.push_back(std::move(c));
        }
    }
};

// The recording coordinator keeps every tick; the frame benchmark swaps it for one that does nothing.
class QuietCoordinator final : public GlimmetInteractionCoordinator {
public:
    // It accepts every participant and does nothing in any call, so the measured frame is the
    // roster's own work plus one dispatch per creature.
    bool handles(const GlimmetInteractionParticipant&) override { return true; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}
};

void BM_WorldFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    world.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, std::make_shared<QuietCoordinator>());
    for (auto _ : state) {
        // Advances the clock one 60 Hz frame, which also moves the pointer x by the same amount.
        world.now += 1.0 / 60;
        // Clears the per-frame caches before the context is built, so every iteration builds its
        // context again rather than reusing the last frame's.
        world.roster.clearFrameCaches();
        const auto context = world.roster.worldFrameContext(1.0 / 60);
        world.roster.runWorldInteractionPass(context);
        benchmark::DoNotOptimize(context.pointerMicroPhysics);
    }
    // The average of pointer reads over measured iterations; for example, 1000 frames with 1000
    // reads give 1.0.
    state.counters["pointer_reads_per_frame"] =
        benchmark::Counter(static_cast<double>(world.pointerReads) / static_cast<double>(state.iterations()));
}
// Three roster sizes show how the frame cost grows with the number of creatures.
BENCHMARK(BM_WorldFrame)->Arg(8)->Arg(32)->Arg(128);

// One coordinator's partner search for one creature.
void BM_NearestParticipant(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    // Copies the roster's participants into raw pointers, the form a context takes for its
    // participant list.
    const auto participants = world.roster.interactionParticipants();
    std::vector<GlimmetInteractionParticipant*> pass;
    for (const auto& p : participants) pass.push_back(p.get());
    // The first participant is the source of the search.
    const GlimmetInteractionContext context{*pass.front(), pass};
    for (auto _ : state) {
        // Searches within 300 units, accepting only participants whose window number is divisible
        // by 3.
        benchmark::DoNotOptimize(context.nearestParticipant(300, [](const auto& p) { return p.windowNumber() % 3 == 0; }));
    }
}
BENCHMARK(BM_NearestParticipant)->Arg(8)->Arg(128);

// MARK: World objects

constexpr int propOwners = 32;

// Three desk props for each creature, placed beside it; each tick moves and ages them and syncs the
// host, as every prop family does.
class DeskFamily final : public GlimmetWorldObjectFamily {
public:
    // The three kinds each creature owns; `placeDeskProps` places them in this order.
    static constexpr std::array<GlimmetWorldObjectKind, 3> kinds{
        GlimmetWorldObjectKind::computerMouse, GlimmetWorldObjectKind::pencil, GlimmetWorldObjectKind::stapler};

    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass, GlimmetWorldObjectKind kind,
               Creature& near, GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint>) override {
        const DesktopRect panel = near.panelFrame();
        // The kind's distance from computerMouse in the enum, so computerMouse sits at panel.x and
        // each later kind 12 units further right.
        const int index = static_cast<int>(kind) - static_cast<int>(GlimmetWorldObjectKind::computerMouse);
        coordinator.storeObject(kind, near.positionStoreId(), origin, {panel.x + index * 12.0, panel.y, 40, 24}, {},
                                1e9, 0);
        // Syncs the host right after storing, so the new prop is passed to the host at placement.
        coordinator.syncHost(near);
        return true;
    }
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass,
              const GlimmetInteractionContext& context, double deltaTime) override {
        // Ages and moves the props stored under the source creature's id, then syncs them to the
        // host; returning false reports nothing for the pass.
        coordinator.advanceObjects(context.source, context.source.positionStoreId(), deltaTime);
        coordinator.syncHost(context.source);
        return false;
    }
};

// A host that shows nothing: the frame then measures the coordinator alone.
class NoHost final : public GlimmetWorldObjectHosting {
public:
    // The running total of objects passed to `sync` over all calls, warm-up included;
    // `BM_WorldObjectPass` reports it per iteration.
    std::size_t shown = 0;
    void setUserGestures(UserGestures) override {}
    void sync(std::span<const GlimmetWorldObject* const> objects, const std::string&, double,
              const GlimmetInteractionParticipant&) override {
        shown += objects.size();
    }
    void presentCoreFrame(int, const DesktopRect&, double) override {}
    // Refuses removal mode, so `removalOwnerId` stays empty.
    bool beginRemovalMode(const std::string&, std::function<void(int)>, std::function<void()>) override {
        return false;
    }
    void endRemovalMode() override {}
    const std::optional<std::string>& removalOwnerId() const override { return none_; }
    void remove(int) override {}
    void dismiss(const std::string&) override {}
    void dismiss() override {}

private:
    // A member rather than a local, because `removalOwnerId` returns a reference that must outlive
    // the call.
    std::optional<std::string> none_;
};

template <class Frame>
void measureFrames(benchmark::State& state, Frame frame) {
    // The first frame runs before counting starts, so one-time growth of scratch space is not
    // charged to the measured frames.
    frame();  // scratch space reaches its size
    const std::size_t before = allocationCount.load();
    for (auto _ : state) frame();
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Any allocation in the measured frames marks the run as an error, not just a slower result.
    if (allocations != 0) state.SkipWithError("the frame allocated");
}

void placeDeskProps(GlimmetWorldObjectCoordinator& coordinator, GlimmetInteractionParticipant& creature) {
    for (GlimmetWorldObjectKind kind : DeskFamily::kinds) {
        // Goes through the coordinator's own `place` with a user origin and no chosen point, so
        // the registered family decides where each prop goes.
        coordinator.place(kind, creature, GlimmetWorldObjectOrigin::user, std::nullopt);
    }
}

// The coordinator alone: 96 props of 32 creatures, their pass start and ticks.
void BM_WorldObjectPass(benchmark::State& state) {
    registerStandInModels();
    WorldObjectWorld::Screens screens;
    screens.list = {WorldObjectWorld::laptop};
    auto made = std::make_unique<NoHost>();
    NoHost& host = *made;
    GlimmetWorldObjectCoordinator coordinator({screens, [] { return 1.0; },
                                               [] { return GlimmetActivityMode::normal; }, [] { return 0.5; },
                                               [] { return 0.5; }, {}},
                                              std::move(made));
    coordinator.setFamily(WorldObjectTestKeys::tinyKaijuDeskProps, std::make_shared<DeskFamily>());
    std::vector<std::shared_ptr<FakeParticipant>> creatures;
    std::vector<GlimmetInteractionParticipant*> participants;
    for (int i = 0; i < propOwners; ++i) {
        creatures.push_back(std::make_shared<FakeParticipant>(
            "desk-" + std::to_string(i), DesktopRect{i * 38.0, 40, 36, 80}, std::make_unique<VodizadaStandIn>()));
        placeDeskProps(coordinator, *creatures.back());
        participants.push_back(creatures.back().get());
    }
    // 32 creatures × 3 kinds = 96 objects; any other count means placement failed, and the run is
    // marked as an error.
    if (coordinator.objects().size() != 3 * propOwners) state.SkipWithError("the props were not placed");
    measureFrames(state, [&] {
        // A pass start, then a tick for each handled creature with a fresh context whose source is
        // that creature, as the roster drives a coordinator.
        coordinator.beginWorldInteractionPass(participants);
        for (GlimmetInteractionParticipant* p : participants) {
            if (coordinator.handles(*p)) coordinator.tick(GlimmetInteractionContext{*p, participants}, 1.0 / 60);
        }
    });
    // Counted through the host the benchmark kept a reference to before handing ownership to the
    // coordinator.
    state.counters["props_shown/iter"] =
        benchmark::Counter(static_cast<double>(host.shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldObjectPass);

// Prop panels are widgets: one application for the run, without a display.
void ensureWidgetApplication() { benchmarks::benchmarkApplication(); }

// A creature that only stands there.
class StandingView final : public GlimmetContentView {
public:
    // Matches the 36 × 80 frame that each host is given, so the view's size agrees with the
    // applied frame.
    DesktopSize preferredSize() const override { return {36, 80}; }
    void applyBehavior(const GlimmetBehavior&) override {}
};

// One 1280 × 800 screen, and a host environment over it.
struct Desk {
    WorldObjectWorld::Screens screens;
    InMemoryPreferencesSuite defaults;
    MacDockGeometryProbe probe{screens, [] { return 0.0; }, [] { return std::vector<DesktopRect>{}; }};
    GlimmetDisplayClock clock{GlimmetDisplayClock::Environment{[] { return 0.0; }, [] { return false; }}};
    GlimmetNotificationCenter notifications;
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};

    // The screen list is filled in the body, after the probe and the environment have been built
    // over `screens`.
    Desk() { screens.list = {WorldObjectWorld::laptop}; }
};

// The same with the application's prop panels under 32 real creature hosts, offscreen.
void BM_WorldObjectPassWithPanels(benchmark::State& state) {
    // Prop panels are widgets, so the application must exist before any host or coordinator is
    // made.
    ensureWidgetApplication();
    registerStandInModels();
    Desk fixture;
    auto coordinator = GlimmetWorldObjectCoordinator::make(fixture.environment);
    coordinator->setFamily(WorldObjectTestKeys::tinyKaijuDeskProps, std::make_shared<DeskFamily>());
    std::vector<std::shared_ptr<GlimmetWindowController>> hosts;
    std::vector<GlimmetInteractionParticipant*> participants;
    for (int i = 0; i < propOwners; ++i) {
        auto host = GlimmetWindowController::make(std::make_unique<VodizadaStandIn>(), std::make_unique<StandingView>(),
                                                  "desk-" + std::to_string(i), 0, fixture.environment);
        // The same positions as the coordinator-only benchmark: 38 units apart, at y = 40.
        host->applyFrame({i * 38.0, 40}, {36, 80});
        host->show();
        placeDeskProps(*coordinator, *host);
        participants.push_back(host.get());
        hosts.push_back(std::move(host));
    }
    // A reference `dynamic_cast` throws `std::bad_cast` if the coordinator's host is some other
    // type.
    auto& panels = dynamic_cast<GlimmetWorldObjectHost&>(coordinator->host());
    // One panel per prop is expected, 96 in all.
    if (panels.views().size() != 3 * propOwners) state.SkipWithError("the prop panels were not made");
    // Handles the events queued while showing hosts and placing props, so that work falls outside
    // the measured frames.
    QApplication::processEvents();
    measureFrames(state, [&] {
        coordinator->beginWorldInteractionPass(participants);
        for (GlimmetInteractionParticipant* p : participants) {
            if (coordinator->handles(*p)) coordinator->tick(GlimmetInteractionContext{*p, participants}, 1.0 / 60);
        }
    });
    // Teardown: dismiss the props, put every host away, then deliver deferred deletions, so
    // objects queued with `deleteLater` are destroyed before the next benchmark runs on the same
    // application.
    coordinator->dismiss();
    for (const auto& host : hosts) host->putAway();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WorldObjectPassWithPanels);

}  // namespace
