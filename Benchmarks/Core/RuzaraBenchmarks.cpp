// Ruzara's step as the host calls it at 60 Hz: a lively life of idle periods, walks, flourishes and
// conjurations, and a dance of phrases, magic bridges and teleports that the loop places at once as
// the teleport pass would; and his rivalry with a scripted pointer. Goal: one step, and one pointer
// update, under 1 µs, without allocating (the "allocs/iter" counter).

#include "Characters/Ruzara/RuzaraModel.h"
#include "FramePathAllocations.h"
#include "UnitSequence.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;
using benchmarks::UnitSequence;

RuzaraModel makeRuzara() {
    GlimmetActivityPolicy lively;
    lively.ambientFrequencyClass = GlimmetActivityFrequencyClass::lively;
    return RuzaraModel(RuzaraTuning(), 1.0, [lively] { return lively; }, UnitSequence());
}

void BM_RuzaraLivelyStep(benchmark::State& state) {
    RuzaraModel model = makeRuzara();
    int steps = 0;
    runCountingAllocations(state, [&] {
        // Every few minutes a throw and a landing, as a user would.
        if (++steps % 10000 == 0) model.release({180, 420});
        if (model.isAirborne() && steps % 10000 == 90) model.land();
        benchmark::DoNotOptimize(model.step(1.0 / 60));
    });
}
BENCHMARK(BM_RuzaraLivelyStep);

void BM_RuzaraDanceStep(benchmark::State& state) {
    RuzaraModel model = makeRuzara();
    model.setDanceModeEnabled(true);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        if (auto request = model.consumeTeleportRequest()) {
            benchmark::DoNotOptimize(request);
            model.completeTeleportRelocation();
        }
    });
}
BENCHMARK(BM_RuzaraDanceStep);

// A four-second pointer round trip, frame by frame: away, lingering near with small moves, a fast
// swipe, lingering again, a very fast swipe that throws him, away again.
RuzaraPointerRivalryInput scriptedPointer(int frame) {
    using R = GlimmetPointerRelation;
    const int t = frame % 240;
    const double wobble = (t % 16) - 8.0;
    if (t < 60 || t >= 200) return {R::outside, 400, 0, {}, true, false};
    if (t == 120) return {R::contact, 10, 0, {3000, 0}, true, true};
    if (t == 160) return {R::contact, -10, 0, {-5000, 0}, true, true};
    return {R::near, 40 + wobble, wobble, {wobble * 10, 0}, true, false};
}

void BM_RuzaraPointerRivalryFrame(benchmark::State& state) {
    RuzaraTuning::Config config;
    config.pointerRivalry.nearFieldFightEnabled = state.range(0) != 0;
    RuzaraModel model(RuzaraTuning(config), 1.0, nullptr, UnitSequence());
    int frame = 0;
    int airborneFrames = 0;
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.updatePointerRivalry(scriptedPointer(frame++)));
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        airborneFrames = model.isAirborne() ? airborneFrames + 1 : 0;
        if (airborneFrames > 30) model.land();
    });
}
// 0: the eyes only (the default); 1: the near-field fight casts at a lingering pointer.
BENCHMARK(BM_RuzaraPointerRivalryFrame)->Arg(0)->Arg(1);

}  // namespace
