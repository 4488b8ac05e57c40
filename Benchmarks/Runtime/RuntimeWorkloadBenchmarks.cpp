// Steps rosters of stand-in creatures through the real display clock, its world passes, the
// resource ledger and the runtime metrics, and holds each 110-frame metrics window to the budget
// tier of its workload. Stand-in creatures do model-like work (cadence, roaming, gravity, admission
// requests for effect overlays); panels, drawing and the window system are not part of the figures.
//
// Counters: p95_us / max_us are the worst window's frame figures, *_limit_us the tier's limits,
// windows_failed the windows that broke the tier or an architectural invariant.

#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Core/GlimmetWorldPasses.h"
#include "Runtime/GlimmetRuntimeBudget.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeWorkloadEvidence.h"
#include "Runtime/GlimmetRuntimeWorkloadHarness.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

constexpr double frameInterval = GlimmetDisplayClock::frameInterval;
constexpr int framesPerWindow = 110;  // consumed before the 2 s publish would take the window
// Ten windows per run, so framesPerRun comes to 1,100 iterations.
constexpr int windowsPerRun = 10;

// Creates a QCoreApplication on the first call when none exists. The static argc and argv outlive
// it, and the instance is not deleted.
void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "RuntimeWorkloadBenchmarks";
    static char* argv[] = {name, nullptr};
    static auto* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Real steady-clock seconds, used both for the in-frame part of uptime and for timing the
// interaction pass.
double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frames follow each other every 1/60 s of virtual time, while the time inside a frame is real, so
// the metrics see a 60 Hz clock and true frame durations.
struct FrameTime {
    // Virtual time starts at 1000 s. Each nextFrame adds one frame interval and restarts the real
    // part, so uptime is virtualBase plus the real time spent in the current frame. For example, 2
    // ms into the frame after three nextFrame calls, it reads 1000 + 3 × interval + 0.002.
    double virtualBase = 1000.0;
    double realFrameStart = realSeconds();

    double uptime() const { return virtualBase + (realSeconds() - realFrameStart); }
    void nextFrame() {
        virtualBase += frameInterval;
        realFrameStart = realSeconds();
    }
};

// Deterministic pseudo-random numbers in [0, 1).
struct Random {
    std::uint64_t state;
    double next() {
        // A 64-bit linear congruential step; unsigned overflow wraps modulo 2^64. state >> 11
        // keeps the top 53 bits and the factor is 1/2^53, so the result lies in [0, 1) and never
        // reaches 1.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    }
};

enum class Activity { idle, active };

class StandInCreature final : public GlimmetDisplayClockClient {
public:
    StandInCreature(std::uint64_t seed, Activity activity, bool requestsEffects)
        : random_{seed}, activity_(activity), requestsEffects_(requestsEffects) {
        // The seed alone fixes the start: x in [200, 1400), a walking direction, and eye tracking
        // for about 15% of creatures.
        x = 200 + random_.next() * 1200;
        direction_ = random_.next() < 0.5 ? -1 : 1;
        eyeTracking = random_.next() < 0.15;
    }

    void displayClockTick(double deltaTime) override {
        // Every tick counts as an animation frame advance, whether or not the model steps.
        GlimmetRuntimeMetrics::recordAnimationFrameAdvance();
        accumulated_ += deltaTime;
        // An idle creature on the ground steps only once 0.1 s has accumulated, while an active or
        // airborne one steps every tick. At 60 Hz, an idle grounded creature steps about every
        // sixth or seventh tick.
        const double minInterval = (activity_ == Activity::idle && !airborne()) ? 0.1 : 0.0;
        if (accumulated_ >= minInterval) {
            const double before = x + y;
            stepModel(accumulated_);
            accumulated_ = 0;
            GlimmetRuntimeMetrics::recordApplyBehavior();
            // A panel frame write is counted only when x + y changed by more than 1e-9 during the
            // step.
            if (std::abs(x + y - before) > 1e-9) GlimmetRuntimeMetrics::recordPanelFrameWrite();
        }
        if (requestsEffects_) runEffects();
    }

    void putAway() { overlay_.reset(); }

    double x = 0;
    double y = 0;
    bool eyeTracking = false;
    double gaze = 0;

private:
    // A creature is airborne when it is above ground or has vertical speed. A throw from y = 0
    // therefore counts at once, because it sets vy_.
    bool airborne() const { return y > 0 || vy_ != 0; }

