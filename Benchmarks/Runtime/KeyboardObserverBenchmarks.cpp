// One raw key edge from the X server's event to the receivers of the listen-only observer: decoding the
// raw event, tracking held keys, the physical key table, the semantic adapter, the aggregate and both
// deliveries. Budget: 1 µs per edge, and no allocation ("allocs/iter" must read 0).

#include "FakeKeyboardActivitySource.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"
#include "X11/X11KeyboardActivitySource.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>
#include <xcb/xinput.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

// Timers that never fire: the benchmark measures edges only.
class IdleTimers final : public KeyboardObservationTimerScheduling {
public:
    std::unique_ptr<KeyboardObservationRepeatingTimer> repeating(double, std::function<void()>) override {
        return std::make_unique<KeyboardObservationRepeatingTimer>();
    }
};

void BM_RawKeyEdgeThroughListenOnlyObserver(benchmark::State& state) {
    constexpr std::uint8_t opcode = 131;
    auto source = std::make_shared<FakeKeyboardActivitySource>();
    double now = 0;
    KeyboardObserverEnvironment environment;
    environment.source = source;
    environment.timers = std::make_shared<IdleTimers>();
    environment.uptime = [&now] { return now; };
    environment.accessRequests = std::make_shared<KeyboardObserverAccessRequests>();
    CGListenOnlyKeyboardObserver observer(environment);
    observer.accessProbe = std::make_shared<FakeKeyboardObservationAccessProbe>(true, true);
    observer.secureInputProbe = std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);
    std::int64_t events = 0;
    std::int64_t lastCount = 0;
    observer.onSemanticInput = [&events](const KeyboardSemanticInputEvent&) { ++events; };
    if (observer.start([&lastCount](const KeyboardObservationSample& sample) { lastCount = sample.eventCount; }) !=
        KeyboardObservationStartOutcome::started) {
        state.SkipWithError("the observer did not start");
        return;
    }

    // "a" (X keycode 38) and "return" (36), pressed and released in turn, as typing.
    xcb_input_raw_key_press_event_t raw{};
    raw.response_type = XCB_GE_GENERIC;
    raw.extension = opcode;
    const std::uint32_t keycodes[] = {38, 36};
    std::size_t step = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        raw.event_type = (step & 1) ? XCB_INPUT_RAW_KEY_RELEASE : XCB_INPUT_RAW_KEY_PRESS;
        raw.detail = keycodes[(step >> 1) & 1];
        ++step;
        now += 0.05;
        const auto decoded = X11RawKeyEvents::decode(reinterpret_cast<const xcb_generic_event_t*>(&raw), opcode);
        if (decoded->press) {
            source->press(decoded->linuxKeyCode);
        } else {
            source->release(decoded->linuxKeyCode);
        }
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
    if (events != static_cast<std::int64_t>(state.iterations()) || lastCount != events) {
        state.SkipWithError("an edge was lost on its way");
    }
    observer.stop();
}
BENCHMARK(BM_RawKeyEdgeThroughListenOnlyObserver);

}  // namespace
