/*
 * Exercises the display clock that delivers per-frame ticks to registered clients, using a fixture
 * whose clock reads a fake uptime and menu flag through its Environment, so tests fire frames
 * deterministically with fireFrame, wake and catchUp. RecordingClient writes each tick into a
 * shared log, so tests can check ordering across clients, the cache-reset hook and world passes.
 * CadenceClient steps only when its accumulated time reaches an interval, and reports when its
 * next step is due. The later tests run one scenario with wake skipping off and then on, and
 * require identical deltas, steps, frame metrics and diagnostics timing. A few tests use the real
 * event loop and system environment instead.
 */
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Core/GlimmetWorldPasses.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Records every delta it receives and runs an optional onTick hook, so a test can add or remove
// clients from inside a frame.
class RecordingClient final : public GlimmetDisplayClockClient {
public:
    RecordingClient(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void displayClockTick(double deltaTime) override {
        deltas.push_back(deltaTime);
        // log_ may be null; the name only reaches a log when the fixture supplied one.
        if (log_) log_->push_back("tick " + name_);
        if (onTick) onTick();
    }
    // Tests flip dragging to show that a dragged creature keeps frames coming during menus and
    // live resize.
    bool isUserDragging() const override { return dragging; }
    // Counted so tests can check that remove notifies a client exactly once, even one that was
    // never added.
    void displayClockWillRemove() override { ++removalNotices; }

    std::vector<double> deltas;
    bool dragging = false;
    int removalNotices = 0;
    std::function<void()> onTick;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class GlimmetDisplayClockTest : public testing::Test {
protected:
    void SetUp() override {
        // Static, because QApplication requires argc and argv to stay valid for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "GlimmetDisplayClockTests";
        static char* argv[] = {name, nullptr};
        // CTest hands the test only its first environment entry, so ask for offscreen here as well.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The application is only created when none exists; otherwise app stays null and the reset
        // in TearDown does nothing.
        if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
        GlimmetRuntimeMetrics::reset();
        // The lambdas capture this, so tests move time by changing now and open a menu by setting
        // menuOpen; the clock must not outlive the fixture.
        clock = std::make_unique<GlimmetDisplayClock>(GlimmetDisplayClock::Environment{
            [this] { return now; }, [this] { return menuOpen; }});
    }
    void TearDown() override {
        // The clock goes first, while the application and the members its environment lambdas read
        // still exist.
        clock.reset();
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeResourceLedger::shared().reset();
        app.reset();
    }

    std::shared_ptr<RecordingClient> client(std::string name = "c") {
        return std::make_shared<RecordingClient>(std::move(name), &log);
    }
    void step(double seconds) {
        // Time advances before the frame fires, so the delta that frame hands out is exactly
        // seconds, subject to clamping.
        now += seconds;
        clock->fireFrame();
    }
    // A clock of its own over the fake uptime, reset to 1000 s, with fresh metrics counting.
    std::unique_ptr<GlimmetDisplayClock> countingClock(bool skipping) {
        GlimmetRuntimeMetrics::reset();
        // Metrics are on before the first frame, so every frame of the run is counted.
        GlimmetRuntimeMetrics::setEnabled(true);
        now = 1000.0;
        auto made = std::make_unique<GlimmetDisplayClock>(
            GlimmetDisplayClock::Environment{[this] { return now; }, [] { return false; }});
        made->setWakeSkipping(skipping);
        return made;
    }

    std::unique_ptr<QApplication> app;
    double now = 1000.0;
    bool menuOpen = false;
    std::vector<std::string> log;
    std::unique_ptr<GlimmetDisplayClock> clock;
};

// Nominal 60 Hz frame period, used to step time and to turn frame counts into seconds.
constexpr double frame = 1.0 / 60.0;

}  // namespace

TEST_F(GlimmetDisplayClockTest, TimerRunsExactlyWhileClientsAreRegistered) {
    EXPECT_FALSE(clock->isRunning());
    auto a = client("a");
    auto b = client("b");
    clock->add(a);
    EXPECT_TRUE(clock->isRunning());
    // Adding an already registered client is ignored, which is why the count is two, not three.
    clock->add(a);
    clock->add(b);
    EXPECT_EQ(clock->clientCount(), 2u);

    // Removing one of two clients leaves the timer running; it stops only when the last one goes.
    clock->remove(*a);
    EXPECT_TRUE(clock->isRunning());
    EXPECT_FALSE(clock->contains(*a));
    clock->remove(*b);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(a->removalNotices, 1);

    // A client that was never registered still gets its removal notice.
    auto stranger = client("s");
    clock->remove(*stranger);
    EXPECT_EQ(stranger->removalNotices, 1);
    EXPECT_FALSE(clock->isRunning());

    clock->add(a);
    EXPECT_TRUE(clock->isRunning());
}

TEST_F(GlimmetDisplayClockTest, DeltaIsMeasuredFromTheStartAndClamped) {
    auto a = client();
    // The delta is measured from 1005, the moment the clock starts, not from the fixture's initial
    // 1000.
    now = 1005.0;  // time passed while stopped does not count: starting restamps
    clock->add(a);
    EXPECT_DOUBLE_EQ(clock->lastTick(), 1005.0);
    step(frame);
    step(0.03);
    step(2.0);
    step(-0.5);  // the clock went backwards
    step(0.0);
    ASSERT_EQ(a->deltas.size(), 5u);
    EXPECT_NEAR(a->deltas[0], frame, 1e-9);
    EXPECT_NEAR(a->deltas[1], 0.03, 1e-9);
    // The 2 s gap is clamped to 0.05, the same bound TimerDrivesFramesOnTheEventLoop checks
    // against maxDeltaTime.
    EXPECT_DOUBLE_EQ(a->deltas[2], 0.05);
    // A backwards step and a zero step both yield a delta of 0, never a negative one.
    EXPECT_DOUBLE_EQ(a->deltas[3], 0.0);
    EXPECT_DOUBLE_EQ(a->deltas[4], 0.0);
}

TEST_F(GlimmetDisplayClockTest, MenusAndLiveResizePauseFramesUnlessACreatureIsDragged) {
    auto a = client();
    clock->add(a);
    menuOpen = true;
    // Frames still fire while the menu is open, but clients receive nothing; the elapsed time
    // keeps accumulating.
    for (int i = 0; i < 120; ++i) step(frame);  // two seconds of skipped frames
    EXPECT_TRUE(a->deltas.empty());
    menuOpen = false;
    step(frame);
    ASSERT_EQ(a->deltas.size(), 1u);
    EXPECT_DOUBLE_EQ(a->deltas[0], 0.05);  // the whole pause, clamped

    // A live resize pauses frames the same way an open menu does.
    clock->setLiveResizeInProgress(true);
    step(frame);
    EXPECT_EQ(a->deltas.size(), 1u);
    // A dragged client overrides both pauses: the frame is delivered during resize and again once
    // the menu is open too.
    a->dragging = true;
    step(frame);
    EXPECT_EQ(a->deltas.size(), 2u);
    menuOpen = true;
    step(frame);
    EXPECT_EQ(a->deltas.size(), 3u);
}

// The expected order is cache reset, client ticks in registration order, then one context built
// and shared by every pass.
TEST_F(GlimmetDisplayClockTest, FrameRunsItsPassesInOrderOnOneContext) {
    auto a = client("a");
    auto b = client("b");
    clock->add(a);
    clock->add(b);

    int contextsBuilt = 0;
    // An int context lets the log show which context each pass saw; the first frame builds context
    // 100.
    GlimmetWorldPasses<int> passes;
    passes.worldFrameContext = [&](double deltaTime) {
        // Logs whether the delta was positive, which std::to_string prints as 1.
        log.push_back("context dt=" + std::to_string(deltaTime > 0));
        return ++contextsBuilt * 100;
    };
    auto pass = [&](const char* name) {
        // name is captured by value because each returned pass outlives the pass call, while log
        // is captured by reference.
        return [&, name](const int& context) { log.push_back(std::string(name) + " " + std::to_string(context)); };
    };
    passes.ruzaraPointerRivalryPass = pass("rivalry");
    passes.ruzaraTeleportPass = pass("teleport");
    passes.worldInteractionPass = pass("interaction");
    passes.worldObservationPass = pass("observation");
    // eye tracking left empty: its slot is skipped
    passes.rareLifeAmbientPass = pass("rareLife");
    clock->setFrameCachesReset([&] { log.push_back("reset caches"); });
    clock->setWorldPasses([&passes](double deltaTime) { passes.run(deltaTime); });

    step(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"reset caches", "tick a", "tick b", "context dt=1", "rivalry 100",
                                             "teleport 100", "interaction 100", "observation 100", "rareLife 100"}));
    // Without a context builder no pass runs, but the cache reset and the client ticks still do.
    passes.worldFrameContext = nullptr;  // no context: no pass runs
    log.clear();
    step(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"reset caches", "tick a", "tick b"}));
}