    void stepModel(double dt) {
        // Clamping dt to 0.5 s keeps a long stall from moving a creature far in one step.
        dt = std::min(dt, 0.5);
        if (airborne()) {
            // Gravity of 1800 units/s² lowers vy_. Reaching y <= 0 lands the creature and zeroes
            // both speeds.
            vy_ -= 1800 * dt;
            y += vy_ * dt;
            x += vx_ * dt;
            if (y <= 0) {
                y = 0;
                vy_ = 0;
                vx_ = 0;
            }
        } else if (walking_) {
            x += direction_ * 40 * dt;
            // Leaving the range 0..1600 reverses direction on that step.
            if (x < 0 || x > 1600) direction_ = -direction_;
        }
        beatTimer_ -= dt;
        // When the beat timer runs out, a new beat of 1 to 5 s begins. It picks walking with a 60%
        // chance and, for active creatures, a throw with a 20% chance, with vy_ in 600..1000 and
        // vx_ in −400..400.
        if (beatTimer_ <= 0) {
            walking_ = random_.next() < 0.6;
            beatTimer_ = 1 + random_.next() * 4;
            if (activity_ == Activity::active && random_.next() < 0.2) {  // a throw
                vy_ = 600 + random_.next() * 400;
                vx_ = (random_.next() - 0.5) * 800;
            }
        }
    }

    void runEffects() {
        auto& ledger = GlimmetRuntimeResourceLedger::shared();
        // The lease is held for a counted number of ticks and dropped when the count reaches zero.
        // No new request is made while one is held.
        if (overlay_ && --overlayFrames_ <= 0) overlay_.reset();
        if (overlay_ || random_.next() > 1.0 / 120) return;  // about one request per creature every 2 s
        // Admission is asked of the shared ledger for a VFX overlay panel as an optional ambient
        // request. A lease is acquired only when the outcome permits activation.
        const auto outcome = ledger.evaluateAdmission(
            {GlimmetRuntimeResourceKind::vfxOverlayPanel, GlimmetRuntimeAdmissionTrigger::optionalAmbient, true});
        if (!permitsVFXActivation(outcome)) return;
        overlay_ = ledger.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
        // A degraded outcome holds the overlay for 15 ticks; otherwise it is held for 30.
        overlayFrames_ = usesDegradedPresentation(outcome) ? 15 : 30;
    }

    Random random_;
    Activity activity_;
    bool requestsEffects_;
    double accumulated_ = 0;
    double vx_ = 0;
    double vy_ = 0;
    int direction_ = 1;
    bool walking_ = false;
    double beatTimer_ = 0;
    std::shared_ptr<GlimmetRuntimeResourceLease> overlay_;
    int overlayFrames_ = 0;
};

struct StandInWorldContext {
    double deltaTime = 0;
    std::vector<StandInCreature*> participants;
};

// Shows a workload's roster as stand-in creatures on the clock and puts them away again.
class StandInRosterHost final : public GlimmetRuntimeWorkloadHost {
public:
    StandInRosterHost(GlimmetDisplayClock& clock, Activity activity, bool requestsEffects)
        : clock_(clock), activity_(activity), requestsEffects_(requestsEffects) {}

    // std::hash of each species ID seeds its creature, so the same roster starts the same way
    // under one standard library.
    void showRoster(const std::vector<std::string>& speciesIDs) override {
        for (const auto& id : speciesIDs) {
            auto creature = std::make_shared<StandInCreature>(std::hash<std::string>{}(id), activity_, requestsEffects_);
            clock_.add(creature);
            creatures.push_back(std::move(creature));
        }
    }

    // Each creature drops its lease before leaving the clock, then the host forgets them all.
    void putAwayAll() override {
        for (auto& creature : creatures) {
            creature->putAway();
            clock_.remove(*creature);
        }
        creatures.clear();
    }

