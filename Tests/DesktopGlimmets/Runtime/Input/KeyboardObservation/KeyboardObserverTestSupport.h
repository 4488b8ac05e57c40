#pragma once

#include "FakeKeyboardActivitySource.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace glimmets::testsupport {

// Repeating timers on a scripted clock: time moves only when the test advances it, and every timer due
// on the way fires in time order.
class ScriptedKeyboardObservationTimers final : public KeyboardObservationTimerScheduling {
public:
    double now = 100;

    std::unique_ptr<KeyboardObservationRepeatingTimer> repeating(double seconds, std::function<void()> tick) override {
        auto record = std::make_shared<Record>();
        record->interval = seconds;
        record->due = now + seconds;
        record->tick = std::make_shared<std::function<void()>>(std::move(tick));
        records_.push_back(record);
        return std::make_unique<Handle>(record);
    }

    void advance(double seconds) {
        const double target = now + seconds;
        for (;;) {
            std::shared_ptr<Record> next;
            for (const auto& record : records_) {
                if (record->active && record->due <= target + 1e-9 && (!next || record->due < next->due)) next = record;
            }
            if (!next) break;
            now = next->due;
            next->due += next->interval;
            const auto tick = next->tick;  // the tick may stop its own timer
            (*tick)();
        }
        now = target;
    }

    int activeCount() const {
        return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->active; }));
    }
    // The interval of the newest running timer; NaN without one.
    double activeInterval() const {
        for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
            if ((*it)->active) return (*it)->interval;
        }
        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    struct Record {
        double interval = 0;
        double due = 0;
        std::shared_ptr<std::function<void()>> tick;
        bool active = true;
    };
    class Handle final : public KeyboardObservationRepeatingTimer {
    public:
        explicit Handle(std::shared_ptr<Record> record) : record_(std::move(record)) {}
        ~Handle() override { record_->active = false; }

    private:
        std::shared_ptr<Record> record_;
    };

    std::vector<std::shared_ptr<Record>> records_;
};

// A fake key source, scripted timers and clock, and an access record of its own for each test.
struct ScriptedKeyboardObserverWorld {
    std::shared_ptr<FakeKeyboardActivitySource> source = std::make_shared<FakeKeyboardActivitySource>();
    std::shared_ptr<ScriptedKeyboardObservationTimers> timers = std::make_shared<ScriptedKeyboardObservationTimers>();
    std::shared_ptr<KeyboardObserverAccessRequests> accessRequests = std::make_shared<KeyboardObserverAccessRequests>();

    KeyboardObserverEnvironment environment() const {
        KeyboardObserverEnvironment environment;
        environment.source = source;
        environment.timers = timers;
        environment.uptime = [timers = timers] { return timers->now; };
        environment.accessRequests = accessRequests;
        return environment;
    }
};

// Linux key codes used by the tests.
namespace LinuxKey {
inline constexpr std::uint32_t a = 30;
inline constexpr std::uint32_t enter = 28;
inline constexpr std::uint32_t leftShift = 42;
inline constexpr std::uint32_t leftControl = 29;
inline constexpr std::uint32_t leftAlt = 56;
inline constexpr std::uint32_t leftSuper = 125;
inline constexpr std::uint32_t capsLock = 58;
inline constexpr std::uint32_t f1 = 59;          // in the table; no key on the stage keyboard
inline constexpr std::uint32_t unknown = 240;    // not in the table at all
}  // namespace LinuxKey

}  // namespace glimmets::testsupport