TEST_F(GlimmetDisplayClockTest, ClientsAreHeldWeakly) {
    auto a = client("a");
    auto b = client("b");
    clock->add(a);
    clock->add(b);
    // The clock holds clients weakly: once b is destroyed it gets no tick, and the next frame
    // drops it from the count.
    b.reset();
    step(frame);
    EXPECT_EQ(log, std::vector<std::string>{"tick a"});
    EXPECT_EQ(clock->clientCount(), 1u);

    // The last client vanishing without unregistering still lets the timer stop.
    a.reset();
    // A frame that finds no live client stops the timer, even though remove was never called.
    step(frame);
    EXPECT_FALSE(clock->isRunning());
}

TEST_F(GlimmetDisplayClockTest, ClientsAddedOrRemovedDuringAFrameChangeTheNextFrame) {
    auto a = client("a");
    auto b = client("b");
    auto late = client("late");
    clock->add(a);
    clock->add(b);
    // Changes made during a's tick take effect on the next frame: b still ticks this frame and
    // late does not.
    a->onTick = [&] {
        clock->remove(*b);
        clock->add(late);
    };
    step(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "tick b"}));
    log.clear();
    a->onTick = nullptr;
    step(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "tick late"}));
}

TEST_F(GlimmetDisplayClockTest, MetricsRecordFramesFromTheFrameAfterTheyAreSwitchedOn) {
    auto a = client("a");
    auto b = client("b");
    clock->add(a);
    clock->add(b);
    // Metrics switched on in the middle of a frame begin counting with the following frame.
    a->onTick = [] { GlimmetRuntimeMetrics::setEnabled(true); };
    step(frame);
    a->onTick = nullptr;
    EXPECT_EQ(GlimmetRuntimeMetrics::consumeSnapshot(now).clockTicks, 0);
    step(frame);
    step(frame);
    const auto snapshot = GlimmetRuntimeMetrics::consumeSnapshot(now);
    // Two frames after enabling give two clock ticks, and both live clients are counted as
    // visible.
    EXPECT_EQ(snapshot.clockTicks, 2);
    EXPECT_EQ(snapshot.visibleGlimmetCount, 2);
}