    std::vector<std::shared_ptr<StandInCreature>> creatures;

private:
    GlimmetDisplayClock& clock_;
    Activity activity_;
    bool requestsEffects_;
};

// The passes capture host by reference, so the host must outlive them. Each frame's context lists
// the current creatures sorted by x.
GlimmetWorldPasses<StandInWorldContext> standInWorldPasses(const StandInRosterHost& host) {
    GlimmetWorldPasses<StandInWorldContext> passes;
    passes.worldFrameContext = [&host](double deltaTime) {
        StandInWorldContext context{deltaTime, {}};
        context.participants.reserve(host.creatures.size());
        for (const auto& c : host.creatures) context.participants.push_back(c.get());
        std::sort(context.participants.begin(), context.participants.end(),
                  [](const auto* a, const auto* b) { return a->x < b->x; });
        GlimmetRuntimeMetrics::recordParticipantSnapshot();
        return context;
    };
    passes.worldInteractionPass = [](const StandInWorldContext& context) {
        const double start = realSeconds();
        int nearPairs = 0;
        const auto& p = context.participants;
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = i + 1; j < p.size(); ++j) {
                const double dx = p[i]->x - p[j]->x;
                const double dy = p[i]->y - p[j]->y;
                // All pairs are compared, O(n²), and pairs closer than 80 units are counted.
                // DoNotOptimize keeps the loop from being removed.
                if (dx * dx + dy * dy < 80.0 * 80.0) ++nearPairs;
            }
        }
        benchmark::DoNotOptimize(nearPairs);
        GlimmetRuntimeMetrics::recordPairAssignmentEvaluation();
        // The pass's real duration feeds the interaction average reported in the counters.
        GlimmetRuntimeMetrics::recordInteractionPass(realSeconds() - start);
    };
    passes.interactiveEyeTrackingPass = [](const StandInWorldContext& context) {
        for (auto* c : context.participants) {
            if (c->eyeTracking) c->gaze = std::atan2(600.0 - c->y, 800.0 - c->x);
        }
    };
    return passes;
}

struct WindowFigures {
    double worstP95 = 0;
    double worstMax = 0;
    double worstInteractionAverage = 0;
    int failedWindows = 0;
    GlimmetRuntimeSnapshot last;
};

void runWorkload(benchmark::State& state, const GlimmetRuntimeWorkloadScenarioID& scenarioID,
                 GlimmetRuntimeBudgetTier tier, Activity activity, bool requestsEffects) {
    ensureCoreApplication();
    // Metrics and the shared ledger are reset and enabled first, so earlier benchmarks leave
    // nothing in the figures.
    GlimmetRuntimeMetrics::reset();
    GlimmetRuntimeMetrics::setEnabled(true);
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    ledger.reset();
    ledger.setEnabled(true);

    FrameTime time;
    // The clock takes its time from FrameTime; the second callback always answers false.
    GlimmetDisplayClock clock({[&time] { return time.uptime(); }, [] { return false; }});
    auto host = std::make_shared<StandInRosterHost>(clock, activity, requestsEffects);
    const auto passes = standInWorldPasses(*host);
    // The world passes run inside every fired frame with that frame's delta. passes is captured by
    // reference and lives until the function returns.
    clock.setWorldPasses([&passes](double deltaTime) { passes.run(deltaTime); });

    GlimmetRuntimeWorkloadHarness harness(host);
    const auto* definition = GlimmetRuntimeWorkloadScenarioCatalog::definition(scenarioID);
    // A missing definition, or a truthy result from prepare, marks the run as an error and
    // returns.
    if (!definition || harness.prepare(*definition)) {
        state.SkipWithError("workload could not be prepared");
        return;
    }

    WindowFigures figures;
    // This snapshot discards anything recorded during setup.
    GlimmetRuntimeMetrics::consumeSnapshot(time.uptime());  // the window starts with the first frame
    int frame = 0;
    for (auto _ : state) {
        time.nextFrame();
        clock.fireFrame();
        // Only every 110th frame closes a window. Its evaluation runs with timing paused, so it is
        // not counted as frame time.
        if (++frame % framesPerWindow != 0) continue;
        state.PauseTiming();
        const auto snapshot = GlimmetRuntimeMetrics::consumeSnapshot(time.uptime());
        const auto evaluation = GlimmetRuntimeBudget::evaluate(snapshot, tier, true,
                                                               GlimmetRuntimeArchitecturalBudget::postKWT, true);
        // The worst p95, max and interaction average are kept over all windows. A window fails
        // when the tier evaluation is not fully passing.
        figures.worstP95 = std::max(figures.worstP95, snapshot.p95ClockTickMilliseconds);
        figures.worstMax = std::max(figures.worstMax, snapshot.maxClockTickMilliseconds);
        figures.worstInteractionAverage =
            std::max(figures.worstInteractionAverage, snapshot.averageInteractionPassMilliseconds);
        if (!evaluation.isFullyPassing()) ++figures.failedWindows;
        figures.last = snapshot;
        state.ResumeTiming();
    }

    // A truthy answer from markSteady on the ledger's snapshot marks the run as an error.
    if (harness.markSteady(ledger.snapshot())) state.SkipWithError("workload did not reach steady state");
    const auto steady = GlimmetRuntimeWorkloadEvidence::capture(harness, GlimmetRuntimeWorkloadEvidenceKind::steady,
                                                                "local", "bench", figures.last, false, "", std::nullopt);
    // baselineOK is true when resetToBaseline returns a falsy result.
    const bool baselineOK = !harness.resetToBaseline();
    // The steady evidence line and the harness's last evidence line are written to stderr.
    std::fprintf(stderr, "%s\n%s\n", steady.logLine().c_str(), harness.evidenceLines().back().c_str());

    const auto limits = tierBudget(tier);
    state.counters["visible"] = static_cast<double>(definition->rosterSpeciesIDs.size());
    // Milliseconds times 1000 give the microsecond counters; for example, a 0.4 ms p95 reads 400.
    state.counters["p95_us"] = figures.worstP95 * 1000;
    state.counters["max_us"] = figures.worstMax * 1000;
    state.counters["interaction_avg_us"] = figures.worstInteractionAverage * 1000;
    state.counters["p95_limit_us"] = limits.maxTickP95Milliseconds * 1000;
    state.counters["max_limit_us"] = limits.maxTickMaxMilliseconds * 1000;
    state.counters["windows_failed"] = figures.failedWindows;
    state.counters["baseline_ok"] = baselineOK ? 1 : 0;

    // The second reset leaves empty metrics and an empty ledger for the next benchmark.
    GlimmetRuntimeMetrics::reset();
    ledger.reset();
}

// Each benchmark is fixed to 1,100 iterations, so every one of the 10 windows closes.
constexpr int framesPerRun = framesPerWindow * windowsPerRun;

void BM_RuntimeWorkload_A1(benchmark::State& state) {
    runWorkload(state, GlimmetRuntimeWorkloadScenarioID::w0A1v1, GlimmetRuntimeBudgetTier::one, Activity::idle, false);
}
void BM_RuntimeWorkload_A(benchmark::State& state) {
    runWorkload(state, GlimmetRuntimeWorkloadScenarioID::w0Av1, GlimmetRuntimeBudgetTier::normal, Activity::idle, false);
}
void BM_RuntimeWorkload_B(benchmark::State& state) {
    runWorkload(state, GlimmetRuntimeWorkloadScenarioID::w0Bv1, GlimmetRuntimeBudgetTier::heavy, Activity::idle, false);
}
void BM_RuntimeWorkload_C(benchmark::State& state) {
    runWorkload(state, GlimmetRuntimeWorkloadScenarioID::w0Cv1, GlimmetRuntimeBudgetTier::fullCatalog, Activity::idle,
                false);
}
// The same 32 creatures, all moving every frame, thrown now and then and asking for effect overlays.
void BM_RuntimeWorkload_Stress(benchmark::State& state) {
    // Same scenario as C, but under the stress tier, with active creatures that request effects.
    runWorkload(state, GlimmetRuntimeWorkloadScenarioID::w0Cv1, GlimmetRuntimeBudgetTier::stress, Activity::active,
                true);
}

BENCHMARK(BM_RuntimeWorkload_A1)->Iterations(framesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeWorkload_A)->Iterations(framesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeWorkload_B)->Iterations(framesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeWorkload_C)->Iterations(framesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeWorkload_Stress)->Iterations(framesPerRun)->Unit(benchmark::kMicrosecond);

// Lifecycle churn: show the heavy roster, run a second of frames, put everything away and check
// that no transient resource outlived the teardown.
void BM_RuntimeWorkload_Churn(benchmark::State& state) {
    ensureCoreApplication();
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    ledger.reset();
    ledger.setEnabled(true);
    FrameTime time;
    GlimmetDisplayClock clock({[&time] { return time.uptime(); }, [] { return false; }});
    auto host = std::make_shared<StandInRosterHost>(clock, Activity::active, true);
    GlimmetRuntimeWorkloadHarness harness(host);
    const auto& definition = *GlimmetRuntimeWorkloadScenarioCatalog::definition(GlimmetRuntimeWorkloadScenarioID::w5Churnv1);
    int leakedCycles = 0;
    // Each iteration is one full cycle: prepare the roster, fire 60 frames, then reset to
    // baseline.
    for (auto _ : state) {
        if (harness.prepare(definition)) {
            state.SkipWithError("churn cycle could not be prepared");
            break;
        }
        for (int frame = 0; frame < 60; ++frame) {
            time.nextFrame();
            clock.fireFrame();
        }
        // A truthy resetToBaseline result counts the cycle as leaked.
        if (harness.resetToBaseline()) ++leakedCycles;
    }
    state.counters["leaked_cycles"] = leakedCycles;
    // 1 means the clock is still running after the last teardown.
    state.counters["clock_running_after"] = clock.isRunning() ? 1 : 0;
    ledger.reset();
}
// 20 fixed iterations give 20 show-and-teardown cycles.
BENCHMARK(BM_RuntimeWorkload_Churn)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