TEST_F(GlimmetDisplayClockTest, TimerDrivesFramesOnTheEventLoop) {
    // The default-constructed clock uses the real uptime and menu state and is driven by a Qt
    // timer.
    GlimmetDisplayClock realClock;
    auto a = client();
    realClock.add(a);
    QElapsedTimer waited;
    waited.start();
    while (a->deltas.size() < 5 && waited.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GE(a->deltas.size(), 5u);
    for (double dt : a->deltas) {
        EXPECT_GE(dt, 0.0);
        EXPECT_LE(dt, GlimmetDisplayClock::maxDeltaTime);
    }
    realClock.remove(*a);
    const auto ticks = a->deltas.size();
    // After remove, 100 ms of event processing must deliver no further ticks.
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(a->deltas.size(), ticks);
}

TEST_F(GlimmetDisplayClockTest, SystemEnvironmentSeesOurOpenPopupMenu) {
    const auto environment = GlimmetDisplayClock::systemEnvironment();
    EXPECT_FALSE(environment.isMenuTracking());
    QMenu menu;
    menu.addAction("Pet");
    // An open QMenu popup counts as menu tracking for the system environment once the event loop
    // has shown it.
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(environment.isMenuTracking());
    menu.close();
    QApplication::processEvents();
    EXPECT_FALSE(environment.isMenuTracking());
    const double before = environment.uptime();
    // Uptime must never decrease between two reads.
    EXPECT_GE(environment.uptime(), before);
}

namespace {

// Steps on its own cadence as a creature host does, and says when its next step is due.
class CadenceClient final : public GlimmetDisplayClockClient {
public:
    // Mimics a creature host: simulationStepDecision accumulates each delta and decides whether
    // this frame takes a step.
    explicit CadenceClient(double minInterval) : minInterval(minInterval) {}

    void displayClockTick(double deltaTime) override {
        deltas.push_back(deltaTime);
        const auto decision = GlimmetHostTick::simulationStepDecision(deltaTime, accumulated, minInterval, false);
        accumulated = decision.nextAccumulated;
        if (decision.shouldStep) {
            // Each step records the index of the frame it happened on, so two runs can be compared
            // frame by frame.
            steps.emplace_back(frames, decision.stepDelta);
            if (onStep) onStep(*this);
        }
        ++frames;
    }
    // Due in minInterval minus what has accumulated, floored at zero; for example, an interval of
    // 0.5 with 0.2 accumulated is due in 0.3 s, and a non-positive interval means due on every
    // frame.
    double secondsUntilDue() const override { return minInterval > 0 ? std::max(0.0, minInterval - accumulated) : 0; }

    double minInterval;
    double accumulated = 0;
    int frames = 0;
    std::vector<double> deltas;
    std::vector<std::pair<int, double>> steps;  // frame, step delta
    std::function<void(CadenceClient&)> onStep;
};

// Collects the per-client deltas and steps, the wake count and the frame metric of one run, so a
// skipping run can be compared with an every-frame run.
struct CadenceRun {
    std::vector<std::vector<double>> deltas;
    std::vector<std::vector<std::pair<int, double>>> steps;
    int wakes = 0;
    std::int64_t metricFrames = 0;
};

}  // namespace

// Two idle creatures, one of which walks for a while, and a sleeping one: the same
// frames, time steps and steps reach each of them whether the clock wakes for every frame or only
// for the frames that are due.
TEST_F(GlimmetDisplayClockTest, SleepingThroughFramesHandsEveryClientTheSameFramesAndSteps) {
    auto run = [this](bool skipping) {
        // Each run gets its own clock, which also resets the metrics and time to 1000 s.
        const auto owned = countingClock(skipping);
        GlimmetDisplayClock& clock = *owned;
        std::vector<std::shared_ptr<CadenceClient>> clients{std::make_shared<CadenceClient>(0.1),
                                                            std::make_shared<CadenceClient>(0.5),
                                                            std::make_shared<CadenceClient>(0.1)};
        // The third client shortens its interval after its fourth step and restores it after its
        // thirtieth, moving its due time mid-run.
        clients[2]->onStep = [](CadenceClient& c) {
            if (c.steps.size() == 4) c.minInterval = 1.0 / 30.0;  // starts walking
            if (c.steps.size() == 30) c.minInterval = 0.1;        // and stops
        };
        for (const auto& c : clients) clock.add(c);
        CadenceRun result;
        // Less than the two seconds after which the diagnostics take the metrics.
        const double end = 1000.0 + 114.5 * frame;
        // Fake time jumps straight to each wake time the clock asks for, until none is due or the
        // end has passed.
        for (auto wake = clock.nextWakeUptime(); wake && *wake <= end; wake = clock.nextWakeUptime()) {
            now = *wake;
            clock.wake();
            ++result.wakes;
        }
        now = end;
        // Catching up at the end delivers the frames that passed since the last wake, so both runs
        // end on the same frame.
        clock.catchUp();
        for (const auto& c : clients) {
            result.deltas.push_back(c->deltas);
            result.steps.push_back(c->steps);
        }
        result.metricFrames = GlimmetRuntimeMetrics::consumeSnapshot(now).clockTicks;
        for (const auto& c : clients) clock.remove(*c);
        return result;
    };
    const CadenceRun everyFrame = run(false);
    const CadenceRun skipping = run(true);

    // 114.5 frames of time complete 114 frames; the trailing half frame delivers none.
    ASSERT_EQ(everyFrame.deltas[0].size(), 114u);
    EXPECT_EQ(everyFrame.wakes, 114);
    for (std::size_t i = 0; i < everyFrame.deltas.size(); ++i) {
        EXPECT_EQ(skipping.deltas[i], everyFrame.deltas[i]) << "client " << i;
        EXPECT_EQ(skipping.steps[i], everyFrame.steps[i]) << "client " << i;
    }
    EXPECT_GT(everyFrame.steps[2].size(), 30u);  // it did walk
    // Wakes: ten a second for the idle creatures, thirty while one walks.
    EXPECT_LT(skipping.wakes, everyFrame.wakes / 2);
    // Frames slept through are still frames.
    EXPECT_EQ(skipping.metricFrames, everyFrame.metricFrames);
    EXPECT_EQ(everyFrame.metricFrames, 114);
}

// The diagnostics' 2 s windows are 2 s of the frames' own time: an idle creature's frames run in
// bursts after each sleep, and the lines come out at the same frames as when every frame wakes.
TEST_F(GlimmetDisplayClockTest, DiagnosticsArePublishedAtTheSameFramesWhetherTheClockSleepsOrNot) {
    auto run = [this](bool skipping) {
        const auto owned = countingClock(skipping);
        GlimmetDisplayClock& clock = *owned;
        auto idle = std::make_shared<CadenceClient>(0.1);
        clock.add(idle);
        std::vector<int> published;  // the frame each window closed on
        // Called as each diagnostics window closes; it records the idle client's frame count at
        // that moment.
        GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider([&] {
            published.push_back(idle->frames);
            return std::string();
        });
        const double end = 1000.0 + 7.3;
        for (auto wake = clock.nextWakeUptime(); wake && *wake <= end; wake = clock.nextWakeUptime()) {
            now = *wake;
            clock.wake();
        }
        GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider({});
        clock.remove(*idle);
        // countingClock switched metrics on, so they are switched off again before the next run.
        GlimmetRuntimeMetrics::setEnabled(false);
        return published;
    };
    const std::vector<int> everyFrame = run(false);
    ASSERT_GE(everyFrame.size(), 3u);
    EXPECT_EQ(run(true), everyFrame);
    for (std::size_t i = 1; i < everyFrame.size(); ++i) {
        // Consecutive publications are two seconds of frame time apart, within one frame.
        EXPECT_NEAR((everyFrame[i] - everyFrame[i - 1]) * frame, 2.0, frame) << i;
    }
}

TEST_F(GlimmetDisplayClockTest, AnEventWhileAsleepFirstRunsTheFramesThatPassedAndWakesTheNextFrame) {
    auto sleeper = std::make_shared<CadenceClient>(0.5);
    clock->add(sleeper);
    now = *clock->nextWakeUptime();
    // After this single frame, the 0.5 s client is not due again for more than ten frames.
    clock->wake();
    ASSERT_EQ(sleeper->frames, 1);
    const double asleepUntil = *clock->nextWakeUptime();
    EXPECT_GT(asleepUntil - now, 10 * frame);

    // Seven frames' time passes; then something happens.
    now += 7.5 * frame;
    // Reads the sleeper's frame count at the moment a user event is handled.
    struct Probe : QObject {
        CadenceClient* client = nullptr;
        int framesSeen = -1;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) framesSeen = client->frames;
            return QObject::event(e);
        }
    } probe;
    probe.client = sleeper.get();
    QEvent news(QEvent::User);
    QCoreApplication::sendEvent(&probe, &news);
    // The frames that passed are run before the event is handled: the earlier frame plus seven
    // whole frames make eight.
    EXPECT_EQ(probe.framesSeen, 8);
    EXPECT_EQ(sleeper->deltas.size(), 8u);
    // The leftover half frame puts the next wake on the following frame boundary, nine frames
    // after 1000 s.
    EXPECT_NEAR(*clock->nextWakeUptime(), 1000.0 + 9 * frame, 1e-9);
    clock->remove(*sleeper);
}
